// The runs, the flood and the vertex marks of the curve-bounded seed fill;
// the curve filtering and the seed search are in
// MoxCldMeshCurveSeedFillCurves.cpp.
#include "MoxCldMeshCurveSeedFillOper.h"

#include <new>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveGroupOper.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolyEdgeList.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldUtil.h"
#include "MoxFatalError.h"
#include "MoxLargeArray.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldMeshCurveSeedFillOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// These are separate bits because one vertex can be in several sets: a curve vertex that the flood
// has selected holds 1 | 4 = 5.
constexpr unsigned char kSelected = 1, kRejected = 2, kCurveVertex = 4, kCopied = 8;
constexpr unsigned char kAllMarks = kSelected | kRejected | kCurveVertex | kCopied;
}  // namespace

MoxCldMeshCurveSeedFillOper::MoxCldMeshCurveSeedFillOper() = default;

MoxCldMeshCurveSeedFillOper::~MoxCldMeshCurveSeedFillOper() {
  // Has to come before Clear, which asserts that the queue is empty.
  EmptyQueue();
  MoxCldUtil::ReleaseObjects(_GroupedCurves);
  Clear();
}

// ---- Runs ----

MoxBoolean MoxCldMeshCurveSeedFillOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves, const MoxRawCollint& iSeeds,
                                            MoxRawCollint& oSelected) {
  if (!ValidateInput(iCurves, iSeeds)) return FALSE;
  if (!Prepare(iCurves, false)) return Finish(FALSE);
  // Stored after Prepare, because Prepare reaches Clear through CreateTopology, and Clear empties
  // _Seeds.
  _Seeds = iSeeds;
  return Finish(FloodFromSeeds(oSelected));
}

MoxBoolean MoxCldMeshCurveSeedFillOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves, int iSeed,
                                            MoxRawCollint& oSelected) {
  MoxRawCollint seeds;
  seeds.Append(iSeed);
  return Run(iCurves, seeds, oSelected);
}

MoxBoolean MoxCldMeshCurveSeedFillOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves, MoxRawCollint& oSelected,
                                            unsigned char iSide) {
  if (!ValidateInput(iCurves)) return FALSE;
  // The seed search looks to the left of a curve. Reversing the grouped curves beforehand is what
  // makes it find seeds on the other side.
  if (!Prepare(iCurves, !iSide)) return Finish(FALSE);
  for (int i = 1; i <= _GroupedCurves.Size(); ++i) {
    const int seed = GetSeedVertex(_GroupedCurves[i], static_cast<const MoxCldPolyEdgeList*>(_EdgeCrossingLists[i]));
    if (seed) _Seeds.Append(seed);
  }
  return Finish(FloodFromSeeds(oSelected));
}

MoxBoolean MoxCldMeshCurveSeedFillOper::Prepare(const MoxListPtrMoxCldMeshCurve& iCurves, bool iReverse) {
  if (!CreateTopology(iCurves[1]->GetPolyMesh())) return FALSE;
  if (!GroupCurves(iCurves, iReverse)) return FALSE;
  // The topology utility must exist by this point, since counting crossings calls CurveBacksUp.
  // Each curve is filtered before it is counted, so that merged points do not add extra crossings.
  for (MoxCldMeshCurve* curve : _GroupedCurves) {
    if (!Filter(curve)) return FALSE;
    SetupEdgeCrossingInfo(curve);
  }
  return TRUE;
}

MoxBoolean MoxCldMeshCurveSeedFillOper::CreateTopology(MoxCldPolygon* iMesh) {
  // Made before the last run's utility is released, so that a mesh this
  // operator keeps optimized is not rebuilt between runs.
  MoxCldTopologyUtil* topology = new (std::nothrow) MoxCldTopologyUtil(iMesh);
  // Runs before _Topo is overwritten, as it releases the utility stored there. It also runs when
  // the allocation failed, so a failed run does not keep the earlier results.
  Clear();
  if (!topology) return FALSE;
  _Topo = topology;
  const size_t highest = static_cast<size_t>(iMesh->GetNbPoints(TRUE));
  // The array grows but does not shrink. Clear has just reset the marks of the earlier run, so old
  // slots can be reused without wiping the whole array.
  if (_Marks.size() <= highest) _Marks.resize(highest + 1, 0);
  return TRUE;
}

MoxBoolean MoxCldMeshCurveSeedFillOper::GroupCurves(const MoxListPtrMoxCldMeshCurve& iCurves, bool iReverse) {
  MoxRef<MoxCldMeshCurveGroupOper> group(new (std::nothrow) MoxCldMeshCurveGroupOper());
  if (!group || !group->Run(iCurves, _GroupedCurves)) return FALSE;
  if (iReverse)
    for (MoxCldMeshCurve* curve : _GroupedCurves) curve->Reverse();
  return TRUE;
}

MoxBoolean MoxCldMeshCurveSeedFillOper::FloodFromSeeds(MoxRawCollint& oSelected) {
  MOX_ASSERT_MSG(_Q.Size() == 0, "_Q.Size()==0");
  // A seed given twice is listed and queued twice; CopySelectedVertices removes the repetition
  // from the result.
  for (int seed : _Seeds) Select(seed, true);
  while (!_Error) {
    // Top also takes the entry off the queue, and its memory then belongs to this loop. The number
    // is copied out before the entry is freed.
    int* entry = static_cast<int*>(_Q.Top());
    if (!entry) break;
    const int vertex = *entry;
    MoxLargeFree(entry);
    Flood(vertex);
  }
  // Leaves before the copy, so oSelected keeps its earlier content when queueing failed.
  if (_Error) return FALSE;
  CopySelectedVertices(oSelected);
  return TRUE;
}

MoxBoolean MoxCldMeshCurveSeedFillOper::Finish(MoxBoolean iAnswer) {
  // A flood stopped by an error can leave entries behind. They must go now, or the assertion at
  // the start of the next Clear would fail.
  EmptyQueue();
  MoxCldUtil::ReleaseObjects(_GroupedCurves);
  return iAnswer;
}

// ---- Validation and state ----

MoxBoolean MoxCldMeshCurveSeedFillOper::ValidateInput(const MoxListPtrMoxCldMeshCurve& iCurves) {
  if (iCurves.Size() == 0 || !iCurves[1] || !iCurves[1]->GetPolyMesh()) return FALSE;
  const MoxCldPolygon* mesh = iCurves[1]->GetPolyMesh();
  // Null entries after the first are passed over here; the first must be non-null because it
  // supplies the mesh.
  for (const MoxCldMeshCurve* curve : iCurves)
    if (curve && (curve->GetPolyMesh() != mesh || !curve->IsRegular())) return FALSE;
  return TRUE;
}

MoxBoolean MoxCldMeshCurveSeedFillOper::ValidateInput(const MoxListPtrMoxCldMeshCurve& iCurves,
                                                      const MoxRawCollint& iSeeds) {
  if (!ValidateInput(iCurves)) return FALSE;
  const MoxCldPolygon* mesh = iCurves[1]->GetPolyMesh();
  for (int seed : iSeeds)
    if (seed == 0 || !mesh->IsAVertex(seed)) return FALSE;
  return TRUE;
}

void MoxCldMeshCurveSeedFillOper::Clear() {
  MOX_ASSERT_MSG(_Q.Size() == 0, "_Q.Size()==0");
  for (void* entry : _EdgeCrossingLists) {
    MoxCldPolyEdgeList* edgeList = static_cast<MoxCldPolyEdgeList*>(entry);
    edgeList->Clear();
    edgeList->Release();
  }
  _EdgeCrossingLists.RemoveAll();
  // Must happen before the lists are emptied: they are the only record of which slots were marked.
  // Code that marks a vertex therefore has to add it to one of these three lists, or its bits
  // would leak into the next run.
  for (const MoxRawCollint* list : {&_CurveVertices, &_SelectedVertices, &_RejectedVertices}) Unmark(*list, kAllMarks);
  _CurveVertices.RemoveAll();
  _SelectedVertices.RemoveAll();
  _RejectedVertices.RemoveAll();
  _Seeds.RemoveAll();
  MoxRelease(_Topo);
  _Error = FALSE;
}

void MoxCldMeshCurveSeedFillOper::EmptyQueue() {
  while (void* entry = _Q.Top()) MoxLargeFree(entry);
}

int* MoxCldMeshCurveSeedFillOper::NewQueueEntry(int iVertex) {
  int* entry = static_cast<int*>(MoxLargeMalloc(sizeof(int)));
  if (entry) *entry = iVertex;
  return entry;
}

// ---- Flood ----

void MoxCldMeshCurveSeedFillOper::Flood(int iSeedVertex) {
  MOX_ASSERT(_Topo);
  MOX_ASSERT(iSeedVertex);
  _Topo->GetNeighborVertices(iSeedVertex, _Ring);
  for (int i = 1; i <= _Ring.Size() && !_Error; ++i) {
    const int neighbor = _Ring[i];
    // A vertex is classified once per run, which is what makes the flood end. A rejected vertex
    // stays rejected even if it is met again over an edge that no curve crosses.
    if (Classified(neighbor)) continue;
    // Tested before SameSet, so a curve vertex is selected whatever the crossing count of the
    // connecting edge. It is not queued, so the flood does not pass through it to the far side.
    if (IsMarked(neighbor, kCurveVertex)) {
      Select(neighbor, false);
    } else if (SameSet(iSeedVertex, neighbor)) {
      Select(neighbor, true);
    } else {
      _RejectedVertices.Append(neighbor);
      Mark(neighbor, kRejected);
    }
  }
}

// The vertex is listed and marked before queueing is tried, so the list and the marks agree even
// when queueing fails, and Clear can undo both.
void MoxCldMeshCurveSeedFillOper::Select(int iVertex, bool iQueue) {
  _SelectedVertices.Append(iVertex);
  Mark(iVertex, kSelected);
  if (!iQueue) return;
  int* entry = NewQueueEntry(iVertex);
  if (entry && _Q.Append(entry)) return;
  MoxLargeFree(entry);
  // Not reported to the caller directly: the loops in Flood and FloodFromSeeds test this flag and
  // stop.
  _Error = TRUE;
}

unsigned char MoxCldMeshCurveSeedFillOper::SameSet(int iVertexA, int iVertexB) const {
  for (const void* entry : _EdgeCrossingLists) {
    const MoxCldPolyEdgeList* edgeList = static_cast<const MoxCldPolyEdgeList*>(entry);
    MOX_ASSERT(edgeList);
    // Parity is tested per curve and not on a sum. If two curves each cross the edge once, the
    // total of 2 would look even, yet each count of 1 separates the ends, so the answer is FALSE.
    if (NumEdgeCrossings(edgeList, iVertexA, iVertexB) % 2 != 0) return FALSE;
  }
  return TRUE;
}

int MoxCldMeshCurveSeedFillOper::NumEdgeCrossings(const MoxCldPolyEdgeList* iEdgeList, int iVertexA,
                                                  int iVertexB) const {
  if (!iEdgeList) return 0;
  const MoxCldPolyEdge* edge = iEdgeList->Locate(iVertexA, iVertexB);
  // An edge missing from the list was not crossed by that curve, and 0 counts as even, so it does
  // not block the flood.
  return edge ? static_cast<int>(edge->GetData()) : 0;
}

unsigned char MoxCldMeshCurveSeedFillOper::Classified(int iVertex) const {
  return IsMarked(iVertex, kSelected | kRejected) ? TRUE : FALSE;
}

// Uses kCopied as a temporary mark to drop repetitions in one pass: a selected list of 7, 7, 12
// gives 7, 12.
void MoxCldMeshCurveSeedFillOper::CopySelectedVertices(MoxRawCollint& oVertices) {
  oVertices.RemoveAll();
  oVertices.Reserve(_SelectedVertices.Size());
  for (int vertex : _SelectedVertices) {
    if (IsMarked(vertex, kCopied)) continue;
    Mark(vertex, kCopied);
    oVertices.Append(vertex);
  }
  // Without this reset, a second copy in the same run would skip the vertices already copied.
  Unmark(_SelectedVertices, kCopied);
}

// ---- Marks ----

void MoxCldMeshCurveSeedFillOper::AddCurveVertex(const MoxCldMeshPoint& iPoint) {
  int vertex = 0;
  iPoint.GetVertex(vertex);
  _CurveVertices.Append(vertex);
  Mark(vertex, kCurveVertex);
}

int MoxCldMeshCurveSeedFillOper::OffCurve(int iCandidate) const {
  // A seed on a curve vertex would flood both sides of that curve.
  return IsMarked(iCandidate, kCurveVertex) ? 0 : iCandidate;
}

bool MoxCldMeshCurveSeedFillOper::IsMarked(int iVertex, unsigned char iBits) const {
  // Numbers outside the array count as unmarked, so callers need no range check of their own.
  return iVertex >= 0 && static_cast<size_t>(iVertex) < _Marks.size() && (_Marks[static_cast<size_t>(iVertex)] & iBits);
}

void MoxCldMeshCurveSeedFillOper::Mark(int iVertex, unsigned char iBits) {
  if (iVertex < 0) return;
  const size_t at = static_cast<size_t>(iVertex);
  // Grows just far enough for this vertex: marking number 12 in an array of 10 gives 13 slots,
  // with the new ones clear.
  if (at >= _Marks.size()) _Marks.resize(at + 1, 0);
  _Marks[at] = static_cast<unsigned char>(_Marks[at] | iBits);
}

void MoxCldMeshCurveSeedFillOper::Unmark(const MoxRawCollint& iVertices, unsigned char iBits) {
  // Keeps the bits outside iBits. For kCopied the mask is 247, which turns a mark of 9 into 1, so
  // the vertex remains selected. Clearing a vertex that is listed twice changes nothing the second
  // time.
  const unsigned char keep = static_cast<unsigned char>(~iBits);
  for (int vertex : iVertices)
    if (vertex >= 0 && static_cast<size_t>(vertex) < _Marks.size())
      _Marks[static_cast<size_t>(vertex)] = static_cast<unsigned char>(_Marks[static_cast<size_t>(vertex)] & keep);
}
