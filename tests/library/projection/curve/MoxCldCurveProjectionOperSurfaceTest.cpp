// Curve projection onto NURBS surfaces: exact answers on a quarter
// cylinder, transitions between two surfaces with their parameter border
// snap, ties with a mesh, and the parameter curves of surface runs.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MoxCldCurveProjectionOper.h"
#include "MoxGeoFactory.h"
#include "MoxMathDirection.h"
#include "MoxMeshFixtures.h"
#include "MoxCldPolygonQal.h"
#include "MoxNurbsCurve.h"
#include "MoxNurbsSurface.h"
#include "MoxPCurve.h"
#include "MoxRef.h"
#include "MoxTestSurfaces.h"

namespace {
// Runs one projection in its constructor and keeps the results for the test to read. The operator
// stays a member because the tests go on to ask it for surface parameters, support surfaces and
// parameter curves. The factory is declared before it, so it is constructed first and released
// last.
struct SurfaceRun {
  MoxRef<MoxGeoFactory> factory{new MoxGeoFactory};
  MoxRef<MoxCldCurveProjectionOper> projection;
  MoxMathSetOfPoints points;
  MoxRawColldouble params;
  std::vector<int> runFirst, runId;

  SurfaceRun(int iType, const MoxMathDirection* iDirection, MoxBoolean iClosestPt, std::vector<MoxNurbsSurface*> iSurfaces,
        std::vector<int> iIds, const std::vector<MoxMathPoint>& iCurve, double iStep,
        std::vector<MoxCldPolygon*> iMeshes = {}, std::vector<int> iMeshIds = {}) {
    projection = MoxRef<MoxCldCurveProjectionOper>(new MoxCldCurveProjectionOper(factory.Get(), iType, iDirection, iClosestPt));
    projection->SetSurfaces(static_cast<int>(iSurfaces.size()), iSurfaces.data(), iIds.data());
    if (!iMeshes.empty()) projection->SetMeshes(static_cast<int>(iMeshes.size()), iMeshes.data(), iMeshIds.data());
    MoxRef<MoxNurbsCurve> curve(new MoxNurbsCurve(factory.Get(), static_cast<int>(iCurve.size()), iCurve.data()));
    // A constructor cannot hold ASSERT_ macros, which return from the function, so a failed step
    // is recorded and the remaining steps still run.
    EXPECT_TRUE(projection->SetProjectionCurve(curve.Get(), iStep, -1.0));
    EXPECT_TRUE(projection->Run());
    MoxRawCollint runs;
    EXPECT_TRUE(projection->GetResults(points, params, runs));
    // The raw collection counts from 1 and holds pairs: the 0-based index of a run's first point,
    // then the id of its support, -1 where nothing was hit.
    for (int i = 1; i + 1 <= runs.Size(); i += 2) {
      runFirst.push_back(runs[i]);
      runId.push_back(runs[i + 1]);
    }
  }
};

const double kR = 2.0, kH = 3.0;

// The samples keep x and y positive and z between 0.5 and 2.5, so each closest point lies inside
// the patch, at the sample's own height.
TEST(MoxCldCurveProjectionOperSurfaceTest, ClosestPointsOnTheQuarterCylinderAreRadial) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxNurbsSurface> cylinder(MoxMakeQuarterCylinder(factory.Get(), kR, kH));
  const SurfaceRun setup(1, nullptr, FALSE, {cylinder.Get()}, {4}, {{3, 0.5, 0.5}, {0.4, 3.5, 2.5}}, 0.2);
  ASSERT_EQ(setup.runId, (std::vector<int>{4}));
  for (int i = 0; i < setup.points.GetNumberOfPoints(); ++i) {
    // Parameters count from 1 and points from 0, hence i + 1. At w = 0.5 the sample is (1.7, 2,
    // 1.5), rho is about 2.625, and the expected point is about (1.295, 1.524, 1.5).
    const double w = setup.params[i + 1];
    const MoxMathPoint s(3 + (0.4 - 3) * w, 0.5 + 3.0 * w, 0.5 + 2.0 * w);
    const double rho = std::hypot(s.GetX(), s.GetY());
    EXPECT_NEAR(setup.points[i].DistanceTo(MoxMathPoint(kR * s.GetX() / rho, kR * s.GetY() / rho, s.GetZ())), 0.0, 1e-10) << i;
    double u = 0, v = 0;
    setup.projection->GetSurfaceParam(i, u, v);
    EXPECT_NEAR(cylinder->Evaluate(u, v).DistanceTo(setup.points[i]), 0.0, 1e-12);
  }
}

// Along (1, -1, 0) the line through each sample crosses the cylinder
// twice: the nearer crossing, or with the flag the one further along.
TEST(MoxCldCurveProjectionOperSurfaceTest, TheFlagPicksTheCrossingFurthestAlongTheDirection) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxNurbsSurface> cylinder(MoxMakeQuarterCylinder(factory.Get(), kR, kH));
  const MoxMathDirection d(1, -1, 0);
  // Each sample's line satisfies x + y = 2.2; put into x² + y² = 4 this gives x = (2.2 ± disc) /
  // 2. With disc about 1.778 the crossings are at x of about 0.211 and 1.989, the same for each
  // sample since the curve only moves in z.
  const double disc = std::sqrt(2 * kR * kR - 2.2 * 2.2);
  for (const MoxBoolean flag : {FALSE, TRUE}) {
    const SurfaceRun setup(2, &d, flag, {cylinder.Get()}, {1}, {{0, 2.2, 0.5}, {0, 2.2, 2.5}}, 0.5);
    ASSERT_EQ(setup.runId, (std::vector<int>{1}));
    // x grows along the direction, so the further crossing is the one with the larger x.
    const double x = flag ? (2.2 + disc) / 2 : (2.2 - disc) / 2;
    for (int i = 0; i < setup.points.GetNumberOfPoints(); ++i)
      EXPECT_NEAR(setup.points[i].GetX(), x, 1e-10) << int(flag) << " " << i;
  }
}

// Two squares meeting at x = 2: trials close in on the seam, the (u, v)
// on either side moves onto the parameter border, and each run gives a
// parameter curve on its own square.
TEST(MoxCldCurveProjectionOperSurfaceTest, TwoSurfacesMeetAtTheirBorder) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxNurbsSurface> left(MoxMakeFlatSquare(factory.Get(), 0, 2, 0)), right(MoxMakeFlatSquare(factory.Get(), 2, 2, 0));
  const SurfaceRun setup(2, nullptr, FALSE, {left.Get(), right.Get()}, {11, 12}, {{0.3, 0.5, 1}, {3.7, 1.5, 1}}, 0.5);
  // With no direction given it stays (1, 0, 0): nothing is hit.
  EXPECT_EQ(setup.runId, (std::vector<int>{-1}));
  const MoxMathDirection down(0, 0, -1);
  const SurfaceRun along(2, &down, FALSE, {left.Get(), right.Get()}, {11, 12}, {{0.3, 0.5, 1}, {3.7, 1.5, 1}}, 0.5);
  ASSERT_EQ(along.runId, (std::vector<int>{11, 12}));
  // Index of the first point on the right square; seam - 1 is the last one on the left.
  const int seam = along.runFirst[1];
  double u = 0, v = 0;
  along.projection->GetSurfaceParam(seam - 1, u, v);
  EXPECT_EQ(u, 1.0);  // within 0.5 % of the left square's u border
  along.projection->GetSurfaceParam(seam, u, v);
  EXPECT_EQ(u, 0.0);
  // A u range of 1 spans 2 units of x, so 0.5 % of it is 0.01, the tolerance used here.
  EXPECT_NEAR(along.points[seam - 1].GetX(), 2.0, 0.01);
  EXPECT_NEAR(along.points[seam].GetX(), 2.0, 0.01);
  // The curve is about 3.54 long, which makes 8 pieces of at most 0.5; up to 20 trials may come on
  // top before the seam.
  EXPECT_LE(seam, 20 + 8);
  // Both indices are inclusive, and a surface comes back only when they span exactly one whole
  // run.
  EXPECT_EQ(along.projection->GetSupportSurf(0, seam - 1), left.Get());
  EXPECT_EQ(along.projection->GetSupportSurf(seam, along.points.GetNumberOfPoints() - 1), right.Get());
  EXPECT_EQ(along.projection->GetSupportSurf(0, seam), nullptr);      // straddles two runs
  EXPECT_EQ(along.projection->GetSupportSurf(1, seam - 1), nullptr);  // misses its run's first point
  // Unlike the support query, a parameter curve may cover part of a run. Two points give a
  // straight one with its own range from 0 to 1, although points[1] lies early on the projected
  // curve.
  MoxRef<MoxPCurve> straight(along.projection->GetPCurve(0, 1));
  ASSERT_TRUE(straight);
  EXPECT_EQ(straight->GetNumberOfPoints(), 2);
  EXPECT_NEAR(straight->Evaluate(0.0).DistanceTo(along.points[0]), 0.0, 1e-12);
  EXPECT_NEAR(straight->Evaluate(1.0).DistanceTo(along.points[1]), 0.0, 1e-12);
  // With more points the parameter curve keeps the parameters of the projected curve, so it starts
  // at the seam's parameter rather than at 0.
  MoxRef<MoxPCurve> spline(along.projection->GetPCurve(seam, along.points.GetNumberOfPoints() - 1));
  ASSERT_TRUE(spline);
  EXPECT_EQ(spline->GetSurface(), right.Get());
  double low = 0, high = 0;
  spline->GetParamRange(low, high);
  EXPECT_EQ(low, along.params[seam + 1]);
  EXPECT_EQ(high, 1.0);
  EXPECT_NEAR(spline->Evaluate(1.0).DistanceTo(MoxMathPoint(3.7, 1.5, 0)), 0.0, 1e-12);
  EXPECT_EQ(along.projection->GetPCurve(0, seam), nullptr);
}

// The square and the grid both lie in z = 0 below the curve, so each sample is equally far from
// both. The mesh must win even though SurfaceRun hands over the surfaces first.
TEST(MoxCldCurveProjectionOperSurfaceTest, OnATieTheMeshWins) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxNurbsSurface> square(MoxMakeFlatSquare(factory.Get(), 0, 2, 0));
  MoxMeshPtr grid(MoxMakeGrid(2, 2));
  const SurfaceRun setup(1, nullptr, FALSE, {square.Get()}, {2}, {{0.5, 0.5, 1}, {1.5, 1.2, 1}}, 0.5, {grid.Get()}, {1});
  EXPECT_EQ(setup.runId, (std::vector<int>{1}));
  EXPECT_EQ(setup.projection->GetPCurve(0, 1), nullptr);  // a mesh run has no parameter curve
}

// The factory here only builds the square and the curve, while the operator gets none. Setting the
// surfaces and the curve must still succeed, as both happen outside EXPECT_DEATH; the assertion is
// expected from Run alone.
TEST(MoxCldCurveProjectionOperSurfaceDeathTest, SurfacesNeedAFactory) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxNurbsSurface> square(MoxMakeFlatSquare(factory.Get(), 0, 2, 0));
  MoxRef<MoxCldCurveProjectionOper> projection(new MoxCldCurveProjectionOper(nullptr, 1, nullptr, FALSE));
  MoxNurbsSurface* surfaces[1] = {square.Get()};
  const int ids[1] = {1};
  projection->SetSurfaces(1, surfaces, ids);
  const MoxMathPoint pts[2] = {{0.5, 0.5, 1}, {1.5, 0.5, 1}};
  MoxRef<MoxNurbsCurve> curve(new MoxNurbsCurve(factory.Get(), 2, pts));
  projection->SetProjectionCurve(curve.Get(), 0.5, -1.0);
  EXPECT_DEATH(projection->Run(), "AssertionFailed:_pGeoFactory != NULL");
}
}  // namespace
