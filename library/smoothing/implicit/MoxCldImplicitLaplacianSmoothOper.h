#pragma once
// Implicit smoothing with the uniform umbrella operator: the row of a vertex
// with k neighbours is (v, 1 + λ), then (w, −λ/k) for each neighbour.
// Shrinks closed surfaces (use volume preservation) and moves vertices
// tangentially toward a regular spacing. See MoxCldImplicitSmoothOper.

#include "MoxCldImplicitSmoothOper.h"

class MoxCldImplicitLaplacianSmoothOper : public MoxCldImplicitSmoothOper {
  MOX_DECLARE_CLASS(MoxCldImplicitLaplacianSmoothOper)
 public:
  MoxCldImplicitLaplacianSmoothOper() = default;

 protected:
  ~MoxCldImplicitLaplacianSmoothOper() override = default;
  // Null for a null mesh or a failed ring query; the identity for a vertex
  // without neighbours or with a neighbour outside the system.
  MoxCldSparseMatrixRow* GetRowCoefficients(MoxCldPolygon* iMesh, int iVertex) override;
};
