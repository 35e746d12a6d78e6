/*
 * Selects the mesh region near a polyline by giving the shared growth its distance test. Run
 * clears the last results and flags, restacks the seeds and lets the growth call CompVrtDst2 once
 * per vertex it meets; the call also fills the table behind the boundary distances.
 */
#include "MoxCldNBSelectionBaseOper.h"

#include <cmath>

#include "MoxCldModule.h"
#include "MoxCldNBGrowthPrivate.h"
#include "MoxCldPolygon.h"
#include "MoxCldTolerances.h"
#include "MoxFatalError.h"
#include "MoxMathConstants.h"

MOX_IMPLEMENT_CLASS(MoxCldNBSelectionBaseOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldNBSelectionBaseOper::MoxCldNBSelectionBaseOper(MoxCldPolygon* iMesh) : _growth(new MoxCldNBGrowth()) {
  // The growth keeps these two addresses; _growth is declared last and so destroyed before both
  // lists.
  _growth->SetBoundaryDistances(&_vertexSquareDistances, &_boundaryDistances);
  SetMesh(iMesh);
}

MoxCldNBSelectionBaseOper::~MoxCldNBSelectionBaseOper() {
  if (_pMesh) _pMesh->Release();
}

void MoxCldNBSelectionBaseOper::SetMesh(MoxCldPolygon* iMesh) {
  if (!iMesh) return;
  // Taken before the release, so that setting the same mesh again cannot drop its last reference.
  iMesh->AddRef();
  if (_pMesh) _pMesh->Release();
  _pMesh = iMesh;
  _growth->ResetFlags(*_pMesh);
  _vertexSquareDistances.RemoveAll();
  _vertexSquareDistances.Size(_pMesh->GetNbPoints(TRUE), MoxdoubleMax);
}

// The threshold for a constant radius comes from the mesh held now, so SetMesh goes first.
void MoxCldNBSelectionBaseOper::SetRadius(const MoxRawColldouble* iRadii, double iRadius) {
  if (iRadii) {
    _radii = *iRadii;
    _squareRadii.RemoveAll();
    for (int i = 1; i <= _radii.Size(); ++i) _squareRadii.Append(_radii[i] * _radii[i]);
    _nbPolyLinePoints = _radii.Size();
  } else if (iRadius > MoxCldTolerances::TolG0(_pMesh)) {
    _squareRadius = iRadius * iRadius;
  }
  _radius = std::sqrt(_squareRadius);
}

void MoxCldNBSelectionBaseOper::SetTriangleSeed(const MoxRawCollint& iSeeds) { _growth->stack = iSeeds; }

MoxBoolean MoxCldNBSelectionBaseOper::PreRunProcess() { return TRUE; }

void MoxCldNBSelectionBaseOper::ResetFlags() {
  MOX_ASSERT(_pMesh);
  // Sized again: the mesh may have grown since it was set.
  _growth->ResetFlags(*_pMesh);
  // Old values may stay when the size fits: each corner is measured, and its entry rewritten,
  // before the growth reads it.
  if (_vertexSquareDistances.Size() != _pMesh->GetNbPoints(TRUE)) {
    _vertexSquareDistances.RemoveAll();
    _vertexSquareDistances.Size(_pMesh->GetNbPoints(TRUE), MoxdoubleMax);
  }
}

int MoxCldNBSelectionBaseOper::CompVrtDst2(int iVertex, double& oSquareDistance, double& oParameter) {
  MOX_ASSERT_MSG(_pMesh != nullptr, "ipMesh != NULL");
  MoxMathPoint x;
  _pMesh->GetPoint(iVertex, x);
  int k = 0;
  oSquareDistance = MoxdoubleMax;
  oParameter = 0.0;
  if (_distance.Run(x)) {
    _distance.GetResult(oSquareDistance, k, oParameter);
    if (_radii.Size() > 0) {
      // A list shorter than the polyline reuses its last radius.
      const double r0 = _radii[k < _radii.Size() ? k : _radii.Size()];
      const double r1 = _radii[k + 1 <= _radii.Size() ? k + 1 : _radii.Size()];
      // Radii 2 and 4 at parameter 0.25 give 2.5, so a squared distance of 6 is inside (limit
      // 6.25).
      const double r = r0 + (r1 - r0) * oParameter;
      if (oSquareDistance > r * r) k = 0;
    } else if (oSquareDistance > _squareRadius) {
      k = 0;
    }
  }
  // Stored for outside vertices too, since boundary triangles report the distances of all their
  // corners.
  _vertexSquareDistances[iVertex] = oSquareDistance;
  return k;
}

MoxBoolean MoxCldNBSelectionBaseOper::Run() {
  MOX_ASSERT(_pMesh);
  _growth->ClearResults();
  ResetFlags();
  PreRunProcess();
  if (!_growth->HasFlags()) return TRUE;
  // The seeds were stored without flags; pushing them again drops duplicates and invalid numbers
  // and flags the rest, so no neighbour stacks them twice.
  MoxRawCollint seeds = _growth->stack;
  _growth->stack.RemoveAll();
  for (int i = 1; i <= seeds.Size(); ++i) _growth->Push(*_pMesh, seeds[i]);
  _growth->Grow(*_pMesh, [this](int v, double& d2, double& t) { return CompVrtDst2(v, d2, t); });
  return TRUE;
}

MoxBoolean MoxCldNBSelectionBaseOper::GetResults(MoxRawCollint& oVertices, MoxRawCollint& oSegments,
                                                 MoxRawColldouble& oSquareDistances,
                                                 MoxRawColldouble& oParameters) const {
  return _growth->CopyVertices(oVertices, oSegments, oSquareDistances, oParameters) ? TRUE : FALSE;
}

MoxBoolean MoxCldNBSelectionBaseOper::GetResults(MoxRawCollint& oInnerTriangles, MoxRawCollint& oBoundaryTriangles,
                                                 MoxRawCollint& oBoundaryCorners) const {
  return _growth->CopyTriangles(oInnerTriangles, oBoundaryTriangles, oBoundaryCorners) ? TRUE : FALSE;
}

MoxBoolean MoxCldNBSelectionBaseOper::GetResults(MoxRawColldouble& oBoundaryDistances) const {
  // Can hold values when there is no inner triangle, where the triangle lists answer FALSE.
  if (_boundaryDistances.Size() == 0) return FALSE;
  oBoundaryDistances = _boundaryDistances;
  return TRUE;
}
