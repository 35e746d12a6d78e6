// Curve to mesh curve on small meshes: the two-point case, closest points
// on vertices, a direction that misses part of the curve, too few mapped
// points, the mesh's projection state, closed sampled curves and the fatal
// closing of an empty point set.
#include <gtest/gtest.h>

#include <vector>

#include "MoxCldCurve2MeshCurveOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMeshFixtures.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"
#include "MoxTestCurveChecks.h"

namespace {
MoxMathSetOfPoints Points(const std::vector<MoxMathPoint>& iPoints) {
  return MoxMathSetOfPoints(static_cast<int>(iPoints.size()), iPoints.data());
}

// Points on the segment from iFrom to iTo, iCount of them.
MoxMathSetOfPoints Line(const MoxMathPoint& iFrom, const MoxMathPoint& iTo, int iCount) {
  std::vector<MoxMathPoint> points;
  // Both ends are included, so the spacing is the length over iCount - 1, and iCount must be at
  // least 2 to avoid dividing by zero.
  for (int k = 0; k < iCount; ++k) points.push_back(iFrom + (iTo - iFrom) * (static_cast<double>(k) / (iCount - 1)));
  return Points(points);
}

// Owns the curves and releases them when it goes out of scope, also when a failed ASSERT leaves
// the test early.
struct Result {
  MoxBoolean ok = FALSE;
  int mapped = 0;
  MoxListPtrMoxCldMeshCurve curves;
  ~Result() { MoxCldUtil::ReleaseObjects(curves); }
};

// A null iDirection maps by closest point. The operator is gone when this returns, so the count is
// copied out and the tests look at curves that outlive it.
void Embed(MoxCldPolygon* iMesh, const MoxMathSetOfPoints& iPoints, const MoxMathVector* iDirection, Result& oResult) {
  MoxRef<MoxCldCurve2MeshCurveOper> embed(new MoxCldCurve2MeshCurveOper(iMesh));
  embed->SetCurvePoints(iPoints);
  if (iDirection) embed->SetDirection(*iDirection);
  oResult.ok = embed->Run(oResult.curves);
  oResult.mapped = embed->GetNbMapped();
}

TEST(MoxCldCurve2MeshCurveOper, TwoPointsMapTheirMidpointToo) {
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  Result r;
  Embed(mesh.Get(), Points({{0.5, 0.6, 0.3}, {0.9, 0.7, -0.2}}), nullptr, r);
  ASSERT_TRUE(r.ok);
  // The two given points plus their midpoint (0.7, 0.65, 0.05), whose closest point on the grid is
  // the (0.7, 0.65, 0) looked for below.
  EXPECT_EQ(r.mapped, 3);
  ASSERT_EQ(r.curves.Size(), 1);
  const MoxCldMeshCurve& curve = *r.curves[1];
  EXPECT_TRUE(curve.IsRegular());
  EXPECT_LE(MoxDistanceToPolyline(MoxMathPoint(0.7, 0.65, 0.0), curve), 1e-12);
}

TEST(MoxCldCurve2MeshCurveOper, ClosestPointsOnVerticesBecomeVertexPoints) {
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  Result r;
  // The first and last points lie straight above and below grid vertices, so their closest points
  // are exactly those vertices. The middle one lands inside a triangle.
  Embed(mesh.Get(), Points({{1, 1, 0.5}, {1.2, 1.1, 0.5}, {2, 1, -0.5}}), nullptr, r);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.curves.Size(), 1);
  MoxCldMeshPoint first, last;
  r.curves[1]->GetStartPoint(first);
  r.curves[1]->GetEndPoint(last);
  int v = 0;
  EXPECT_TRUE(first.GetVertex(v));
  EXPECT_EQ(v, MoxGridVertex(4, 1, 1));
  EXPECT_TRUE(last.GetVertex(v));
  EXPECT_EQ(v, MoxGridVertex(4, 2, 1));
}

TEST(MoxCldCurve2MeshCurveOper, ADirectionMissingPartOfTheCurveDropsThosePoints) {
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  const MoxMathVector down(0, 0, -1);
  Result r;
  // 41 points from x = -2 to 6 at y = 1.5: those over 0 < x < 4 hit.
  Embed(mesh.Get(), Line(MoxMathPoint(-2, 1.5, 2), MoxMathPoint(6, 1.5, 2), 41), &down, r);
  ASSERT_TRUE(r.ok);
  // The spacing is 8 / 40 = 0.2, so points 10 to 30 counted from 0 lie over the grid, 21 in all.
  // The count only holds if the points on the two rims are hits.
  EXPECT_EQ(r.mapped, 21);  // x = -0.0 .. 4.0 by 0.2, both ends on the rim
  ASSERT_EQ(r.curves.Size(), 1);
  EXPECT_TRUE(r.curves[1]->IsRegular());
  MoxExpectLiveMeshPoints(*r.curves[1], mesh.Get());
  MoxMathPoint p;
  r.curves[1]->GetPoint(1, p);
  EXPECT_NEAR(p.GetX(), 0.0, 1e-6);
  EXPECT_NEAR(p.GetZ(), 0.0, 1e-12);
}

TEST(MoxCldCurve2MeshCurveOper, FewerThanTwoMappedPointsAnswerFalse) {
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  const MoxMathVector down(0, 0, -1);
  struct Case {
    const char* name;
    MoxMathSetOfPoints points;
  };
  // The first line stays at x <= -1, beside the grid, and maps nothing. In the second case only
  // (1.5, 1.5) is above the grid, one point short of the two needed.
  const Case cases[] = {
      {"no point under the line", Line(MoxMathPoint(-3, 1, 1), MoxMathPoint(-1, 3, 1), 10)},
      {"a single point under it", Points({{-1, 1, 1}, {1.5, 1.5, 1}, {5, 1, 1}, {7, 1, 1}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoxRef<MoxCldCurve2MeshCurveOper> embed(new MoxCldCurve2MeshCurveOper(mesh.Get()));
    embed->SetCurvePoints(c.points);
    embed->SetDirection(down);
    MoxListPtrMoxCldMeshCurve curves;
    // An entry already in the list must survive a failed run. It is a local object, so this list
    // must not go through ReleaseObjects.
    MoxCldMeshCurve earlier(mesh.Get());
    curves.Append(&earlier);
    EXPECT_FALSE(embed->Run(curves));
    EXPECT_EQ(curves.Size(), 1);
    EXPECT_LE(embed->GetNbMapped(), 1);
  }
  // A null mesh and a single point must also answer FALSE instead of ending the process.
  Result none;
  Embed(nullptr, Points({{0, 0, 0}, {1, 1, 0}}), nullptr, none);
  EXPECT_FALSE(none.ok);
  Result single;
  Embed(mesh.Get(), Points({{1, 1, 0}}), nullptr, single);
  EXPECT_FALSE(single.ok);
}

TEST(MoxCldCurve2MeshCurveOper, TheCallersProjectionStaysAndTheRunsOwnIsReleased) {
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  // The unprepared pass has to come first, because the preparation made in the second pass stays
  // on the mesh until the release after the loop.
  for (bool callerPrepared : {false, true}) {
    SCOPED_TRACE(callerPrepared);
    if (callerPrepared) mesh->PrepareProjection(TRUE);
    Result r;
    Embed(mesh.Get(), Line(MoxMathPoint(0.3, 0.2, 1), MoxMathPoint(3.1, 3.3, 1), 30), nullptr, r);
    EXPECT_TRUE(r.ok);
    // Without a caller's preparation the run must drop the one it made, and with one it must leave
    // it in place.
    EXPECT_EQ(mesh->IsProjectionPrepared() != FALSE, callerPrepared);
  }
  mesh->ReleaseProjection();
  EXPECT_FALSE(mesh->IsOptimized());
}

TEST(MoxCldCurve2MeshCurveOper, AClosedSampledCurveClosesOnItself) {
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  // The last point stops 0.01 short of the first, so the polyline is open by itself. The closed
  // loop expected below depends on the final true passed to SetCurve.
  const std::vector<MoxMathPoint> square = {{1, 1, 1}, {3, 1, 1}, {3, 3, 1}, {1, 3, 1}, {1.0, 1.01, 1}};
  MoxRef<MoxNurbsCurve> polyline(new MoxNurbsCurve(nullptr, static_cast<int>(square.size()), square.data()));
  MoxRef<MoxCldCurve2MeshCurveOper> embed(new MoxCldCurve2MeshCurveOper(mesh.Get()));
  embed->SetCurve(polyline.Get(), 0.1, 0.01, true);
  MoxListPtrMoxCldMeshCurve curves;
  ASSERT_TRUE(embed->Run(curves));
  EXPECT_GT(embed->GetNbMapped(), 70);
  ASSERT_EQ(curves.Size(), 1);
  EXPECT_TRUE(curves[1]->IsClosedLoop());
  EXPECT_TRUE(curves[1]->IsRegular());
  // Released by hand, since this list is not held in a Result.
  MoxCldUtil::ReleaseObjects(curves);
}

TEST(MoxCldCurve2MeshCurveOperDeathTest, ClosingAnEmptyPointSetIsFatal) {
  MoxMeshPtr mesh(MoxMakeGrid(1, 1));
  MoxRef<MoxCldCurve2MeshCurveOper> embed(new MoxCldCurve2MeshCurveOper(mesh.Get()));
  // A null curve gives no points, and the final true asks to close them. The test expects the
  // process to end already in SetCurve, before any Run.
  EXPECT_DEATH(embed->SetCurve(nullptr, 0.1, 0.01, true), "AssertionFailed:aPts != NULL");
}
}  // namespace
