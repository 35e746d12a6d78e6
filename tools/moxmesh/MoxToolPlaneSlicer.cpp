/*
 * Cuts a mesh with many planes normal to one axis without scanning all its triangles each time.
 * The constructor copies coordinates and valid triangles into flat arrays, and FileTriangles sorts
 * the triangle slots into slabs along the axis. Slice then looks up the one slab holding the
 * plane's value and lets AddSegment test each slot in it, while Curves chains the resulting
 * segments. After construction the arrays are only read.
 */
#include "MoxToolPlaneSlicer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MoxCldMeshCurveCreator.h"
#include "MoxCldPolygon.h"

// GetArrays hands over two allocated arrays, which are freed here once the coordinates are copied.
// Triangle corners are read one by one instead, so that each slot keeps its triangle number when
// invalid triangles are skipped.
MoxToolPlaneSlicer::MoxToolPlaneSlicer(MoxCldPolygon* iMesh, int iAxis) : _axis(iAxis) {
  int nbPoints = 0, nbValid = 0;
  double* xyz = nullptr;
  int* unused = nullptr;
  iMesh->GetArrays(nbPoints, xyz, nbValid, unused);
  if (xyz) _xyz.assign(xyz, xyz + 3 * static_cast<size_t>(nbPoints));
  std::free(xyz);
  std::free(unused);
  const int nbTriangles = iMesh->GetNbTriangles(TRUE);
  _numbers.reserve(static_cast<size_t>(nbValid));
  _corners.reserve(3 * static_cast<size_t>(nbValid));
  for (int t = 1; t <= nbTriangles; ++t) {
    if (!iMesh->IsTriangleValid(t)) continue;
    int corners[3];
    MoxBoolean orientation = TRUE;
    iMesh->GetTriangleVertices(t, corners, orientation);
    _numbers.push_back(t);
    _corners.insert(_corners.end(), corners, corners + 3);
  }
  FileTriangles();
}

// About 64 triangles a slab: a plane reads a few hundred candidates.
void MoxToolPlaneSlicer::FileTriangles() {
  const size_t n = _numbers.size();
  if (n == 0) return;
  _low = HUGE_VAL;
  _high = -HUGE_VAL;
  for (int v : _corners) {
    _low = std::min(_low, _xyz[3 * (v - 1) + _axis]);
    _high = std::max(_high, _xyz[3 * (v - 1) + _axis]);
  }
  // At least one slab and at most 2^20: 6400 triangles give 100 slabs, fewer than 128 give one.
  // _slabStart must be sized before the loop below, since SlabOf takes the slab count from it.
  const int nbSlabs = static_cast<int>(std::max<size_t>(1, std::min<size_t>(n / 64, 1 << 20)));
  _slabStart.assign(static_cast<size_t>(nbSlabs) + 1, 0);
  std::vector<int> first(n), last(n);
  for (size_t i = 0; i < n; ++i) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int k = 0; k < 3; ++k) {
      const double c = _xyz[3 * (_corners[3 * i + k] - 1) + _axis];
      lo = std::min(lo, c);
      hi = std::max(hi, c);
    }
    first[i] = SlabOf(lo);
    last[i] = SlabOf(hi);
    // Counts go one place up, so that the running sum turns them into starts: counts 2, 0, 3 are
    // stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    for (int s = first[i]; s <= last[i]; ++s) ++_slabStart[s + 1];
  }
  for (int s = 0; s < nbSlabs; ++s) _slabStart[s + 1] += _slabStart[s];
  _slabSlots.resize(static_cast<size_t>(_slabStart.back()));
  // One write position per slab, advanced as slots are filed, so that _slabStart itself stays
  // unchanged.
  std::vector<int> fill(_slabStart.begin(), _slabStart.end() - 1);
  for (size_t i = 0; i < n; ++i)
    for (int s = first[i]; s <= last[i]; ++s) _slabSlots[fill[s]++] = static_cast<int>(i);
}

// Never decreases as the value grows, so a triangle spanning a value is filed in that value's
// slab. With 5 slabs from 0 to 10, 4 falls in slab 2, and 10 would give 5 but is held to 4. A mesh
// flat along the axis uses slab 0.
int MoxToolPlaneSlicer::SlabOf(double iValue) const {
  const int nbSlabs = static_cast<int>(_slabStart.size()) - 1;
  if (!(_high > _low)) return 0;
  const double r = (iValue - _low) / (_high - _low) * nbSlabs;
  return r <= 0.0 ? 0 : std::min(nbSlabs - 1, static_cast<int>(r));
}

void MoxToolPlaneSlicer::Slice(double iValue, MoxRawCollint& oTriangles, std::vector<MoxMathPoint>& oPoints) const {
  oTriangles.RemoveAll();
  oPoints.clear();
  if (_numbers.empty() || iValue < _low || iValue > _high) return;
  const int s = SlabOf(iValue);
  for (int i = _slabStart[s]; i < _slabStart[s + 1]; ++i) AddSegment(_slabSlots[i], iValue, oTriangles, oPoints);
}

MoxMathPoint MoxToolPlaneSlicer::EdgePoint(int iA, int iB, double iValue) const {
  if (iA > iB) std::swap(iA, iB);
  const double* a = &_xyz[3 * (iA - 1)];
  const double* b = &_xyz[3 * (iB - 1)];
  // AddSegment passes only edges whose ends lie on different sides, so the divisor is not zero.
  // Ends at 2 and 6 cut at 3 give w = 0.25.
  const double w = (iValue - a[_axis]) / (b[_axis] - a[_axis]);
  MoxMathPoint p(a[0] + w * (b[0] - a[0]), a[1] + w * (b[1] - a[1]), a[2] + w * (b[2] - a[2]));
  // Set outright, so that rounding in the interpolation cannot move the point off the plane.
  p[_axis] = iValue;
  return p;
}

// Appends one triangle and two points, or nothing, which keeps the two lists in step. Slots in the
// slab that the plane misses drop out here.
void MoxToolPlaneSlicer::AddSegment(int iSlot, double iValue, MoxRawCollint& oTriangles,
                                    std::vector<MoxMathPoint>& oPoints) const {
  const int* c = &_corners[3 * static_cast<size_t>(iSlot)];
  bool above[3];
  for (int k = 0; k < 3; ++k) above[k] = _xyz[3 * (c[k] - 1) + _axis] >= iValue;
  if (above[0] == above[1] && above[1] == above[2]) return;
  // Not all on one side: exactly two edges change side.
  for (int k = 0; k < 3; ++k)
    if (above[k] != above[(k + 1) % 3]) oPoints.push_back(EdgePoint(c[k], c[(k + 1) % 3], iValue));
  oTriangles.Append(_numbers[iSlot]);
}

void MoxToolPlaneSlicer::Curves(MoxCldPolygon* iMesh, double iValue, MoxListPtrMoxCldMeshCurve& oCurves) const {
  MoxRawCollint triangles;
  std::vector<MoxMathPoint> points;
  Slice(iValue, triangles, points);
  if (triangles.Size() == 0) return;
  std::vector<MoxMathPoint*> segments(static_cast<size_t>(triangles.Size()));
  // The pointers lead into points, which must neither grow nor go away until the curves are made.
  // Segment 3, counted from 0, starts at points[6] and ends at points[7].
  for (size_t k = 0; k < segments.size(); ++k) segments[k] = &points[2 * k];
  MoxCldMeshCurveCreator creator;
  creator.CreateMeshCurves(iMesh, triangles, segments.data(), triangles.Size(), oCurves);
}
