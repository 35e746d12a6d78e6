// Crossings of two polylines within the factory's resolution.
#include "MoxCreateIntersection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MoxGeoFactory.h"
#include "MoxNurbsCurve.h"
#include "MoxTestArcCurve.h"

namespace {
// The caller owns the new curve and must Release it. Point i lies at parameter i, which is what
// the expected parameters below are derived from.
MoxNurbsCurve* Polyline(MoxGeoFactory* iFactory, const std::vector<MoxMathPoint>& iPoints) {
  return new MoxNurbsCurve(iFactory, static_cast<int>(iPoints.size()), iPoints.data());
}

// Index k in the three vectors describes one crossing: its parameter on the first curve, on the
// second, and its point.
struct Walked {
  std::vector<double> u, v;
  std::vector<MoxMathPoint> points;
};

// Walks the result (null gives nothing) and deletes it.
Walked Walk(MoxIntersectionCrvCrv* iResult, const MoxCurve* iFirst, const MoxCurve* iSecond) {
  Walked walked;
  if (!iResult) return walked;
  // Puts the cursor before the first crossing. NextPoint has to succeed once before a parameter or
  // point is read, so the loop also copes with a result that has no crossing.
  iResult->BeginningPoint();
  while (iResult->NextPoint()) {
    MoxCrvParam u, v;
    // The curve passed in selects which side's parameter is answered, so these must be the same
    // objects that were intersected.
    iResult->GetParam(iFirst, u);
    iResult->GetParam(iSecond, v);
    walked.u.push_back(u.GetParam());
    walked.v.push_back(v.GetParam());
    walked.points.push_back(iResult->GetPoint());
  }
  EXPECT_FALSE(iResult->NextPoint()) << "stays past the end";
  // The result belongs to the caller and is deleted, unlike the curves, which are reference
  // counted and released.
  delete iResult;
  return walked;
}

// Gives each test its own factory with a resolution of 1e-3, the distance within which two curves
// count as meeting.
class MoxCreateIntersectionTest : public ::testing::Test {
 protected:
  void SetUp() override { factory = new MoxGeoFactory(1e-3); }
  void TearDown() override { factory->Release(); }
  MoxGeoFactory* factory = nullptr;
};

TEST_F(MoxCreateIntersectionTest, SkewPolylinesCrossWithinTheResolution) {
  // Two crossing diagonals, the second lifted by less than the resolution.
  MoxNurbsCurve* a = Polyline(factory, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}});
  // The gap of 4e-4 is under the resolution of 1e-3. Seen from above the curves meet at (1, 1),
  // the middle corner of a, so u is 1, and halfway along the single span of b, so v is 0.5.
  MoxNurbsCurve* b = Polyline(factory, {{0, 2, 4e-4}, {2, 0, 4e-4}});
  const Walked w = Walk(MoxCreateIntersection(factory, nullptr, a, b, 0), a, b);
  ASSERT_EQ(w.u.size(), 1u);
  EXPECT_NEAR(w.u[0], 1.0, 1e-9);
  EXPECT_NEAR(w.v[0], 0.5, 1e-9);
  EXPECT_LE(a->Evaluate(w.u[0]).DistanceTo(b->Evaluate(w.v[0])), 1e-3);
  // The same diagonal at 2e-3, twice the resolution. No crossing gives a null result, not an empty
  // one.
  MoxNurbsCurve* far = Polyline(factory, {{0, 2, 2e-3}, {2, 0, 2e-3}});
  EXPECT_EQ(MoxCreateIntersection(factory, nullptr, a, far, 0), nullptr) << "lifted beyond the resolution";
  a->Release();
  b->Release();
  far->Release();
}

TEST_F(MoxCreateIntersectionTest, TouchingAtAnEndOrACornerCounts) {
  MoxNurbsCurve* zig = Polyline(factory, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  // Ends exactly on the corner of zig. Both spans of zig touch that point, but it has to be
  // reported once, at parameter 1 on either curve.
  MoxNurbsCurve* endOnCorner = Polyline(factory, {{1, 3, 0}, {1, 1, 0}});
  const Walked w = Walk(MoxCreateIntersection(factory, nullptr, zig, endOnCorner, 0), zig, endOnCorner);
  ASSERT_EQ(w.u.size(), 1u) << "one touch, though two spans of each side meet there";
  EXPECT_NEAR(w.u[0], 1.0, 1e-12);
  EXPECT_NEAR(w.v[0], 1.0, 1e-12);
  // Starts where zig ends, so the touch is at the last parameter of zig, 2, and the first of this
  // curve, 0.
  MoxNurbsCurve* endToEnd = Polyline(factory, {{2, 0, 0}, {3, 0, 0}});
  const Walked e = Walk(MoxCreateIntersection(factory, nullptr, zig, endToEnd, 0), zig, endToEnd);
  ASSERT_EQ(e.u.size(), 1u);
  EXPECT_NEAR(e.u[0], 2.0, 1e-12);
  EXPECT_NEAR(e.v[0], 0.0, 1e-12);
  zig->Release();
  endOnCorner->Release();
  endToEnd->Release();
}

TEST_F(MoxCreateIntersectionTest, ManyCrossingsInOrderAlongTheFirstCurve) {
  // A zigzag across the x axis crosses the long straight line once per span.
  std::vector<MoxMathPoint> zigzag;
  // 2001 points make 2000 spans, each running between y = -1 and y = 1. Span k crosses the axis at
  // its middle, so both the parameter and x are k + 0.5.
  for (int i = 0; i <= 2000; ++i) zigzag.emplace_back(i, (i % 2 ? 1.0 : -1.0), 0);
  // Reaches one unit past the zigzag at either side, so no crossing falls on an end of the line.
  MoxNurbsCurve* line = Polyline(factory, {{-1, 0, 0}, {2001, 0, 0}});
  MoxNurbsCurve* zz = Polyline(factory, zigzag);
  const Walked w = Walk(MoxCreateIntersection(factory, nullptr, zz, line, 0), zz, line);
  ASSERT_EQ(w.u.size(), 2000u);
  for (size_t k = 0; k < w.u.size(); ++k) {
    EXPECT_NEAR(w.u[k], k + 0.5, 1e-9);
    EXPECT_NEAR(w.points[k].GetX(), k + 0.5, 1e-9);
  }
  line->Release();
  zz->Release();
}

TEST_F(MoxCreateIntersectionTest, DisjointOrNullCurvesGiveNull) {
  MoxNurbsCurve* a = Polyline(factory, {{0, 0, 0}, {1, 0, 0}});
  MoxNurbsCurve* b = Polyline(factory, {{0, 1, 0}, {1, 1, 0}});
  // Lies on the same line as a, but starts at x = 5 where a stops at x = 1. Overlapping directions
  // alone must not count as a crossing.
  MoxNurbsCurve* parallelClose = Polyline(factory, {{5, 0, 0}, {6, 0, 0}});
  EXPECT_EQ(MoxCreateIntersection(factory, nullptr, a, b, 0), nullptr);
  EXPECT_EQ(MoxCreateIntersection(factory, nullptr, a, parallelClose, 0), nullptr) << "collinear but apart";
  EXPECT_EQ(MoxCreateIntersection(factory, nullptr, a, nullptr, 0), nullptr);
  a->Release();
  b->Release();
  parallelClose->Release();
}

TEST_F(MoxCreateIntersectionTest, ACurvedCurveAgainstAPolyline) {
  // The arc's parameter is the angle on the unit circle. The line y = 0.5 meets it at asin(0.5),
  // about 0.524, and at pi minus that, about 2.618; both are below the arc's end at 3.0.
  const MoxTestArcCurve arc(3.0);
  MoxNurbsCurve* diameter = Polyline(factory, {{-2, 0.5, 0}, {2, 0.5, 0}});
  const Walked w = Walk(MoxCreateIntersection(factory, nullptr, &arc, diameter, 0), &arc, diameter);
  ASSERT_EQ(w.u.size(), 2u);
  // The margin is 1e-5 where the polyline tests ask for 1e-9 or closer, since the crossing with a
  // curved curve is only approximated.
  EXPECT_NEAR(w.u[0], std::asin(0.5), 1e-5);
  EXPECT_NEAR(w.u[1], 3.14159265358979 - std::asin(0.5), 1e-5);
  diameter->Release();
}
}  // namespace
