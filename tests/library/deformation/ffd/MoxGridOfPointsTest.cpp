/*
 * Checks the lattice container: how many points it accepts per direction, which indices it lets
 * through, and how it converts to and from a box. Counts run from 1 to 20, and point access is
 * bounded by the current counts, not by the storage. MakeBox sets the counts to 2 x 2 x 2 and
 * places the corners, with S, T and U following the first, second and third box direction.
 * GetOrientedBox goes the other way and refuses a lattice that is not such a box.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MoxCldOrientedBox.h"
#include "MoxGridOfPoints.h"
#include "MoxMathBox.h"
#include "MoxRef.h"

namespace {
// A box turned about z by 30 degrees, edges 2, 3 and 0.5 long.
MoxCldOrientedBox TurnedBox() {
  // The directions are perpendicular unit vectors, and the unequal edges reveal any swap of
  // directions.
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  MoxCldOrientedBox box;
  box.SetOrigin(MoxMathPoint(1, -2, 0.5));
  box.SetDirections(MoxMathVector(c, s, 0), MoxMathVector(-s, c, 0), MoxMathVector(0, 0, 1));
  box.SetLengths(2, 3, 0.5);
  return box;
}
}  // namespace

TEST(MoxGridOfPoints, CountedConstructorKeepsOnlyCountsWithinOneToTwenty) {
  // Each direction is judged by itself, and a bad count becomes 0 instead of being clamped: (21,
  // 3, 3) gives (0, 3, 3).
  struct Case {
    int s, t, u;
    int expectS, expectT, expectU;
  } cases[] = {
      {1, 2, 20, 1, 2, 20}, {21, 3, 3, 0, 3, 3}, {3, 0, 3, 3, 0, 3}, {3, 3, -4, 3, 3, 0}, {1000, 1000, 1000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    MoxRef<MoxGridOfPoints> grid(new MoxGridOfPoints(c.s, c.t, c.u));
    EXPECT_EQ(grid->GetNumPointsS(), c.expectS) << c.s;
    EXPECT_EQ(grid->GetNumPointsT(), c.expectT) << c.t;
    EXPECT_EQ(grid->GetNumPointsU(), c.expectU) << c.u;
    // A single zero count leaves no valid index, so even (0, 0, 0) is refused.
    const bool empty = c.expectS == 0 || c.expectT == 0 || c.expectU == 0;
    MoxMathPoint p;
    EXPECT_EQ(grid->SetPoint(0, 0, 0, MoxMathPoint(1, 2, 3)), empty ? FALSE : TRUE);
    EXPECT_EQ(grid->GetPoint(0, 0, 0, p), empty ? FALSE : TRUE);
    // The last index of a count above 20 lies beyond the storage: refused.
    if (c.s > 20 || c.t > 20 || c.u > 20) {
      EXPECT_FALSE(grid->GetPoint(c.s - 1, c.t - 1, c.u - 1, p));
    }
  }
}

TEST(MoxGridOfPoints, PointAccessIsBoundedByTheCounts) {
  MoxRef<MoxGridOfPoints> grid(new MoxGridOfPoints(3, 4, 5));
  // Covers the first and last valid index, then one step outside at each end of each direction.
  // Index 19 would fit a direction of 20 points but is beyond the counts 3, 4 and 5.
  struct Case {
    int i, j, k;
    bool inside;
  } cases[] = {{0, 0, 0, true}, {2, 3, 4, true}, {3, 0, 0, false}, {0, 4, 0, false}, {0, 0, 5, false},
               {-1, 0, 0, false}, {0, -1, 0, false}, {0, 0, -1, false}, {19, 19, 19, false}};
  for (const Case& c : cases) {
    const MoxMathPoint value(c.i, c.j, c.k + 0.5);
    EXPECT_EQ(grid->SetPoint(c.i, c.j, c.k, value), c.inside ? TRUE : FALSE) << c.i << c.j << c.k;
    // The marker value shows that a refused read leaves the output as it was.
    MoxMathPoint read(-7, -7, -7);
    EXPECT_EQ(grid->GetPoint(c.i, c.j, c.k, read), c.inside ? TRUE : FALSE);
    EXPECT_EQ(read, c.inside ? value : MoxMathPoint(-7, -7, -7));
  }
}

TEST(MoxGridOfPoints, SetNumPointsRefusesCountsOutsideOneToTwentyAndKeepsThePoints) {
  MoxRef<MoxGridOfPoints> grid(new MoxGridOfPoints(2, 2, 2));
  ASSERT_TRUE(grid->SetPoint(1, 1, 1, MoxMathPoint(4, 5, 6)));
  // The values next to the allowed range, plus a negative one. A refusal must leave the counts at
  // 2.
  for (int bad : {0, -1, 21}) {
    EXPECT_FALSE(grid->SetNumPointsS(bad));
    EXPECT_FALSE(grid->SetNumPointsT(bad));
    EXPECT_FALSE(grid->SetNumPointsU(bad));
  }
  EXPECT_EQ(grid->GetNumPointsS(), 2);
  EXPECT_EQ(grid->GetNumPointsT(), 2);
  EXPECT_EQ(grid->GetNumPointsU(), 2);
  EXPECT_TRUE(grid->SetNumPointsS(20));
  EXPECT_TRUE(grid->SetNumPointsT(1));
  EXPECT_TRUE(grid->SetNumPointsU(7));
  EXPECT_EQ(grid->GetNumPointsS(), 20);
  EXPECT_EQ(grid->GetNumPointsT(), 1);
  EXPECT_EQ(grid->GetNumPointsU(), 7);
  // T has to go back to 2 before index 1 can be read again. The point is still there, so changing
  // the counts neither moves nor clears stored points.
  ASSERT_TRUE(grid->SetNumPointsT(2));
  MoxMathPoint p;
  ASSERT_TRUE(grid->GetPoint(1, 1, 1, p));
  EXPECT_EQ(p, MoxMathPoint(4, 5, 6));
}

TEST(MoxGridOfPoints, MakeBoxPutsTheCornersOfAnOrientedBoxAlongItsAxes) {
  const MoxCldOrientedBox box = TurnedBox();
  // Starts from other counts to show that MakeBox replaces them.
  MoxRef<MoxGridOfPoints> grid(new MoxGridOfPoints(5, 6, 7));
  grid->MakeBox(box);
  EXPECT_EQ(grid->GetNumPointsS(), 2);
  EXPECT_EQ(grid->GetNumPointsT(), 2);
  EXPECT_EQ(grid->GetNumPointsU(), 2);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) {
        // Each index switches one edge on or off: (1, 0, 1) is the origin plus 2 along the first
        // direction and 0.5 along the third.
        const MoxMathPoint expected = box.GetOrigin() + box.GetFirstDirection() * (2.0 * i) +
                                      box.GetSecondDirection() * (3.0 * j) + box.GetThirdDirection() * (0.5 * k);
        MoxMathPoint p;
        ASSERT_TRUE(grid->GetPoint(i, j, k, p));
        EXPECT_LT(p.DistanceTo(expected), 1e-15) << i << j << k;
      }
}

TEST(MoxGridOfPoints, AnAxisAlignedBoxGivesItsExtremities) {
  const MoxMathBox box(MoxMathPoint(-1, 2, 3), MoxMathPoint(4, 5, 9));
  MoxRef<MoxGridOfPoints> grid(new MoxGridOfPoints(box));
  MoxMathPoint p;
  ASSERT_TRUE(grid->GetPoint(0, 0, 0, p));
  EXPECT_EQ(p, MoxMathPoint(-1, 2, 3));
  ASSERT_TRUE(grid->GetPoint(1, 0, 1, p));
  // Index 1 picks the maximum of its axis and index 0 the minimum, so (1, 0, 1) takes x = 4, y = 2
  // and z = 9.
  EXPECT_EQ(p, MoxMathPoint(4, 2, 9));
  ASSERT_TRUE(grid->GetPoint(0, 1, 0, p));
  EXPECT_EQ(p, MoxMathPoint(-1, 5, 3));
  ASSERT_TRUE(grid->GetPoint(1, 1, 1, p));
  EXPECT_EQ(p, MoxMathPoint(4, 5, 9));
}

TEST(MoxGridOfPoints, GetOrientedBoxGivesTheBoxOfMakeBoxBack) {
  const MoxCldOrientedBox box = TurnedBox();
  MoxRef<MoxGridOfPoints> grid(new MoxGridOfPoints());
  grid->MakeBox(box);
  MoxCldOrientedBox back;
  ASSERT_TRUE(grid->GetOrientedBox(back));
  EXPECT_LT(back.GetOrigin().DistanceTo(box.GetOrigin()), 1e-15);
  double l[3];
  back.GetLengths(l[0], l[1], l[2]);
  const double expected[3] = {2, 3, 0.5};
  for (int d = 0; d < 3; ++d) {
    EXPECT_NEAR(l[d], expected[d], 1e-14);
    // Comparing the vectors themselves also catches a reversed or swapped direction, which the
    // lengths alone would miss.
    EXPECT_LT((back.GetDirection(d) - box.GetDirection(d)).Norm(), 1e-15);
  }
}

TEST(MoxGridOfPoints, GetOrientedBoxRefusesSkewedLatticesAndOtherCounts) {
  MoxRef<MoxGridOfPoints> skewed(new MoxGridOfPoints());
  skewed->MakeBox(TurnedBox());
  MoxMathPoint p;
  skewed->GetPoint(1, 0, 0, p);
  // Only one corner moves, so the edges parallel to the one it ends no longer match it and the
  // eight points are not a box.
  skewed->SetPoint(1, 0, 0, p + MoxMathVector(0, 0, 0.1));
  MoxCldOrientedBox box;
  EXPECT_FALSE(skewed->GetOrientedBox(box));

  MoxRef<MoxGridOfPoints> finer(new MoxGridOfPoints());
  finer->MakeBox(TurnedBox());
  // With three points in U the lattice is more than eight corners, even though the first two
  // layers are unchanged.
  ASSERT_TRUE(finer->SetNumPointsU(3));
  EXPECT_FALSE(finer->GetOrientedBox(box));
  MoxRef<MoxGridOfPoints> empty(new MoxGridOfPoints());
  EXPECT_FALSE(empty->GetOrientedBox(box));
}
