/*
 * Turns a search for hits along a line into a lookup in a flat grid. The constructor runs the
 * whole preparation: plane axes, vertex (u, v), grid ranges, then (cell, triangle) pairs sorted
 * into one triangle list with a start and size per cell. Each step reads what the one before it
 * stored, and _Ready becomes 1 only after the last. A query reduces its point to (u, v), picks one
 * cell, tests the triangles listed there and keeps the hit with the lowest score.
 */
#include "MoxCldProjCrv2MeshDirOper.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"
#include "MoxMathBox.h"
#include "MoxMathPlane.h"
#include "MoxMathVector.h"

MOX_IMPLEMENT_CLASS(MoxCldProjCrv2MeshDirOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
const int kMinGrid = 5;
const int kMaxGrid = 150;
const float kRangeMargin = 0.005f;
const float kDegenerateArea = 1e-10f;

float Dot(const float iA[3], const float iB[3]) { return iA[0] * iB[0] + iA[1] * iB[1] + iA[2] * iB[2]; }

// The margin is computed before either bound moves, so both sides widen equally: 0 .. 10 becomes
// -0.05 .. 10.05. A zero-width range stays zero-width, which CellIndex handles.
void Widen(float& ioMin, float& ioMax) {
  const float margin = kRangeMargin * (ioMax - ioMin);
  ioMax += margin;
  ioMin -= margin;
}
}  // namespace

MoxCldProjCrv2MeshDirOper::MoxCldProjCrv2MeshDirOper(MoxCldPolygon* iMesh, const MoxMathVector* iDirection)
    : _CldPolygon(iMesh) {
  // A null direction leaves the zero vector in place; BuildPlane then fails to normalize it and
  // the projector stays unprepared.
  if (iDirection) {
    _Direction[0] = iDirection->GetX();
    _Direction[1] = iDirection->GetY();
    _Direction[2] = iDirection->GetZ();
  }
  Proj_Dire_Init(iMesh);
}

MoxCldProjCrv2MeshDirOper::~MoxCldProjCrv2MeshDirOper() {
  // Preparation may have stopped at any step; arrays it never reached are still null, which free
  // accepts.
  std::free(_CellStart);
  std::free(_CellSize);
  std::free(_Triangles);
  std::free(_VertexUV);
  std::free(_Corners);
}

void MoxCldProjCrv2MeshDirOper::Proj_Dire_Init(MoxCldPolygon* iMesh) {
  MOX_ASSERT(_CldPolygon);
  _Ready = 0;
  // The axes must exist before the vertices are projected, and the (u, v) range must be final
  // before the cell widths are derived from it.
  if (!BuildPlane(iMesh) || !ProjectVertices(iMesh)) return;
  Widen(_UMin, _UMax);
  Widen(_VMin, _VMax);
  // About one cell per triangle: 10000 triangles give N = 100, while 12 give 3, raised to 5, and a
  // million give 1000, cut to 150.
  _N = std::min(kMaxGrid, std::max(kMinGrid, static_cast<int>(std::sqrt(static_cast<double>(iMesh->GetNbTriangles())))));
  _Du = (_UMax - _UMin) / static_cast<float>(_N);
  _Dv = (_VMax - _VMin) / static_cast<float>(_N);
  _NbCells = _N * _N;
  Couple* pairs = nullptr;
  int count = 0;
  // The pairs are only a working store, freed below whether or not the cells could be built.
  const MoxBoolean built = CollectCouples(iMesh, pairs, count) && BuildCells(pairs, count);
  std::free(pairs);
  if (built) _Ready = 1;
}

// The plane through half the box's extent (any fixed point serves: u and v
// are measured from it) with the unit direction as its normal.
MoxBoolean MoxCldProjCrv2MeshDirOper::BuildPlane(const MoxCldPolygon* iMesh) {
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  if (box.IsEmpty()) return FALSE;
  MoxMathVector d(_Direction[0], _Direction[1], _Direction[2]);
  if (!d.Normalize()) return FALSE;
  const MoxMathPoint origin((box.GetXMax() - box.GetXMin()) / 2, (box.GetYMax() - box.GetYMin()) / 2,
                            (box.GetZMax() - box.GetZMin()) / 2);
  const MoxMathPlane plane(origin, d);
  const MoxMathVector e1 = plane.GetFirstDirection().GetNormalized(), e2 = plane.GetSecondDirection().GetNormalized();
  const double dd[3] = {d.GetX(), d.GetY(), d.GetZ()};
  const double o[3] = {origin.GetX(), origin.GetY(), origin.GetZ()};
  const double a1[3] = {e1.GetX(), e1.GetY(), e1.GetZ()}, a2[3] = {e2.GetX(), e2.GetY(), e2.GetZ()};
  for (int k = 0; k < 3; ++k) {
    _UnitDirection[k] = dd[k];
    _UnitDirectionF[k] = static_cast<float>(dd[k]);
    _Origin[k] = static_cast<float>(o[k]);
    _E1[k] = static_cast<float>(a1[k]);
    _E2[k] = static_cast<float>(a2[k]);
  }
  return TRUE;
}

MoxBoolean MoxCldProjCrv2MeshDirOper::ProjectVertices(const MoxCldPolygon* iMesh) {
  const int nbPoints = iMesh->GetNbPoints();
  // Point numbers start at 1, so there is one extra slot and number 0 is unused.
  _VertexUV = static_cast<float*>(std::calloc(2 * (static_cast<size_t>(nbPoints) + 1), sizeof(float)));
  if (!_VertexUV) {
    _OutOfMemory = TRUE;
    return FALSE;
  }
  // The range starts inverted so that the first vertex sets both ends. If no vertex qualifies it
  // stays inverted, and the final test returns FALSE.
  _UMin = _VMin = FLT_MAX;
  _UMax = _VMax = -FLT_MAX;
  for (int p = 1; p <= nbPoints; ++p) {
    if (!iMesh->IsAVertex(p) || iMesh->GetPointIndex(p) <= 0) continue;
    float xyz[3];
    iMesh->GetFloatPoint(p, xyz);
    float& u = _VertexUV[2 * p];
    float& v = _VertexUV[2 * p + 1];
    Proj_Dire_3D(xyz, u, v);
    _UMin = std::min(_UMin, u);
    _UMax = std::max(_UMax, u);
    _VMin = std::min(_VMin, v);
    _VMax = std::max(_VMax, v);
  }
  return _UMin <= _UMax ? TRUE : FALSE;
}

MoxBoolean MoxCldProjCrv2MeshDirOper::CollectCouples(const MoxCldPolygon* iMesh, Couple*& oPairs, int& oCount) {
  int capacity = 0;
  oCount = 0;
  const int nbTriangles = iMesh->GetNbTriangles();
  _Corners = static_cast<int*>(std::calloc(3 * (static_cast<size_t>(nbTriangles) + 1), sizeof(int)));
  if (!_Corners) {
    _OutOfMemory = TRUE;
    return FALSE;
  }
  for (int t = 1; t <= nbTriangles; ++t) {
    int* corners = _Corners + 3 * static_cast<size_t>(t);
    // Zeroed corners mark a triangle as not listed. It gets no pairs, and HitTriangle also rejects
    // it by its first corner.
    if (!iMesh->GetTriangle(t, corners) || corners[0] == 0 || !iMesh->IsTriangleActive(t)) {
      corners[0] = corners[1] = corners[2] = 0;
      continue;
    }
    // Cell indices lie in 1 .. N, so starting from the opposite ends lets the first corner set all
    // four bounds.
    int minI = _N, maxI = 1, minJ = _N, maxJ = 1;
    for (int c = 0; c < 3; ++c) {
      int i = 1, j = 1;
      Proj_Dire_2D_Pixel(_VertexUV[2 * corners[c]], _VertexUV[2 * corners[c] + 1], i, j);
      minI = std::min(minI, i);
      maxI = std::max(maxI, i);
      minJ = std::min(minJ, j);
      maxJ = std::max(maxJ, j);
    }
    if (!Proj_Dire_Set_Couple(t, minI, maxI, minJ, maxJ, oPairs, oCount, capacity)) {
      _OutOfMemory = TRUE;
      return FALSE;
    }
  }
  return TRUE;
}

MoxBoolean MoxCldProjCrv2MeshDirOper::Proj_Dire_Set_Couple(int iTriangle, int iMinI, int iMaxI, int iMinJ, int iMaxJ,
                                                           Couple*& ioPairs, int& ioCount, int& ioCapacity) const {
  // The count is summed in 64 bits because it may pass the int range; the capacity is capped
  // there, and a need beyond the cap fails. With N = 5 the first store holds 25 pairs and the next
  // at least 50.
  const long long needed = static_cast<long long>(ioCount) + (iMaxI - iMinI + 1) * (iMaxJ - iMinJ + 1);
  if (needed > ioCapacity) {
    long long capacity = std::max<long long>(needed, std::max<long long>(2LL * ioCapacity, _NbCells));
    if (capacity > INT32_MAX) capacity = INT32_MAX;
    if (needed > capacity) return FALSE;
    Couple* grown = static_cast<Couple*>(std::realloc(ioPairs, static_cast<size_t>(capacity) * sizeof(Couple)));
    // A failed realloc leaves the old block valid and still held by ioPairs, so the caller can
    // free it.
    if (!grown) return FALSE;
    ioPairs = grown;
    ioCapacity = static_cast<int>(capacity);
  }
  for (int j = iMinJ; j <= iMaxJ; ++j)
    for (int i = iMinI; i <= iMaxI; ++i) ioPairs[ioCount++] = Couple{Mu_Mv_Pixel(i, j), iTriangle};
  return TRUE;
}

// A counting sort by cell: stable, so each cell lists its triangles in
// increasing number.
MoxBoolean MoxCldProjCrv2MeshDirOper::BuildCells(const Couple* iPairs, int iCount) {
  _CellStart = static_cast<int*>(std::calloc(static_cast<size_t>(_NbCells) + 1, sizeof(int)));
  _CellSize = static_cast<int*>(std::calloc(static_cast<size_t>(_NbCells) + 1, sizeof(int)));
  // At least one element is requested because malloc(0) may return null, which would be taken for
  // a lack of memory.
  _Triangles = static_cast<int*>(std::malloc(std::max<size_t>(1, static_cast<size_t>(iCount)) * sizeof(int)));
  if (!_CellStart || !_CellSize || !_Triangles) {
    _OutOfMemory = TRUE;
    return FALSE;
  }
  for (int k = 0; k < iCount; ++k) ++_CellSize[iPairs[k].cell];
  int position = 1;
  // Running sums give each cell its 1-based start: sizes 2, 0, 3 give starts 1, 0, 3.
  for (int c = 1; c <= _NbCells; ++c) {
    _CellStart[c] = _CellSize[c] > 0 ? position : 0;
    position += _CellSize[c];
    _LargestCell = std::max(_LargestCell, _CellSize[c]);
  }
  int* next = static_cast<int*>(std::malloc((static_cast<size_t>(_NbCells) + 1) * sizeof(int)));
  if (!next) {
    _OutOfMemory = TRUE;
    return FALSE;
  }
  // The fill advances a copy of the starts, since queries need the original ones.
  std::copy(_CellStart, _CellStart + _NbCells + 1, next);
  for (int k = 0; k < iCount; ++k) _Triangles[next[iPairs[k].cell]++ - 1] = iPairs[k].triangle;
  std::free(next);
  return TRUE;
}

// Measuring along the two in-plane axes drops the part along the direction, so all points of one
// line parallel to it share the same (u, v), up to rounding.
void MoxCldProjCrv2MeshDirOper::Proj_Dire_3D(const float iPoint[3], float& oU, float& oV) const {
  const float rel[3] = {iPoint[0] - _Origin[0], iPoint[1] - _Origin[1], iPoint[2] - _Origin[2]};
  oU = Dot(rel, _E1);
  oV = Dot(rel, _E2);
}

// A zero-width range (a flat mesh seen edge-on) is one cell across: the
// division would be 0 / 0.
int MoxCldProjCrv2MeshDirOper::CellIndex(float iValue, float iMin, float iWidth) const {
  if (!(iWidth > 0.0f)) return 1;
  const float cells = (iValue - iMin) / iWidth;
  if (!(cells >= 0.0f)) return 1;  // negative or not a number
  // The upper bound is tested before the cast, because converting a float too large for int is
  // undefined. Values outside the range fall into the border cells, where HitTriangle still
  // decides. With N = 5, minimum 0 and width 2, value 3 gives cell 2 and value 10 gives cell 5.
  if (cells >= static_cast<float>(_N)) return _N;
  return std::min(_N, static_cast<int>(cells) + 1);
}

void MoxCldProjCrv2MeshDirOper::Proj_Dire_2D_Pixel(float iU, float iV, int& oI, int& oJ) const {
  oI = CellIndex(iU, _UMin, _Du);
  oJ = CellIndex(iV, _VMin, _Dv);
}

void MoxCldProjCrv2MeshDirOper::Proj_Dire_3D_Pixel(const float iPoint[3], int& oI, int& oJ) const {
  float u = 0.0f, v = 0.0f;
  Proj_Dire_3D(iPoint, u, v);
  Proj_Dire_2D_Pixel(u, v, oI, oJ);
}

// Returns the squared distance, which is enough for comparing hits and saves the root.
float MoxCldProjCrv2MeshDirOper::Distancef(const float iA[3], const float iB[3]) {
  const float d[3] = {iA[0] - iB[0], iA[1] - iB[1], iA[2] - iB[2]};
  return Dot(d, d);
}

MoxBoolean MoxCldProjCrv2MeshDirOper::HitTriangle(int iTriangle, float iU, float iV, float oHit[3]) const {
  const int* corners = _Corners + 3 * static_cast<size_t>(iTriangle);
  if (corners[0] == 0) return FALSE;
  const float uA = _VertexUV[2 * corners[0]], vA = _VertexUV[2 * corners[0] + 1];
  const float uB = _VertexUV[2 * corners[1]], vB = _VertexUV[2 * corners[1] + 1];
  const float uC = _VertexUV[2 * corners[2]], vC = _VertexUV[2 * corners[2] + 1];
  const float area = ((uB - uA) * (vC - vA) - (uC - uA) * (vB - vA)) / 2;
  // A triangle seen edge-on has almost no projected area; skipping it also keeps the divisions
  // below away from zero.
  if (std::fabs(area) < kDegenerateArea) return FALSE;
  // Each weight is a signed sub-area over the signed area, so the winding cancels out. For A (0,
  // 0), B (4, 0), C (0, 4) and the point (1, 1), the area is 8 and the weights are 0.5, 0.25 and
  // 0.25.
  const float wA = ((vC - iV) * (uB - iU) - (vB - iV) * (uC - iU)) / 2 / area;
  const float wB = ((iU - uA) * (vC - vA) - (uC - uA) * (iV - vA)) / 2 / area;
  const float wC = ((uB - uA) * (iV - vA) - (iU - uA) * (vB - vA)) / 2 / area;
  // Points on an edge count as hits. The sum test stands in for wC >= 0, and the negated form also
  // rejects weights that are not numbers.
  if (!(wA >= 0.0f && wB >= 0.0f && wA + wB <= 1.0f)) return FALSE;
  float a[3], b[3], c[3];
  _CldPolygon->GetFloatPoint(corners[0], a);
  _CldPolygon->GetFloatPoint(corners[1], b);
  _CldPolygon->GetFloatPoint(corners[2], c);
  // Parallel projection preserves barycentric weights, so those found in the plane give the 3D
  // point when applied to the mesh corners.
  for (int k = 0; k < 3; ++k) oHit[k] = wA * a[k] + wB * b[k] + wC * c[k];
  return TRUE;
}

void MoxCldProjCrv2MeshDirOper::Proj_Dire_Proj_Pnt(const float iPoint[3], float oHit[3], int& oFound,
                                                   int& oTriangle) const {
  MOX_ASSERT(_CldPolygon);
  oHit[0] = oHit[1] = oHit[2] = 0.0f;
  oFound = 0;
  oTriangle = 0;
  // Without complete preparation the cell arrays may be null, so the query ends with the "nothing
  // found" values set above.
  if (_Ready != 1) return;
  float u = 0.0f, v = 0.0f;
  Proj_Dire_3D(iPoint, u, v);
  int i = 1, j = 1;
  Proj_Dire_2D_Pixel(u, v, i, j);
  const int cell = Mu_Mv_Pixel(i, j);
  if (_CellStart[cell] == 0) return;
  const int* listed = _Triangles + (_CellStart[cell] - 1);
  double best = 0.0;
  for (int k = 0; k < _CellSize[cell]; ++k) {
    float hit[3];
    if (!HitTriangle(listed[k], u, v, hit)) continue;
    // The lowest score wins. Take hits at 2 and 7 along the direction and a query point at 3: with
    // _ClosestPt the scores are -2 and -7, so 7 wins; otherwise they are 1 and 16, so 2 wins.
    const double score = _ClosestPt ? -(hit[0] * _UnitDirection[0] + hit[1] * _UnitDirection[1] +
                                        hit[2] * _UnitDirection[2])
                                    : static_cast<double>(Distancef(hit, iPoint));
    // The first hit is accepted whatever its score, since best holds no real value yet. On a tie
    // the earlier hit stays, which is the lower triangle number.
    if (oFound && !(score < best)) continue;
    best = score;
    oFound = 1;
    oTriangle = listed[k];
    std::copy(hit, hit + 3, oHit);
  }
}
