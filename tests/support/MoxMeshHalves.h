#pragma once
// A mesh cut in two at the median of its triangle centroids' y, for tests
// and benchmarks of bounded region growth: the lower half's triangles and
// the seam between the halves as one closed vertex path.

#include <vector>

#include "MoxRawCollint.h"

class MoxCldPolygon;

struct MoxMeshHalves {
  std::vector<char> lower;  // per triangle number (0 unused): 1 in the lower half
  int nbLower = 0;          // half the valid triangles, rounded down
  int seed = 0;             // the lowest triangle
  // The seam's vertices in walking order, the first repeated at the end;
  // empty when the seam is not one closed loop of vertices with two seam
  // edges each.
  MoxRawCollint seam;
};

// O(T log T).
MoxMeshHalves MoxCutAtMedianY(const MoxCldPolygon& iMesh);
