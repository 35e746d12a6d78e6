/*
 * Joins loose segments end to end. Setup checks the input, prepares the mesh, classifies the
 * segment ends and indexes the segments by triangle. The main loop then grows one chain at a time
 * until no segment is unused, makes a curve of each chain and passes the kept curves to the
 * grouping operator. The working members are filled by Setup and emptied by Clear, so the search
 * methods must run between the two.
 */
#include "MoxCldMeshCurveCreator.h"

#include <algorithm>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveGroupOper.h"
#include "MoxCldMeshPointClassifier.h"
#include "MoxCldPolygon.h"
#include "MoxCldTolerances.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"

namespace {
// The unsigned product wraps, and callers keep only its low bits. Because the multiplier is odd,
// triangle numbers that differ by less than the slot count start in different slots.
unsigned HashTriangle(int iTriangle) { return static_cast<unsigned>(iTriangle) * 2654435761u; }
}  // namespace

MoxBoolean MoxCldMeshCurveCreator::CreateMeshCurves(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles,
                                                    MoxMathPoint** iSegments, int iNbSegments,
                                                    MoxListPtrMoxCldMeshCurve& oCurves) {
  if (!Setup(iMesh, iTriangles, iSegments, iNbSegments)) return FALSE;
  MoxListPtrMoxCldMeshCurve kept;
  // Each chain takes at least one segment on its first AddSegment call, so this loop ends.
  while (_unprocessed > 0) {
    Chain chain;
    _extendAtEnd = true;
    while (AddSegment(chain)) {
    }
    if (MoxCldMeshCurve* curve = MakeCurve(chain)) kept.Append(curve);
  }
  MoxRef<MoxCldMeshCurveGroupOper> group(new MoxCldMeshCurveGroupOper);
  group->Run(kept, oCurves);
  MoxCldUtil::ReleaseObjects(kept);
  Clear();
  return TRUE;
}

MoxBoolean MoxCldMeshCurveCreator::Setup(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles,
                                         MoxMathPoint** iSegments, int iNbSegments) {
  Clear();
  if (!iMesh || iTriangles.Size() == 0 || !iSegments || iNbSegments != iTriangles.Size()) return FALSE;
  for (int k = 0; k < iNbSegments; ++k)
    if (!iSegments[k]) return FALSE;
  const int largest = MaxIndex(iMesh, iTriangles);
  if (largest == 0) return FALSE;
  _mesh = iMesh;
  _mesh->AddRef();
  // Remembered before Optimize so that Clear drops only an optimization made here.
  _wasOptimized = _mesh->IsOptimized() != FALSE;
  if (!_wasOptimized) _mesh->Optimize();
  _largestTriangle = largest;
  _triangles.assign(iTriangles.begin(), iTriangles.end());
  ClassifyEnds(iSegments);
  _processed.assign(_triangles.size(), 0);
  _unprocessed = iNbSegments;
  _cursor = 0;
  BuildTriangleIndex();
  return TRUE;
}

int MoxCldMeshCurveCreator::MaxIndex(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) const {
  const int nbTriangles = iMesh->GetNbTriangles(TRUE);
  int largest = 0;
  for (int t : iTriangles) {
    if (t < 1 || t > nbTriangles) return 0;
    largest = std::max(largest, t);
  }
  return largest;
}

void MoxCldMeshCurveCreator::ClassifyEnds(MoxMathPoint** iSegments) {
  const MoxCldMeshPointClassifier classifier;
  _ends.assign(2 * _triangles.size(), MoxCldMeshPoint());
  for (size_t k = 0; k < _triangles.size(); ++k)
    for (int e = 0; e < 2; ++e) classifier.Classify(_mesh, _triangles[k], iSegments[k][e], _ends[2 * k + e]);
}

// Segment indices sorted by (triangle, input order), and a hash from each
// triangle carrying segments to its run in that array.
void MoxCldMeshCurveCreator::BuildTriangleIndex() {
  const int n = static_cast<int>(_triangles.size());
  _bySegment.resize(n);
  for (int k = 0; k < n; ++k) _bySegment[k] = k;
  std::stable_sort(_bySegment.begin(), _bySegment.end(),
                   [this](int a, int b) { return _triangles[a] < _triangles[b]; });
  // A power of two lets a mask replace the modulo, and having at least twice n slots leaves half
  // of them empty, so probing always meets a free slot. With n = 9, 16 is below 18 and the table
  // grows to 32.
  size_t slots = 16;
  while (slots < 2 * static_cast<size_t>(n)) slots *= 2;
  _slotTriangle.assign(slots, 0);
  _slotFirst.assign(slots, 0);
  _slotCount.assign(slots, 0);
  for (int i = 0; i < n; ++i) {
    const int t = _triangles[_bySegment[i]];
    size_t s = HashTriangle(t) & (slots - 1);
    while (_slotTriangle[s] != 0 && _slotTriangle[s] != t) s = (s + 1) & (slots - 1);
    // Triangle numbers start at 1, so 0 can mark a free slot. The indices are sorted by triangle,
    // so the first i met begins the run and later ones only raise the count.
    if (_slotTriangle[s] == 0) {
      _slotTriangle[s] = t;
      _slotFirst[s] = i;
    }
    ++_slotCount[s];
  }
}

int MoxCldMeshCurveCreator::SegmentsOf(int iTriangle, int& oFirst) const {
  // An empty table must not reach the mask, whose size minus one would wrap. oFirst is left alone
  // when the answer is 0.
  if (iTriangle < 1 || iTriangle > _largestTriangle || _slotTriangle.empty()) return 0;
  const size_t mask = _slotTriangle.size() - 1;
  for (size_t s = HashTriangle(iTriangle) & mask; _slotTriangle[s] != 0; s = (s + 1) & mask)
    if (_slotTriangle[s] == iTriangle) {
      oFirst = _slotFirst[s];
      return _slotCount[s];
    }
  return 0;
}

bool MoxCldMeshCurveCreator::AddSegment(Chain& ioChain) {
  MoxCldMeshPoint next;
  if (ioChain.empty()) {
    const int k = GetFirstUnprocessed();
    if (k < 0) return false;
    ioChain.push_back(_ends[2 * k]);
    ioChain.push_back(_ends[2 * k + 1]);
    MarkProcessed(k);
    return true;
  }
  if (_extendAtEnd) {
    if (GetNextPoint(ioChain.back(), next)) {
      ioChain.push_back(next);
      return true;
    }
    // The search at the end is not repeated for this chain: its last point stays put and segments
    // only become used, so no successor could appear later.
    _extendAtEnd = false;
  }
  if (!GetNextPoint(ioChain.front(), next)) return false;
  ioChain.push_front(next);
  return true;
}

bool MoxCldMeshCurveCreator::GetNextPoint(const MoxCldMeshPoint& iPoint, MoxCldMeshPoint& oNext) {
  Successor best;
  int a = 0, b = 0;
  if (iPoint.GetVertex(a)) {
    _mesh->GetVertexTriangles(a, _around);
    for (int t : _around) GetNextPoint(t, iPoint, best);
  } else if (iPoint.GetEdge(a, b)) {
    int t0 = 0, t1 = 0;
    _mesh->GetEdgeTriangles(a, b, t0, t1);
    GetNextPoint(t0, iPoint, best);
    GetNextPoint(t1, iPoint, best);
  } else if (iPoint.GetTriangle(a)) {
    GetNextPoint(a, iPoint, best);
  }
  if (best.segment < 0) return false;
  // This picks the opposite end: for segment 3 matched at end 0 it is entry 7, matched at end 1 it
  // is entry 6.
  oNext = _ends[2 * best.segment + 1 - best.end];
  MarkProcessed(best.segment);
  return true;
}

// Mesh-point equality allows 0.001 between edge or face points, more than
// the spacing of the segment ends inside one triangle of a fine scan: of
// the unused ends equal to the point, the nearest one is the successor
// (the first in input order among equally near ones).
void MoxCldMeshCurveCreator::GetNextPoint(int iTriangle, const MoxCldMeshPoint& iPoint, Successor& ioBest) const {
  int first = 0;
  const int count = SegmentsOf(iTriangle, first);
  for (int i = first; i < first + count; ++i) {
    const int k = _bySegment[i];
    if (_processed[k]) continue;
    for (int e = 0; e < 2; ++e) {
      const MoxCldMeshPoint& end = _ends[2 * k + e];
      if (!(end == iPoint)) continue;
      const double distance = end.GetPosition().SquareDistanceTo(iPoint.GetPosition());
      // The index test is needed because the triangles around a vertex need not come in input
      // order. When both ends of one segment are equally near, its start stays chosen.
      if (ioBest.segment < 0 || distance < ioBest.distance ||
          (distance == ioBest.distance && k < ioBest.segment)) {
        ioBest.segment = k;
        ioBest.end = e;
        ioBest.distance = distance;
      }
    }
  }
}

int MoxCldMeshCurveCreator::GetFirstUnprocessed() {
  const int n = static_cast<int>(_processed.size());
  while (_cursor < n && _processed[_cursor]) ++_cursor;
  return _cursor < n ? _cursor : -1;
}

// Must be called once per segment, since a second call would lower the count again and end the
// main loop early.
void MoxCldMeshCurveCreator::MarkProcessed(int iSegment) {
  _processed[iSegment] = 1;
  --_unprocessed;
}

// A point repeats the last kept one when it is equal to it and, since
// mesh-point equality allows 0.001, lies within the mesh's resolution of it:
// on a fine scan, distinct crossings inside one triangle stay apart.
MoxCldMeshCurve* MoxCldMeshCurveCreator::MakeCurve(const Chain& iChain) const {
  const double tol = MoxCldTolerances::TolG0(_mesh);
  MoxCldMeshCurve* curve = new MoxCldMeshCurve(_mesh);
  const MoxCldMeshPoint* last = nullptr;
  bool usable = true;
  for (const MoxCldMeshPoint& point : iChain) {
    if (point.GetType() == MoxCldMeshPoint::eUndefinedPoint) usable = false;
    // The comparison is with the last kept point, not the previous one, so small steps add up:
    // with equal points at 0, 0.6 and 1.2 times tol, the second is dropped and the third kept.
    if (last && point == *last && point.GetPosition().DistanceTo(last->GetPosition()) <= tol) continue;
    curve->AppendPoint(point);
    last = &point;
  }
  if (usable && curve->GetNumPoints() >= 2) return curve;
  curve->Release();
  return nullptr;
}

void MoxCldMeshCurveCreator::Clear() {
  if (_mesh) {
    // The optimization goes first, while the mesh reference is still held. The null pointer set
    // below lets Clear run again, as from Setup and later the destructor.
    if (!_wasOptimized) _mesh->ReleaseOptimization();
    _mesh->Release();
    _mesh = nullptr;
  }
  _wasOptimized = true;
  _triangles.clear();
  _ends.clear();
  _processed.clear();
  _bySegment.clear();
  _slotTriangle.clear();
  _slotFirst.clear();
  _slotCount.clear();
  _largestTriangle = 0;
  _unprocessed = 0;
  _cursor = 0;
}
