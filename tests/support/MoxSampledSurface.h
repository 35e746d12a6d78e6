#pragma once
// A triangle surface prepared for sample-based distance measures between two
// meshes (the tests of operators that move points, the decimation
// benchmark), independent of every operator measured (the library's
// projection included): the triangles copied in the order of a median-split
// bounding-box tree (up to 4 per leaf) for nearest-first closest-point
// queries, and seeded area-weighted samples.
//
// Cost: O(T log T) to build, 72 bytes per triangle plus about 14 per triangle
// of tree; a query near the surface visits a few leaves, fewer still with a
// hint from a nearby previous query.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MoxMeshArrays.h"

class MoxSampledSurface {
 public:
  // Every triangle of iArrays, degenerate ones included; vertices no triangle
  // uses are ignored, also by the box.
  explicit MoxSampledSurface(const MoxMeshArrays& iArrays);

  int GetNbTriangles() const { return static_cast<int>(_corners.size() / 9); }
  double GetDiagonal() const;

  // Squared distance from iPoint to the nearest triangle. ioHint is a triangle
  // (tree order) near the previous query, or -1; it becomes the nearest one,
  // so queries in surface order start from a tight bound.
  double SquaredDistance(const double iPoint[3], int& ioHint) const;

  // iCount points spread over the triangles in proportion to their areas
  // (systematic sampling along the tree order: exactly iCount points, each
  // triangle receiving its expected share, uniform inside it), then every
  // vertex a triangle uses. oPoints: 3 coordinates per point; oNbAreaSamples:
  // how many of them are area samples (the rest are the vertices).
  void Sample(int iCount, uint64_t iSeed, std::vector<double>& oPoints, size_t& oNbAreaSamples) const;

 private:
  struct Node {
    double lo[3], hi[3];
    int first;  // leaf: first triangle; inner node: left child (the right one follows)
    int count;  // leaf: number of triangles; inner node: 0
  };

  void Build(std::vector<int>& ioOrder, const std::vector<double>& iCentroids, const MoxMeshArrays& iArrays);

  std::vector<double> _corners;  // 9 coordinates per triangle, tree order
  std::vector<double> _vertices;  // the used vertices, 3 coordinates each, in first-use order along the tree
  std::vector<Node> _nodes;
  double _lo[3] = {0, 0, 0}, _hi[3] = {0, 0, 0};
};

// Sample-based distances between two surfaces, absolute.
struct MoxSurfaceDistances {
  double hausdorff = 0.0;  // the larger of the two directed maxima over all samples
  double rms = 0.0;        // root mean square over the area samples of both directions
};

// Each surface's samples measured against the other surface, on iNbThreads
// threads (results do not depend on their number).
MoxSurfaceDistances MoxMeasureSurfaceDistances(const MoxSampledSurface& iA, const std::vector<double>& iSamplesA,
                                               size_t iNbAreaSamplesA, const MoxSampledSurface& iB,
                                               const std::vector<double>& iSamplesB, size_t iNbAreaSamplesB,
                                               int iNbThreads);

// Two-way distances between two meshes: iNbSamples seeded area samples plus
// the vertices of each, measured against the other, on one thread.
MoxSurfaceDistances MoxMeasureSurfaceDistances(const MoxMeshArrays& iA, const MoxMeshArrays& iB, int iNbSamples);
