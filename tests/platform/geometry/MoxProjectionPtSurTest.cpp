// Point-surface projections against analytic answers: an exact quarter
// cylinder (rational quadratic in u) and a bicubic patch whose control
// points lie on a plane; and the parameter curves on them.

#include "MoxProjectionPtSur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MoxCartesianPoint.h"
#include "MoxGeoFactory.h"
#include "MoxKnotVector.h"
#include "MoxNurbsSurface.h"
#include "MoxPCurve.h"
#include "MoxRef.h"
#include "MoxTestSurfaces.h"

namespace {
const double kR = 2.0, kH = 3.0;

// The cylinder always gets kR and kH, so the tests can compute expected points from these two
// constants alone.
MoxNurbsSurface* QuarterCylinder(MoxGeoFactory* iFactory) { return MoxMakeQuarterCylinder(iFactory, kR, kH); }
MoxNurbsSurface* PlanarBicubic(MoxGeoFactory* iFactory) { return MoxMakePlanarBicubic(iFactory); }
// Height of the patch's plane at (x, y). The planar test also writes the slopes 0.5 and 0.25 into
// its normal and its line equation, so the three must change together.
double PlaneZ(double x, double y) { return MoxTestPlaneZ(x, y); }

// Collects the solutions of one projection in the order the iterator gives them. A null iDirection
// selects the closest-point projection, otherwise the projection runs along the line through
// iPoint. An empty result can mean no solution or a failed creation, but the latter has already
// failed the expectation on the pointer.
std::vector<MoxProjectionPtSur::Solution> Solutions(MoxGeoFactory* iFactory, const MoxNurbsSurface* iSurface,
                                                    const MoxMathPoint& iPoint, const MoxMathVector* iDirection) {
  MoxRef<MoxCartesianPoint> point(iFactory->CreateCartesianPoint(iPoint));
  MoxProjectionPtSur* projection = iDirection ? MoxCreateProjection(iFactory, point.Get(), iSurface, *iDirection)
                                              : MoxCreateProjection(iFactory, point.Get(), iSurface);
  EXPECT_TRUE(projection);
  std::vector<MoxProjectionPtSur::Solution> solutions;
  if (!projection) return solutions;
  // The cursor starts before the first solution, so NextSolution must succeed once before a
  // parameter or point is read.
  projection->BeginningSolution();
  while (projection->NextSolution()) {
    MoxProjectionPtSur::Solution s;
    projection->GetParam(s.param);
    s.point = projection->GetPoint();
    // Exact equality, not a tolerance: the reported point must be the very one the surface
    // evaluates at the reported parameters.
    EXPECT_EQ(s.point, iSurface->Evaluate(s.param.GetU(), s.param.GetV()));
    solutions.push_back(s);
  }
  // The projection is held by a raw pointer, so it is removed from the factory by hand. The
  // solutions were copied out before this.
  EXPECT_EQ(iFactory->Remove(projection, 0), S_OK);
  return solutions;
}

TEST(MoxNurbsSurfaceTest, TheRationalQuarterCylinderIsExact) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxNurbsSurface> cylinder(QuarterCylinder(factory.Get()));
  double u0, v0, u1, v1;
  cylinder->GetParamDomain(u0, v0, u1, v1);
  EXPECT_EQ(u0, 0.0);
  EXPECT_EQ(u1, 1.0);
  // The step 0.125 is exact in binary, so the loop really reaches u = 1.0 and covers both ends of
  // the arc.
  for (double u = 0; u <= 1.0; u += 0.125)
    for (double v : {0.0, 0.3, 1.0}) {
      MoxMathPoint p;
      MoxMathVector du, dv;
      cylinder->Evaluate(u, v, p, du, dv);
      EXPECT_NEAR(std::hypot(p.GetX(), p.GetY()), kR, 1e-14) << u;
      EXPECT_NEAR(p.GetZ(), kH * v, 1e-14);
      EXPECT_NEAR(du.Dot(MoxMathVector(p.GetX(), p.GetY(), 0)), 0.0, 1e-12) << u;  // tangent to the circle
      // Central difference as a check on du. At u = 0 or 1 one side is clamped to the domain, so
      // the divisor is the step really taken: 2e-6 inside, 1e-6 at an end.
      const double h = 1e-6;
      const MoxMathPoint q = cylinder->Evaluate(std::min(u + h, 1.0), v), r = cylinder->Evaluate(std::max(u - h, 0.0), v);
      EXPECT_NEAR((q - r).Norm() / (std::min(u + h, 1.0) - std::max(u - h, 0.0)), du.Norm(), 1e-6);
    }
}

TEST(MoxProjectionPtSurTest, ClosestPointsOnTheCylinderAreRadial) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxNurbsSurface> cylinder(QuarterCylinder(factory.Get()));
  // Outside, inside, above the top border (the border holds the answer).
  const MoxMathPoint points[] = {{3, 1, 1}, {0.5, 4, 2.5}, {1.2, 0.3, 0.7}, {2, 2, 4}, {0.1, 1.5, -1}};
  for (const MoxMathPoint& p : points) {
    const std::vector<MoxProjectionPtSur::Solution> s = Solutions(factory.Get(), cylinder.Get(), p, nullptr);
    // Stops here on an empty list, because s[0] is read below.
    ASSERT_FALSE(s.empty());
    const double rho = std::hypot(p.GetX(), p.GetY());
    // The foot lies on the ray from the axis, with z clamped to the height range. For (2, 2, 4),
    // rho is 2.828 and the foot is (1.414, 1.414, 3). This holds only for points with x and y not
    // negative and rho above zero; elsewhere the radial foot would miss the quarter.
    const MoxMathPoint expected(kR * p.GetX() / rho, kR * p.GetY() / rho, std::min(std::max(p.GetZ(), 0.0), kH));
    EXPECT_NEAR(s[0].point.DistanceTo(expected), 0.0, 1e-10) << p.GetX() << " " << p.GetY() << " " << p.GetZ();
  }
}

TEST(MoxProjectionPtSurTest, EveryCrossingOfTheLineWithTheCylinder) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxNurbsSurface> cylinder(QuarterCylinder(factory.Get()));
  // The line x + y = 2.2 in z = 1.5 crosses the quarter circle twice.
  const MoxMathPoint p(0.0, 2.2, 1.5);
  const MoxMathVector d(1, -1, 0);
  const std::vector<MoxProjectionPtSur::Solution> s = Solutions(factory.Get(), cylinder.Get(), p, &d);
  ASSERT_EQ(s.size(), 2u);
  // x (2.2 - x) ... x^2 + (2.2 - x)^2 = R^2.
  const double disc = std::sqrt(2 * kR * kR - 2.2 * 2.2);
  const double x[2] = {(2.2 - disc) / 2, (2.2 + disc) / 2};
  // Comparing by index also fixes the order of the solutions: increasing along d, the smaller x
  // first.
  for (int k = 0; k < 2; ++k) EXPECT_NEAR(s[k].point.DistanceTo(MoxMathPoint(x[k], 2.2 - x[k], 1.5)), 0.0, 1e-10) << k;
  // A line parallel to the axis at distance 1.414 from it never meets radius 2. The projection
  // object must still be created, with no solutions in it.
  const MoxMathVector miss(0, 0, 1);
  EXPECT_TRUE(Solutions(factory.Get(), cylinder.Get(), MoxMathPoint(1, 1, 0), &miss).empty());
}

TEST(MoxProjectionPtSurTest, APlanarBicubicPatchProjectsLikeItsPlane) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxNurbsSurface> patch(PlanarBicubic(factory.Get()));
  // The gradient form of z = 0.5 x + 0.25 y + 1, which points downwards.
  const MoxMathVector n = MoxMathVector(0.5, 0.25, -1).GetNormalized();
  const MoxMathPoint points[] = {{1.5, 1.2, 4}, {2.5, 2.0, -1}, {1.0, 1.0, 2.0}};
  for (const MoxMathPoint& p : points) {
    // Vertical gap times the cosine of the slope gives the signed distance along n. For (1.5, 1.2,
    // 4) the plane is at 2.05, so 1.95 * 0.873 = 1.702. The second point lies below the plane, and
    // its negative distance moves it up.
    const double distance = (p.GetZ() - PlaneZ(p.GetX(), p.GetY())) * (-n.GetZ());
    const MoxMathPoint foot = p + n * distance;
    const std::vector<MoxProjectionPtSur::Solution> closest = Solutions(factory.Get(), patch.Get(), p, nullptr);
    ASSERT_FALSE(closest.empty());
    EXPECT_NEAR(closest[0].point.DistanceTo(foot), 0.0, 1e-10);
    const MoxMathVector d(0.2, -0.1, 1.0);
    const std::vector<MoxProjectionPtSur::Solution> along = Solutions(factory.Get(), patch.Get(), p, &d);
    ASSERT_EQ(along.size(), 1u);
    // p + t d on the plane: pz + t dz = 0.5 (px + t dx) + 0.25 (py + t dy) + 1.
    const double t = (PlaneZ(p.GetX(), p.GetY()) - p.GetZ()) / (d.GetZ() - 0.5 * d.GetX() - 0.25 * d.GetY());
    EXPECT_NEAR(along[0].point.DistanceTo(p + d * t), 0.0, 1e-10);
  }
}

TEST(MoxPCurveTest, StraightAndPolylineParameterCurves) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxNurbsSurface> cylinder(QuarterCylinder(factory.Get()));
  // Constant v = 0.5 is height 1.5, and u from 0 to 1 runs from the x axis to the y axis.
  MoxRef<MoxPCurve> line(factory->CreatePCurve(cylinder.Get(), MoxSurParam(0, 0.5), MoxSurParam(1, 0.5)));
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->Evaluate(0.0).DistanceTo(MoxMathPoint(kR, 0, 1.5)), 0.0, 1e-14);
  EXPECT_NEAR(line->Evaluate(1.0).DistanceTo(MoxMathPoint(0, kR, 1.5)), 0.0, 1e-14);
  const MoxSurParam uv[3] = {{0, 0}, {0.5, 0.5}, {1, 0}};
  // Uneven spacing shows that interpolation uses the given parameters and not the vertex index: 4
  // is halfway from 3 to 5, which gives (0.75, 0.25).
  const double params[3] = {2, 3, 5};
  MoxRef<MoxPCurve> spline(factory->CreatePCurve(cylinder.Get(), 3, uv, params));
  ASSERT_TRUE(spline);
  EXPECT_EQ(spline->EvaluateParam(4.0).GetU(), 0.75);
  EXPECT_EQ(spline->EvaluateParam(4.0).GetV(), 0.25);
  EXPECT_EQ(spline->Evaluate(3.0), cylinder->Evaluate(0.5, 0.5));
  // The repeated 2 is enough for refusal: the parameters must increase strictly.
  const double decreasing[3] = {2, 2, 5};
  EXPECT_FALSE(factory->CreatePCurve(cylinder.Get(), 3, uv, decreasing));
  EXPECT_FALSE(factory->CreatePCurve(nullptr, MoxSurParam(0, 0), MoxSurParam(1, 1)));
  // Equal end parameters give a curve of no length, which is refused with null like the missing
  // surface above.
  EXPECT_FALSE(factory->CreatePCurve(cylinder.Get(), MoxSurParam(0, 0), MoxSurParam(0, 0)));
}
}  // namespace
