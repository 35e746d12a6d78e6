/*
 * Collects the vertices near a seed vertex, by ring depth or by distance, from a mesh it holds by
 * reference; both selections need that mesh set first. The distance search marks visited vertices
 * in _Processed, indexed by vertex number, which it enlarges and zeroes before starting, so marks
 * from an earlier search cannot affect it. Face flags are a separate table, allocated on request.
 */
#include "MoxCldSelectionOper.h"

#include <algorithm>
#include <cstdlib>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxMathPoint.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldSelectionOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldSelectionOper::MoxCldSelectionOper() = default;

MoxCldSelectionOper::~MoxCldSelectionOper() { Clear(); }

MoxBoolean MoxCldSelectionOper::SetPolyMesh(MoxCldPolygon* iMesh) {
  if (!iMesh) return FALSE;
  // Must come before the release: dropping the held reference could destroy the very object about
  // to be stored.
  if (iMesh == _PolyMesh) return TRUE;
  MoxRelease(_PolyMesh);
  _PolyMesh = iMesh;
  _PolyMesh->AddRef();
  _NbVertices = _PolyMesh->GetNbPoints(TRUE);
  _Processed.assign(static_cast<size_t>(_NbVertices) + 1, 0);
  return TRUE;
}

void MoxCldSelectionOper::GrowProcessed() {
  const int highest = _PolyMesh->GetNbPoints(TRUE);
  if (highest <= _NbVertices) return;
  _NbVertices = highest;
  _Processed.resize(static_cast<size_t>(highest) + 1, 0);
}

MoxBoolean MoxCldSelectionOper::SelectVertices(int iSeed, int iRings, MoxRawCollint& oVertices) {
  if (!_PolyMesh || iRings == 0) return FALSE;
  int* starts = nullptr;
  _PolyMesh->GetVertexRings(iSeed, iRings, &starts, oVertices);
  std::free(starts);
  return TRUE;
}

MoxBoolean MoxCldSelectionOper::SelectVertices(int iSeed, double iRadius, MoxRawCollint& oVertices) {
  if (!_PolyMesh || iSeed == 0 || _Processed.empty()) return FALSE;
  if (iSeed < 1 || iSeed > _PolyMesh->GetNbPoints(TRUE)) return FALSE;
  GrowProcessed();
  float xyz[3];
  _PolyMesh->GetFloatPoint(iSeed, xyz);
  const MoxMathPoint center(xyz[0], xyz[1], xyz[2]);
  const double radius2 = iRadius * iRadius;
  ClearProcessed();
  oVertices.RemoveAll();
  oVertices.Append(iSeed);
  _Processed[iSeed] = 1;
  // oVertices is both result and queue: Size() is read again on each pass, so vertices appended
  // below are expanded in turn until none is left.
  for (int i = 1; i <= oVertices.Size(); ++i) {
    _PolyMesh->GetVertexRings(oVertices[i], 1, nullptr, _Ring);
    for (int k = 2; k <= _Ring.Size(); ++k) {
      const int n = _Ring[k];
      if (_Processed[n]) continue;
      _PolyMesh->GetFloatPoint(n, xyz);
      // Squares are compared, so with radius 2 the limit is 4: a squared distance of 4 is taken,
      // 4.1 is not. A rejected vertex stays unmarked and may be tested again from another
      // neighbour.
      if (MoxMathPoint(xyz[0], xyz[1], xyz[2]).SquareDistanceTo(center) > radius2) continue;
      _Processed[n] = 1;
      oVertices.Append(n);
    }
  }
  return TRUE;
}

void MoxCldSelectionOper::GetNeighborVertices(const MoxCldPolygon* iMesh, int iVertex, MoxRawCollint& oNeighbors) {
  if (!iMesh) return;
  oNeighbors.RemoveAll();
  MoxRawCollint rings;
  int* starts = nullptr;
  // Ring 1 occupies positions starts[1] up to but excluding starts[2]: with 2 and 8, positions
  // 2..7 give six neighbours.
  if (iMesh->GetVertexRings(iVertex, 1, &starts, rings) && starts)
    for (int i = starts[1]; i < starts[2]; ++i) oNeighbors.Append(rings[i]);
  std::free(starts);
}

MoxBoolean MoxCldSelectionOper::SetupFaces() {
  if (!_PolyMesh) return FALSE;
  if (!_FaceFlags.empty()) return TRUE;
  _NbTriangles = _PolyMesh->GetNbTriangles(TRUE);
  _FaceFlags.assign(static_cast<size_t>(_NbTriangles) + 1, 0);
  return TRUE;
}

void MoxCldSelectionOper::ClearFaces() { std::fill(_FaceFlags.begin(), _FaceFlags.end(), 0); }

void MoxCldSelectionOper::ClearProcessed() { std::fill(_Processed.begin(), _Processed.end(), 0); }

void MoxCldSelectionOper::Clear() {
  MoxRelease(_PolyMesh);
  // Swapping with a temporary gives the storage back, which clear() would keep as capacity.
  std::vector<int>().swap(_Processed);
  std::vector<int>().swap(_FaceFlags);
  _NbVertices = 0;
  _NbTriangles = 0;
}
