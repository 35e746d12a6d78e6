/*
 * Selects a region of mesh vertices around a chosen point, weighs each one and moves them by
 * weight times a common displacement, measured from stored rest positions. Choosing a centre makes
 * it a vertex if needed, selects the region by seed fill or by radius, records positions and
 * normals, then computes weights; Run merely applies them. The vertex list, rest positions,
 * normals and weights run in parallel, entry k for entry k, so a changed list must pass through
 * InitSelectedVertices before it is weighed. Weighing first puts the mesh back at rest, because
 * hole points are read from the mesh itself.
 */
#include "MoxCldPushPullSculptOper.h"

#include <cmath>

#include "MoxCldLocalBisectionRefineOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldScan.h"
#include "MoxCldSculptRestShapePrivate.h"
#include "MoxCldSculptSegmentIndexPrivate.h"
#include "MoxCldSeedFillOper.h"
#include "MoxCldSelectionOper.h"
#include "MoxCldTolerances.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTriangleMap.h"
#include "MoxFatalError.h"
#include "MoxMathConstants.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldPushPullSculptOper, 1, "MoxCldVertexPathSculptBaseOper", MOX_CLD_MODULE)

MoxCldPushPullSculptOper::MoxCldPushPullSculptOper()
    : _aMshVrtPos(new MoxCldSculptRestShape()), _segmentIndex(new MoxCldSculptSegmentIndex()) {}

// Defined here because the header only forward-declares the two classes held by unique_ptr; they
// must be complete where they are deleted. The curve list holds plain pointers, so the references
// taken in SetMeshCurves are given back by hand.
MoxCldPushPullSculptOper::~MoxCldPushPullSculptOper() {
  for (int k = 1; k <= _boundaryCurves.Size(); ++k)
    if (_boundaryCurves[k]) _boundaryCurves[k]->Release();
}

int MoxCldPushPullSculptOper::GetNbBoundarySegments() const { return _segmentIndex->GetNbSegments(); }

// ---- centre and region ----

void MoxCldPushPullSculptOper::SetSculptPositon(const MoxMathPoint& iPoint) {
  MOX_ASSERT(_pMesh);
  // The split works on the mesh as it stands, sculpted or not, and the region setup below then
  // records those positions as the new rest shape.
  const int seed = SplitAtProjection(iPoint);
  if (!seed) return;
  _centre = iPoint;
  if (_constRadius) {
    // Replaces _centre with the seed's own position, so distances are measured from a real vertex;
    // the bounded branch keeps iPoint.
    SetConstRadiusVrtSeed(seed);
    SetConstRadius();
  } else {
    SetVertexSeed(seed);
    InternalSetInfluenceRadius();
  }
}

int MoxCldPushPullSculptOper::SplitAtProjection(const MoxMathPoint& iPoint) {
  MoxMathPoint nearest;
  int kind = MoxCldPolygon::eProjectionFailed, e1 = 0, e2 = 0;
  if (!_pMesh->ProjectPoint(nearest, iPoint, kind, e1, e2, 0.0)) return 0;
  // The meaning of e1 and e2 depends on the kind: a vertex, a triangle, or the two ends of an
  // edge. A return of 0 tells the caller that there is no seed and that the old region stays.
  if (kind == MoxCldPolygon::eProjectionOnVertex) return e1;
  if (kind == MoxCldPolygon::eProjectionOnTriangle) return SplitTriangle(e1, nearest);
  if (kind == MoxCldPolygon::eProjectionOnEdge) return SplitEdge(e1, e2, nearest);
  return 0;
}

int MoxCldPushPullSculptOper::SplitTriangle(int iTriangle, const MoxMathPoint& iPoint) {
  int corners[3];
  int added = 0;
  // The calls that can fail come before the removal, so a return of 0 leaves the triangle in
  // place.
  if (!_pMesh->GetTriangle(iTriangle, corners) || !_pMesh->AddPoint(iPoint, added)) return 0;
  _pMesh->RemoveTriangle(iTriangle);
  for (int k = 0; k < 3; ++k) {
    // For corners (a, b, c) and new point n the fan is (n, a, b), (n, b, c), (n, c, a). Each piece
    // runs along one old edge in its old direction, which keeps the orientation.
    const int fan[3] = {added, corners[k], corners[(k + 1) % 3]};
    _pMesh->AddTriangle(fan);
  }
  return added;
}

int MoxCldPushPullSculptOper::SplitEdge(int iVertexA, int iVertexB, const MoxMathPoint& iPoint) {
  MoxRawCollint triangles;
  // Every triangle on the edge has to be split, not just one: a neighbour left whole would have
  // the new point lying on its edge without using it as a corner.
  if (_pMesh->GetAllEdgeTriangles(iVertexA, iVertexB, triangles) == 0) return 0;
  int added = 0;
  if (!_pMesh->AddPoint(iPoint, added)) return 0;
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(_pMesh));
  for (int k = 1; k <= triangles.Size(); ++k) {
    int corners[3];
    _pMesh->GetTriangle(triangles[k], corners);
    // Asked while the triangle still exists; after the removal its corners could no longer be
    // looked up.
    const int opposite = topology->GetOppositeVertex(triangles[k], iVertexA, iVertexB);
    // Each half keeps the removed triangle's orientation: the edge's
    // direction in it decides which end comes first.
    int from = iVertexA, to = iVertexB;
    for (int c = 0; c < 3; ++c)
      if (corners[c] == iVertexB && corners[(c + 1) % 3] == iVertexA) from = iVertexB, to = iVertexA;
    _pMesh->RemoveTriangle(triangles[k]);
    // With edge A-B and new point n, triangle (A, B, C) becomes (A, n, C) and (n, B, C). A
    // neighbour (B, A, D) swaps the ends and becomes (B, n, D) and (n, A, D).
    const int first[3] = {from, added, opposite};
    const int second[3] = {added, to, opposite};
    _pMesh->AddTriangle(first);
    _pMesh->AddTriangle(second);
  }
  return added;
}

void MoxCldPushPullSculptOper::SetVertexSeed(int iSeed) {
  MOX_ASSERT(_pMesh);
  // An invalid seed returns before anything is cleared, so the previous region survives.
  if (!_pMesh->IsAVertex(iSeed)) return;
  _seedVertex = iSeed;
  MoxRef<MoxCldSeedFillOper> fill(new MoxCldSeedFillOper());
  fill->SetPolyMesh(_pMesh);
  // The walls: the paths given and the vertex paths of the curves given.
  for (const MoxRawCollint& path : _boundaryVertexPaths) fill->AddVertexPath(path);
  fill->AddVertexPaths(_boundaryCurves);
  MoxRawCollint seeds;
  // The fill grows from triangles, so the seed vertex is represented by all the triangles around
  // it.
  _pMesh->GetVertexTriangles(iSeed, seeds);
  fill->RunOnSelectedTriangles(seeds);
  _selectedVertices.RemoveAll();
  _selectedTriangles.RemoveAll();
  fill->GetSelectedVertices(_selectedVertices);
  fill->GetSelectedTriangles(_selectedTriangles);
  // Takes the current positions as rest positions and zeroes the weights. Until weights are
  // computed, a Run leaves the vertices at rest.
  InitSelectedVertices();
}

void MoxCldPushPullSculptOper::SetConstRadiusVrtSeed(int iSeed) {
  MOX_ASSERT(_pMesh);
  if (!_pMesh->IsAVertex(iSeed)) return;
  _seedVertex = iSeed;
  // Must precede the weights, which SetConstRadius measures from _centre.
  _pMesh->GetPoint(iSeed, _centre);
  MoxRef<MoxCldSelectionOper> selection(new MoxCldSelectionOper());
  selection->SetPolyMesh(_pMesh);
  _selectedVertices.RemoveAll();
  _selectedTriangles.RemoveAll();
  selection->SelectVertices(iSeed, _radius, _selectedVertices);
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(_pMesh));
  topology->GetTrianglesFromVertices(_selectedVertices, _selectedTriangles);
  InitSelectedVertices();
}

// Sizes the parallel arrays for the selected vertices and fills them from the mesh as it is now. A
// caller that wants to keep the old rest shape must therefore call ResetMesh first, or the
// sculpted positions become the rest positions.
void MoxCldPushPullSculptOper::InitSelectedVertices() {
  const int n = _selectedVertices.Size();
  // The arrays only grow: a smaller region reuses them, so their size may exceed the region and
  // loops must run to _selectedVertices.Size().
  if (n > _arrayCapacity || _arrayCapacity == 0) {
    // At least one entry, so that an empty region still has allocated arrays.
    const size_t size = static_cast<size_t>(n > 0 ? n : 1);
    if (!_aMshVrtPos->Reserve(n) || !_aMshVrtVal.Assign(size, 0.0) || !_aMshVrtNorms.Assign(4 * size, 0.0)) {
      // Zero capacity makes HasRegion false, which stops sculpting and weighing, and forces a new
      // allocation attempt next time.
      _arrayCapacity = 0;
      return;
    }
    _arrayCapacity = static_cast<int>(size);
  }
  _pMesh->Optimize();
  for (int k = 1; k <= n; ++k) {
    MoxMathPoint p;
    MoxMathVector normal;
    _pMesh->GetPoint(_selectedVertices[k], p);
    _pMesh->GetVertexNormal(_selectedVertices[k], normal);
    const size_t i = static_cast<size_t>(k - 1);
    _aMshVrtPos->Set(k, p);
    // Four doubles per vertex, the last one padding. Entry k of the 1-based list starts at 4 * (k
    // - 1), so vertex 3 uses slots 8 to 11.
    _aMshVrtNorms[4 * i] = normal.GetX();
    _aMshVrtNorms[4 * i + 1] = normal.GetY();
    _aMshVrtNorms[4 * i + 2] = normal.GetZ();
    _aMshVrtNorms[4 * i + 3] = 0.0;
    _aMshVrtVal[i] = 0.0;
  }
  _pMesh->ReleaseOptimization();
}

// ---- walls ----

void MoxCldPushPullSculptOper::AddVertexPath(const MoxRawCollint& iVertices) {
  MOX_ASSERT(_pMesh != NULL);
  MoxMathSetOfPoints points;
  for (int k = 1; k <= iVertices.Size(); ++k) {
    MoxMathPoint p;
    _pMesh->GetPoint(iVertices[k], p);
    points.Append(p);
  }
  // The wall is kept in two forms: the vertex path stops the seed fill, while the polyline feeds
  // the distance index. The polyline is a copy of the points at this moment and does not follow
  // later moves of the vertices.
  _boundaryPolylines.push_back(points);
  _boundaryVertexPaths.push_back(iVertices);
}

void MoxCldPushPullSculptOper::SetMeshCurves(const MoxListPtrMoxCldMeshCurve& iCurves) {
  for (int k = 1; k <= iCurves.Size(); ++k) {
    MoxCldMeshCurve* curve = iCurves[k];
    if (!curve) continue;
    // One reference per stored curve, released in the destructor. Curves add to those of earlier
    // calls, and null entries are skipped.
    curve->AddRef();
    _boundaryCurves.Append(curve);
    MoxMathSetOfPoints points;
    curve->GetPoints(points);
    _boundaryPolylines.push_back(points);
  }
}

// ---- weights ----

void MoxCldPushPullSculptOper::IndexBoundarySegments() {
  _segmentIndex->Clear();
  // The hole loops once per recomputation, not once per vertex.
  const MoxRawCollPV& holes = _pMesh->GetScans();
  // Hole segments are added without end snapping. Hole vertices get weight 0 from their own test
  // in InternalSetInfluenceRadius and need no distance.
  for (int h = 1; h <= holes.Size(); ++h) {
    const MoxCldScan* scan = static_cast<const MoxCldScan*>(holes[h]);
    MoxMathPoint previous;
    for (int i = 1; i <= scan->GetNbPoints(TRUE); ++i) {
      MoxMathPoint p;
      _pMesh->GetPoint(_pMesh->GetVertexOfPointIndex(scan->GetPointIndex(i)), p);
      if (i > 1) _segmentIndex->AddSegment(previous, p, false);
      previous = p;
    }
  }
  // Wall segments snap at their ends, so a region vertex lying on a wall point is at distance 0
  // and gets weight 0. Points in a polyline count from 0, unlike the 1-based lists.
  for (const MoxMathSetOfPoints& polyline : _boundaryPolylines) {
    for (int i = 1; i < polyline.GetNumberOfPoints(); ++i)
      _segmentIndex->AddSegment(polyline.GetPoint(i - 1), polyline.GetPoint(i), true);
  }
  _segmentIndex->Build();
}

// Computes the bounded weights. The reset comes first because IndexBoundarySegments reads the hole
// points from the mesh, and they must match the rest positions used for the vertices.
void MoxCldPushPullSculptOper::InternalSetInfluenceRadius() {
  if (!_pMesh || !HasRegion()) return;
  ResetMesh();
  MOX_ASSERT_MSG(_aMshVrtPos->Exists() && _aMshVrtVal.data() && _aMshVrtNorms.data(),
                 "_aMshVrtPos && _aMshVrtVal && _aMshVrtNorms");
  IndexBoundarySegments();
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(_pMesh));
  for (int k = 1; k <= _selectedVertices.Size(); ++k) {
    const int vertex = _selectedVertices[k];
    double weight = 0.0;
    // The seed gets the full weight directly; its direction from the centre may be zero, which
    // would give no usable plane.
    if (vertex == _seedVertex)
      weight = 1.0;
    else if (!topology->IsHoleVertex(vertex))
      weight = BoundedWeight(k, _aMshVrtPos->Get(k));
    _aMshVrtVal[static_cast<size_t>(k - 1)] = weight;
  }
}

// Turns the distances to the centre and to the border into one ratio. With dC = 3 and dB = 1 the
// ratio is 0.75, so the linear profile 1 gives 0.25; it tends to 1 as the vertex nears the border.
double MoxCldPushPullSculptOper::BoundedWeight(int iIndex, const MoxMathPoint& iP) {
  const size_t i = static_cast<size_t>(iIndex - 1);
  const MoxMathVector normal(_aMshVrtNorms[4 * i], _aMshVrtNorms[4 * i + 1], _aMshVrtNorms[4 * i + 2]);
  // The plane holds the vertex normal and the direction from the centre.
  _planePoint = iP;
  _planeNormal = normal.Cross(iP - _centre);
  // The cross product vanishes when the vertex sits at the centre or its normal is parallel to the
  // direction from it. A fixed axis then stands in, so the query still has a valid plane.
  if (!_planeNormal.Normalize()) _planeNormal = MoxMathVector(1.0, 0.0, 0.0);
  const double squareToBoundary = ComDstPath(iP);
  // The largest double means no crossing was found: nothing limits the region on this side.
  if (squareToBoundary >= MoxdoubleMax) return 1.0;
  const double dB = std::sqrt(squareToBoundary), dC = iP.DistanceTo(_centre);
  // Also keeps 0 / 0 out of the ratio below when both distances are zero.
  if (dB <= 0.0) return 0.0;
  return CompDistValue(dC / (dC + dB));
}

double MoxCldPushPullSculptOper::ComDstPath(const MoxMathPoint& iP) const {
  MOX_ASSERT(_pMesh);
  // The index compares squared distances, so the snap tolerance is passed squared. _planeNormal
  // must already be set for iP, as BoundedWeight does.
  const double tolerance = MoxCldTolerances::TolG0(_pMesh);
  return _segmentIndex->NearestPlaneCrossing(iP, _planeNormal, _centre, tolerance * tolerance);
}

void MoxCldPushPullSculptOper::SetConstRadius() {
  ResetMesh();
  MOX_ASSERT_MSG(_aMshVrtPos->Exists() && _aMshVrtVal.data(), "_aMshVrtPos && _aMshVrtVal");
  for (int k = 1; k <= _selectedVertices.Size(); ++k) {
    const double square = _aMshVrtPos->Get(k).SquareDistanceTo(_centre);
    // The strict test gives weight 0 at the radius itself, and with a squared radius of 0 the
    // division is never reached. With _radius 4 and _squareRadius 16, a vertex at distance 2 has
    // ratio 0.5, which profile 0 turns into 0.5625.
    _aMshVrtVal[static_cast<size_t>(k - 1)] = square < _squareRadius ? CompDistValue(std::sqrt(square) / _radius) : 0.0;
  }
}

MoxBoolean MoxCldPushPullSculptOper::SetProfileType(int iType) {
  MoxCldVertexPathSculptBaseOper::SetProfileType(iType);
  // Does the work for a constant radius and returns at once otherwise; the next line covers the
  // bounded case, so exactly one kind of weight is recomputed.
  PostSetInfluenceRadius();
  if (!_constRadius) InternalSetInfluenceRadius();
  return TRUE;
}

void MoxCldPushPullSculptOper::PostSetInfluenceRadius() {
  // Before a centre there is no region to weigh.
  if (!_constRadius || !_pMesh || !HasRegion()) return;
  // The selection below records current positions as rest positions, so the sculpted offset has to
  // be removed first or it would become permanent.
  ResetMesh();
  if (_seedVertex) SetConstRadiusVrtSeed(_seedVertex);
  if (HasRegion()) SetConstRadius();
}

// ---- sculpting ----

void MoxCldPushPullSculptOper::SetHeight(double iHeight, const MoxMathVector* ipDirection) {
  // Only the displacement changes; the weights stay valid and the mesh moves at the next Run.
  MoxCldSculptSetHeight(iHeight, ipDirection, _direction, _displacement);
}

MoxBoolean MoxCldPushPullSculptOper::Run() {
  if (_selectedVertices.Size() == 0) return FALSE;
  return DoSculpt();
}

MoxBoolean MoxCldPushPullSculptOper::DoSculpt() {
  if (!_pMesh || !HasRegion()) return FALSE;
  // Starts from the rest positions, not the current ones: a Run with height 2 followed by one with
  // height 3 ends at 3, not 5.
  _aMshVrtPos->Apply(*_pMesh, _selectedVertices, _displacement, _aMshVrtVal.data());
  return TRUE;
}

void MoxCldPushPullSculptOper::ResetMesh() {
  MOX_ASSERT(_pMesh);
  MOX_ASSERT_MSG(_aMshVrtPos->Exists(), "_aMshVrtPos");
  // Leaves weights and displacement alone, so a later Run brings the sculpted shape back.
  _aMshVrtPos->Restore(*_pMesh, _selectedVertices);
}

MoxBoolean MoxCldPushPullSculptOper::RefineMesh() {
  if (!_pMesh || !HasRegion() || _selectedTriangles.Size() == 0) return TRUE;
  // Bisection must cut the rest shape: new vertices take their positions from the mesh, and
  // InitSelectedVertices below records them as rest positions.
  ResetMesh();
  MoxRef<MoxCldLocalBisectionRefineOper> refine(new MoxCldLocalBisectionRefineOper());
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap());
  refine->SetCallback(GetCallback());
  refine->RunOnSelectedTriangles(_pMesh, _selectedTriangles, map.Get());
  refine->SetCallback(nullptr);
  MoxRawCollint refinedTriangles;
  map->GetRefinedTriangles(refinedTriangles);
  // A stopped refinement still replaced some triangles: follow them.
  if (refinedTriangles.Size() > 0) {
    MoxRawCollint children, triangles;
    for (int k = 1; k <= _selectedTriangles.Size(); ++k) {
      // A replaced triangle gives way to its children, an untouched one stays if still valid, and
      // one that is neither is dropped.
      if (map->GetChildren(_selectedTriangles[k], children))
        triangles.Append(children);
      else if (_pMesh->IsTriangleValid(_selectedTriangles[k]))
        triangles.Append(_selectedTriangles[k]);
    }
    _selectedTriangles = triangles;
    MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(_pMesh));
    _selectedVertices.RemoveAll();
    topology->GetVerticesFromTriangles(_selectedTriangles, _selectedVertices);
    // The vertex list is new, so entry k of the old arrays no longer belongs to vertex k.
    InitSelectedVertices();
  }
  // With a constant radius this selects again around the seed, replacing the region just built
  // from the children; the bounded region keeps it.
  PostSetInfluenceRadius();
  if (!_constRadius) InternalSetInfluenceRadius();
  return TRUE;
}

void MoxCldPushPullSculptOper::GetSelected(MoxRawCollint& oVertices, MoxRawCollint& oTriangles) {
  oVertices = _selectedVertices;
  oTriangles = _selectedTriangles;
}
