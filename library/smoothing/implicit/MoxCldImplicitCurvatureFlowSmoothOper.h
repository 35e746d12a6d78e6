#pragma once
// Implicit mean-curvature flow: cotangent weights over the one-ring area.
// The row of v is (v, 1 + λ f S), then (w, −λ f (cot α + cot β)) for each
// neighbour w, with α, β the angles opposite edge (v, w), S the sum of the
// weights and f = 1 / (4 x one-ring area). Moves vertices along the normal
// only, so a planar region stays in its plane and a sphere stays round.
//
// Rows the formula cannot give: a one-ring of zero area gets the identity
// (held), so does a corner of a sliver (a triangle whose smallest height is
// below 1e-3 of its longest edge: its cotangents, up to 1e10, kept a scan's
// whole solve from meeting its stop test), a free edge uses the cotangent of
// its one triangle, and an edge with more than two triangles those of its
// two lowest-numbered ones.

#include "MoxCldImplicitSmoothOper.h"

class MoxCldImplicitCurvatureFlowSmoothOper : public MoxCldImplicitSmoothOper {
  MOX_DECLARE_CLASS(MoxCldImplicitCurvatureFlowSmoothOper)
 public:
  MoxCldImplicitCurvatureFlowSmoothOper() = default;

  // |(P0 − P1) x (P2 − P1)| of the triangle, single-precision positions;
  // 0 for a null mesh or an invalid triangle.
  static double AreaTimesTwo(MoxCldPolygon* iMesh, int iTriangle);
  // Cotangent of the angle at b of (a, b, c). Near 0 the sine is pushed away
  // by the mesh's numeric tolerance, so the answer stays finite.
  static double Cotangent(MoxCldPolygon* iMesh, int iA, int iB, int iC);

 protected:
  ~MoxCldImplicitCurvatureFlowSmoothOper() override = default;
  MoxCldSparseMatrixRow* GetRowCoefficients(MoxCldPolygon* iMesh, int iVertex) override;

 private:
  // A sliver: smallest height below 1e-3 of the longest edge (single-
  // precision positions); also an invalid triangle. Scale-free, so scans in
  // any unit are judged alike.
  static bool IsDegenerate(MoxCldPolygon* iMesh, int iTriangle);
  // The corner of the triangle that is neither iA nor iB, 0 when none.
  static int OppositeCorner(MoxCldPolygon* iMesh, int iTriangle, int iA, int iB);
};
