#pragma once
// The one way iterators are handed out: release and clear what the caller
// passed in, create the iterator, ask it for the interface (the caller's
// reference) and drop the creation reference.

#include "MoxCldFaceIterator.h"
#include "MoxCldVertexIterator.h"
#include "MoxICldEdgeIterator.h"

template <class Iterator, class Interface>
HRESULT MoxCldHandOutIterator(MoxCldPolygon* iMesh, const IID& iIID, Interface** oIterator) {
  if (!oIterator) return E_FAIL;
  if (*oIterator) {
    (*oIterator)->Release();
    *oIterator = nullptr;
  }
  if (!iMesh) return E_FAIL;
  Iterator* iterator = new Iterator(iMesh);
  void* out = nullptr;
  const HRESULT hr = iterator->QueryInterface(iIID, &out);
  iterator->Release();
  *oIterator = static_cast<Interface*>(out);
  return hr;
}

inline HRESULT MoxCldRefuseEdgeIterator(MoxICldEdgeIterator** oIterator) {
  if (oIterator && *oIterator) {
    (*oIterator)->Release();
    *oIterator = nullptr;
  }
  return E_FAIL;
}
