#pragma once
// The polyhedral library's voxel offset: builds the surface at a distance
// from the input mesh's triangles into an output mesh.
//
// The input's valid triangles are turned into a narrow-band distance grid
// whose voxels have the given edge; the band covers the offset plus three
// voxels. The surface at the offset is extracted from the grid and its quads
// are split into triangles along their shorter diagonal.
//
// Settings (the library's driver derives them from its mode):
//   SetDistanceMode(signed, adaptivity): signed distance (TRUE) needs a
//     closed input (no free edge; non-manifold edges are fine) and makes the
//     surface outside it for a positive offset, inside for a negative one,
//     oriented outwards. Unsigned (FALSE) makes a closed shell at |offset|
//     around the input on both sides, facing away from it, which also works
//     on open scans; with offset 0 it is empty. Adaptivity, from 0 to 1, lets the extraction
//     merge flat regions into larger triangles (0: none).
//   SetRemoveSmallPieces(TRUE): connected pieces of the result holding under
//     1% of its triangles are dropped.
//
// Resolution levels. A level names a voxel size relative to the input: at
// level 12 the output has about as many triangles as the input (as 65536
// for smaller inputs), and every level up doubles that count (the voxel edge
// shrinks by sqrt(2)). The estimate uses the input's area and triangle count
// and the offset, and counts one side of the input: an unsigned shell, which
// has two, gets about twice as many triangles. GetSizeLevel answers the
// level of the voxel size in use, rounded up; 16 or more means a grid too
// large to hold (sixteen times the advised output, or voxel coordinates
// beyond the grid's integer range, or a band of more than 2^32 voxels), and
// Run refuses it. Level 15 is thus the finest voxel the operator accepts.
//
// Run reads the input completely before it writes anything, so one mesh may
// be both input and output. On success the output's triangles and points are
// all removed and the result is appended (numbers continue after the highest
// ones used, as the mesh never reuses a number); an empty result leaves the
// output empty. On a failure or a stop the output is untouched.
//
// The progress callback is consulted between phases and inside the grid
// construction; answering FALSE stops the run (eStopped).
//
// The voxel engine runs on one thread unless SetThreadLimit allows more.
// Errors of the engine (memory, its own failures) are reported as negative
// results with their code; nothing is thrown to the caller.
//
// Cost: O(T) to read the input, then about O(A / h^2 * (|d| / h + 6)) for
// the grid (A the input's area, h the voxel size, d the offset) and O(N) in
// the output's size; memory of the same order.

#include "MoxFuzError.h"
#include "MoxPolyRefCounted.h"
#include "MoxTypes.h"

class MoxIPolyMesh;
class MoxQalProgressBar;
class MoxSoftwareConfiguration;
class MoxTolerance;

class MoxPolyMeshOffset : public MoxPolyRefCounted {
 public:
  // TRUE when this build has the voxel engine (else the factories answer null).
  static MoxBoolean IsAvailable();
  // Largest number of threads the engine may use in later runs (at least 1;
  // 1 by default). Process-wide.
  static void SetThreadLimit(int iThreads);
  static int GetThreadLimit();

  void SetDistanceMode(MoxBoolean iSigned, double iAdaptivity);
  void SetRemoveSmallPieces(MoxBoolean iRemove) { _removeSmallPieces = iRemove ? TRUE : FALSE; }
  // Holds one reference to the callback (null allowed), none to the old one.
  void SetCallback(MoxQalProgressBar* iCallback);

  // The resolution level of the voxel size in use: 0 and oLevel set, or
  // E_FAIL when there is nothing to estimate (no valid triangle in the input,
  // a voxel size that is not positive and finite). O(T).
  HRESULT GetSizeLevel(int& oLevel) const;
  // The voxel size in use: the one given, or the one of the level given.
  // ioSize is the caller's default on entry and is left as it is on failure
  // (E_FAIL: nothing to estimate from, or a voxel size that is not positive
  // and finite). O(T) for a level.
  HRESULT GetVoxelSize(double& ioSize) const;

  // Builds the offset into the output. 0 on success; negative on failure,
  // with GetError telling why.
  int Run();
  MoxFuzError::ErrorCode GetError() const { return _error; }

  // Triangles of the last result (before it was written), and how many
  // pieces and triangles the small-piece removal dropped.
  int GetNbResultTriangles() const { return _nbResultTriangles; }
  int GetNbRemovedPieces() const { return _nbRemovedPieces; }

 protected:
  ~MoxPolyMeshOffset() override;

 private:
  friend MoxPolyMeshOffset* MoxCreateMoxPolyMeshOffset(MoxSoftwareConfiguration*, const MoxTolerance&,
                                                       MoxIPolyMesh*, MoxIPolyMesh*, double, double);
  friend MoxPolyMeshOffset* MoxCreateMoxPolyMeshOffset(MoxSoftwareConfiguration*, const MoxTolerance&,
                                                       MoxIPolyMesh*, MoxIPolyMesh*, double, int);
  MoxPolyMeshOffset(MoxIPolyMesh* iInput, MoxIPolyMesh* iOutput, double iOffset);

  // The voxel size a run uses; NaN when there is none.
  double VoxelSize() const;
  int Fail(MoxFuzError::ErrorCode iError);

  MoxIPolyMesh* _input = nullptr;
  MoxIPolyMesh* _output = nullptr;
  MoxQalProgressBar* _callback = nullptr;
  double _offset = 0.0;
  double _voxelSize = 0.0;
  int _level = 0;
  bool _byLevel = false;
  MoxBoolean _signed = FALSE;
  double _adaptivity = 0.0;
  MoxBoolean _removeSmallPieces = FALSE;
  MoxFuzError::ErrorCode _error = MoxFuzError::eNoError;
  int _nbResultTriangles = 0;
  int _nbRemovedPieces = 0;
};

// A voxel offset of iInput into iOutput at iOffset with voxels of edge
// iVoxelSize, or null when this build has no voxel engine or a view is
// null. Each view gets one reference. The configuration may be null; the
// tolerance is not used (the voxel size sets the precision). Release the
// operator when done.
MoxPolyMeshOffset* MoxCreateMoxPolyMeshOffset(MoxSoftwareConfiguration* iConfiguration, const MoxTolerance& iTolerance,
                                              MoxIPolyMesh* iInput, MoxIPolyMesh* iOutput, double iOffset,
                                              double iVoxelSize);
// The same with the voxel size of resolution level iLevel.
MoxPolyMeshOffset* MoxCreateMoxPolyMeshOffset(MoxSoftwareConfiguration* iConfiguration, const MoxTolerance& iTolerance,
                                              MoxIPolyMesh* iInput, MoxIPolyMesh* iOutput, double iOffset,
                                              int iLevel);
