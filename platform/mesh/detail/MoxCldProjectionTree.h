#pragma once
// Bounding-volume hierarchy over the valid triangles of a mesh, for closest
// point queries. Private to the mesh.
//
// Median split of triangle centroids along the longest axis, leaves of up to
// four triangles, float boxes rounded outwards (so box distances never
// exceed true distances), children stored side by side. 32 bytes per node,
// 4 per triangle; about 12 bytes per triangle in all. Build O(T log T).

#include <vector>

class MoxCldProjectionTree {
 public:
  struct Hit {
    int triangle = 0;      // 0: no triangle
    int region = -1;       // MoxCldClosestRegion
    double distance2 = 0.0;
    double point[3] = {0.0, 0.0, 0.0};
  };

  // iXyz: 3 doubles per point (point v at 3 v); iCorners: 3 per triangle
  // (triangle t at 3 t, 0 for a deleted one), triangles 1..iNbTriangles.
  MoxCldProjectionTree(const double* iXyz, const int* iCorners, int iNbTriangles);

  // Nearest triangle to iPoint over the same arrays as the build; ties go to
  // the lowest triangle number. FALSE when the tree is empty.
  bool Nearest(const double* iXyz, const int* iCorners, const double iPoint[3], Hit& oHit) const;

  // Same answer by visiting every valid triangle: for meshes without a tree.
  static bool NearestBruteForce(const double* iXyz, const int* iCorners, int iNbTriangles, const double iPoint[3],
                                Hit& oHit);

 private:
  struct Node {
    float lo[3];
    float hi[3];
    int first;  // leaf: first position in _triangles; inner: left child (right = first + 1)
    int count;  // leaf: number of triangles; inner: 0
  };

  std::vector<Node> _nodes;
  std::vector<int> _triangles;
};
