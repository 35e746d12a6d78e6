/*
 * Checks which degree, knot and multiplicity combinations form a valid knot vector and how many
 * control points they imply. A table drives the valid and invalid shapes through one constructor.
 * A second test covers the accessors, missing input arrays and the fatal index check.
 */
#include "MoxKnotVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
// One row of the table. An invalid row expects 0 control points, so the count never suggests
// usable data.
struct KnotCase {
  const char* name;
  int degree, periodic;
  std::vector<double> knots;
  std::vector<int> multiplicities;
  bool valid;
  int controlPoints;
};

TEST(MoxKnotVectorTest, ValidityAndControlPointCount) {
  const KnotCase cases[] = {
      {"polyline of 4", 1, 0, {0, 1, 2, 3}, {2, 1, 1, 2}, true, 4},
      {"polyline of 2", 1, 0, {0, 1}, {2, 2}, true, 2},
      {"cubic Bezier", 3, 0, {0, 1}, {4, 4}, true, 4},
      {"periodic", 1, 1, {0, 1, 2}, {2, 1, 2}, false, 0},
      {"one knot", 1, 0, {0}, {2}, false, 0},
      {"knots not increasing", 1, 0, {0, 2, 1}, {2, 1, 2}, false, 0},
      {"repeated knot", 1, 0, {0, 1, 1}, {2, 1, 2}, false, 0},
      {"end multiplicity 1", 1, 0, {0, 1, 2}, {1, 1, 2}, false, 0},
      {"inner multiplicity above degree", 1, 0, {0, 1, 2}, {2, 2, 2}, false, 0},
      {"degree 0", 0, 0, {0, 1}, {1, 1}, false, 0},
      {"NaN knot", 1, 0, {0, NAN, 2}, {2, 1, 2}, false, 0},
  };
  for (const KnotCase& c : cases) {
    const MoxKnotVector knots(c.degree, c.periodic, static_cast<int>(c.knots.size()), c.knots.data(),
                              c.multiplicities.data());
    EXPECT_EQ(knots.IsValid() != FALSE, c.valid) << c.name;
    // For valid rows the count is the sum of the multiplicities minus degree minus 1: {2, 1, 1, 2}
    // at degree 1 gives 6 - 2 = 4.
    EXPECT_EQ(knots.GetNumberOfControlPoints(), c.controlPoints) << c.name;
  }
}

TEST(MoxKnotVectorTest, KeepsItsValuesAndRefusesMissingArrays) {
  const double values[] = {0, 1, 2};
  const int multiplicities[] = {2, 1, 2};
  const MoxKnotVector knots(1, 0, 3, values, multiplicities);
  EXPECT_EQ(knots.GetDegree(), 1);
  EXPECT_FALSE(knots.IsPeriodic());
  ASSERT_EQ(knots.GetNumberOfKnots(), 3);
  EXPECT_EQ(knots.GetKnot(2), 2.0);
  EXPECT_EQ(knots.GetMultiplicity(0), 2);
  // A null array or a negative count leaves an empty vector instead of reading memory.
  EXPECT_EQ(MoxKnotVector(1, 0, 3, nullptr, multiplicities).GetNumberOfKnots(), 0);
  EXPECT_EQ(MoxKnotVector(1, 0, -1, values, multiplicities).GetNumberOfKnots(), 0);
  // Index 3 equals the count and is the first one refused. The parentheses are escaped because the
  // expected text is a regular expression.
  EXPECT_DEATH(knots.GetKnot(3), "AssertionFailed:i >= 0 && i < GetNumberOfKnots\\(\\)");
}
}  // namespace
