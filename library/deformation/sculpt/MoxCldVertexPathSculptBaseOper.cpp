/*
 * Keeps the mesh reference, path, radius and profile that the sculpting operators share. The path
 * and radius setters store their values first and then call a virtual hook, in which a derived
 * operator rebuilds what depends on them. The profile has no hook, so a new one counts only when
 * weights are next computed. Undo and redo fetch an entry from the history and pass it to another
 * virtual method.
 */
#include "MoxCldVertexPathSculptBaseOper.h"

#include <cmath>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldSculptSegmentIndexPrivate.h"
#include "MoxFatalError.h"
#include "MoxMathSetOfPoints.h"
#include "MoxStyUndoRedoData.h"
#include "MoxStyUndoRedoMgr.h"

MOX_IMPLEMENT_CLASS(MoxCldVertexPathSculptBaseOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

MoxCldVertexPathSculptBaseOper::MoxCldVertexPathSculptBaseOper() : _vertexRecords(600), _boundaryPath(300) {}

MoxCldVertexPathSculptBaseOper::~MoxCldVertexPathSculptBaseOper() {
  if (_pMesh) {
    // Visits entries 3, 6, 9 and so on, the vertex of each triple. The data is cleared while the
    // mesh reference is still held, and numbers that no longer name a vertex are skipped.
    for (int k = 3; k <= _vertexRecords.Size(); k += 3)
      if (_pMesh->IsAVertex(_vertexRecords[k])) _pMesh->SetVertexData(_vertexRecords[k], 0);
    _pMesh->Release();
  }
  delete _undoManager;
}

MoxBoolean MoxCldVertexPathSculptBaseOper::SetMesh(MoxCldPolygon* iMesh) {
  // Taking the new reference before dropping the old one keeps the mesh alive when the same mesh
  // is set again. The path and radius stay, and no hook is called.
  if (iMesh) iMesh->AddRef();
  if (_pMesh) _pMesh->Release();
  _pMesh = iMesh;
  return FALSE;
}

void MoxCldVertexPathSculptBaseOper::SetVertexPath(const MoxRawCollint& iVertices, const MoxMathSetOfPoints* ipPoints) {
  MOX_ASSERT(_pMesh);
  _vertexPath = iVertices;
  _nbPathPoints = ipPoints ? ipPoints->GetNumberOfPoints() : iVertices.Size();
  _aSrcVrtPathPos.clear();
  // One point makes no segment, so the positions stay empty; derived operators test for that
  // emptiness. Given points set the count by themselves and need not match the number of vertices.
  if (_nbPathPoints >= 2) {
    _aSrcVrtPathPos.resize(static_cast<size_t>(_nbPathPoints));
    for (int k = 0; k < _nbPathPoints; ++k) {
      if (ipPoints)
        _aSrcVrtPathPos[k] = ipPoints->GetPoint(k);
      else
        _pMesh->GetPoint(iVertices[k + 1], _aSrcVrtPathPos[k]);
    }
  }
  // Last, so that the hook sees the new path, count and positions together.
  PostSetVertexPath();
}

void MoxCldVertexPathSculptBaseOper::SetInfluenceRadius(const double* ipConstRadius,
                                                        const MoxRawColldouble* iInfluenceRadius) {
  MOX_ASSERT(ipConstRadius != NULL || iInfluenceRadius != NULL);
  MOX_ASSERT(ipConstRadius == NULL || iInfluenceRadius == NULL);
  if (ipConstRadius) {
    _radius = *ipConstRadius;
    // An empty list is the mark of a constant radius; derived code tests its size to choose
    // between the two.
    _radii.RemoveAll();
  } else {
    _radii = *iInfluenceRadius;
    _radius = 0.0;
    // Radii of 1, 3 and 2 give a radius of 3 and a squared radius of 9; an empty list gives 0.
    for (int k = 1; k <= _radii.Size(); ++k) _radius = std::fmax(_radius, _radii[k]);
  }
  _squareRadius = _radius * _radius;
  PostSetInfluenceRadius();
}

MoxBoolean MoxCldVertexPathSculptBaseOper::SetProfileType(int iType) {
  if (iType < 0 || iType > 2) return FALSE;
  _profile = iType;
  return TRUE;
}

void MoxCldVertexPathSculptBaseOper::SetRemeshOption(MoxBoolean iRemesh, int iOption) {
  _remesh = iRemesh ? TRUE : FALSE;
  _remeshOption = iOption;
}

void MoxCldVertexPathSculptBaseOper::SetSectionBoundary(MoxBoolean iSectionBoundary, double iTolerance) {
  _sectionBoundary = iSectionBoundary ? TRUE : FALSE;
  _sectionSquareTolerance = iTolerance * iTolerance;
}

void MoxCldVertexPathSculptBaseOper::GetBoundaryPath(MoxRawCollint& oPath) const { oPath = _boundaryPath; }

MoxBoolean MoxCldVertexPathSculptBaseOper::Run(MoxCldPolygon* iMesh) {
  // The first test also turns away a null iMesh when no mesh is held, which the comparison alone
  // would accept.
  if (!_pMesh || iMesh != _pMesh) return FALSE;
  return Run();
}

MoxBoolean MoxCldVertexPathSculptBaseOper::RefineMesh() { return FALSE; }

void MoxCldVertexPathSculptBaseOper::GetSelected(MoxRawCollint&, MoxRawCollint&) {}

void MoxCldVertexPathSculptBaseOper::PostSetInfluenceRadius() {}

void MoxCldVertexPathSculptBaseOper::PostSetVertexPath() {}

MoxBoolean MoxCldVertexPathSculptBaseOper::ApplyUndoRedoData(MoxStyUndoRedoData*) { return FALSE; }

// Gives up the reference to the entry whether or not it was applied, so an override of
// ApplyUndoRedoData that keeps the entry needs a reference of its own.
MoxBoolean MoxCldVertexPathSculptBaseOper::Apply(MoxStyUndoRedoData* iData) {
  if (!iData) return FALSE;
  const MoxBoolean applied = ApplyUndoRedoData(iData);
  iData->Release();
  return applied;
}

MoxBoolean MoxCldVertexPathSculptBaseOper::Undo() { return _undoManager ? Apply(_undoManager->Undo()) : FALSE; }

MoxBoolean MoxCldVertexPathSculptBaseOper::ReDo() { return _undoManager ? Apply(_undoManager->Redo()) : FALSE; }

void MoxCldVertexPathSculptBaseOper::AddUndoHistory(MoxStyUndoRedoData* iData) {
  if (!_undoManager) _undoManager = new MoxStyUndoRedoMgr();
  _undoManager->AddHistory(iData);
}

double MoxCldVertexPathSculptBaseOper::CompDistValue(double iDistance) {
  // Falls from 1 at the centre to 0 at the border. At distance 0.5 the profiles 0, 1 and 2 give
  // 0.5625, 0.5 and about 0.866.
  MOX_ASSERT(iDistance <= 1.0);
  const double d2 = iDistance * iDistance;
  switch (_profile) {
    case 1:
      return 1.0 - iDistance;
    case 2:
      return std::sqrt(1.0 - d2);
    default:
      return (1.0 - d2) * (1.0 - d2);
  }
}

double MoxCldVertexPathSculptBaseOper::ProjPtOnLine(const MoxMathPoint& iP, const MoxMathPoint& iA,
                                                    const MoxMathPoint& iB, double& oT) {
  return MoxCldSculptSquareDistanceToSegment(iP, iA, iB, oT);
}
