#pragma once
// Iterators over a mesh object's elements (an extension of the mesh).

#include "MoxBaseUnknown.h"

class MoxICldVertexIterator;
class MoxICldEdgeIterator;
class MoxICldFaceIterator;

extern const IID IID_MoxICldIterators;

class MoxICldIterators : public MoxBaseUnknown {
 public:
  // Each releases and clears *oIterator first, then hands out a new iterator.
  virtual HRESULT GetVertexIterator(MoxICldVertexIterator** oIterator) = 0;
  // Always E_FAIL: edges are numbered by the edge builder, not the mesh.
  virtual HRESULT GetEdgeIterator(MoxICldEdgeIterator** oIterator) = 0;
  virtual HRESULT GetFaceIterator(MoxICldFaceIterator** oIterator) = 0;
};
