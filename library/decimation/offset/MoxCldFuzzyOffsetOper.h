#pragma once
// Builds into a second mesh the offset surface of a first mesh at a given
// distance, through the polyhedral library's voxel offset
// (MoxPolyMeshOffset): this class hands both meshes over as polyhedral
// views, passes the offset and the voxel size, forwards the progress
// callback, checks that the result is not empty and keeps an error code.
//
// Modes of Run: 0 unsigned distance (a closed shell at |offset| around the
// input, for open scans); 1 signed distance (outside a closed input for a
// positive offset, inside for a negative one) with the pieces under 1% of
// the result's triangles dropped; 2 and above unsigned with the small
// pieces dropped; negative modes are unsigned and keep every piece.
//
// Error codes (MoxFuzError::ErrorCode) of the last run: 4 a mesh or view is
// missing; 1 no offset operator is available, or the voxel size asks for a
// grid the machine cannot hold (finer than GetVoxelMinSize); 6 the offset
// ran but left the output without a live vertex or triangle; anything else
// is the offset operator's own code (0 on success; 2 for a voxel size that
// is not positive and finite, the default 0 included; 3 for a stop; 9 for
// signed distance on a mesh with free edges; see MoxFuzError).
//
// The voxel size is not derived automatically: set it, for instance to
// GetVoxelAdvisedSize().

#include "MoxCldOper.h"
#include "MoxFuzError.h"
#include "MoxRef.h"

class MoxCldPolygon;
class MoxIPolyMesh;

class MoxCldFuzzyOffsetOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldFuzzyOffsetOper)
 public:
  // Asks each non-null mesh for its polyhedral view, which keeps that mesh
  // alive as long as this operator. iInput and iOutput may be the same mesh.
  MoxCldFuzzyOffsetOper(MoxCldPolygon* iInput, MoxCldPolygon* iOutput);

  void SetOffsetSize(double iOffset) { _offsetSize = iOffset; }
  void SetVoxelSize(double iVoxel) { _voxelSize = iVoxel; }
  MoxFuzError::ErrorCode GetError() const { return _error; }

  // Voxel sizes for the current offset: advised (an output of about the
  // input's triangle count) and the finest the offset operator accepts.
  // Both fall back on offset / (2 sqrt 3) when the meshes or the offset
  // operator are missing or cannot tell. O(T).
  double GetVoxelAdvisedSize();
  double GetVoxelMinSize();

  // Replaces the output's content by the offset surface (see the modes
  // above). TRUE on success; FALSE with GetError telling why, the output
  // left as it was unless the error is 6.
  MoxBoolean Run(int iMode);
  using MoxCldOper::Run;

 protected:
  ~MoxCldFuzzyOffsetOper() override;

 private:
  double _GetVoxelSize(int iLevel);

  MoxCldPolygon* _inputMesh = nullptr;
  MoxCldPolygon* _outputMesh = nullptr;
  MoxRef<MoxIPolyMesh> _inputView;
  MoxRef<MoxIPolyMesh> _outputView;
  double _offsetSize = 0.0;
  double _voxelSize = 0.0;
  MoxFuzError::ErrorCode _error = MoxFuzError::eNoError;
};
