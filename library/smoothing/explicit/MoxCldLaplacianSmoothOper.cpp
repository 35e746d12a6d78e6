#include "MoxCldLaplacianSmoothOper.h"

#include "MoxCldModule.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldLaplacianSmoothOper, 1, "MoxCldLocalSmoothOper", MOX_CLD_MODULE)

MoxMathPoint MoxCldLaplacianSmoothOper::SmoothVertex(int iVertex) {
  const int* ring = nullptr;
  const int n = GetNeighborRing(iVertex, ring);
  // No neighbours, no pull: the mean of nothing is not the origin.
  if (n == 0) return GetVertexPosition(iVertex);
  return ComputeAverageVertex(ring, n);
}
