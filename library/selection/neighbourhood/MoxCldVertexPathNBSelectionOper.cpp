/*
 * Selects the mesh region around a path of mesh vertices. Run clears the old state, flags the path
 * vertices inside and saves their positions and segment lengths, then grows from one triangle on
 * the first path edge. The growth calls CompVrtDst2 for each further vertex it meets, which reads
 * the saved positions and lengths, so SavePathInfo must come before Grow.
 */
#include "MoxCldVertexPathNBSelectionOper.h"

#include <limits>

#include "MoxCldModule.h"
#include "MoxCldNBGrowthPrivate.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"
#include "MoxMathConstants.h"
#include "MoxPoint2PolyLineDistanceOper.h"

MOX_IMPLEMENT_CLASS(MoxCldVertexPathNBSelectionOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldVertexPathNBSelectionOper::MoxCldVertexPathNBSelectionOper(MoxCldPolygon* iMesh, const MoxRawCollint* iPath,
                                                                 const double* iRadii, double iMaxDistance)
    : _growth(new MoxCldNBGrowth()) {
  SetMesh(iMesh);
  SetVertexPath(iPath, iRadii);
  // Last, because radii lift the limit to MoxdoubleMax and this distance then caps it again.
  SetMaxDistance(iMaxDistance);
}

MoxCldVertexPathNBSelectionOper::~MoxCldVertexPathNBSelectionOper() {
  if (_pMesh) _pMesh->Release();
}

void MoxCldVertexPathNBSelectionOper::SetMesh(MoxCldPolygon* iMesh) {
  if (!iMesh) return;
  iMesh->AddRef();
  if (_pMesh) _pMesh->Release();
  _pMesh = iMesh;
  _growth->ResetFlags(*_pMesh);
}

void MoxCldVertexPathNBSelectionOper::SetVertexPath(const MoxRawCollint* iPath, const double* iRadii) {
  if (!iPath) return;
  _path = *iPath;
  const size_t n = static_cast<size_t>(_path.Size());
  _aPathVerPos.assign(n, MoxMathPoint());
  // n vertices make n - 1 segments; an empty path is caught before the unsigned n - 1 wraps.
  _aPathSegLength.assign(n > 0 ? n - 1 : 0, 0.0);
  _aPathSegLenInv.assign(_aPathSegLength.size(), 0.0);
  _radii.RemoveAll();
  _squareRadii.RemoveAll();
  if (!iRadii) return;
  for (size_t i = 0; i < n; ++i) {
    _radii.Append(iRadii[i]);
    _squareRadii.Append(iRadii[i] * iRadii[i]);
  }
  _maxSquareDistance = MoxdoubleMax;
}

void MoxCldVertexPathNBSelectionOper::SavePathInfo() {
  const int n = _path.Size();
  MOX_ASSERT(static_cast<int>(_aPathVerPos.size()) == n && static_cast<int>(_aPathSegLength.size()) == n - 1);
  // For path 5, 8, 2 the entries are segment 1 at 0, segment 2 at 0 and segment 2 at 1. In 5, 8, 5
  // the second 5 is refused by AddInside, but its position is still saved for segment 2.
  for (int k = 1; k <= n; ++k) {
    const bool last = k == n;
    _growth->AddInside(_path[k], 0.0, last ? 1.0 : 0.0, last ? n - 1 : k);
    _pMesh->GetPoint(_path[k], _aPathVerPos[k - 1]);
  }
  for (int k = 0; k + 1 < n; ++k) {
    _aPathSegLength[k] = _aPathVerPos[k].DistanceTo(_aPathVerPos[k + 1]);
    _aPathSegLenInv[k] = _aPathSegLength[k] > 0.0 ? 1.0 / _aPathSegLength[k] : std::numeric_limits<double>::infinity();
  }
}

double MoxCldVertexPathNBSelectionOper::ProjPtOnLine(const MoxMathPoint& iPoint, int iSegment,
                                                     double& oParameter) const {
  return MoxPoint2PolyLineDistanceOper::SegmentDistance2(iPoint, _aPathVerPos[iSegment - 1], _aPathVerPos[iSegment],
                                                         _aPathSegLength[iSegment - 1], oParameter);
}

int MoxCldVertexPathNBSelectionOper::CompVrtDst2(int iVertex, double& oSquareDistance, double& oParameter) const {
  MoxMathPoint x;
  _pMesh->GetPoint(iVertex, x);
  double best = _maxSquareDistance;
  int kept = 0;
  const int nbSegments = _path.Size() - 1;
  for (int j = 1; j <= nbSegments; ++j) {
    double t = 0.0;
    const double d2 = ProjPtOnLine(x, j, t);
    if (_radii.Size() > 0) {
      if (!(d2 < best)) continue;
      // Lowered even when the radius test then fails: with squared distances 4, 1 and 2, where
      // only segment 2 is outside its radius, segment 1 is kept and segment 3 is never tested
      // against its radius.
      best = d2;
      const double r = _radii[j] + (_radii[j + 1] - _radii[j]) * t;
      if (r * r < d2) continue;
    } else {
      if (!(d2 <= best)) continue;
      best = d2;
    }
    oSquareDistance = d2;
    oParameter = t;
    kept = j;
  }
  return kept;
}

MoxBoolean MoxCldVertexPathNBSelectionOper::Run() {
  // Refusing here leaves an earlier run's results in place.
  if (!_pMesh || _path.Size() < 2) return FALSE;
  _growth->ClearResults();
  _growth->stack.RemoveAll();
  // Cleared at every run (and sized to the mesh as it is now), so a run
  // can be repeated on the same object.
  _growth->ResetFlags(*_pMesh);
  int tri1 = 0, tri2 = 0;
  _pMesh->GetEdgeTriangles(_path[1], _path[2], tri1, tri2);
  // Either triangle will do: both ends of the edge are inside, so the growth crosses it to the
  // other one.
  if (tri1 > 0) tri2 = tri1;
  MOX_ASSERT(tri2 > 0);
  SavePathInfo();
  _growth->Push(*_pMesh, tri2);
  _growth->Grow(*_pMesh, [this](int v, double& d2, double& t) { return CompVrtDst2(v, d2, t); });
  return TRUE;
}

MoxBoolean MoxCldVertexPathNBSelectionOper::GetResults(MoxRawCollint& oVertices, MoxRawCollint& oSegments,
                                                       MoxRawColldouble& oSquareDistances,
                                                       MoxRawColldouble& oParameters) const {
  return _growth->CopyVertices(oVertices, oSegments, oSquareDistances, oParameters) ? TRUE : FALSE;
}

MoxBoolean MoxCldVertexPathNBSelectionOper::GetResults(MoxRawCollint& oInnerTriangles,
                                                       MoxRawCollint& oBoundaryTriangles,
                                                       MoxRawCollint& oBoundaryCorners) const {
  // A mesh that lies wholly inside has no boundary triangle, so the answer is FALSE and the lists
  // stay as they were.
  return _growth->CopyTriangles(oInnerTriangles, oBoundaryTriangles, oBoundaryCorners) ? TRUE : FALSE;
}
