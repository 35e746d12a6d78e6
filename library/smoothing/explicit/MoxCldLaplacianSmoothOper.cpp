#include "MoxCldLaplacianSmoothOper.h"

#include "MoxCldModule.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldLaplacianSmoothOper, 1, "MoxCldLocalSmoothOper", MOX_CLD_MODULE)

MoxMathPoint MoxCldLaplacianSmoothOper::SmoothVertex(int iVertex) {
  GetNeighborVertices(iVertex, _ring);
  // No neighbours, no pull: the mean of nothing is not the origin.
  if (_ring.Size() == 0) return GetVertexPosition(iVertex);
  return ComputeAverageVertex(_ring);
}
