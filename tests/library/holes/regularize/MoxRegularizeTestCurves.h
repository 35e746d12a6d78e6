#pragma once
// What the tests of the regularisation compare: the vertex numbers along a
// curve (0 for a point that is not a vertex point).
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"

inline std::vector<int> MoxRegularizeVertices(const MoxCldMeshCurve& iCurve) {
  std::vector<int> vertices;
  for (int k = 1; k <= iCurve.GetNumPoints(); ++k) {
    MoxCldMeshPoint point;
    iCurve.GetMeshPoint(k, point);
    int v = 0;
    point.GetVertex(v);
    vertices.push_back(v);
  }
  return vertices;
}
