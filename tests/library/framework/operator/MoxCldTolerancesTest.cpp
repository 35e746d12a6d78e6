/*
 * Checks the tolerance lookup and the two comparison functions built on a tolerance. A geometry
 * answers with the tolerance of its factory, and the default of 0.001 steps in when the geometry,
 * the factory or the link between them is null. The comparisons are then tried just inside and
 * just outside that default.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "MoxCldTolerances.h"
#include "MoxGeoFactory.h"
#include "MoxGeometry.h"
#include "MoxMathLine.h"
#include "MoxMathPoint.h"
#include "MoxTolerance.h"

TEST(MoxCldTolerances, ConstantsAndTolerancesFromFactories) {
  EXPECT_EQ(MoxCldTolerances::Infinite(), DBL_MAX);
  EXPECT_EQ(MoxCldTolerances::InfiniteD(), 1.7976931348623157e308);
  EXPECT_EQ(MoxCldTolerances::InfiniteF(), FLT_MAX);
  EXPECT_EQ(MoxCldTolerances::TolG0Default(), 0.001);
  // The cast selects the overload, because a bare nullptr would fit both the geometry and the
  // factory pointer.
  EXPECT_EQ(MoxCldTolerances::TolG0(static_cast<MoxGeometry*>(nullptr)), 0.001);
  // Compares addresses, so the very default object must be returned and not an equal copy.
  EXPECT_EQ(&MoxCldTolerances::GetTolerance(static_cast<MoxGeoFactory*>(nullptr)), &MoxGetDefaultTolerance());

  MoxGeoFactory* factory = new MoxGeoFactory(0.01);
  MoxGeometry* geometry = new MoxGeometry(factory);
  EXPECT_EQ(MoxCldTolerances::TolG0(geometry), 0.01);
  EXPECT_EQ(MoxCldTolerances::TolG0(factory), 0.01);
  MoxGeometry* orphan = new MoxGeometry(nullptr);
  EXPECT_EQ(MoxCldTolerances::TolG0(orphan), 0.001);
  orphan->Release();
  geometry->Release();
  factory->Release();
}

TEST(MoxCldComparePoints, ResolutionPerCoordinateScaledByLargestSignedCoordinate) {
  const MoxTolerance& tol = MoxGetDefaultTolerance();
  // With a resolution of 0.001, a largest coordinate of 5000 allows 0.005, so a gap of 0.004
  // passes and 0.006 fails. A largest signed coordinate of 2000 allows 0.002, enough for 0.0019
  // even beside -5000.
  struct Case {
    MoxMathPoint p, q;
    bool same;
  } cases[] = {
      {{0, 0, 0}, {0.001, -0.001, 0.0005}, true},
      {{0, 0, 0}, {0.0011, 0, 0}, false},          // one coordinate apart is enough
      {{5000, 0, 0}, {5000.004, 0, 0}, true},      // resolution x5
      {{5000, 0, 0}, {5000.006, 0, 0}, false},
      {{-5000, -5000, -5000}, {-5000.002, -5000, -5000}, false},  // all negative: never enlarged
      {{-5000, 2000, 0}, {-5000.0019, 2000, 0}, true},            // enlarged by the largest signed one
  };
  for (const Case& c : cases) EXPECT_EQ(MoxCldComparePoints(c.p, c.q, tol) == TRUE, c.same);
}

TEST(MoxCldComparePointToLine, ComparesWithTheOrthogonalProjection) {
  const MoxTolerance& tol = MoxGetDefaultTolerance();
  MoxMathLine line(MoxMathPoint(0, 0, 0), MoxMathPoint(10, 0, 0));
  // The point's projection is (3, 0, 0), so the distance is 0.0005, below 0.001; the next point
  // lies 0.002 away.
  EXPECT_TRUE(MoxCldComparePointToLine(MoxMathPoint(3, 0.0005, 0), line, tol));
  EXPECT_FALSE(MoxCldComparePointToLine(MoxMathPoint(3, 0.002, 0), line, tol));
  EXPECT_TRUE(MoxCldComparePointToLine(MoxMathPoint(30, 0, 0), line, tol));  // the line, not the segment
}
