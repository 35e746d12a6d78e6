// Curve projection on hand-made flat meshes: runs, the points of samples
// no mesh took, the trials around transitions and the border snap.

#include "MoxCldCurveProjectionOper.h"
#include "MoxCurveProjectionTestRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "MoxCldCurveSamplingOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxGeoFactory.h"
#include "MoxMathDirection.h"
#include "MoxMeshFixtures.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"

namespace {
using Result = MoxCurveProjectionTestRun;

Result Project(int iType, const MoxMathDirection* iDirection, std::vector<MoxCldPolygon*> iMeshes,
               std::vector<int> iIds, const std::vector<MoxMathPoint>& iCurve, double iStep,
               MoxBoolean iClosestPt = FALSE) {
  return MoxRunCurveProjection(iType, iDirection, std::move(iMeshes), std::move(iIds), iCurve, iStep, iClosestPt);
}

// A flat grid of unit squares [x0, x0 + nx] x [0, ny] at z = 0.
MoxCldPolygonQal* MakeGridAt(double iX0, int iNx, int iNy) {
  std::vector<double> xyz;
  for (int j = 0; j <= iNy; ++j)
    for (int i = 0; i <= iNx; ++i) xyz.insert(xyz.end(), {iX0 + i, static_cast<double>(j), 0.0});
  std::vector<int> corners;
  for (int j = 0; j < iNy; ++j)
    for (int i = 0; i < iNx; ++i) {
      const int v00 = 1 + i + j * (iNx + 1), v10 = v00 + 1, v01 = v00 + iNx + 1, v11 = v01 + 1;
      corners.insert(corners.end(), {v00, v10, v11, v00, v11, v01});
    }
  return MoxCldPolygonQal::CreateFromArrays(static_cast<int>(xyz.size() / 3), xyz.data(),
                                            static_cast<int>(corners.size() / 3), corners.data());
}

TEST(MoxCldCurveProjectionOperTest, OneMeshTakingEverySampleGivesOneRun) {
  MoxMeshPtr grid(MoxMakeGrid(4, 4));
  const MoxMathDirection down(0, 0, -1);
  for (int type : {1, 2}) {
    const Result result = Project(type, type == 2 ? &down : nullptr, {grid.Get()}, {5}, {{0.5, 0.5, 2}, {3.5, 2.5, 1}}, 0.5);
    ASSERT_EQ(result.runId.size(), 1u) << type;
    EXPECT_EQ(result.runFirst[0], 0);
    EXPECT_EQ(result.runId[0], 5);
    ASSERT_EQ(result.points.size(), 9u);  // 3.6 long in pieces of at most 0.5
    for (size_t i = 0; i < result.points.size(); ++i) {
      const double w = static_cast<double>(i) / 8;
      EXPECT_NEAR(result.points[i].DistanceTo(MoxMathPoint(0.5 + 3 * w, 0.5 + 2 * w, 0)), 0.0, 1e-6) << i;
    }
  }
}

// Along -z across the hole of the strip: mesh, nothing, mesh. The mesh
// runs end exactly on the hole's border (x = 1 and x = 2) after the snap.
TEST(MoxCldCurveProjectionOperTest, ACurveOverAHoleAlternatesAndEndsOnTheBorder) {
  MoxMeshPtr strip(MoxMakeStripWithHole());
  const MoxMathDirection down(0, 0, -1);
  const std::vector<MoxMathPoint> curve = {{0.3, 1.5, 2}, {2.7, 1.5, 2}};
  const Result result = Project(2, &down, {strip.Get()}, {3}, curve, 0.2);
  ASSERT_EQ(result.runId, (std::vector<int>{3, -1, 3}));
  EXPECT_LE(result.LargestTrialGroup(), 20);
  const size_t lastOfFirst = result.runFirst[1] - 1, firstOfLast = result.runFirst[2];
  EXPECT_NEAR(result.points[lastOfFirst].DistanceTo(MoxMathPoint(1, 1.5, 0)), 0.0, 1e-6);
  EXPECT_NEAR(result.points[firstOfLast].DistanceTo(MoxMathPoint(2, 1.5, 0)), 0.0, 1e-6);
  for (size_t i = 0; i < result.points.size(); ++i) {
    if (result.RunIdOf(i) == -1) {
      EXPECT_EQ(result.points[i], MoxMathPoint(0, 0, 0)) << i;
      const double x = 0.3 + 2.4 * result.params[i];
      EXPECT_TRUE(x > 1.0 - 1e-6 && x < 2.0 + 1e-6) << i << " at x " << x;
    } else {
      EXPECT_EQ(result.points[i].GetZ(), 0.0) << i;
    }
    if (i > 0) {
      EXPECT_GT(result.params[i], result.params[i - 1]) << i;
    }
  }
  // The trials converge on the border: the last trial of each side lies
  // within the convergence tolerance of it.
  EXPECT_NEAR(0.3 + 2.4 * result.params[lastOfFirst + 1], 1.0, 0.05);
  EXPECT_NEAR(0.3 + 2.4 * result.params[firstOfLast - 1], 2.0, 0.05);
}

// Two grids meeting at x = 2, projected by closest point: the transition
// converges on the seam and both sides are snapped onto it.
TEST(MoxCldCurveProjectionOperTest, TwoMeshesMeetAndTheTrialsConvergeOnTheSeam) {
  MoxMeshPtr left(MakeGridAt(0, 2, 2)), right(MakeGridAt(2, 2, 2));
  const std::vector<MoxMathPoint> curve = {{0.25, 0.7, 1}, {3.75, 1.3, 1}};
  const Result result = Project(1, nullptr, {left.Get(), right.Get()}, {1, 2}, curve, 0.5);
  ASSERT_EQ(result.runId, (std::vector<int>{1, 2}));
  const size_t seam = result.runFirst[1];
  EXPECT_NEAR(result.points[seam - 1].GetX(), 2.0, 1e-9);
  EXPECT_NEAR(result.points[seam].GetX(), 2.0, 1e-9);
  EXPECT_LE(result.LargestTrialGroup(), 20);
  EXPECT_GE(result.LargestTrialGroup(), 5);
}

TEST(MoxCldCurveProjectionOperTest, TiesGoToTheFirstMeshAndOtherTypesProjectNothing) {
  MoxMeshPtr grid(MoxMakeGrid(2, 2));
  const Result tie = Project(1, nullptr, {grid.Get(), grid.Get()}, {7, 9}, {{0.5, 0.5, 1}, {1.5, 1.5, 1}}, 0.5);
  EXPECT_EQ(tie.runId, (std::vector<int>{7}));
  const Result none = Project(3, nullptr, {grid.Get()}, {7}, {{0.5, 0.5, 1}, {1.5, 1.5, 1}}, 0.5);
  EXPECT_EQ(none.runId, (std::vector<int>{-1}));
  for (const MoxMathPoint& p : none.points) EXPECT_EQ(p, MoxMathPoint(0, 0, 0));
}

// A step below the length threshold samples every 5 % of the length.
TEST(MoxCldCurveProjectionOperTest, AStepOfZeroIsFivePercentOfTheLength) {
  MoxMeshPtr grid(MoxMakeGrid(4, 4));
  const Result result = Project(1, nullptr, {grid.Get()}, {1}, {{0, 1, 1}, {4, 1, 1}}, 0.0);
  EXPECT_EQ(result.points.size(), 21u);
}

// With the flag, the hit furthest along the direction; without it, the
// one nearest to the sample.
TEST(MoxCldCurveProjectionOperTest, TheClosestPointFlagPicksTheFurthestHit) {
  const double xyz[] = {0, 0, 0, 4, 0, 0, 4, 4, 0, 0, 4, 0, 0, 0, 3, 4, 0, 3, 4, 4, 3, 0, 4, 3};
  const int corners[] = {1, 2, 3, 1, 3, 4, 5, 6, 7, 5, 7, 8};
  MoxMeshPtr layers(MoxCldPolygonQal::CreateFromArrays(8, xyz, 4, corners));
  const MoxMathDirection down(0, 0, -1);
  const std::vector<MoxMathPoint> curve = {{1, 1, 2}, {3, 3, 2}};
  for (const MoxBoolean flag : {FALSE, TRUE}) {
    const Result result = Project(2, &down, {layers.Get()}, {1}, curve, 1.0, flag);
    for (const MoxMathPoint& p : result.points) EXPECT_EQ(p.GetZ(), flag ? 0.0 : 3.0) << int(flag);
  }
  const MoxMathDirection up(0, 0, 1);
  const Result furthestUp = Project(2, &up, {layers.Get()}, {1}, curve, 1.0, TRUE);
  for (const MoxMathPoint& p : furthestUp.points) EXPECT_EQ(p.GetZ(), 3.0);
}

TEST(MoxCldCurveProjectionOperTest, NoCurveNoResults) {
  MoxMeshPtr grid(MoxMakeGrid(2, 2));
  MoxRef<MoxCldCurveProjectionOper> proj(new MoxCldCurveProjectionOper(nullptr, 1, nullptr, FALSE));
  MoxCldPolygon* meshes[1] = {grid.Get()};
  const int ids[1] = {1};
  proj->SetMeshes(1, meshes, ids);
  EXPECT_TRUE(grid->IsProjectionPrepared());
  EXPECT_FALSE(proj->SetProjectionCurve(nullptr, 1.0, -1.0));
  EXPECT_FALSE(proj->Run());
  MoxMathSetOfPoints points;
  MoxRawCollint runs;
  EXPECT_FALSE(proj->GetResults(points, runs));
  proj->SetMeshes(0, nullptr, nullptr);
  EXPECT_FALSE(grid->IsProjectionPrepared());  // released by the operator that prepared it
}

TEST(MoxCldCurveProjectionOperTest, AProjectionPreparedByTheCallerStaysPrepared) {
  MoxMeshPtr grid(MoxMakeGrid(2, 2));
  grid->PrepareProjection(TRUE);
  {
    MoxRef<MoxCldCurveProjectionOper> proj(new MoxCldCurveProjectionOper(nullptr, 1, nullptr, FALSE));
    MoxCldPolygon* meshes[1] = {grid.Get()};
    const int ids[1] = {1};
    proj->SetMeshes(1, meshes, ids);
  }
  EXPECT_TRUE(grid->IsProjectionPrepared());
}
}  // namespace
