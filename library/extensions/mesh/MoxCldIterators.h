#pragma once
// Extension of a mesh object handing out vertex and face iterators. It keeps
// no state: the mesh is the component it is aggregated into.

#include "MoxICldIterators.h"

class MoxCldPolygon;

class MoxCldIterators : public MoxICldIterators {
  MOX_DECLARE_CLASS(MoxCldIterators)
 public:
  explicit MoxCldIterators(MoxBaseUnknown* iComponent);
  HRESULT QueryInterface(const IID& iIID, void** oObject) override;
  HRESULT GetVertexIterator(MoxICldVertexIterator** oIterator) override;
  HRESULT GetEdgeIterator(MoxICldEdgeIterator** oIterator) override;
  HRESULT GetFaceIterator(MoxICldFaceIterator** oIterator) override;
};
