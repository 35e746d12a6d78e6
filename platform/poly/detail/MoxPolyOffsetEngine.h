#pragma once
// The voxel engine behind MoxPolyMeshOffset. The engine itself is a module
// of its own (platform/plugins/offset), opened beside the platform's library
// on the first call, so that programs that never offset never load its
// library. Private to the platform.

#include <vector>

#include "MoxFuzError.h"

// A triangle soup: 3 floats per point, 3 zero-based corners per triangle.
struct MoxPolyOffsetMesh {
  std::vector<float> xyz;
  std::vector<unsigned> corners;
};

struct MoxPolyOffsetRequest {
  bool signedDistance = false;
  double offset = 0.0;
  double voxelSize = 0.0;   // positive and finite
  double adaptivity = 0.0;  // 0 to 1
  int threads = 1;          // at least 1
};

// Progress of the engine, always called on the thread that started the run.
class MoxPolyOffsetProgress {
 public:
  virtual ~MoxPolyOffsetProgress() = default;
  // Overall percent, 0 to 100; false asks the engine to stop.
  virtual bool Continue(double iPercent) = 0;
};

// Whether the engine's module is there and loads (opened once, on the first
// question; thread-safe).
bool MoxPolyOffsetEngineAvailable();

// The surface at iRequest.offset from iInput's triangles (signed: outside
// for a positive offset, inside for a negative one; unsigned: the shell at
// |offset|), oriented so that its normals point away from the region within
// the offset. eNoError (oSurface filled, possibly empty), eStopped,
// eOutOfMemory or eEngineFailure (oSurface emptied). Never throws.
MoxFuzError::ErrorCode MoxPolyOffsetEngineRun(const MoxPolyOffsetMesh& iInput, const MoxPolyOffsetRequest& iRequest,
                                              MoxPolyOffsetProgress& ioProgress, MoxPolyOffsetMesh& oSurface);

// The module's entry point, with MoxPolyOffsetEngineRun's contract.
extern "C" MoxFuzError::ErrorCode MoxPolyOffsetVdbRun(const MoxPolyOffsetMesh& iInput,
                                                      const MoxPolyOffsetRequest& iRequest,
                                                      MoxPolyOffsetProgress& ioProgress, MoxPolyOffsetMesh& oSurface);
