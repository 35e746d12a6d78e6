// Chaining curves into loops: the loop's attachment rules and the sorter's
// dangling passes and cleaning, on segments between a few corners.

#include "MoxCldCurveSorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MoxCldCurveLoop.h"
#include "MoxMathPoint.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"

namespace {
// Segments between named corners; the fixture owns them.
class Segments {
 public:
  MoxCurve* Add(const MoxMathPoint& iFrom, const MoxMathPoint& iTo) {
    const MoxMathPoint pts[2] = {iFrom, iTo};
    _curves.emplace_back(new MoxNurbsCurve(nullptr, 2, pts));
    return _curves.back().Get();
  }

 private:
  std::vector<MoxRef<MoxNurbsCurve>> _curves;
};

const MoxMathPoint P0(0, 0, 0), P1(1, 0, 0), P2(0, 1, 0), P3(5, 5, 0);

MoxListPtrMoxCurve List(const std::vector<MoxCurve*>& iCurves) {
  MoxListPtrMoxCurve list;
  for (MoxCurve* curve : iCurves) list.Append(curve);
  return list;
}

bool Contains(const MoxListPtrMoxCurve& iList, MoxCurve* iCurve) { return iList.Locate(iCurve) != 0; }

// Each curve is run from the end where the previous one left off.
void ExpectChained(const MoxListPtrMoxCurve& iCurves, const MoxRawCollint& iOrientations) {
  ASSERT_EQ(iCurves.Size(), iOrientations.Size());
  for (int i = 2; i <= iCurves.Size(); ++i) {
    const MoxMathPoint out = iOrientations[i - 1] == 1 ? iCurves[i - 1]->GetEndPoint() : iCurves[i - 1]->GetStartPoint();
    const MoxMathPoint in = iOrientations[i] == 1 ? iCurves[i]->GetStartPoint() : iCurves[i]->GetEndPoint();
    EXPECT_LE(out.DistanceTo(in), 1e-12) << i;
  }
}

// The four attachment rules in their order, and their orientations.
TEST(MoxCldCurveLoopTest, CurvesAttachAtEitherEndWithTheirOrientation) {
  struct Case {
    MoxMathPoint from, to;
    int position, orientation;  // position 1: inserted first; 2: appended
  };
  // The loop holds P0 -> P1 (start P0, end P1).
  const Case cases[] = {{P0, P3, 1, -1}, {P1, P3, 2, 1}, {P3, P0, 1, 1}, {P3, P1, 2, -1}};
  for (const Case& c : cases) {
    Segments segments;
    MoxRef<MoxCldCurveLoop> loop(new MoxCldCurveLoop);
    MoxCurve* first = segments.Add(P0, P1);
    ASSERT_TRUE(loop->AddCurve(first));
    MoxCurve* added = segments.Add(c.from, c.to);
    ASSERT_TRUE(loop->AddCurve(added));
    MoxListPtrMoxCurve curves;
    MoxRawCollint orientations;
    ASSERT_TRUE(loop->GetCurves(curves, orientations));
    ASSERT_EQ(curves.Size(), 2);
    EXPECT_EQ(curves[c.position], added);
    EXPECT_EQ(orientations[c.position], c.orientation);
    ExpectChained(curves, orientations);
    EXPECT_FALSE(loop->IsClosedLoop());
  }
}

TEST(MoxCldCurveLoopTest, EndsRemovalsAndAClosedLoop) {
  Segments segments;
  MoxRef<MoxCldCurveLoop> loop(new MoxCldCurveLoop);
  MoxMathPoint point;
  MoxListPtrMoxCurve curves;
  MoxRawCollint orientations;
  EXPECT_FALSE(loop->GetLoopStartPt(point));
  EXPECT_FALSE(loop->GetCurves(curves, orientations));
  EXPECT_FALSE(loop->AddCurve(nullptr));
  MoxCurve* a = segments.Add(P0, P1);
  MoxCurve* b = segments.Add(P2, P1);
  MoxCurve* c = segments.Add(P2, P0);
  EXPECT_FALSE(loop->RemoveCurve(a));  // empty loop
  ASSERT_TRUE(loop->AddCurve(a));
  EXPECT_FALSE(loop->AddCurve(segments.Add(P3, P3)));  // touches neither end
  ASSERT_TRUE(loop->AddCurve(b));
  ASSERT_TRUE(loop->GetLoopStartPt(point));
  EXPECT_EQ(point, P0);
  ASSERT_TRUE(loop->GetLoopEndPt(point));
  EXPECT_EQ(point, P2);  // b runs backwards
  ASSERT_TRUE(loop->AddCurve(c));
  EXPECT_TRUE(loop->IsClosedLoop());
  EXPECT_FALSE(loop->AddCurve(segments.Add(P0, P3)));  // a closed loop takes nothing
  EXPECT_EQ(loop->GetNumCurves(), 3);
  EXPECT_FALSE(loop->RemoveCurve(b));  // in the middle
  EXPECT_TRUE(loop->RemoveCurve(c));
  EXPECT_TRUE(loop->RemoveCurve(a));
  EXPECT_EQ(loop->GetNumCurves(), 1);
  loop->Clear();
  EXPECT_EQ(loop->GetNumCurves(), 0);
  EXPECT_FALSE(loop->IsClosedLoop());
}

TEST(MoxCldCurveLoopTest, TheToleranceDecidesWhatJoins) {
  Segments segments;
  MoxRef<MoxCldCurveLoop> loop(new MoxCldCurveLoop);
  ASSERT_TRUE(loop->AddCurve(segments.Add(P0, P1)));
  MoxCurve* near = segments.Add(MoxMathPoint(1.05, 0, 0), P3);
  EXPECT_FALSE(loop->AddCurve(near));
  loop->SetTolerance(0.1);
  EXPECT_TRUE(loop->AddCurve(near));
}

// A triangle in every order and orientation closes, with nothing left.
TEST(MoxCldCurveSorterTest, ATriangleInAnyOrderClosesWithNothingLeft) {
  for (int flips = 0; flips < 8; ++flips) {
    Segments segments;
    std::vector<MoxCurve*> sides = {flips & 1 ? segments.Add(P1, P0) : segments.Add(P0, P1),
                                    flips & 2 ? segments.Add(P2, P1) : segments.Add(P1, P2),
                                    flips & 4 ? segments.Add(P0, P2) : segments.Add(P2, P0)};
    std::sort(sides.begin(), sides.end());
    do {
      MoxRef<MoxCldCurveSorter> sorter(new MoxCldCurveSorter);
      MoxListPtrMoxCurve loop, rest;
      MoxRawCollint orientations;
      ASSERT_TRUE(sorter->Sort(List(sides), loop, orientations, rest));
      EXPECT_EQ(loop.Size(), 3);
      EXPECT_EQ(rest.Size(), 0);
      ExpectChained(loop, orientations);
      MoxBoolean closed = FALSE;
      ASSERT_TRUE(sorter->Sort(List(sides), loop, orientations, closed));
      EXPECT_TRUE(closed);
      for (int i = 1; i <= orientations.Size(); ++i) EXPECT_TRUE(orientations[i] == 1 || orientations[i] == -1);
    } while (std::next_permutation(sides.begin(), sides.end()));
  }
}

// Dangling curves go to rest, also those left dangling by the first pass:
// a tail P3 -> Q -> P0 hangs off the triangle in two pieces.
TEST(MoxCldCurveSorterTest, DanglingCurvesAreSetAsideLayerByLayer) {
  Segments segments;
  const MoxMathPoint q(3, 3, 0);
  MoxCurve* tip = segments.Add(P3, q);
  MoxCurve* stem = segments.Add(q, P0);
  std::vector<MoxCurve*> curves = {tip, segments.Add(P0, P1), stem, segments.Add(P1, P2), segments.Add(P2, P0)};
  MoxRef<MoxCldCurveSorter> sorter(new MoxCldCurveSorter);
  MoxListPtrMoxCurve loop, rest;
  MoxRawCollint orientations;
  ASSERT_TRUE(sorter->Sort(List(curves), loop, orientations, rest));
  EXPECT_EQ(loop.Size(), 3);
  ASSERT_EQ(rest.Size(), 2);
  EXPECT_TRUE(Contains(rest, tip));
  EXPECT_TRUE(Contains(rest, stem));
  ExpectChained(loop, orientations);
}

// A -- B -- C where C comes back to the joint of A and B: A is left over,
// B and C close on their own.
TEST(MoxCldCurveSorterTest, AChainBackToItsOwnJointLosesItsTail) {
  Segments segments;
  MoxCurve* a = segments.Add(P3, P0);
  MoxCurve* b = segments.Add(P0, P1);
  MoxCurve* c = segments.Add(P1, P0);
  MoxRef<MoxCldCurveSorter> sorter(new MoxCldCurveSorter);
  MoxListPtrMoxCurve loop, rest;
  MoxRawCollint orientations;
  ASSERT_TRUE(sorter->Sort(List({a, b, c}), loop, orientations, rest));
  ASSERT_EQ(rest.Size(), 1);
  EXPECT_EQ(rest[1], a);
  ASSERT_EQ(loop.Size(), 2);
  EXPECT_TRUE(Contains(loop, b) && Contains(loop, c));
  MoxBoolean closed = FALSE;
  MoxListPtrMoxCurve chained;
  ASSERT_TRUE(sorter->Sort(loop, chained, orientations, closed));
  EXPECT_TRUE(closed);
}

TEST(MoxCldCurveSorterTest, NoCurvesLeaveTheOutputsAlone) {
  Segments segments;
  MoxCurve* kept = segments.Add(P0, P1);
  MoxListPtrMoxCurve loop = List({kept}), rest = List({kept});
  MoxRawCollint orientations;
  orientations.Append(1);
  MoxRef<MoxCldCurveSorter> sorter(new MoxCldCurveSorter);
  EXPECT_FALSE(sorter->Sort(MoxListPtrMoxCurve(), loop, orientations, rest));
  EXPECT_EQ(loop.Size(), 1);
  EXPECT_EQ(rest.Size(), 1);
  MoxBoolean closed = TRUE;
  EXPECT_FALSE(sorter->Sort(MoxListPtrMoxCurve(), loop, orientations, closed));
  EXPECT_FALSE(closed);
  EXPECT_EQ(loop.Size(), 0);
}

// Every curve dangling: no loop, all in rest, in their order.
TEST(MoxCldCurveSorterTest, AnOpenPathIsAllRest) {
  Segments segments;
  MoxCurve* a = segments.Add(P0, P1);
  MoxCurve* b = segments.Add(P1, P2);
  MoxRef<MoxCldCurveSorter> sorter(new MoxCldCurveSorter);
  MoxListPtrMoxCurve loop, rest;
  MoxRawCollint orientations;
  EXPECT_FALSE(sorter->Sort(List({a, b}), loop, orientations, rest));
  EXPECT_EQ(loop.Size(), 0);
  ASSERT_EQ(rest.Size(), 2);
  EXPECT_EQ(rest[1], a);
}
}  // namespace
