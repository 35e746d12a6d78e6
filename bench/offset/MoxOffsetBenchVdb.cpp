/*
 * Offsets a triangle mesh through an OpenVDB distance grid, on one thread, and times the whole
 * trip. The input arrays become points and zero-based triangles, these become a narrow-band
 * distance field, and the level at the offset is meshed back into one-based triangles. The clock
 * covers both conversions as well as the grid work, but not the library's initialisation.
 */
#include <openvdb/openvdb.h>
#include <openvdb/tools/MeshToVolume.h>
#include <openvdb/tools/VolumeToMesh.h>
#include <tbb/global_control.h>

#include <chrono>
#include <cmath>

#include "MoxMeshArrays.h"
#include "MoxOffsetBenchPeers.h"

MoxOffsetBenchSurface MoxOffsetBenchDirectVdb(const MoxMeshArrays& iInput, bool iSigned, double iOffset,
                                              double iVoxel) {
  openvdb::initialize();
  // The cap lasts as long as this object, so it has to stay a named local.
  tbb::global_control threads(tbb::global_control::max_allowed_parallelism, 1);
  const auto start = std::chrono::steady_clock::now();
  std::vector<openvdb::Vec3s> points(iInput.GetNbPoints());
  for (size_t p = 0; p < points.size(); ++p)
    points[p] = openvdb::Vec3s(iInput.xyz[3 * p], iInput.xyz[3 * p + 1], iInput.xyz[3 * p + 2]);
  std::vector<openvdb::Vec3I> triangles(iInput.GetNbTriangles());
  for (size_t t = 0; t < triangles.size(); ++t)
    triangles[t] = openvdb::Vec3I(iInput.corners[3 * t] - 1, iInput.corners[3 * t + 1] - 1, iInput.corners[3 * t + 2] - 1);
  const std::vector<openvdb::Vec4I> noQuads;
  const openvdb::math::Transform::Ptr transform = openvdb::math::Transform::createLinearTransform(iVoxel);
  // Band widths count voxels: offset 0.5 at voxel 0.1 gives 5 + 3 = 8, so the extracted level lies
  // inside the band.
  const float band = float(std::fabs(iOffset) / iVoxel + 3.0);
  // Widths go exterior first, then interior; just the side the offset moves towards needs the wide
  // one.
  openvdb::FloatGrid::Ptr grid =
      iSigned ? openvdb::tools::meshToSignedDistanceField<openvdb::FloatGrid>(*transform, points, triangles, noQuads,
                                                                              iOffset > 0 ? band : 3.0f,
                                                                              iOffset < 0 ? band : 3.0f)
              : openvdb::tools::meshToUnsignedDistanceField<openvdb::FloatGrid>(*transform, points, triangles,
                                                                                noQuads, band);
  std::vector<openvdb::Vec3s> outPoints;
  std::vector<openvdb::Vec3I> outTriangles;
  std::vector<openvdb::Vec4I> outQuads;
  // Unsigned distances have no inside, so the level is the offset's size and appears on both sides
  // of the input.
  openvdb::tools::volumeToMesh(*grid, outPoints, outTriangles, outQuads, iSigned ? iOffset : std::fabs(iOffset), 0.0);
  MoxOffsetBenchSurface surface;
  surface.xyz.reserve(3 * outPoints.size());
  for (const openvdb::Vec3s& p : outPoints) surface.xyz.insert(surface.xyz.end(), {p[0], p[1], p[2]});
  surface.corners.reserve(3 * (outTriangles.size() + 2 * outQuads.size()));
  for (const openvdb::Vec3I& t : outTriangles)
    surface.corners.insert(surface.corners.end(), {int(t[0]) + 1, int(t[1]) + 1, int(t[2]) + 1});
  // Quad (4, 5, 6, 7) becomes triangles 5 6 7 and 5 7 8, sharing a diagonal.
  for (const openvdb::Vec4I& q : outQuads)
    surface.corners.insert(surface.corners.end(), {int(q[0]) + 1, int(q[1]) + 1, int(q[2]) + 1, int(q[0]) + 1,
                                                   int(q[2]) + 1, int(q[3]) + 1});
  surface.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return surface;
}
