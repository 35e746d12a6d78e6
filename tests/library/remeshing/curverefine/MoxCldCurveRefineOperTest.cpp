// Refinement along curves: what needs no split, a triangle holding two face
// points, several passes, the refusals (another mesh, stale face points), a
// failing update and a stop, and dense contours of a real scan: one face
// point per triangle afterwards, the curves regular and in place, the
// surface, its topology and the caller's map intact.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "../optimize/MoxRemeshChecks.h"
#include "MoxCldCurve2MeshCurveOper.h"
#include "MoxCldCurveRefineOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldTolerances.h"
#include "MoxCldTriangleMap.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathBox.h"
#include "MoxMathConstants.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshSnapshot.h"
#include "MoxRef.h"
#include "MoxStopAfterReports.h"
#include "MoxTestCurveChecks.h"
#include "MoxTestCurves.h"
#include "MoxTestData.h"
#include "MoxTestDenseCurves.h"
#include "MoxTestPlaneCut.h"

namespace {
// Half the cross product of the two sides at the first corner: its length is the area and its
// direction follows the corner order. Triangle 1 of the 2 x 2 grid, (0,0), (1,0), (1,1), gives (0,
// 0, 0.5). Pieces of a triangle that keep its orientation add up to its vector, while a piece
// turned over would subtract, which a sum of plain areas could not show.
MoxMathVector AreaVector(MoxCldPolygon* iMesh, int iTriangle) {
  int c[3];
  iMesh->GetTriangle(iTriangle, c);
  MoxMathPoint p[3];
  for (int k = 0; k < 3; ++k) iMesh->GetPoint(c[k], p[k]);
  return ((p[1] - p[0]) ^ (p[2] - p[0])) * 0.5;
}

// Triangle numbers start at 1 and may include removed triangles, so validity is asked before the
// corners are read.
double Area(MoxCldPolygon* iMesh) {
  double area = 0.0;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t)
    if (iMesh->IsTriangleValid(t)) area += AreaVector(iMesh, t).Norm();
  return area;
}

// The largest distance between two face points of the curves on one
// triangle (a loop's closing point is its first point again).
double WidestFacePointPair(const MoxListPtrMoxCldMeshCurve& iCurves) {
  // Keyed by triangle across the whole list, so points of two different curves on one triangle
  // count as a pair too. The list must hold no null entry here.
  std::map<int, std::vector<MoxMathPoint>> byTriangle;
  for (const MoxCldMeshCurve* curve : iCurves)
    for (int k = 1; k <= curve->GetNumPoints(); ++k) {
      MoxCldMeshPoint point;
      curve->GetMeshPoint(k, point);
      int t = 0;
      // Points for which GetTriangle answers false take no part, however close together they lie.
      if (point.GetTriangle(t)) byTriangle[t].push_back(point.GetPosition());
    }
  // A point is also paired with itself at distance 0, so a triangle with a single point, or a list
  // with no face points, gives 0 and passes any upper bound.
  double widest = 0.0;
  for (const auto& entry : byTriangle)
    for (const MoxMathPoint& p : entry.second)
      for (const MoxMathPoint& q : entry.second) widest = std::max(widest, p.DistanceTo(q));
  return widest;
}

// Every triangle of the mesh before the run is either still there with its
// corners or replaced by valid triangles whose area vectors add up to its own.
void ExpectChildrenTile(MoxCldPolygon* iMesh, const MoxCldTriangleMap& iMap,
                        const std::vector<MoxMathVector>& iAreasBefore) {
  // Counts the replaced triangles so that a run that refined nothing cannot pass by leaving every
  // triangle valid.
  int replaced = 0;
  // Slot 0 is unused, so this visits exactly the triangle numbers that existed before the run;
  // triangles made by the run are looked at only as children.
  for (int t = 1; t < static_cast<int>(iAreasBefore.size()); ++t) {
    MoxRawCollint children;
    // No children in the map means the triangle was not split, so it must still be valid under its
    // old number.
    if (!iMap.GetChildren(t, children)) {
      // A failed ASSERT returns from this helper only; the calling test goes on with its next
      // statement.
      ASSERT_TRUE(iMesh->IsTriangleValid(t)) << t;
      continue;
    }
    ++replaced;
    MoxMathVector sum(0, 0, 0);
    // The children must be valid now, after the last pass: a piece that a later pass split again
    // has to appear as its own pieces, not as itself.
    for (int c : children) {
      ASSERT_TRUE(iMesh->IsTriangleValid(c)) << t << " -> " << c;
      sum = sum + AreaVector(iMesh, c);
    }
    // The bound is relative to the parent: for an area of 0.5 the sum may be off by 5e-10.
    // Comparing vectors catches a missing piece as well as one facing the wrong way.
    EXPECT_LE((sum - iAreasBefore[static_cast<size_t>(t)]).Norm(), 1e-9 * iAreasBefore[static_cast<size_t>(t)].Norm())
        << t;
  }
  EXPECT_GT(replaced, 0);
}

// Indexed by triangle number, hence the extra slot 0; invalid triangles keep a zero vector so the
// numbering has no gaps. It has to be taken before the run, while the parents can still be
// measured.
std::vector<MoxMathVector> AreaVectors(MoxCldPolygon* iMesh) {
  std::vector<MoxMathVector> areas(static_cast<size_t>(iMesh->GetNbTriangles(TRUE)) + 1, MoxMathVector(0, 0, 0));
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t)
    if (iMesh->IsTriangleValid(t)) areas[static_cast<size_t>(t)] = AreaVector(iMesh, t);
  return areas;
}

// iA is a vertex, the first end of an edge or a triangle, depending on iType; iB is read for edge
// points only. Nothing checks that the position lies on the element named, and the tests for stale
// and misplaced points depend on that.
MoxCldMeshPoint Point(MoxCldMeshPoint::MeshPointType iType, int iA, int iB, double iX, double iY) {
  MoxCldMeshPoint point;
  if (iType == MoxCldMeshPoint::eVertexPoint) point.SetVertex(iA);
  if (iType == MoxCldMeshPoint::eEdgePoint) point.SetEdge(iA, iB);
  if (iType == MoxCldMeshPoint::eFacePoint) point.SetTriangle(iA);
  point.SetPosition(MoxMathPoint(iX, iY, 0.0));
  return point;
}

MoxCldMeshPoint Face(int iTriangle, double iX, double iY) {
  return Point(MoxCldMeshPoint::eFacePoint, iTriangle, 0, iX, iY);
}

// On MoxMakeGrid(2, 2) (triangle 1 = (1, 2, 5) below the diagonal of the
// unit square at the origin): from edge 1-2 through the face points to edge
// 2-5.
MoxCldMeshCurve* ThroughTriangle1(MoxCldPolygon* iMesh, const std::vector<MoxCldMeshPoint>& iFacePoints) {
  // The caller takes over the new curve; the tests put it in a MoxRef at once.
  MoxCldMeshCurve* curve = new MoxCldMeshCurve(iMesh);
  curve->AppendPoint(Point(MoxCldMeshPoint::eEdgePoint, 1, 2, 0.5, 0.0));
  for (const MoxCldMeshPoint& p : iFacePoints) curve->AppendPoint(p);
  curve->AppendPoint(Point(MoxCldMeshPoint::eEdgePoint, 2, 5, 1.0, 0.5));
  return curve;
}

// n face points on the segment from (0.55, 0.1) to (0.9, 0.3), in triangle 1.
std::vector<MoxCldMeshPoint> Row(int iCount) {
  std::vector<MoxCldMeshPoint> row;
  for (int k = 0; k < iCount; ++k) {
    // s runs from 0 to 1 with both ends included; a count of 3 gives (0.55, 0.1), (0.725, 0.2) and
    // (0.9, 0.3). A count of 1 takes s = 0, which avoids dividing by zero. Every point has y < x,
    // so it stays below the diagonal.
    const double s = iCount > 1 ? static_cast<double>(k) / (iCount - 1) : 0.0;
    row.push_back(Face(1, 0.55 + 0.35 * s, 0.1 + 0.2 * s));
  }
  return row;
}

TEST(MoxCldCurveRefineOper, CurvesThatNeedNoSplit) {
  struct Case {
    const char* name;
    std::vector<MoxCldMeshPoint> points;
  };
  using P = MoxCldMeshPoint;
  // The second case visits triangle 1 twice at the same position, and the fourth closes its loop
  // on its first point: both pairs are at distance 0. In the third the points differ by (0.0004,
  // 0.0003), a distance of 0.0005.
  const Case cases[] = {
      {"vertex and edge points", {Point(P::eVertexPoint, 1, 0, 0, 0), Point(P::eEdgePoint, 2, 5, 1, 0.5),
                                  Point(P::eVertexPoint, 5, 0, 1, 1), Point(P::eEdgePoint, 5, 6, 1.5, 1)}},
      {"one face point per triangle", {Face(1, 0.7, 0.2), Face(2, 0.2, 0.7), Face(1, 0.7, 0.2)}},
      {"two face points closer than TolG0", {Face(1, 0.7, 0.2), Face(1, 0.7004, 0.2003)}},
      {"a loop whose closing point is a face point", {Face(1, 0.7, 0.2), Point(P::eVertexPoint, 5, 0, 1, 1),
                                                      Point(P::eVertexPoint, 1, 0, 0, 0), Face(1, 0.7, 0.2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoxMeshPtr mesh(MoxMakeGrid(2, 2));
    MoxRef<MoxCldMeshCurve> curve(new MoxCldMeshCurve(mesh.Get()));
    for (const MoxCldMeshPoint& p : c.points) curve->AppendPoint(p);
    MoxRef<MoxCldCurveRefineOper> refine(new MoxCldCurveRefineOper);
    // Nothing to do counts as success; the zero passes and the unchanged 8 triangles below tell it
    // from a run that refined.
    EXPECT_TRUE(refine->Run(mesh.Get(), curve.Get()));
    EXPECT_EQ(refine->GetNbPasses(), 0);
    EXPECT_EQ(mesh->GetNbTriangles(TRUE), 8);
    EXPECT_EQ(curve->GetNumPoints(), static_cast<int>(c.points.size()));
  }
}

TEST(MoxCldCurveRefineOper, FacePointsOfATriangleEndInTrianglesOfTheirOwn) {
  for (int count : {2, 12}) {
    SCOPED_TRACE(count);
    MoxMeshPtr mesh(MoxMakeGrid(2, 2));
    // Asserted first so that the same check after the run means something: Run must not leave the
    // mesh optimised when it was not before.
    ASSERT_FALSE(mesh->IsOptimized());
    const double area = Area(mesh.Get());
    const std::vector<MoxMathVector> areas = AreaVectors(mesh.Get());
    MoxRef<MoxCldMeshCurve> curve(ThroughTriangle1(mesh.Get(), Row(count)));
    // Run changes the curve in place, so the comparison below needs a copy made now.
    MoxRef<MoxCldMeshCurve> before(new MoxCldMeshCurve(*curve));
    MoxListPtrMoxCldMeshCurve curves;
    curves.Append(curve.Get());
    MoxCldTriangleMap map;
    MoxRef<MoxCldCurveRefineOper> refine(new MoxCldCurveRefineOper);
    EXPECT_TRUE(refine->Run(mesh.Get(), curves, &map));
    // These are lower bounds: two points need at least one pass, while twelve on one triangle
    // cannot all be separated in the first and must take three or more.
    EXPECT_GE(refine->GetNbPasses(), count == 2 ? 1 : 3);
    EXPECT_FALSE(mesh->IsOptimized());
    EXPECT_LE(WidestFacePointPair(curves), MoxCldTolerances::TolG0Default());
    EXPECT_TRUE(curve->IsRegular());
    MoxExpectLiveMeshPoints(*curve, mesh.Get());
    // The two checks complement each other: the first looks for the old points in the new curve,
    // the second bounds how far the new curve, with the points added to it, strays from the old
    // line.
    EXPECT_TRUE(MoxTestKeepsPoints(*before, *curve, 1e-12));
    EXPECT_LE(MoxPolylineDeviation(*curve, *before), 1e-12);
    EXPECT_NEAR(Area(mesh.Get()), area, 1e-12 * area);
    ExpectChildrenTile(mesh.Get(), map, areas);
  }
}

TEST(MoxCldCurveRefineOper, RefusalsRefineNothing) {
  // Both grids are alike, so triangle 1 exists under the same number in each; the first case can
  // only be refused because the curve belongs to a different mesh.
  MoxMeshPtr mesh(MoxMakeGrid(2, 2)), other(MoxMakeGrid(2, 2));
  // Makes triangle 8 stale for the third case. It happens before the snapshots, so it does not
  // count as a change.
  mesh->RemoveTriangle(8);
  struct Case {
    const char* name;
    MoxCldPolygon* curveMesh;
    MoxCldMeshPoint stale;
  };
  const Case cases[] = {
      {"a curve on another mesh", other.Get(), Face(1, 0.6, 0.2)},
      {"a face point past the last triangle", mesh.Get(), Face(9, 0.6, 0.2)},
      {"a face point on a deleted triangle", mesh.Get(), Face(8, 1.7, 1.8)},
  };
  MoxRef<MoxCldCurveRefineOper> refine(new MoxCldCurveRefineOper);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MoxMeshSnapshot snapshot(*mesh);
    // Three face points on triangle 1 would need a split. With this curve ahead of the bad one,
    // the unchanged mesh shows that all curves are checked before any is refined.
    MoxRef<MoxCldMeshCurve> good(ThroughTriangle1(mesh.Get(), Row(3)));
    MoxRef<MoxCldMeshCurve> bad(new MoxCldMeshCurve(c.curveMesh));
    bad->AppendPoint(c.stale);
    bad->AppendPoint(Face(1, 0.8, 0.1));
    MoxListPtrMoxCldMeshCurve curves;
    curves.Append(good.Get());
    // A null entry is no reason to refuse, as the last line of this test shows for a null curve
    // alone, so the refusal comes from the bad curve.
    curves.Append(nullptr);
    curves.Append(bad.Get());
    MoxCldTriangleMap map;
    EXPECT_FALSE(refine->Run(mesh.Get(), curves, &map));
    EXPECT_EQ(refine->GetNbPasses(), 0);
    EXPECT_TRUE(MoxMeshSnapshot(*mesh) == snapshot);
    MoxRawCollint refined;
    map.GetRefinedTriangles(refined);
    EXPECT_EQ(refined.Size(), 0);
  }
  MoxRef<MoxCldMeshCurve> curve(ThroughTriangle1(mesh.Get(), Row(3)));
  EXPECT_FALSE(refine->Run(nullptr, curve.Get()));
  // The cast selects the overload for a single curve. A null curve leaves nothing to refine and
  // succeeds, whereas a null mesh fails.
  EXPECT_TRUE(refine->Run(mesh.Get(), static_cast<MoxCldMeshCurve*>(nullptr)));
}

TEST(MoxCldCurveRefineOper, AFailedUpdateAnswersFalseWithThePassInTheMap) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  // A face point far outside its triangle: no child of triangle 1 holds it.
  MoxRef<MoxCldMeshCurve> curve(ThroughTriangle1(mesh.Get(), {Face(1, 0.6, 0.2), Face(1, 5.0, -3.0)}));
  MoxCldTriangleMap map;
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(curve.Get());
  MoxRef<MoxCldCurveRefineOper> refine(new MoxCldCurveRefineOper);
  // Unlike a refusal, this false comes after the mesh has been split, so a caller may not take
  // false to mean that the mesh is unchanged. The map still tells what became of triangle 1.
  EXPECT_FALSE(refine->Run(mesh.Get(), curves, &map));
  EXPECT_EQ(refine->GetNbPasses(), 1);
  MoxRawCollint children;
  EXPECT_TRUE(map.GetChildren(1, children));
  EXPECT_GT(mesh->GetNbTriangles(FALSE), 8);
}

TEST(MoxCldCurveRefineOper, AStopAfterAPassLeavesUpdatedCurves) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  const std::vector<MoxMathVector> areas = AreaVectors(mesh.Get());
  MoxRef<MoxCldMeshCurve> curve(ThroughTriangle1(mesh.Get(), Row(12)));
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(curve.Get());
  MoxCldTriangleMap map;
  MoxRef<MoxCldCurveRefineOper> refine(new MoxCldCurveRefineOper);
  // Twelve points take at least three passes, as tested above, so a stop at the second report
  // falls while there is still work left.
  MoxRef<MoxStopAfterReports> stop(new MoxStopAfterReports(2));
  refine->SetCallback(stop.Get());
  EXPECT_FALSE(refine->Run(mesh.Get(), curves, &map));
  // Without this the second run below would still report to the callback that asked for the stop.
  refine->SetCallback(nullptr);
  // Two calls and two passes: here each pass reports once, and nothing is reported after the stop.
  EXPECT_EQ(stop->calls, 2);
  EXPECT_EQ(refine->GetNbPasses(), 2);
  // Shows that the stop really cut the work short; otherwise the second run would prove nothing.
  EXPECT_GT(WidestFacePointPair(curves), MoxCldTolerances::TolG0Default());
  EXPECT_TRUE(curve->IsRegular());
  MoxExpectLiveMeshPoints(*curve, mesh.Get());
  // Has to come before the second run, which is not given the map: after it the map would lag
  // behind the mesh.
  ExpectChildrenTile(mesh.Get(), map, areas);
  // Run again: it finishes the job.
  EXPECT_TRUE(refine->Run(mesh.Get(), curves));
  EXPECT_LE(WidestFacePointPair(curves), MoxCldTolerances::TolG0Default());
}

// Refines along iCurves and checks what must hold afterwards: one face point
// per triangle (up to tol), the curves regular with every point kept within
// 3 tol, the area, holes, Euler characteristic and manifold edges kept, and
// the caller's map tiling every replaced triangle.
void RefineAndCheck(MoxCldPolygon* iMesh, MoxListPtrMoxCldMeshCurve& ioCurves, double iTol) {
  // Copies in list order, to be matched by index after the run; each entry is dereferenced, so the
  // list must hold no null.
  std::vector<MoxRef<MoxCldMeshCurve>> before;
  for (MoxCldMeshCurve* curve : ioCurves) before.emplace_back(new MoxCldMeshCurve(*curve));
  const MoxRemeshSurvey survey = MoxSurveyRemesh(iMesh);
  const double area = Area(iMesh);
  const std::vector<MoxMathVector> areas = AreaVectors(iMesh);
  MoxCldTriangleMap map;
  MoxRef<MoxCldCurveRefineOper> refine(new MoxCldCurveRefineOper);
  EXPECT_TRUE(refine->Run(iMesh, ioCurves, &map));
  // More than one pass is demanded so that the data really exercises carrying curves and map from
  // one pass to the next.
  EXPECT_GT(refine->GetNbPasses(), 1);
  EXPECT_LE(WidestFacePointPair(ioCurves), iTol);
  for (size_t i = 0; i < before.size(); ++i) {
    // The list counts from 1 and the vector from 0: before[0] belongs to ioCurves[1]. This relies
    // on Run keeping the order of the list.
    const MoxCldMeshCurve& curve = *ioCurves[static_cast<int>(i) + 1];
    EXPECT_TRUE(curve.IsRegular()) << i;
    MoxExpectLiveMeshPoints(curve, iMesh);
    // The update re-classifies a face point next to a new edge or corner
    // onto it, from up to about 2.2 TolG0 away.
    EXPECT_TRUE(MoxTestKeepsPoints(*before[i], curve, 3 * iTol)) << i;
    // The crossings inserted on the new edges are located to the resolution.
    EXPECT_LE(MoxPolylineDeviation(curve, *before[i]), 5 * iTol) << i;
  }
  const MoxRemeshSurvey after = MoxSurveyRemesh(iMesh);
  EXPECT_EQ(after.holes, survey.holes);
  EXPECT_EQ(after.Euler(), survey.Euler());
  // Compared with 0 and not with the survey before, so the input must itself be free of crowded
  // edges.
  EXPECT_EQ(after.crowdedEdges, 0);
  EXPECT_GT(after.triangles, survey.triangles);
  EXPECT_NEAR(Area(iMesh), area, 1e-9 * area);
  ExpectChildrenTile(iMesh, map, areas);
}

// Answers null when the mesh cannot be loaded and then leaves oTol untouched, so callers must
// check the mesh before using the tolerance.
MoxRef<MoxCldPolygon> LoadBunnyInMillimetres(double& oTol) {
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/bunny00.off"));
  if (!mesh) return mesh;
  MoxTestScaleMesh(mesh.Get(), 1000.0);  // dense face points stay distinct mesh points
  // Taken after the scaling, so that the tolerance fits the enlarged mesh.
  oTol = MoxTestSetScanResolution(mesh.Get());
  return mesh;
}

TEST(MoxCldCurveRefineOperRealScan, DenseContoursOnBunny) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  double tol = 0.0;
  MoxRef<MoxCldPolygon> mesh = LoadBunnyInMillimetres(tol);
  ASSERT_TRUE(mesh);
  MoxListPtrMoxCldMeshCurve curves;
  // Both calls fill the same list, so the contours are refined in one run and points of different
  // curves on a shared triangle must be separated as well.
  MoxTestContours(mesh.Get(), 0, 0.5, curves);
  MoxTestContours(mesh.Get(), 1, 0.4, curves);
  ASSERT_GT(curves.Size(), 1);
  int points = 0;
  for (MoxCldMeshCurve* curve : curves) {
    // Puts extra points inside the triangles, since vertex and edge points alone would call for no
    // split.
    ASSERT_TRUE(MoxTestAddFacePoints(*curve, 8));
    points += curve->GetNumPoints();
  }
  // Guards the density of the input: with few points the checks that follow would pass too easily.
  EXPECT_GT(points, 8000);
  RefineAndCheck(mesh.Get(), curves, tol);
  MoxTestWriteCurves("curverefine-bunny", mesh.Get(), curves);
  // The list holds bare pointers here, with no MoxRef beside them as in the grid tests, so the
  // curves are released by hand after their last use.
  MoxCldUtil::ReleaseObjects(curves);
}

TEST(MoxCldCurveRefineOperRealScan, CirclesMappedOntoBunny) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  double tol = 0.0;
  MoxRef<MoxCldPolygon> mesh = LoadBunnyInMillimetres(tol);
  ASSERT_TRUE(mesh);
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  const MoxMathPoint c = box.GetCenter();
  // The radius follows the shorter of the two box sides: sides of 150 and 120 would give 36.
  const double r = 0.3 * std::min(box.GetLength(0), box.GetLength(2));
  MoxListPtrMoxCldMeshCurve curves;
  // A closed circle around the middle, and an open arc across it.
  for (int turn = 0; turn < 2; ++turn) {
    MoxMathSetOfPoints samples;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
      // Dividing by n - 1 makes the last sample reach the full angle: at i = 3999 the circle is at
      // 2 pi, back on its first point up to rounding, and the arc, at half the rate, is at pi.
      const double a = 2.0 * MoxPI * (turn ? 0.5 * i : i) / (n - 1);
      // The arc lies in the plane x = c.x and the circle in y = c.y. Both pass through (c.x, c.y,
      // c.z + r) at a = pi / 2, so the sampled curves cross there.
      samples.Append(turn ? MoxMathPoint(c.GetX(), c.GetY() + r * std::cos(a), c.GetZ() + r * std::sin(a))
                          : MoxMathPoint(c.GetX() + r * std::cos(a), c.GetY(), c.GetZ() + r * std::sin(a)));
    }
    MoxRef<MoxCldCurve2MeshCurveOper> embed(new MoxCldCurve2MeshCurveOper(mesh.Get()));
    embed->SetCurvePoints(samples);
    // Each turn adds to the same list, so the circle and the arc are refined together.
    ASSERT_TRUE(embed->Run(curves));
  }
  RefineAndCheck(mesh.Get(), curves, tol);
  MoxCldUtil::ReleaseObjects(curves);
}
}  // namespace
