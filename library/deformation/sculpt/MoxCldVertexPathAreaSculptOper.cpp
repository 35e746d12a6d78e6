/*
 * Lifts or presses the area enclosed by the paths, each vertex following one displacement scaled
 * by its own weight. The paths become segments of one index, the seed fill yields the area and its
 * rest positions, and setting the radius turns both into weights that Run applies. So mesh, paths,
 * seed, radius and run follow in that order. The selected vertices, rest positions and weights are
 * parallel lists: whatever replaces the vertices must refill the other two before the next use.
 */
#include "MoxCldVertexPathAreaSculptOper.h"

#include <cmath>

#include "MoxCldLocalBisectionRefineOper.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldSculptRestShapePrivate.h"
#include "MoxCldSculptSegmentIndexPrivate.h"
#include "MoxCldSeedFillOper.h"
#include "MoxCldTolerances.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTriangleMap.h"
#include "MoxFatalError.h"
#include "MoxQalProgressBar.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldVertexPathAreaSculptOper, 1, "MoxCldVertexPathSculptBaseOper", MOX_CLD_MODULE)

MoxCldVertexPathAreaSculptOper::MoxCldVertexPathAreaSculptOper()
    : _aMshVrtPos(new MoxCldSculptRestShape()), _segmentIndex(new MoxCldSculptSegmentIndex()) {}

MoxCldVertexPathAreaSculptOper::~MoxCldVertexPathAreaSculptOper() = default;

// ---- paths ----

void MoxCldVertexPathAreaSculptOper::AddInnerVertexPath(const MoxRawCollint& iPath) {
  _innerPaths.push_back(iPath);
  // Rebuilds only the polylines and the index. An area already filled and its weights stay as they
  // were until the seed and the radius are set again.
  if (_pMesh) AllocateVrtPos();
}

void MoxCldVertexPathAreaSculptOper::PostSetVertexPath() { AllocateVrtPos(); }

// Puts the segments of all paths into one index, so that a later query finds the nearest segment
// whichever path it belongs to.
MoxBoolean MoxCldVertexPathAreaSculptOper::AllocateVrtPos() {
  MOX_ASSERT(_pMesh);
  // The current outer path first, whatever the order of the calls, so that
  // it is a wall and a flank even when inner paths came before it.
  _paths.clear();
  if (_vertexPath.Size() > 0) _paths.push_back(_vertexPath);
  _paths.insert(_paths.end(), _innerPaths.begin(), _innerPaths.end());
  _pathPolylines.clear();
  _segmentIndex->Clear();
  for (const MoxRawCollint& path : _paths) {
    MoxMathSetOfPoints points;
    points.Reserve(path.Size());
    // Path lists count from 1 and the points from 0. A path of 4 vertices gives 4 points and the 3
    // segments 0-1, 1-2 and 2-3. No closing segment is added, so a closed path has to repeat its
    // first vertex at the end.
    for (int k = 1; k <= path.Size(); ++k) {
      MoxMathPoint p;
      _pMesh->GetPoint(path[k], p);
      points.Append(p);
    }
    for (int k = 1; k < points.GetNumberOfPoints(); ++k)
      _segmentIndex->AddSegment(points.GetPoint(k - 1), points.GetPoint(k), false);
    _pathPolylines.push_back(points);
  }
  // Comes after the segments of the last path and before PostSetInfluenceRadius asks for nearest
  // segments.
  _segmentIndex->Build();
  return _paths.empty() ? FALSE : TRUE;
}

// ---- area ----

void MoxCldVertexPathAreaSculptOper::SetVertexSeed(int iSeed, MoxBoolean iUnbounded) {
  MOX_ASSERT(_pMesh);
  MOX_ASSERT_MSG(_pMesh->IsAVertex(iSeed), "_pMesh->IsAVertex( iSeed )");
  _seedVertex = iSeed;
  MoxRef<MoxCldSeedFillOper> fill(new MoxCldSeedFillOper());
  fill->SetPolyMesh(_pMesh);
  // The walls are the paths known at this moment. A path added later does not cut the area until a
  // seed is set again.
  if (!iUnbounded)
    for (const MoxRawCollint& path : _paths) fill->AddVertexPath(path);
  MoxRawCollint seeds;
  _pMesh->GetVertexTriangles(iSeed, seeds);
  fill->RunOnSelectedTriangles(seeds);
  _selectedVertices.RemoveAll();
  _selectedTriangles.RemoveAll();
  fill->GetSelectedVertices(_selectedVertices);
  fill->GetSelectedTriangles(_selectedTriangles);
  InitSelectedVertices();
}

// Takes the positions the mesh has now as the rest shape, so a refinement has to restore the mesh
// before it gets here. Weights go back to 1, the plateau value, until the radius is applied.
void MoxCldVertexPathAreaSculptOper::InitSelectedVertices() {
  MOX_ASSERT(_pMesh);
  const int n = _selectedVertices.Size();
  // The arrays only grow: a smaller area reuses them. An empty area still allocates one weight,
  // which makes the capacity 1 and lets HasArrays hold.
  if (n > _arrayCapacity || _arrayCapacity == 0) {
    const size_t size = static_cast<size_t>(n > 0 ? n : 1);
    if (!_aMshVrtPos->Reserve(n) || !_aMshVrtVal.Assign(size, 1.0)) {
      // Capacity 0 makes HasArrays false, so that weighing, restoring and sculpting skip the area
      // instead of reading arrays that are too short.
      _arrayCapacity = 0;
      return;
    }
    _arrayCapacity = static_cast<int>(size);
  }
  // Keeps the reports below 100 whatever the size: 250 vertices give a step of 3 and 83 reports,
  // 99 vertices a step of 1 and 99 reports.
  const int step = n / 100 + 1;
  for (int k = 1; k <= n; ++k) {
    MoxMathPoint p;
    _pMesh->GetPoint(_selectedVertices[k], p);
    _aMshVrtPos->Set(k, p);
    _aMshVrtVal[static_cast<size_t>(k - 1)] = 1.0;
    // A stop request ends the reports only: rest positions for part of the
    // area would send the rest back to stale places.
    if (k % step == 0) ReportProgress(70.0 + 10.0 * k / n);
  }
}

// Silent except during RefineMesh, which alone sets _reportProgress, so the setters that share
// these loops report nothing. After a stop the callback is not asked again and the answer stays
// FALSE.
MoxBoolean MoxCldVertexPathAreaSculptOper::ReportProgress(double iPercent) {
  if (!_reportProgress || !_continue || !GetCallback()) return _continue;
  if (!GetCallback()->SetProgress(iPercent, 100.0)) _continue = FALSE;
  return _continue;
}

// ---- weights ----

double MoxCldVertexPathAreaSculptOper::CompDistValue(double iDistance) {
  // Rises from 0 on a path to 1 at the radius, the reverse of the base's profiles. At distance 0.5
  // the profiles 0, 1 and 2 give 0.4375, 0.5 and about 0.866. All three end at 1, so the flank
  // meets the plateau without a step.
  MOX_ASSERT(iDistance <= 1.0);
  switch (_profile) {
    case 1:
      return iDistance;
    case 2:
      return std::sqrt(1.0 - (1.0 - iDistance) * (1.0 - iDistance));
    default: {
      const double rest = 1.0 - iDistance * iDistance;
      return 1.0 - rest * rest;
    }
  }
}

// Derives each weight from the stored rest position, not from the mesh, so the result does not
// depend on the height sculpted before. The area must have been seeded, since the weight array is
// asserted.
void MoxCldVertexPathAreaSculptOper::PostSetInfluenceRadius() {
  MOX_ASSERT_MSG(_pMesh && _aMshVrtVal.data(), "_pMesh && _aMshVrtVal");
  const double tolerance = MoxCldTolerances::TolG0(_pMesh);
  ResetMesh();
  MOX_ASSERT_MSG(_aMshVrtPos->Exists() && _aMshVrtVal.data(), "_aMshVrtPos && _aMshVrtVal");
  _flankVertices.RemoveAll();
  const int n = HasArrays() ? _selectedVertices.Size() : 0;
  const int step = n / 100 + 1;
  for (int k = 1; k <= n; ++k) {
    const double x = _segmentIndex->NearestSegment(_aMshVrtPos->Get(k));
    double weight = 1.0;
    // Both sides are squared, so plateau vertices need no root. With radius 2, a squared distance
    // of 1 gives the relative distance 0.5, while 4 is no longer below 4 and keeps weight 1. A
    // radius of 0 lets no vertex in, so the division below is not reached.
    if (x < _squareRadius) {
      weight = CompDistValue(std::sqrt(x) / _radius);
      if (weight > tolerance) _flankVertices.Append(_selectedVertices[k]);
    }
    _aMshVrtVal[static_cast<size_t>(k - 1)] = weight;
    if (k % step == 0) ReportProgress(80.0 + 20.0 * k / n);
  }
}

void MoxCldVertexPathAreaSculptOper::SetScultParametr(const MoxMathVector& iDirection, const double& iRadius,
                                                      int iValue, int iProfile) {
  // Recomputes the weights at once, which is why the seed must be set before this call.
  SetInfluenceRadius(&iRadius, nullptr);
  SetProfileType(iProfile);
  // Replaces the displacement of an earlier SetHeight, so the height has to be set after this
  // call.
  MoxCldSculptSetHeight(1.0, &iDirection, _direction, _displacement);
  _value = iValue;
}

void MoxCldVertexPathAreaSculptOper::SetHeight(double iHeight, const MoxMathVector* ipDirection) {
  MoxCldSculptSetHeight(iHeight, ipDirection, _direction, _displacement);
}

// ---- sculpting ----

MoxBoolean MoxCldVertexPathAreaSculptOper::Run() {
  if (_selectedVertices.Size() == 0) return FALSE;
  return DoSculpt();
}

MoxBoolean MoxCldVertexPathAreaSculptOper::DoSculpt() {
  MOX_ASSERT(_pMesh);
  if (!HasArrays() || _selectedVertices.Size() < 2) return FALSE;
  // Weight k - 1 belongs to selected vertex k. As the rest positions are the start, running twice
  // with height 5 raises the plateau by 5, not by 10.
  _aMshVrtPos->Apply(*_pMesh, _selectedVertices, _displacement, _aMshVrtVal.data());
  return TRUE;
}

void MoxCldVertexPathAreaSculptOper::ResetMesh() {
  MOX_ASSERT(_pMesh);
  MOX_ASSERT_MSG(_aMshVrtPos->Exists(), "_aMshVrtPos");
  if (HasArrays()) _aMshVrtPos->Restore(*_pMesh, _selectedVertices);
}

MoxBoolean MoxCldVertexPathAreaSculptOper::RefineMesh() {
  // Clears a stop left by an earlier refinement, which would otherwise silence the reports and
  // make this one answer FALSE.
  _continue = TRUE;
  _reportProgress = TRUE;
  if (_pMesh && _selectedTriangles.Size() > 0 && HasArrays()) {
    // The bisection has to split the rest shape: the positions found afterwards are stored as the
    // new rest positions, and a sculpted mesh would make the displacement count twice.
    ResetMesh();
    RefineSelectedTriangles();
    // Weighed again even after a stop, so that Run never uses the weights
    // of the area before the refinement.
    PostSetInfluenceRadius();
  }
  _reportProgress = FALSE;
  return _continue;
}

void MoxCldVertexPathAreaSculptOper::RefineSelectedTriangles() {
  MoxRef<MoxCldLocalBisectionRefineOper> refine(new MoxCldLocalBisectionRefineOper());
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap());
  MoxRef<MoxQalProgressBar> part;
  if (GetCallback()) part.Reset(new MoxQalProgressBar(GetCallback(), 0.0, 30.0));
  refine->SetCallback(part.Get());
  if (!refine->RunOnSelectedTriangles(_pMesh, _selectedTriangles, map.Get())) _continue = FALSE;
  // Detaches the partial progress bar before it goes out of scope at the end of this method.
  refine->SetCallback(nullptr);
  MoxRawCollint refined;
  map->GetRefinedTriangles(refined);
  // Nothing was split, so the area and its arrays still match and can stay.
  if (refined.Size() == 0) return;
  ReplaceByChildren(*map);
  ReportProgress(70.0);
  InitSelectedVertices();
}

void MoxCldVertexPathAreaSculptOper::ReplaceByChildren(const MoxCldTriangleMap& iMap) {
  // A stopped refinement still replaced some triangles: the area follows
  // them even then, so that it names live triangles.
  MoxRawCollint triangles, children;
  const int n = _selectedTriangles.Size();
  const int step = n / 100 + 1;
  for (int k = 1; k <= n; ++k) {
    // A split triangle gives way to its children, an untouched one stays while it is valid, and
    // any other is dropped.
    if (iMap.GetChildren(_selectedTriangles[k], children))
      triangles.Append(children);
    else if (_pMesh->IsTriangleValid(_selectedTriangles[k]))
      triangles.Append(_selectedTriangles[k]);
    if (k % step == 0) ReportProgress(30.0 + 35.0 * k / n);
  }
  _selectedTriangles = triangles;
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(_pMesh));
  _selectedVertices.RemoveAll();
  // The vertices are collected anew because the children bring new corners. From here the rest
  // positions and weights no longer match the list, until InitSelectedVertices and the weighing
  // have run.
  topology->GetVerticesFromTriangles(_selectedTriangles, _selectedVertices);
}

void MoxCldVertexPathAreaSculptOper::GetSelected(MoxRawCollint& oVertices, MoxRawCollint& oTriangles) {
  oVertices = _selectedVertices;
  oTriangles = _selectedTriangles;
}
