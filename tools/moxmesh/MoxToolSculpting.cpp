/*
 * Moves vertices of a mesh in place with one of three operators and measures the result. The entry
 * point copies the point positions, runs the operation the request's mode names, then compares
 * positions to count the moved vertices. Each operation creates its own operator and passes its
 * setup as a callback to a shared helper, which times setup and run separately and fills the
 * outcome. Polylines are a step before that: they are collected, then imprinted together, and the
 * vertex paths this yields go into a request for the same mesh.
 */
#include "MoxToolSculpting.h"

#include <algorithm>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxCldPushPullSculptOper.h"
#include "MoxCldVertexPathAreaSculptOper.h"
#include "MoxCldVertexPathSymSculptOper.h"
#include "MoxMathBox.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolCurves.h"
#include "MoxToolImprintPlane.h"

namespace {
// A direction in the request wins over the normal at iVertex. With neither, as when iVertex is 0,
// the result is +Z.
MoxMathVector Direction(MoxCldPolygon* iMesh, const MoxToolSculptRequest& iRequest, int iVertex) {
  MoxMathVector direction(0.0, 0.0, 1.0);
  if (iRequest.hasDirection)
    direction = iRequest.direction;
  else if (iVertex > 0)
    iMesh->GetVertexNormal(iVertex, direction);
  return direction;
}

// Weighs (timed as weights) and runs (timed as apply) an operator set up by
// iSetUp; FALSE when the operator refuses to run.
template <class Oper, class SetUp>
bool WeighAndApply(Oper* ioOper, const MoxToolSculptRequest& iRequest, MoxToolSculptOutcome& oOutcome, SetUp iSetUp) {
  MoxTimer weights, apply;
  weights.Start();
  iSetUp();
  // Refinement needs the region that iSetUp has just described, so it comes after the setup and
  // before Run, and its time counts as weights.
  if (iRequest.refine) ioOper->RefineMesh();
  weights.Stop();
  apply.Start();
  const bool done = ioOper->Run() != FALSE;
  apply.Stop();
  // Read whether or not Run succeeded, so the region and the times are filled on failure too; the
  // return value alone tells whether the mesh was sculpted.
  MoxRawCollint vertices, triangles;
  ioOper->GetSelected(vertices, triangles);
  oOutcome.region = vertices.Size();
  oOutcome.weightsMs = weights.GetElapsed();
  oOutcome.applyMs = apply.GetElapsed();
  return done;
}

bool Push(MoxCldPolygon* iMesh, const MoxToolSculptRequest& iRequest, double iDiagonal, MoxToolSculptOutcome& oOutcome,
          std::string& oError) {
  const std::vector<MoxRawCollint>& walls = iRequest.walls;
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  const MoxMathPoint at = iRequest.hasAt ? iRequest.at : box.GetCenter();
  MoxRef<MoxCldPushPullSculptOper> push(new MoxCldPushPullSculptOper());
  push->SetMesh(iMesh);
  const bool done = WeighAndApply(push.Get(), iRequest, oOutcome, [&]() {
    for (const MoxRawCollint& wall : walls) push->AddVertexPath(wall);
    // The constant radius is for a push without walls; one wall path is enough to turn it off.
    push->SetConstRadius(walls.empty() ? TRUE : FALSE);
    // A radius of zero or below takes the default, while a negative height further down is passed
    // on as given. With a diagonal of 50 the defaults are a radius of 10 and a height of 2.5.
    const double radius = iRequest.radius > 0.0 ? iRequest.radius : 0.2 * iDiagonal;
    push->SetInfluenceRadius(&radius, nullptr);
    push->SetProfileType(iRequest.profile);
    push->SetSculptPositon(at);
    // The seed is asked for after the position is set, because the default direction is the normal
    // at that seed.
    const MoxMathVector direction = Direction(iMesh, iRequest, push->GetSeedVertex());
    push->SetHeight(iRequest.height != 0.0 ? iRequest.height : 0.05 * iDiagonal, &direction);
  });
  if (!done) oError = "no region around the point; nothing written";
  return done;
}

bool Area(MoxCldPolygon* iMesh, const MoxToolSculptRequest& iRequest, double iDiagonal, MoxToolSculptOutcome& oOutcome,
          std::string& oError) {
  // Tested before the operator exists, so a bad seed leaves both the mesh and the outcome as they
  // were.
  if (!iMesh->IsAVertex(iRequest.seed)) {
    oError = "seed " + std::to_string(iRequest.seed) + " is not a vertex of the mesh";
    return false;
  }
  MoxRef<MoxCldVertexPathAreaSculptOper> area(new MoxCldVertexPathAreaSculptOper());
  area->SetMesh(iMesh);
  const bool done = WeighAndApply(area.Get(), iRequest, oOutcome, [&]() {
    area->SetVertexPath(iRequest.path, nullptr);
    for (const MoxRawCollint& path : iRequest.inner) area->AddInnerVertexPath(path);
    area->SetVertexSeed(iRequest.seed, iRequest.unbounded ? TRUE : FALSE);
    // The profile first: SetScultParametr's own profile would only apply
    // from the next recomputation.
    area->SetProfileType(iRequest.profile);
    const double radius = iRequest.radius > 0.0 ? iRequest.radius : 0.05 * iDiagonal;
    area->SetScultParametr(Direction(iMesh, iRequest, iRequest.seed), radius, 0, iRequest.profile);
    area->SetHeight(iRequest.height != 0.0 ? iRequest.height : 0.05 * iDiagonal, nullptr);
  });
  if (!done) oError = "the area has fewer than two vertices; nothing written";
  return done;
}

bool Drag(MoxCldPolygon* iMesh, const MoxToolSculptRequest& iRequest, double iDiagonal, MoxToolSculptOutcome& oOutcome,
          std::string& oError) {
  // Target points pair with path vertices one to one, so the counts must agree. An offset applies
  // to the whole path and needs no such test.
  if (iRequest.hasTarget && iRequest.target.GetNumberOfPoints() != iRequest.path.Size()) {
    oError = "the target has " + std::to_string(iRequest.target.GetNumberOfPoints()) + " points; the path has " +
             std::to_string(iRequest.path.Size());
    return false;
  }
  MoxRef<MoxCldVertexPathSymSculptOper> drag(new MoxCldVertexPathSymSculptOper());
  drag->SetMesh(iMesh);
  const bool done = WeighAndApply(drag.Get(), iRequest, oOutcome, [&]() {
    drag->SetVertexPath(iRequest.path, nullptr);
    // Exactly one of the two pointers is non-null. Both point into iRequest, which outlives the
    // run.
    drag->SetTargetCurve(iRequest.hasTarget ? nullptr : &iRequest.offset,
                         iRequest.hasTarget ? &iRequest.target : nullptr);
    drag->SetProfileType(iRequest.profile);
    const double radius = iRequest.radius > 0.0 ? iRequest.radius : 0.1 * iDiagonal;
    drag->SetInfluenceRadius(&radius, nullptr);
  });
  if (!done) oError = "the path could not be dragged; nothing written";
  return done;
}

void CountMoves(MoxCldPolygon* iMesh, const std::vector<MoxMathPoint>& iBefore, MoxToolSculptOutcome& ioOutcome) {
  // Refinement can add vertices that have no earlier position, so the loop also stops at the end
  // of iBefore. Vertex numbers start at 1 and indices at 0: vertex 7 is compared with iBefore[6].
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE) && v <= static_cast<int>(iBefore.size()); ++v) {
    if (!iMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    const double move = p.DistanceTo(iBefore[static_cast<size_t>(v - 1)]);
    // Both results build on what ioOutcome already holds, so the caller should pass a fresh
    // outcome. There is no tolerance: a vertex counts as moved at the smallest nonzero distance.
    if (move > 0.0) ++ioOutcome.moved;
    ioOutcome.largestMove = std::max(ioOutcome.largestMove, move);
  }
}

}  // namespace

bool MoxToolSculpt(MoxCldPolygon* iMesh, const MoxToolSculptRequest& iRequest, MoxToolSculptOutcome& oOutcome,
                   std::string& oError) {
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  // Taken before any operator runs, as the sculpting overwrites the positions in place. The
  // default sizes likewise come from the box of the unsculpted mesh.
  std::vector<MoxMathPoint> before(static_cast<size_t>(iMesh->GetNbPoints(TRUE)));
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) iMesh->GetPoint(v, before[static_cast<size_t>(v - 1)]);
  bool done = false;
  // The mode strings exclude each other, so at most one operation runs; with another string done
  // stays false and no point moves.
  if (iRequest.mode == "push") done = Push(iMesh, iRequest, box.GetDiagonal(), oOutcome, oError);
  if (iRequest.mode == "area") done = Area(iMesh, iRequest, box.GetDiagonal(), oOutcome, oError);
  if (iRequest.mode == "drag") done = Drag(iMesh, iRequest, box.GetDiagonal(), oOutcome, oError);
  if (done) CountMoves(iMesh, before, oOutcome);
  return done;
}

void MoxToolSculptPolylines::Add(const MoxMathSetOfPoints& iPolyline, MoxRawCollint* oPath) {
  // The two vectors grow together: entry k of one belongs to entry k of the other, and Imprint
  // relies on that.
  _polylines.push_back(iPolyline);
  _paths.push_back(oPath);
}

bool MoxToolSculptPolylines::Imprint(std::string& oError) {
  if (_polylines.empty()) return true;
  MoxToolSetCurveResolution(_mesh, 0.0);
  MoxToolImprintOptions options;
  options.polylines = _polylines;
  MoxToolImprintResult result;
  MoxToolImprintCurves(_mesh, options, result);
  // Results are matched to paths by index alone, so three polylines that give four curves are
  // refused; otherwise a caller could get the path of another polyline. No path has been cleared
  // at this point.
  if (!result.error.empty() || result.paths.Size() != static_cast<int>(_paths.size())) {
    oError = result.error.empty() ? "a polyline did not map onto the mesh as one curve" : result.error;
    return false;
  }
  for (size_t k = 0; k < _paths.size(); ++k) {
    _paths[k]->RemoveAll();
    // The result list counts from 1 and _paths from 0, hence the + 1. A path of fewer than two
    // vertices has no edge and is refused. Paths handled before the failing one stay filled.
    if (!result.paths[static_cast<int>(k) + 1]->GetVertexPath(*_paths[k]) || _paths[k]->Size() < 2) {
      oError = "an imprinted polyline is not a vertex path";
      return false;
    }
  }
  return true;
}
