// The voxel engine on OpenVDB, built as a module of its own that the
// platform opens on the first offset: linking OpenVDB into the platform made
// every program that loads it start about a tenth of a second later.
#include "MoxPolyOffsetEngine.h"

#include <openvdb/openvdb.h>
#include <openvdb/tools/MeshToVolume.h>
#include <openvdb/tools/VolumeToMesh.h>
#include <openvdb/util/NullInterrupter.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <new>
#include <thread>

namespace {
// Forwards the grid construction's progress to the caller's callback. The
// engine may ask from worker threads; only the starting thread reaches the
// callback (which is not thread-safe), the others read the stop flag.
class Interrupter : public openvdb::util::NullInterrupter {
 public:
  Interrupter(MoxPolyOffsetProgress& ioProgress, double iStart, double iEnd)
      : _progress(ioProgress), _start(iStart), _span(iEnd - iStart), _owner(std::this_thread::get_id()) {}

  bool wasInterrupted(int iPercent = -1) override {
    if (_stopped.load(std::memory_order_relaxed)) return true;
    if (std::this_thread::get_id() != _owner) return false;
    // The engine asks very often; the callback hears of new percents and of
    // every few thousandth question, enough for a stop to be seen at once.
    if (iPercent >= 0 && iPercent != _lastPercent) {
      _lastPercent = std::min(iPercent, 100);
    } else if (++_calls % 4096 != 0) {
      return false;
    }
    if (!_progress.Continue(_start + _span * std::max(_lastPercent, 0) / 100.0))
      _stopped.store(true, std::memory_order_relaxed);
    return _stopped.load(std::memory_order_relaxed);
  }
  bool Stopped() const { return _stopped.load(std::memory_order_relaxed); }

 private:
  MoxPolyOffsetProgress& _progress;
  double _start, _span;
  std::thread::id _owner;
  int _lastPercent = -1;
  unsigned _calls = 0;
  std::atomic<bool> _stopped{false};
};

void Initialize() {
  static std::once_flag once;
  std::call_once(once, [] { openvdb::initialize(); });
}

openvdb::FloatGrid::Ptr BuildGrid(const MoxPolyOffsetMesh& iInput, const MoxPolyOffsetRequest& iRequest,
                                  Interrupter& ioInterrupter) {
  std::vector<openvdb::Vec3s> points(iInput.xyz.size() / 3);
  for (size_t p = 0; p < points.size(); ++p)
    points[p] = openvdb::Vec3s(iInput.xyz[3 * p], iInput.xyz[3 * p + 1], iInput.xyz[3 * p + 2]);
  std::vector<openvdb::Vec3I> triangles(iInput.corners.size() / 3);
  for (size_t t = 0; t < triangles.size(); ++t)
    triangles[t] = openvdb::Vec3I(iInput.corners[3 * t], iInput.corners[3 * t + 1], iInput.corners[3 * t + 2]);
  const std::vector<openvdb::Vec4I> noQuads;
  const openvdb::math::Transform::Ptr transform =
      openvdb::math::Transform::createLinearTransform(iRequest.voxelSize);
  // The band reaches three voxels past the offset, enough for the
  // extraction's gradients on the far side of the surface.
  const double reach = std::fabs(iRequest.offset) / iRequest.voxelSize;
  // Called through the base interrupter, the library's own compiled
  // instances serve (this file would otherwise instantiate them again).
  openvdb::util::NullInterrupter& base = ioInterrupter.interrupter();
  using Base = openvdb::util::NullInterrupter;
  if (!iRequest.signedDistance)
    return openvdb::tools::meshToUnsignedDistanceField<openvdb::FloatGrid, Base>(base, *transform, points, triangles,
                                                                                noQuads, float(reach + 3.0));
  const float outside = float((iRequest.offset > 0 ? reach : 0.0) + 3.0);
  const float inside = float((iRequest.offset < 0 ? reach : 0.0) + 3.0);
  return openvdb::tools::meshToSignedDistanceField<openvdb::FloatGrid, Base>(base, *transform, points, triangles,
                                                                            noQuads, outside, inside);
}

// Appends the triangle (a, b, c), reversed when iReverse: the extraction
// orients a level set's polygons towards its inside, other grids' polygons
// away from the values under the iso-value.
void AppendTriangle(std::vector<unsigned>& ioCorners, bool iReverse, unsigned a, unsigned b, unsigned c) {
  ioCorners.push_back(a);
  ioCorners.push_back(iReverse ? c : b);
  ioCorners.push_back(iReverse ? b : c);
}

float SquareDistance(const openvdb::Vec3s& a, const openvdb::Vec3s& b) { return (a - b).lengthSqr(); }

void ExtractSurface(const openvdb::FloatGrid& iGrid, const MoxPolyOffsetRequest& iRequest,
                    MoxPolyOffsetMesh& oSurface) {
  std::vector<openvdb::Vec3s> points;
  std::vector<openvdb::Vec3I> triangles;
  std::vector<openvdb::Vec4I> quads;
  const double iso = iRequest.signedDistance ? iRequest.offset : std::fabs(iRequest.offset);
  openvdb::tools::volumeToMesh(iGrid, points, triangles, quads, iso, iRequest.adaptivity);
  oSurface.xyz.resize(3 * points.size());
  for (size_t p = 0; p < points.size(); ++p)
    for (int k = 0; k < 3; ++k) oSurface.xyz[3 * p + k] = points[p][k];
  oSurface.corners.reserve(3 * (triangles.size() + 2 * quads.size()));
  const bool reverse = iRequest.signedDistance;
  for (const openvdb::Vec3I& t : triangles) AppendTriangle(oSurface.corners, reverse, t[0], t[1], t[2]);
  for (const openvdb::Vec4I& q : quads) {
    // The shorter diagonal gives the better pair of triangles.
    if (SquareDistance(points[q[0]], points[q[2]]) <= SquareDistance(points[q[1]], points[q[3]])) {
      AppendTriangle(oSurface.corners, reverse, q[0], q[1], q[2]);
      AppendTriangle(oSurface.corners, reverse, q[0], q[2], q[3]);
    } else {
      AppendTriangle(oSurface.corners, reverse, q[0], q[1], q[3]);
      AppendTriangle(oSurface.corners, reverse, q[1], q[2], q[3]);
    }
  }
}

MoxFuzError::ErrorCode RunEngine(const MoxPolyOffsetMesh& iInput, const MoxPolyOffsetRequest& iRequest,
                                 MoxPolyOffsetProgress& ioProgress, MoxPolyOffsetMesh& oSurface) {
  Initialize();
  tbb::global_control threads(tbb::global_control::max_allowed_parallelism,
                              static_cast<size_t>(std::max(iRequest.threads, 1)));
  Interrupter interrupter(ioProgress, 0.0, 70.0);
  openvdb::FloatGrid::Ptr grid = BuildGrid(iInput, iRequest, interrupter);
  if (interrupter.Stopped() || !ioProgress.Continue(70.0)) return MoxFuzError::eStopped;
  ExtractSurface(*grid, iRequest, oSurface);
  return MoxFuzError::eNoError;
}
}  // namespace

extern "C" MoxFuzError::ErrorCode MoxPolyOffsetVdbRun(const MoxPolyOffsetMesh& iInput, const MoxPolyOffsetRequest& iRequest,
                                                MoxPolyOffsetProgress& ioProgress, MoxPolyOffsetMesh& oSurface) {
  oSurface = MoxPolyOffsetMesh();
  MoxFuzError::ErrorCode error = MoxFuzError::eEngineFailure;
  // The engine reports its failures by exceptions; none crosses this line.
  try {
    error = RunEngine(iInput, iRequest, ioProgress, oSurface);
  } catch (const std::bad_alloc&) {
    error = MoxFuzError::eOutOfMemory;
  } catch (...) {
    error = MoxFuzError::eEngineFailure;
  }
  if (error != MoxFuzError::eNoError) oSurface = MoxPolyOffsetMesh();
  return error;
}
