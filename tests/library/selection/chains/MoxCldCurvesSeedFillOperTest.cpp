/*
 * Checks the seed fill that gathers, from a list of candidates, those linked to a seed by touching
 * ends. The operator has a point form, fed with parallel lists of starts and ends, and a curve
 * form, fed with curve pointers; both append 1-based candidate positions to the caller's list and
 * leave the seed itself out. The plain tests mostly go through Chain, which fixes the seed, while
 * the fixture builds and owns real curves for the other form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MoxCldCurvesSeedFillOper.h"
#include "MoxGeoFactory.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"
#include "MoxTestLists.h"

namespace {
struct Segment {
  MoxMathPoint start, end;
};

// Runs the point form on the segments with the seed from (0,0,0) to (1,0,0).
std::vector<int> Chain(const std::vector<Segment>& iSegments, double iTolerance, MoxBoolean* oResult = nullptr) {
  // Entry i of starts and entry i of ends make one candidate, so both lists must grow together.
  MoxMathSetOfPoints starts, ends;
  for (const Segment& s : iSegments) {
    starts.Append(s.start);
    ends.Append(s.end);
  }
  MoxRef<MoxCldCurvesSeedFillOper> oper(new MoxCldCurvesSeedFillOper());
  MoxRawCollint curves;
  const MoxBoolean result = oper->Run(starts, ends, curves, MoxMathPoint(0, 0, 0), MoxMathPoint(1, 0, 0), iTolerance);
  if (oResult) *oResult = result;
  return MoxValues(curves);
}

// A path x = 1, 2, 3, 4 continuing the seed, listed as given.
std::vector<Segment> Path(std::initializer_list<int> iOrder) {
  std::vector<Segment> segments;
  // Segment k runs from x = k to x = k + 1, so only k = 1 touches the seed's end at x = 1.
  for (int k : iOrder) segments.push_back({MoxMathPoint(k, 0, 0), MoxMathPoint(k + 1, 0, 0)});
  return segments;
}
}  // namespace

// Passes go through the candidates in list order and repeat while something joins. For Path({2, 1,
// 3}) the first pass takes only candidate 2 (x 1 to 2); the second takes candidate 1 (2 to 3) and
// then, in the same sweep, candidate 3 (3 to 4), which gives 2, 1, 3.
TEST(MoxCldCurvesSeedFillOper, SelectsTheWholeChainInTheOrderOfItsPasses) {
  struct Case {
    const char* what;
    std::vector<Segment> segments;
    std::vector<int> expected;
  } cases[] = {
      {"in order: one pass", Path({1, 2, 3}), {1, 2, 3}},
      {"reversed: a pass per curve", Path({3, 2, 1}), {3, 2, 1}},
      {"later candidates join in the same pass", Path({2, 1, 3}), {2, 1, 3}},
      {"an end-to-start, start-to-start or end-to-end contact",
       {{MoxMathPoint(2, 0, 0), MoxMathPoint(1, 0, 0)}, {MoxMathPoint(2, 5, 0), MoxMathPoint(2, 0, 0)},
        {MoxMathPoint(0, 0, 0), MoxMathPoint(0, 0, 9)}},
       {1, 2, 3}},
      {"a curve touching nothing stays out",
       {{MoxMathPoint(5, 5, 5), MoxMathPoint(6, 6, 6)}, {MoxMathPoint(1, 0, 0), MoxMathPoint(1, 1, 0)}},
       {2}},
  };
  for (const Case& c : cases) EXPECT_EQ(Chain(c.segments, 0.01), c.expected) << c.what;
}

TEST(MoxCldCurvesSeedFillOper, EndsExactlyOneToleranceApartDoNotTouch) {
  // 0.5 and 0.25 are exact: the squared distance equals the squared tolerance.
  const std::vector<Segment> gap = {{MoxMathPoint(1.5, 0, 0), MoxMathPoint(3, 0, 0)}};
  // The gap from the seed's end at x = 1 to x = 1.5 is exactly 0.5, and contact needs a distance
  // strictly below the tolerance.
  EXPECT_TRUE(Chain(gap, 0.5).empty());
  EXPECT_EQ(Chain(gap, 0.5000001), std::vector<int>{1});
  // Both contacts are 0.25 long: seed to candidate 1 along x, then candidate 1's end to candidate
  // 2's start along y. Candidate 2 can therefore join only through candidate 1.
  const std::vector<Segment> diagonal = {{MoxMathPoint(1.25, 0, 0), MoxMathPoint(1.5, 0, 0)},
                                         {MoxMathPoint(1.5, 0.25, 0), MoxMathPoint(9, 9, 9)}};
  EXPECT_EQ(Chain(diagonal, 0.25), std::vector<int>{});
  EXPECT_EQ(Chain(diagonal, 0.2500001), (std::vector<int>{1, 2}));
}

TEST(MoxCldCurvesSeedFillOper, PointFormToleranceZeroSelectsOnlyTheSeedAndBadInputIsRefused) {
  MoxBoolean result = FALSE;
  // Zero is accepted by the point form, but no distance is strictly below it, so even coinciding
  // ends do not touch. A negative tolerance makes the run itself answer FALSE.
  EXPECT_TRUE(Chain(Path({1, 2}), 0.0, &result).empty());
  EXPECT_TRUE(result);
  EXPECT_TRUE(Chain(Path({1, 2}), -1e-3, &result).empty());
  EXPECT_FALSE(result);

  // Two starts against one end: the lists do not pair up, so the run is refused and the 7 already
  // in the output stays as it was.
  MoxMathSetOfPoints starts, ends;
  starts.Append(MoxMathPoint(1, 0, 0));
  starts.Append(MoxMathPoint(2, 0, 0));
  ends.Append(MoxMathPoint(2, 0, 0));
  MoxRef<MoxCldCurvesSeedFillOper> oper(new MoxCldCurvesSeedFillOper());
  MoxRawCollint curves = MoxList({7});
  EXPECT_FALSE(oper->Run(starts, ends, curves, MoxMathPoint(0, 0, 0), MoxMathPoint(1, 0, 0), 0.1));
  EXPECT_EQ(MoxValues(curves), std::vector<int>{7});
}

TEST(MoxCldCurvesSeedFillOper, AppendsToTheListAndStartsAfreshOnEachRun) {
  MoxMathSetOfPoints starts, ends;
  starts.Append(MoxMathPoint(1, 0, 0));
  ends.Append(MoxMathPoint(2, 0, 0));
  MoxRef<MoxCldCurvesSeedFillOper> oper(new MoxCldCurvesSeedFillOper());
  MoxRawCollint curves = MoxList({9});
  ASSERT_TRUE(oper->Run(starts, ends, curves, MoxMathPoint(0, 0, 0), MoxMathPoint(1, 0, 0), 0.1));
  EXPECT_EQ(MoxValues(curves), (std::vector<int>{9, 1}));
  // A second run with a far seed keeps nothing of the first one's selection.
  ASSERT_TRUE(oper->Run(starts, ends, curves, MoxMathPoint(7, 7, 7), MoxMathPoint(8, 8, 8), 0.1));
  // The seed at (7, 7, 7) touches nothing, so this run adds nothing; 9 and 1 are still there
  // because the list is appended to, not cleared.
  EXPECT_EQ(MoxValues(curves), (std::vector<int>{9, 1}));
}

class MoxCldCurvesSeedFillOperCurves : public ::testing::Test {
 protected:
  void SetUp() override { factory.Reset(new MoxGeoFactory()); }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the curves are released while the
    // factory is still held.
    for (MoxCurve* c : owned) c->Release();
  }
  // The returned pointer is borrowed: owned keeps the reference until TearDown, and callers must
  // not release it.
  MoxCurve* Polyline(std::initializer_list<MoxMathPoint> iPoints) {
    const std::vector<MoxMathPoint> points(iPoints);
    owned.push_back(new MoxNurbsCurve(factory.Get(), static_cast<int>(points.size()), points.data()));
    return owned.back();
  }
  MoxRef<MoxGeoFactory> factory;
  std::vector<MoxCurve*> owned;
};

TEST_F(MoxCldCurvesSeedFillOperCurves, CurvesTouchAtTheEndsOfTheirRangeAndNullsAreNeverSelected) {
  MoxCurve* seed = Polyline({{0, 0, 0}, {1, 0, 0}});
  MoxRawCollPV candidates;
  candidates.Append(nullptr);
  // Passes through the seed's end with an inner point only: no contact.
  candidates.Append(Polyline({{1, -1, 0}, {1, 0, 0}, {1, 1, 0}}));
  candidates.Append(Polyline({{1, 0, 0}, {2, 0, 5}, {2, 0, 0}}));
  candidates.Append(nullptr);
  candidates.Append(Polyline({{3, 3, 3}, {2.5, 0, 0}, {2, 0, 0}}));
  MoxRef<MoxCldCurvesSeedFillOper> oper(new MoxCldCurvesSeedFillOper());
  MoxRawCollint curves;
  ASSERT_TRUE(oper->Run(candidates, curves, seed, 1e-6));
  // Null entries still count as positions, so the two linked curves are 3 and 5. Curve 5 joins
  // through its last point, (2, 0, 0), which is also the last point of curve 3.
  EXPECT_EQ(MoxValues(curves), (std::vector<int>{3, 5}));
}

TEST_F(MoxCldCurvesSeedFillOperCurves, ToleranceZeroOrBelowIsRefusedAndASeedIsRequired) {
  MoxCurve* seed = Polyline({{0, 0, 0}, {1, 0, 0}});
  MoxRawCollPV candidates;
  candidates.Append(Polyline({{1, 0, 0}, {2, 0, 0}}));
  MoxRef<MoxCldCurvesSeedFillOper> oper(new MoxCldCurvesSeedFillOper());
  MoxRawCollint curves;
  // Unlike the point form, the curve form refuses a zero tolerance instead of returning an empty
  // selection.
  EXPECT_FALSE(oper->Run(candidates, curves, seed, 0.0));
  EXPECT_FALSE(oper->Run(candidates, curves, seed, -1.0));
  EXPECT_EQ(curves.Size(), 0);
  // The death test runs the call in a child process, so the stop does not end the test program.
  EXPECT_DEATH(oper->Run(candidates, curves, nullptr, 0.1), "AssertionFailed:ipSeedCurve");
}

TEST(MoxCldCurvesSeedFillOper, IsRegisteredAndCreatable) {
  MoxRef<MoxCldCurvesSeedFillOper> oper(new MoxCldCurvesSeedFillOper());
  EXPECT_STREQ(oper->ClassName(), "MoxCldCurvesSeedFillOper");
  EXPECT_TRUE(oper->IsAKindOf("MoxBaseUnknown"));
  // The copy is made through the base class, yet must report the derived class name.
  MoxRef<MoxBaseUnknown> made(oper->CreateItself());
  ASSERT_TRUE(made);
  EXPECT_STREQ(made->ClassName(), "MoxCldCurvesSeedFillOper");
}
