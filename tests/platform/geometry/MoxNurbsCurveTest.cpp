/*
 * Checks the NURBS curve in its two forms, a degree 1 polyline built from points and a rational
 * quadratic circle, along with the pointer list for curves. Polylines are checked for exact
 * values, since point i lies at parameter i and positions between are linear. The circle is
 * compared with its radius and then passed on to the length and tessellation classes. Curves are
 * reference counted and start with one reference, which each test releases at its end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MoxCurveTessellator.h"
#include "MoxListPtrMoxCurve.h"
#include "MoxMassProperties1D.h"
#include "MoxMathConstants.h"
#include "MoxNurbsCurve.h"
#include "MoxTestSurfaces.h"

namespace {
// Each call makes a new curve that the caller must Release. Its spans have lengths 2 and 4 but
// take one unit of parameter each.
MoxNurbsCurve* MakeLShape() {
  const MoxMathPoint pts[3] = {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}};
  return new MoxNurbsCurve(nullptr, 3, pts);
}
}  // namespace

TEST(MoxNurbsCurve, PolylineThroughItsPointsAtIntegerParameters) {
  MoxNurbsCurve* curve = MakeLShape();
  // Starting from -1, which neither end can be, shows that the call really writes both values.
  double lo = -1, hi = -1;
  curve->GetParamRange(lo, hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 2.0);
  EXPECT_EQ(curve->GetDegree(), 1);
  EXPECT_EQ(curve->IsRational(), FALSE);
  ASSERT_EQ(curve->GetNumberOfControlPoints(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(curve->Evaluate(i), curve->GetControlPoint(i));
  EXPECT_EQ(curve->Evaluate(0.5), MoxMathPoint(1, 0, 0));
  // A quarter of the way along the second span, which is 4 long, so y is 1.
  EXPECT_EQ(curve->Evaluate(1.25), MoxMathPoint(2, 1, 0));
  EXPECT_EQ(curve->Evaluate(-3.0), MoxMathPoint(0, 0, 0));  // clamped
  EXPECT_EQ(curve->Evaluate(7.0), MoxMathPoint(2, 4, 0));
  EXPECT_EQ(curve->GetStartPoint(), MoxMathPoint(0, 0, 0));
  EXPECT_EQ(curve->GetEndPoint(), MoxMathPoint(2, 4, 0));
  EXPECT_EQ(curve->GetNumberOfKnots(), 3);
  EXPECT_EQ(curve->GetKnot(2), 2.0);
  // At the ends the multiplicity is the degree plus one, which makes the curve start and stop on
  // its outer points. 2 + 1 + 2 = 5 matches three points plus degree plus one.
  EXPECT_EQ(curve->GetKnotMultiplicity(0), 2);
  EXPECT_EQ(curve->GetKnotMultiplicity(1), 1);
  EXPECT_EQ(curve->GetKnotMultiplicity(2), 2);
  EXPECT_EQ(curve->IsAKindOf("MoxCurve"), TRUE);
  curve->Release();
}

TEST(MoxNurbsCurve, FromPointSetAndSinglePoint) {
  MoxMathSetOfPoints set;
  set.Append(MoxMathPoint(1, 1, 1));
  // A single point is accepted: the parameter range shrinks to 0, and any parameter, such as 0.3,
  // is clamped to that point.
  MoxNurbsCurve* point = new MoxNurbsCurve(nullptr, set);
  double lo = -1, hi = -1;
  point->GetParamRange(lo, hi);
  EXPECT_EQ(hi, 0.0);
  EXPECT_EQ(point->Evaluate(0.3), MoxMathPoint(1, 1, 1));
  EXPECT_EQ(point->GetEndPoint(), MoxMathPoint(1, 1, 1));
  point->Release();
}

TEST(MoxListPtrMoxCurve, OneBasedAndNotOwning) {
  MoxNurbsCurve* a = MakeLShape();
  MoxNurbsCurve* b = MakeLShape();
  {
    // The inner block destroys the list and its copy before the counts are read, so a reference
    // taken or dropped by either would show.
    MoxListPtrMoxCurve list;
    list.Append(a);
    list.InsertAt(1, b);
    ASSERT_EQ(list.Size(), 2);
    EXPECT_EQ(list[1], b);
    EXPECT_EQ(list[2], a);
    // The copy has its own positions, so removing from the original leaves both entries here.
    MoxListPtrMoxCurve copy(list);
    list.RemovePosition(1);
    EXPECT_EQ(list[1], a);
    EXPECT_EQ(copy.Size(), 2);
  }
  EXPECT_EQ(a->GetRefCount(), 1u);
  EXPECT_EQ(b->GetRefCount(), 1u);
  a->Release();
  b->Release();
}

// The rational quadratic circle: every point at the radius, the quarter
// knots on the axes, and its tessellation within the sag.
TEST(MoxNurbsCurve, ARationalQuadraticCircleIsExact) {
  MoxNurbsCurve* circle = MoxMakeNurbsCircle(nullptr, 2.0);
  EXPECT_EQ(circle->GetDegree(), 2);
  EXPECT_EQ(circle->IsRational(), TRUE);
  EXPECT_EQ(circle->IsPolyline(), FALSE);
  EXPECT_EQ(circle->GetNumberOfKnots(), 5);
  EXPECT_EQ(circle->GetKnotMultiplicity(1), 2);
  double lo = -1, hi = -1;
  circle->GetParamRange(lo, hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 1.0);
  // 1/64 is exact in binary, so the sum carries no rounding and the loop does reach t = 1.0.
  for (double t = 0; t <= 1.0; t += 1.0 / 64) {
    const MoxMathPoint p = circle->Evaluate(t);
    EXPECT_NEAR(std::hypot(p.GetX(), p.GetY()), 2.0, 1e-14) << t;
    EXPECT_EQ(p.GetZ(), 0.0);
  }
  EXPECT_NEAR(circle->Evaluate(0.25).DistanceTo(MoxMathPoint(0, 2, 0)), 0.0, 1e-15);
  EXPECT_NEAR(circle->Evaluate(0.5).DistanceTo(MoxMathPoint(-2, 0, 0)), 0.0, 1e-15);
  EXPECT_EQ(circle->Evaluate(-1.0), circle->Evaluate(0.0));
  // The circumference is 2 * pi * 2. The margin is relative, one millionth of the length.
  EXPECT_NEAR(MoxMassProperties1D(circle).GetLength(), 4.0 * MoxPI, 1e-6 * 4.0 * MoxPI);  // a fine tessellation
  MoxCurveTessellator tess(circle, circle->GetLimits(), 0.01, MoxPI / 4, 0.5);
  ASSERT_GT(tess.Run(), 8);
  for (int i = 1; i < tess.GetNumberOfPoints(); ++i) {
    // The middle of a chord is where it is farthest from the circle, so the radius minus its
    // distance from the centre is the sag of that piece. A sag of 0.01 at radius 2 allows chords
    // of about 0.4, which makes it tighter than the step of 0.5.
    const MoxMathPoint mid = (tess.GetPoint(i) + tess.GetPoint(i - 1)) * 0.5;
    EXPECT_LE(2.0 - std::hypot(mid.GetX(), mid.GetY()), 0.01 + 1e-9) << i;
    EXPECT_LE(tess.GetPoint(i).DistanceTo(tess.GetPoint(i - 1)), 0.5 + 1e-9) << i;
  }
  circle->Release();
}
