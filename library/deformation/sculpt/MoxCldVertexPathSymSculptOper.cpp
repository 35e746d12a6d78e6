/*
 * Carries the surroundings of a source path along as the path moves to a target curve, with less
 * effect further away. Setting the path discards the old neighbourhood, setting the radius selects
 * and weighs a new one and stores its rest positions, and Run adds the weighted shift between the
 * curves. The path therefore comes before the radius and before a target given as a shift. The
 * selected vertices, their parameters and their rest positions are parallel lists that are
 * replaced together.
 */
#include "MoxCldVertexPathSymSculptOper.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "MoxCldCurveNBSelectionOper.h"
#include "MoxCldLocalBisectionRefineOper.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldSculptRestShapePrivate.h"
#include "MoxCldTopologyUtil.h"
#include "MoxFatalError.h"
#include "MoxMathSetOfPoints.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldVertexPathSymSculptOper, 1, "MoxCldVertexPathSculptBaseOper", MOX_CLD_MODULE)

MoxCldVertexPathSymSculptOper::MoxCldVertexPathSymSculptOper() : _aMshVrtPos(new MoxCldSculptRestShape()) {}

MoxCldVertexPathSymSculptOper::~MoxCldVertexPathSymSculptOper() = default;

void MoxCldVertexPathSymSculptOper::SetTargetCurve(const MoxMathVector* ipShift, const MoxMathSetOfPoints* ipPoints) {
  // A shift takes precedence when both arguments are given. Target points are copied in whatever
  // number they come; Run compares that number with the source.
  if (!ipShift) {
    const MoxMathSetOfPoints* iTargetPoints = ipPoints;
    MOX_ASSERT(iTargetPoints);
    _aTgtCrvPos.assign(static_cast<size_t>(iTargetPoints->GetNumberOfPoints()), MoxMathPoint());
    for (int k = 0; k < iTargetPoints->GetNumberOfPoints(); ++k)
      _aTgtCrvPos[static_cast<size_t>(k)] = iTargetPoints->GetPoint(k);
    return;
  }
  // The shift is applied to the source positions of this moment, so the path must be set first,
  // with at least 2 points. A later path does not update the target.
  MOX_ASSERT_MSG(!_aSrcVrtPathPos.empty(), "_aSrcVrtPathPos");
  // As many target points as source positions: a shift moves the path rigidly.
  _aTgtCrvPos.resize(_aSrcVrtPathPos.size());
  for (size_t k = 0; k < _aSrcVrtPathPos.size(); ++k) _aTgtCrvPos[k] = _aSrcVrtPathPos[k] + *ipShift;
}

// Forgets the neighbourhood without restoring the mesh, so a shape already sculpted becomes the
// start for the new path. Run answers FALSE until the radius is set again.
void MoxCldVertexPathSymSculptOper::PostSetVertexPath() {
  _selectedVertices.RemoveAll();
  _aMshVrtPos->Free();
  _params.reset();
  _capacity = 0;
  _weighed = false;
}

// Parameters and rest positions grow together or are both given up, with capacity 0 after a
// failure. Growing discards the old parameters, so the caller has to fill in all of them again.
MoxBoolean MoxCldVertexPathSymSculptOper::Allocate(int iNbVertices) {
  if (iNbVertices <= _capacity) return TRUE;
  _params.reset(new (std::nothrow) MoxCldSculptVrtParam[static_cast<size_t>(iNbVertices)]);
  if (!_params || !_aMshVrtPos->Reserve(iNbVertices)) {
    _params.reset();
    _capacity = 0;
    return FALSE;
  }
  _capacity = iNbVertices;
  return TRUE;
}

// ---- neighbourhood and weights ----

void MoxCldVertexPathSymSculptOper::PostSetInfluenceRadius() {
  MOX_ASSERT(_pMesh);
  // Must come first: the selection then measures the rest shape, and StoreWeights takes the mesh
  // positions as rest positions. On a sculpted mesh each change of radius would add the shift once
  // more.
  ResetMesh();
  MoxRef<MoxCldCurveNBSelectionOper> selection(new MoxCldCurveNBSelectionOper(_pMesh));
  if (_radii.Size() > 0)
    selection->SetRadius(&_radii, 0.0);
  else
    selection->SetRadius(nullptr, _radius);
  MoxRawCollint seeds;
  // Reads the previous selection, so it has to run before the list is emptied below.
  SeedTriangles(seeds);
  selection->SetTriangleSeed(seeds);
  MOX_ASSERT_MSG(!_aSrcVrtPathPos.empty(), "_aSrcVrtPathPos != NULL");
  selection->SetPolyLine(MoxMathSetOfPoints(static_cast<int>(_aSrcVrtPathPos.size()), _aSrcVrtPathPos.data()));
  selection->Run();
  MoxRawCollint segments;
  MoxRawColldouble squareDistances, parameters;
  _selectedVertices.RemoveAll();
  selection->GetResults(_selectedVertices, segments, squareDistances, parameters);
  // Also set when no vertex was found: Run then succeeds and moves nothing. Only a failed
  // allocation takes it back.
  _weighed = true;
  if (_selectedVertices.Size() > 0) {
    if (!Allocate(_selectedVertices.Size())) {
      _selectedVertices.RemoveAll();
      _weighed = false;
    } else {
      StoreWeights(segments, squareDistances, parameters);
    }
  }
  StoreTriangles(*selection);
}

// Starts the selection at the first vertex selected before, or else at the first path vertex. A
// path known only by its points has no vertex to start from, so its first point is projected onto
// the mesh, between the prepare and release calls.
void MoxCldVertexPathSymSculptOper::SeedTriangles(MoxRawCollint& oSeeds) {
  const int previous = _selectedVertices.Size();
  _pMesh->PrepareProjection(FALSE);
  if (_vertexPath.Size() > 0)
    _pMesh->GetVertexTriangles(previous >= 1 ? _selectedVertices[1] : _vertexPath[1], oSeeds);
  else
    GetSeeds(oSeeds);
  _pMesh->ReleaseProjection();
}

// Seeds with the triangles touching the place where the first source point lands: those around a
// vertex, those beside an edge, or the single triangle hit. A failed projection leaves the list
// empty.
void MoxCldVertexPathSymSculptOper::GetSeeds(MoxRawCollint& oSeeds) {
  MOX_ASSERT(_pMesh);
  MOX_ASSERT_MSG(!_aSrcVrtPathPos.empty(), "_aSrcVrtPathPos");
  MoxMathPoint nearest;
  int kind = MoxCldPolygon::eProjectionFailed, e1 = 0, e2 = 0;
  oSeeds.RemoveAll();
  if (!_pMesh->ProjectPoint(nearest, _aSrcVrtPathPos[0], kind, e1, e2, 0.0)) return;
  if (kind == MoxCldPolygon::eProjectionOnVertex) {
    _pMesh->GetVertexTriangles(e1, oSeeds);
  } else if (kind == MoxCldPolygon::eProjectionOnEdge) {
    int t0 = 0, t1 = 0;
    _pMesh->GetEdgeTriangles(e1, e2, t0, t1);
    // An edge can lack a triangle on one side; a number of 0 is not a seed.
    if (t0 > 0) oSeeds.Append(t0);
    if (t1 > 0) oSeeds.Append(t1);
  } else if (kind == MoxCldPolygon::eProjectionOnTriangle) {
    oSeeds.Append(e1);
  }
}

double MoxCldVertexPathSymSculptOper::WeightAt(double iRelativeDistance) const {
  // A ratio above 1 is cut to 1, which gives weight 0 in every profile. Uncut, a ratio of 2 would
  // give 9 in profile 0, -1 in profile 1 and the root of a negative number in profile 2.
  const double d = std::min(iRelativeDistance, 1.0);
  switch (_profile) {
    case 1:
      return 1.0 - d;
    case 2:
      return std::sqrt(1.0 - d * d);
    default:
      return (d * d - 1.0) * (d * d - 1.0);
  }
}

void MoxCldVertexPathSymSculptOper::StoreWeights(const MoxRawCollint& iSegments,
                                                 const MoxRawColldouble& iSquareDistances,
                                                 const MoxRawColldouble& iParameters) {
  _aMshVrtPos->Store(*_pMesh, _selectedVertices);
  for (int k = 1; k <= _selectedVertices.Size(); ++k) {
    MoxCldSculptVrtParam& param = _params[static_cast<size_t>(k - 1)];
    // The selection counts segments from 1, while the point arrays read in GetCurvePos count from
    // 0.
    param._segment = iSegments[k] - 1;
    param._parameter = iParameters[k];
    double r = _radius;
    if (_radii.Size() > 0) {
      // Segment s runs between path points s and s + 1, whose radii are entries s + 1 and s + 2 of
      // the list that counts from 1. With radii 1 and 3 and parameter 0.25 the radius is 1.5; a
      // squared distance of 0.5625 is then the relative distance 0.5. The list needs one radius
      // per path point.
      const double r0 = _radii[param._segment + 1], r1 = _radii[param._segment + 2];
      r = r0 + (r1 - r0) * param._parameter;
    }
    // A radius of 0 gives weight 0 and avoids the division, so the vertex stays at rest even on
    // the path.
    param._weight = r > 0.0 ? WeightAt(std::sqrt(iSquareDistances[k]) / r) : 0.0;
    param._count = 0;
  }
}

void MoxCldVertexPathSymSculptOper::StoreTriangles(const MoxCldNBSelectionBaseOper& iSelection) {
  // Always the lists of this selection: kept ones would name an older
  // selection's triangles beside the new vertices.
  _innerTriangles.RemoveAll();
  _boundaryTriangles.RemoveAll();
  _boundaryCorners.RemoveAll();
  if (iSelection.GetResults(_innerTriangles, _boundaryTriangles, _boundaryCorners) || _selectedVertices.Size() == 0)
    return;
  // The selection hands out its lists only when both hold something: a
  // selection without a rim (a whole piece) or without an inner triangle.
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(_pMesh));
  MoxRawCollint triangles;
  topology->GetTrianglesFromVertices(_selectedVertices, triangles);
  // Sorts a copy for the binary search. The original order must stay, because the parameters and
  // rest positions follow it.
  std::vector<int> selected;
  for (int k = 1; k <= _selectedVertices.Size(); ++k) selected.push_back(_selectedVertices[k]);
  std::sort(selected.begin(), selected.end());
  auto isSelected = [&](int iVertex) { return std::binary_search(selected.begin(), selected.end(), iVertex); };
  for (int k = 1; k <= triangles.Size(); ++k) {
    int corners[3];
    _pMesh->GetTriangle(triangles[k], corners);
    const int inside = isSelected(corners[0]) + isSelected(corners[1]) + isSelected(corners[2]);
    if (inside == 3) {
      _innerTriangles.Append(triangles[k]);
      continue;
    }
    _boundaryTriangles.Append(triangles[k]);
    // Each rim triangle adds three entries in corner order, negative for corners outside the
    // selection: corners 4, 7 and 9 with 7 outside become 4, -7, 9.
    for (int c = 0; c < 3; ++c) _boundaryCorners.Append(isSelected(corners[c]) ? corners[c] : -corners[c]);
  }
}

// ---- sculpting ----

void MoxCldVertexPathSymSculptOper::GetCurvePos(const MoxCldSculptVrtParam& iParameter, const MoxMathPoint* iCurve,
                                                MoxMathPoint& oPosition) {
  const MoxMathPoint* aCurvePts = iCurve;
  MOX_ASSERT(aCurvePts);
  const MoxMathPoint& a = aCurvePts[iParameter._segment];
  const MoxMathPoint& b = aCurvePts[iParameter._segment + 1];
  // Reads the end point of the segment too, so the curve must have at least _segment + 2 points.
  // From (0, 0, 0) to (4, 0, 0) the parameter 0.25 gives (1, 0, 0).
  oPosition = a + (b - a) * iParameter._parameter;
}

MoxBoolean MoxCldVertexPathSymSculptOper::Run() {
  MOX_ASSERT(_pMesh);
  if (!_weighed) return FALSE;
  if (_selectedVertices.Size() == 0) return TRUE;
  // The target is read at each vertex's segment: it needs one point per
  // source point.
  if (_aTgtCrvPos.size() != _aSrcVrtPathPos.size()) return FALSE;
  for (int k = 1; k <= _selectedVertices.Size(); ++k) {
    const MoxCldSculptVrtParam& param = _params[static_cast<size_t>(k - 1)];
    MoxMathPoint source, target;
    GetCurvePos(param, _aSrcVrtPathPos.data(), source);
    GetCurvePos(param, _aTgtCrvPos.data(), target);
    // The same segment and parameter on both curves give the local shift. If the target lies 2
    // above the source there and the weight is 0.5, the vertex ends 1 above its rest position,
    // however often this runs.
    _pMesh->SetPoint(_selectedVertices[k], _aMshVrtPos->Get(k) + (target - source) * param._weight);
  }
  _pMesh->NotifyChanged();
  return TRUE;
}

void MoxCldVertexPathSymSculptOper::ResetMesh() {
  MOX_ASSERT(_pMesh);
  if (_selectedVertices.Size() == 0) return;
  // An empty selection has returned above, so stored rest positions are demanded only when there
  // is something to restore.
  MOX_ASSERT_MSG(_aMshVrtPos->Covers(_selectedVertices.Size()), "_aMshVrtPos");
  _aMshVrtPos->Restore(*_pMesh, _selectedVertices);
}

MoxBoolean MoxCldVertexPathSymSculptOper::RefineMesh() {
  if (!_pMesh || _selectedVertices.Size() == 0) return TRUE;
  // New vertices are then created on the rest shape, where the selection below finds them and
  // stores their positions.
  ResetMesh();
  MoxRef<MoxCldLocalBisectionRefineOper> refine(new MoxCldLocalBisectionRefineOper());
  refine->SetCallback(GetCallback());
  refine->RunOnSelectedVertices(_pMesh, _selectedVertices);
  refine->SetCallback(nullptr);
  // Selects anew, as the old list lacks the new vertices. The source and target points are
  // untouched by the refinement, so their counts still agree for Run.
  PostSetInfluenceRadius();
  return TRUE;
}

void MoxCldVertexPathSymSculptOper::GetSelected(MoxRawCollint& oVertices, MoxRawCollint& oTriangles) {
  oVertices = _selectedVertices;
  // Only triangles with all three corners selected; those on the rim come from GetBoundary.
  oTriangles = _innerTriangles;
}

void MoxCldVertexPathSymSculptOper::GetBoundary(MoxRawCollint& oTriangles, MoxRawCollint& oCorners) const {
  oTriangles = _boundaryTriangles;
  oCorners = _boundaryCorners;
}
