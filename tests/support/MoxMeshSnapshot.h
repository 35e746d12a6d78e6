#pragma once
// Everything a mesh shows of itself, to check that an operator that failed
// left it as it was: every point number's position and whether it is a
// vertex, every triangle number's corners (zeros for a deleted one).

#include <vector>

class MoxCldPolygon;

struct MoxMeshSnapshot {
  explicit MoxMeshSnapshot(const MoxCldPolygon& iMesh);
  bool operator==(const MoxMeshSnapshot& iOther) const { return points == iOther.points && corners == iOther.corners; }
  bool operator!=(const MoxMeshSnapshot& iOther) const { return !(*this == iOther); }

  std::vector<double> points;  // x, y, z, 1 for a vertex (0 otherwise), per point number
  std::vector<int> corners;    // 3 per triangle number
};
