#pragma once
// Result codes of the voxel offset (MoxPolyMeshOffset) and of the library's
// offset driver. The driver itself sets 0, 1, 4 and 6; every other value is
// one the offset operator reported.

class MoxFuzError {
 public:
  enum ErrorCode {
    eNoError = 0,
    // No offset operator could be made (no voxel engine in this build), or
    // the grid asked for is larger than the machine can hold.
    eNoOperator = 1,
    // The voxel size is not positive and finite, or the offset not finite.
    eBadParameter = 2,
    // The progress callback asked to stop.
    eStopped = 3,
    // A mesh or one of the polyhedral views is missing.
    eNoMesh = 4,
    // The voxel engine ran out of memory.
    eOutOfMemory = 5,
    // The run left the output without a vertex or without a triangle.
    eEmptyResult = 6,
    // The voxel engine reported an error of its own.
    eEngineFailure = 7,
    // The input has no valid triangle.
    eEmptyInput = 8,
    // A signed offset was asked of an input with free edges.
    eOpenInput = 9
  };
};
