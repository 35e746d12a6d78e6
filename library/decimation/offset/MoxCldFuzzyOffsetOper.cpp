/*
 * Offsets one mesh into another by passing polyhedral views of both to MoxPolyMeshOffset. The
 * views are obtained once, at construction, and shared by the voxel size queries and Run. Each of
 * these calls makes a new offset operator from the current settings, and Run leaves its outcome in
 * _error.
 */
#include "MoxCldFuzzyOffsetOper.h"

#include <cmath>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTolerances.h"
#include "MoxIPolyMesh.h"
#include "MoxPolyMeshOffset.h"

MOX_IMPLEMENT_CLASS(MoxCldFuzzyOffsetOper, 1, "MoxCldOper", MOX_CLD_MODULE)

namespace {
// A null mesh or a failed request gives an empty reference, which the methods using the view test
// for.
MoxRef<MoxIPolyMesh> ViewOf(MoxCldPolygon* iMesh) {
  MoxRef<MoxIPolyMesh> view;
  if (iMesh && iMesh->GetPolyMesh(view.Out()) != S_OK) view.Reset();
  return view;
}

// The output must hold at least one live vertex and one valid triangle: the
// highest numbers count deleted elements too, so a run that wrote nothing
// into a mesh used before would otherwise pass.
bool HasLiveContent(MoxCldPolygon* iMesh) { return iMesh->GetNbVertices() >= 1 && iMesh->GetNbTriangles(FALSE) >= 1; }
}  // namespace

MoxCldFuzzyOffsetOper::MoxCldFuzzyOffsetOper(MoxCldPolygon* iInput, MoxCldPolygon* iOutput)
    : _inputMesh(iInput), _outputMesh(iOutput), _inputView(ViewOf(iInput)), _outputView(ViewOf(iOutput)) {}

MoxCldFuzzyOffsetOper::~MoxCldFuzzyOffsetOper() = default;

double MoxCldFuzzyOffsetOper::GetVoxelAdvisedSize() { return _GetVoxelSize(12); }

double MoxCldFuzzyOffsetOper::GetVoxelMinSize() { return _GetVoxelSize(15); }

double MoxCldFuzzyOffsetOper::_GetVoxelSize(int iLevel) {
  // A cube of this side has a diagonal of half the offset: for an offset of 1 the side is about
  // 0.289 and the diagonal 0.5.
  const double fallback = _offsetSize / (2.0 * std::sqrt(3.0));
  if (!_outputMesh || !_inputView) return fallback;
  MoxRef<MoxPolyMeshOffset> offset(MoxCreateMoxPolyMeshOffset(nullptr, MoxCldTolerances::GetTolerance(_outputMesh),
                                                              _inputView.Get(), _outputView.Get(), _offsetSize,
                                                              iLevel));
  if (!offset) return fallback;
  double voxel = fallback;
  // A negative code discards whatever was written to voxel and answers the fallback.
  return offset->GetVoxelSize(voxel) < 0 ? fallback : voxel;
}

MoxBoolean MoxCldFuzzyOffsetOper::Run(int iMode) {
  // The error is set ahead of each group of checks, so an early return already carries its reason.
  _error = MoxFuzError::eNoMesh;
  if (!_inputMesh || !_outputMesh || !_inputView || !_outputView) return FALSE;
  _error = MoxFuzError::eNoOperator;
  MoxRef<MoxPolyMeshOffset> offset(MoxCreateMoxPolyMeshOffset(nullptr, MoxCldTolerances::GetTolerance(_outputMesh),
                                                              _inputView.Get(), _outputView.Get(), _offsetSize,
                                                              _voxelSize));
  if (!offset) return FALSE;
  int level = 0;
  // Size levels of 16 and above are refused before any work, with eNoOperator still set; if the
  // level cannot be read, the run goes ahead.
  if (offset->GetSizeLevel(level) >= 0 && level >= 16) return FALSE;

  _error = MoxFuzError::eNoError;
  // Mode 1 turns on both the distance mode and the removal of small pieces, modes above 1 only the
  // removal, and 0 or less neither.
  offset->SetDistanceMode(iMode == 1 ? TRUE : FALSE, 0.0);
  offset->SetRemoveSmallPieces(iMode > 0 ? TRUE : FALSE);
  if (GetCallback()) offset->SetCallback(GetCallback());
  if (offset->Run() < 0) {
    _error = offset->GetError();
    return FALSE;
  }
  if (!HasLiveContent(_outputMesh)) {
    _error = MoxFuzError::eEmptyResult;
    return FALSE;
  }
  // The operator's error is copied on success too, so read it together with the returned value.
  _error = offset->GetError();
  return TRUE;
}
