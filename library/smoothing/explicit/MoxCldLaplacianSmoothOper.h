#pragma once
// Uniform Laplacian smoothing: each vertex moves toward the mean of its
// one-ring neighbours (the umbrella operator). Shrinks curved surfaces a
// little every pass; see MoxCldCoonsSmoothOper for the variant that keeps
// more of the curvature. A vertex without neighbours stays in place.

#include "MoxCldLocalSmoothOper.h"

class MoxCldLaplacianSmoothOper : public MoxCldLocalSmoothOper {
  MOX_DECLARE_CLASS(MoxCldLaplacianSmoothOper)
 public:
  MoxCldLaplacianSmoothOper() = default;

 protected:
  ~MoxCldLaplacianSmoothOper() override = default;
  MoxMathPoint SmoothVertex(int iVertex) override;
};
