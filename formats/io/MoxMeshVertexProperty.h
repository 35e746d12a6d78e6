#pragma once
// One named scalar per vertex (PLY vertex properties such as "quality",
// "nx" or "curvature"), stored in single precision.

#include <string>
#include <vector>

struct MoxMeshVertexProperty {
  std::string name;
  std::vector<float> values;  // one per vertex, in vertex order
};
