// Snapping onto hole boundaries, on the 3 x 3 strip whose middle square is
// a hole (borders x, y in {1, 2} inside, {0, 3} outside).

#include "MoxCldPointSnap2HoleOper.h"

#include <gtest/gtest.h>

#include "MoxCldPolygonQal.h"
#include "MoxCldTolerances.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"

namespace {
TEST(MoxCldPointSnap2HoleOperTest, ThePlaneSnapTakesTheNearestCrossing) {
  MoxMeshPtr strip(MoxMakeStripWithHole());
  struct Case {
    MoxMathPoint point;
    bool hasReference;
    MoxMathPoint reference;
    MoxMathVector normal;
    MoxMathPoint expected;
    double squareDistance;
  };
  // The cutting plane passes through the point with the given normal. In the first row, x = 1.5
  // meets the borders at y = 0, 1, 2 and 3; y = 1 is nearest, 0.2 away, giving 0.04. With the
  // reference at y = 0.9, the crossing y = 1 lies 0.1 from it but 0.2 from the point and is
  // refused, as is y = 0 (0.9 against 1.2). So y = 2 wins with 0.8 squared, 0.64.
  const Case cases[] = {
      {{1.5, 1.2, 0}, false, {}, {1, 0, 0}, {1.5, 1, 0}, 0.04},
      {{1.2, 1.5, 0}, false, {}, {0, 1, 0}, {1, 1.5, 0}, 0.04},
      // The reference refuses crossings nearer to it than to the point.
      {{1.5, 1.2, 0}, true, {1.5, 0.9, 0}, {1, 0, 0}, {1.5, 2, 0}, 0.64},
      // A point already on the border stays there.
      {{1.5, 1, 0}, false, {}, {1, 0, 0}, {1.5, 1, 0}, 0.0},
      {{0, 0.4, 0}, false, {}, {0, 1, 0}, {0, 0.4, 0}, 0.0},
      // Off the mesh's plane the crossing is the nearest border point in it.
      {{2.5, 0.1, 3}, false, {}, {1, 0, 0}, {2.5, 0, 0}, 9.01},
  };
  for (const Case& c : cases) {
    MoxRef<MoxCldPointSnap2HoleOper> snap(new MoxCldPointSnap2HoleOper);
    MoxMathPoint snapped;
    // No squared distance is negative, so a value left unwritten would show up.
    double s = -1.0;
    ASSERT_TRUE(snap->Run(strip.Get(), c.point, c.hasReference ? &c.reference : nullptr, c.normal, snapped, s));
    EXPECT_NEAR(snapped.DistanceTo(c.expected), 0.0, 1e-12) << c.point.GetX() << " " << c.point.GetY();
    EXPECT_NEAR(s, c.squareDistance, 1e-12);
    EXPECT_EQ(snap->GetPlaneOrigin(), c.point);
  }
}

TEST(MoxCldPointSnap2HoleOperTest, NoCrossingOrNoHoleLeavesTheOutputs) {
  MoxMeshPtr strip(MoxMakeStripWithHole());
  MoxMeshPtr closed(MoxMakeOctahedron());
  MoxRef<MoxCldPointSnap2HoleOper> snap(new MoxCldPointSnap2HoleOper);
  MoxMathPoint snapped(7, 7, 7);
  double s = -1.0;
  // The plane x = 5 lies beyond the strip, which ends at x = 3. The octahedron in the next call is
  // closed and has no border to cross.
  EXPECT_FALSE(snap->Run(strip.Get(), MoxMathPoint(5, 5, 0), nullptr, MoxMathVector(1, 0, 0), snapped, s));
  EXPECT_FALSE(snap->Run(closed.Get(), MoxMathPoint(0, 0, 0), nullptr, MoxMathVector(1, 0, 0), snapped, s));
  EXPECT_EQ(snapped, MoxMathPoint(7, 7, 7));
  EXPECT_EQ(s, -1.0);
}

TEST(MoxCldPointSnap2HoleOperTest, TheNearestPointOfTheHoleEdges) {
  MoxMeshPtr strip(MoxMakeStripWithHole());
  struct Case {
    MoxMathPoint point, expected;
  };
  // For (2.2, 2.3, 1) the nearest place is the hole's corner (2, 2, 0), because the hole's edges
  // end there: 0.04 + 0.09 + 1 = 1.13. The outer border y = 3 is farther, at 0.49 + 1 = 1.49.
  const Case cases[] = {{{1.5, 1.3, 0}, {1.5, 1, 0}},  {{1.4, 1.45, 0}, {1, 1.45, 0}}, {{2.2, 2.3, 1}, {2, 2, 0}},
                        {{-1, -1, 0}, {0, 0, 0}},      {{3.5, 1.5, 0}, {3, 1.5, 0}},   {{0.5, 2.9, 0}, {0.5, 3, 0}}};
  for (const Case& c : cases) {
    MoxRef<MoxCldPointSnap2HoleOper> snap(new MoxCldPointSnap2HoleOper);
    // This form of Run overwrites the point it is given, so it works on a copy and c.point remains
    // for the distance check.
    MoxMathPoint point = c.point;
    double s = 0.0;
    ASSERT_TRUE(snap->Run(strip.Get(), point, s));
    EXPECT_NEAR(point.DistanceTo(c.expected), 0.0, 1e-12) << c.point.GetX() << " " << c.point.GetY();
    EXPECT_NEAR(s, c.point.SquareDistanceTo(c.expected), 1e-12);
  }
  MoxMeshPtr closed(MoxMakeOctahedron());
  MoxRef<MoxCldPointSnap2HoleOper> snap(new MoxCldPointSnap2HoleOper);
  MoxMathPoint point(0.1, 0.2, 0.3);
  double s = 0.0;
  // Unlike the plane form, which leaves both outputs alone, a failure here keeps the point but
  // sets the distance to infinity.
  EXPECT_FALSE(snap->Run(closed.Get(), point, s));
  EXPECT_EQ(point, MoxMathPoint(0.1, 0.2, 0.3));
  EXPECT_EQ(s, MoxCldTolerances::InfiniteD());
}

TEST(MoxCldPointSnap2HoleOperDeathTest, ANullMeshIsFatal) {
  MoxRef<MoxCldPointSnap2HoleOper> snap(new MoxCldPointSnap2HoleOper);
  MoxMathPoint point, snapped;
  double s = 0.0;
  // EXPECT_DEATH runs its statement in a child process, so the second form can still be checked
  // after the first has aborted.
  EXPECT_DEATH(snap->Run(nullptr, point, s), "AssertionFailed:ipMesh");
  EXPECT_DEATH(snap->Run(nullptr, point, nullptr, MoxMathVector(1, 0, 0), snapped, s), "AssertionFailed:ipMesh");
}
}  // namespace
