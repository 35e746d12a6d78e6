#pragma once
// Bounding-volume hierarchy over the valid triangles of a mesh, for closest
// point queries. Private to the mesh.
//
// A query on a large mesh mostly waits for memory, so the layout is chosen
// for few cache misses: a binary tree (median split of triangle centroids
// along the longest axis, leaves of up to four triangles) is collapsed into
// four-way nodes whose child boxes share one 128-byte node, and each leaf's
// triangles keep a float copy of their corners next to each other. The float
// copy only screens: a triangle whose screened distance could still beat the
// best one is measured again on the mesh's own doubles, so answers are exact.
// Boxes are floats rounded outwards: box distances never exceed true ones.
// About 57 bytes per triangle; built in O(T log T).

#include <vector>

class MoxCldProjectionTree {
 public:
  struct Hit {
    int triangle = 0;  // 0: no triangle
    int region = -1;   // MoxCldClosestRegion
    double distance2 = 0.0;
    double point[3] = {0.0, 0.0, 0.0};
  };

  // iXyz: 3 doubles per point (point v at 3 v); iCorners: 3 per triangle
  // (triangle t at 3 t, 0 for a deleted one), triangles 1..iNbTriangles.
  MoxCldProjectionTree(const double* iXyz, const int* iCorners, int iNbTriangles);

  // Nearest triangle to iPoint over the same arrays as the build; ties go to
  // the lowest triangle number. False when the tree is empty.
  bool Nearest(const double* iXyz, const int* iCorners, const double iPoint[3], Hit& oHit) const;

  // Same answer by visiting every valid triangle: for meshes without a tree.
  static bool NearestBruteForce(const double* iXyz, const int* iCorners, int iNbTriangles, const double iPoint[3],
                                Hit& oHit);

  // Node of the binary tree the construction collapses into four-way nodes.
  struct BinaryNode;

 private:
  // The construction, one phase each.
  void CollectLiveTriangles(const int* iCorners, int iNbTriangles);
  std::vector<BinaryNode> BuildBinaryTree(const double* iXyz, const int* iCorners);
  void CopyCorners(const double* iXyz, const int* iCorners);
  void ComputeBoxes(const double* iXyz, const int* iCorners, std::vector<BinaryNode>& ioBinary) const;
  void CollapseToFourWay(const std::vector<BinaryNode>& iBinary);

  struct alignas(64) Node {
    float lo[3][4];  // [axis][slot]
    float hi[3][4];
    int child[4];  // leaf slot: first position in _triangles; inner slot: node index
    int count[4];  // leaf slot: number of triangles; inner slot: 0; empty slot: -1
  };

  std::vector<Node> _nodes;
  std::vector<int> _triangles;  // triangle numbers in leaf order
  std::vector<float> _corners;  // their corner positions, 9 floats each
  // Bound on the distance error of the float copy (the corners move by at
  // most this much when rounded to float).
  double _rounding = 0.0;
  double _magnitude = 0.0;  // largest coordinate magnitude
  // The whole tree when it is a single leaf (_nodes empty): its size.
  int _rootLeafCount = 0;
};
