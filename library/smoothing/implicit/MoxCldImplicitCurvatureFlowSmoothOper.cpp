/*
 * Builds a vertex's row of the linear system for implicit curvature flow: cotangent weights of the
 * edges to its neighbours, scaled by Lambda() over the area around it. GetRowCoefficients runs its
 * checks first, then uses OppositeCorner and Cotangent for each edge. Where there is no area, a
 * sliver, no neighbour or a neighbour without a column, it returns an identity row instead. Null
 * stands for a missing mesh, a failed ring query or a row that did not get its size.
 */
#include "MoxCldImplicitCurvatureFlowSmoothOper.h"

#include <algorithm>
#include <cmath>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldSparseMatrixRow.h"
#include "MoxCldTolerances.h"
#include "MoxTolerance.h"

MOX_IMPLEMENT_CLASS(MoxCldImplicitCurvatureFlowSmoothOper, 1, "MoxCldImplicitSmoothOper", MOX_CLD_MODULE)

double MoxCldImplicitCurvatureFlowSmoothOper::AreaTimesTwo(MoxCldPolygon* iMesh, int iTriangle) {
  int corners[3];
  if (!iMesh || !iMesh->GetTriangle(iTriangle, corners)) return 0.0;
  float p[3][3];
  for (int k = 0; k < 3; ++k) iMesh->GetFloatPoint(corners[k], p[k]);
  // Both edges start at the second corner; coordinates are widened before subtracting, so the
  // difference is not rounded to float first.
  const double u[3] = {double(p[0][0]) - p[1][0], double(p[0][1]) - p[1][1], double(p[0][2]) - p[1][2]};
  const double w[3] = {double(p[2][0]) - p[1][0], double(p[2][1]) - p[1][1], double(p[2][2]) - p[1][2]};
  const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

namespace {

// Unit vector from b to a (zero when they coincide).
void UnitFrom(MoxCldPolygon* iMesh, int iA, int iB, double oU[3]) {
  float a[3], b[3];
  iMesh->GetFloatPoint(iA, a);
  iMesh->GetFloatPoint(iB, b);
  for (int c = 0; c < 3; ++c) oU[c] = static_cast<double>(a[c]) - b[c];
  const double length = std::sqrt(oU[0] * oU[0] + oU[1] * oU[1] + oU[2] * oU[2]);
  for (int c = 0; c < 3; ++c) oU[c] = length > 0.0 ? oU[c] / length : 0.0;
}

}  // namespace

// The area test is negated so that coincident corners (0 > 0) and a NaN area also count as
// degenerate. With a longest edge of 10, twice the area must exceed 0.1, which means a height
// above 0.01.
bool MoxCldImplicitCurvatureFlowSmoothOper::IsDegenerate(MoxCldPolygon* iMesh, int iTriangle) {
  int corners[3];
  if (!iMesh || !iMesh->GetTriangle(iTriangle, corners)) return true;
  float p[3][3];
  for (int k = 0; k < 3; ++k) iMesh->GetFloatPoint(corners[k], p[k]);
  double longest = 0.0;
  for (int k = 0; k < 3; ++k) {
    double d2 = 0.0;
    for (int c = 0; c < 3; ++c) d2 += (double(p[k][c]) - p[(k + 1) % 3][c]) * (double(p[k][c]) - p[(k + 1) % 3][c]);
    longest = std::max(longest, d2);
  }
  // Smallest height (2A / longest edge) below 1e-3 of the longest edge: the
  // sliver's cotangents (hundreds up to 1e10) would swamp the system.
  return !(AreaTimesTwo(iMesh, iTriangle) > 1e-3 * longest);
}

double MoxCldImplicitCurvatureFlowSmoothOper::Cotangent(MoxCldPolygon* iMesh, int iA, int iB, int iC) {
  if (!iMesh) return 0.0;
  double u[3], w[3];
  UnitFrom(iMesh, iA, iB, u);
  UnitFrom(iMesh, iC, iB, w);
  const double cosine = u[0] * w[0] + u[1] * w[1] + u[2] * w[2];
  // With unit vectors the cross product's length is the sine itself, so the comparison with eps
  // does not depend on edge lengths.
  const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  const double sine = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const double eps = MoxCldTolerances::GetTolerance(iMesh).GetNumericTolerance();
  if (std::fabs(sine) > eps) return cosine / sine;
  return sine > 0.0 ? cosine / (sine + eps) : cosine / (sine - eps);
}

int MoxCldImplicitCurvatureFlowSmoothOper::OppositeCorner(MoxCldPolygon* iMesh, int iTriangle, int iA, int iB) {
  int corners[3];
  if (!iMesh->GetTriangle(iTriangle, corners)) return 0;
  for (int k = 0; k < 3; ++k)
    if (corners[k] != iA && corners[k] != iB) return corners[k];
  return 0;
}

MoxCldSparseMatrixRow* MoxCldImplicitCurvatureFlowSmoothOper::GetRowCoefficients(MoxCldPolygon* iMesh,
                                                                                 int iVertex) {
  if (!iMesh) return nullptr;
  const int self = RowOf(iVertex);
  MoxRawCollint triangles;
  iMesh->GetVertexTriangles(iVertex, triangles);
  double area = 0.0;
  // Adds four times each triangle's area: two triangles of area 0.5 give 4.
  for (int t : triangles) area += 2.0 * AreaTimesTwo(iMesh, t);
  // A one-ring without area has no curvature normal: the vertex is held.
  if (!(area > 0.0) || !std::isfinite(area)) return MoxCldSparseMatrixRow::Identity(self);
  // A corner of a sliver is held too: the sliver's cotangents swamp the
  // rows and the whole solve misses its stop test.
  for (int t : triangles)
    if (IsDegenerate(iMesh, t)) return MoxCldSparseMatrixRow::Identity(self);
  MoxRawCollint ring;
  if (!iMesh->GetVertexRings(iVertex, 1, nullptr, ring)) return nullptr;
  // Ring position 1 is the vertex itself, so the neighbours sit at positions 2 to k + 1.
  const int k = ring.Size() - 1;
  if (k <= 0) return MoxCldSparseMatrixRow::Identity(self);
  MoxCldSparseMatrixRow* row = new MoxCldSparseMatrixRow(k + 1);
  if (row->GetNbEntries() != k + 1) {
    delete row;
    return nullptr;
  }
  const double scale = Lambda() / area;
  double sum = 0.0;
  for (int j = 1; j <= k; ++j) {
    const int w = ring[j + 1];
    const int column = RowOf(w);
    if (column < 0) {
      delete row;
      return MoxCldSparseMatrixRow::Identity(self);
    }
    // An edge with a single triangle leaves the other number at 0, and its weight is then one
    // cotangent instead of the sum of two.
    int t0 = 0, t1 = 0;
    iMesh->GetEdgeTriangles(iVertex, w, t0, t1);
    const int o1 = t0 ? OppositeCorner(iMesh, t0, iVertex, w) : 0;
    const int o2 = t1 ? OppositeCorner(iMesh, t1, iVertex, w) : 0;
    const double weight = (o1 ? Cotangent(iMesh, iVertex, o1, w) : 0.0) + (o2 ? Cotangent(iMesh, iVertex, o2, w) : 0.0);
    row->SetEntry(j, column, -scale * weight);
    sum += weight;
  }
  // The entries of the row add up to 1, so equal coordinates satisfy it unchanged: with scale 0.5
  // and weights 1 and 3 the neighbours get -0.5 and -1.5 and the diagonal 3.
  row->SetEntry(0, self, sum * scale + 1.0);
  return row;
}
