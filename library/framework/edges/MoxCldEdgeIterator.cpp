/*
 * Walks an edge table by number: First and Next each set a candidate position, Advance moves it
 * past removed edges, and the adapter registered at static initialisation leads back to
 * QueryInterface.
 */
#include "MoxCldEdgeIterator.h"

#include "MoxCldBuildEdgesOper.h"
#include "MoxCldModule.h"
#include "MoxInterfaceDictionary.h"

MOX_IMPLEMENT_CLASS(MoxCldEdgeIterator, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
HRESULT AdaptEdgeIterator(MoxBaseUnknown* iObject, void** oInterface) {
  return iObject->QueryInterface(IID_MoxICldEdgeIterator, oInterface);
}
const bool gRegistered =
    (MoxInterfaceDictionary::RegisterInterface(IID_MoxICldEdgeIterator, "MoxICldEdgeIterator"),
     MoxInterfaceDictionary::RegisterAdapter("MoxCldEdgeIterator", IID_MoxICldEdgeIterator, AdaptEdgeIterator),
     true);
}  // namespace

HRESULT MoxCldEdgeIterator::QueryInterface(const IID& iIID, void** oObject) {
  if (oObject && iIID == IID_MoxICldEdgeIterator) return Hand(static_cast<MoxICldEdgeIterator*>(this), oObject);
  return MoxBaseUnknown::QueryInterface(iIID, oObject);
}

MoxBoolean MoxCldEdgeIterator::First(int* oIndex) {
  if (!_edges) return FALSE;
  _n = _edges->GetNbEdges(true);
  _position = 1;
  return Advance(oIndex);
}

// Before First has run the count is still 0, so this answers FALSE.
MoxBoolean MoxCldEdgeIterator::Next(int* oIndex) {
  if (!_edges) return FALSE;
  ++_position;
  return Advance(oIndex);
}

// At the end oIndex stays unwritten. With edge 2 of 3 removed, the walk reports 1, then 3.
MoxBoolean MoxCldEdgeIterator::Advance(int* oIndex) {
  while (_position <= _n && !_edges->IsValidEdge(_position)) ++_position;
  if (_position > _n) return FALSE;
  if (oIndex) *oIndex = _position;
  return TRUE;
}
