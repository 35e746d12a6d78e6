#pragma once
// The peers of the offset benchmark, each in its own file (both are
// template-heavy), on the same input arrays.

#include <vector>

struct MoxMeshArrays;

// A triangle surface (1-based corners) and the seconds it took.
struct MoxOffsetBenchSurface {
  std::vector<double> xyz;
  std::vector<int> corners;
  double seconds = 0.0;
};

// The OpenVDB calls the voxel offset makes, made directly on one thread:
// the narrow-band distance grid (band d / voxel + 3 voxels), the surface at
// the offset, quads split into two triangles.
MoxOffsetBenchSurface MoxOffsetBenchDirectVdb(const MoxMeshArrays& iInput, bool iSigned, double iOffset,
                                              double iVoxel);
// CGAL's alpha_wrap_3 with that alpha and offset.
MoxOffsetBenchSurface MoxOffsetBenchAlphaWrap(const MoxMeshArrays& iInput, double iAlpha, double iOffset);
