// meshoptimizer's simplifier: float positions and 0-based indices (made in
// the build phase), the index count as the only stop (an error bound it
// never reaches), borders free to move as ours are. Its result indexes the
// input's vertices, which are all handed back (the unreferenced ones are
// ignored by the measures). Compiled only when Debian's package is found.

#include <cfloat>
#include <vector>

#include <meshoptimizer.h>

#include "MoxDecimationBenchDecimators.h"

bool DecimateWithMeshoptimizer(const MoxMeshArrays& iIn, double iKeepRatio, MoxBenchRecorder& ioRecorder,
                               MoxMeshArrays& oOut) {
  oOut.Clear();
  const size_t nbPoints = iIn.GetNbPoints();
  std::vector<float> positions(iIn.xyz.begin(), iIn.xyz.end());
  std::vector<unsigned int> indices(iIn.corners.size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<unsigned int>(iIn.corners[i] - 1);
  ioRecorder.Built();

  std::vector<unsigned int> kept(indices.size());
  const size_t targetIndices = 3 * static_cast<size_t>(MoxBenchTargetTriangles(iIn, iKeepRatio));
  float error = 0.0f;
  const size_t count = meshopt_simplify(kept.data(), indices.data(), indices.size(), positions.data(), nbPoints,
                                        3 * sizeof(float), targetIndices, FLT_MAX, 0, &error);
  ioRecorder.Decimated();

  oOut.xyz = iIn.xyz;
  oOut.corners.resize(count);
  for (size_t i = 0; i < count; ++i) oOut.corners[i] = static_cast<int>(kept[i]) + 1;
  return true;
}
