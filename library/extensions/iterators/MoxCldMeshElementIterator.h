#pragma once
// Shared walk of the vertex and face iterators: ascending element numbers
// from 1 to the count read at First, skipping the numbers that fail the
// element test. Holds a reference to its mesh.

#include "MoxCldPolygon.h"

template <class Interface, const IID& InterfaceId>
class MoxCldMeshElementIterator : public Interface {
 public:
  explicit MoxCldMeshElementIterator(MoxCldPolygon* iMesh) : _mesh(iMesh) {
    if (_mesh) _mesh->AddRef();
  }
  HRESULT QueryInterface(const IID& iIID, void** oObject) override {
    if (iIID == InterfaceId) {
      *oObject = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    return MoxBaseUnknown::QueryInterface(iIID, oObject);
  }
  MoxBoolean First(int* oIndex) override {
    if (!_mesh) return FALSE;
    _n = Count(_mesh);
    _position = 1;
    return Advance(oIndex);
  }
  MoxBoolean Next(int* oIndex) override {
    if (!_mesh) return FALSE;
    ++_position;
    return Advance(oIndex);
  }

 protected:
  ~MoxCldMeshElementIterator() override {
    if (_mesh) _mesh->Release();
  }
  virtual int Count(MoxCldPolygon* iMesh) const = 0;
  virtual bool Passes(MoxCldPolygon* iMesh, int iElement) const = 0;

 private:
  MoxBoolean Advance(int* oIndex) {
    while (_position <= _n && !Passes(_mesh, _position)) ++_position;
    if (_position > _n) return FALSE;
    if (oIndex) *oIndex = _position;
    return TRUE;
  }

  MoxCldPolygon* _mesh;
  int _n = 0;
  int _position = 0;
};
