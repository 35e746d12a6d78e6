#pragma once
// A typed cell of a point-cloud body. Mesh cells (type code
// MoxCldCell::eMeshCell = 220282885) hold a MoxCldPolygon; other cells hold
// nothing the library reads.

#include "MoxBaseUnknown.h"

class MoxCldPolygon;

class MoxCldCell : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldCell)
 public:
  enum { eMeshCell = 220282885 };

  // One reference for the caller; a mesh cell holds a reference to iMesh
  // (may be null).
  explicit MoxCldCell(int iTypeCode, MoxCldPolygon* iMesh = nullptr);

  int GetTypeCode() const { return _typeCode; }
  // The mesh of a mesh cell, or null. No reference is added.
  MoxCldPolygon* GetPolygon() const { return _mesh; }
  // Replaces the mesh (referenced; the old one is released).
  void SetPolygon(MoxCldPolygon* iMesh);

 protected:
  ~MoxCldCell() override;

 private:
  int _typeCode;
  MoxCldPolygon* _mesh = nullptr;
};
