/*
 * Checks lines and planes: parameters, distances, projections and intersections. A line's
 * parameter is measured in lengths of its direction, which is not normalised, so expected values
 * depend on that length. Intersections return a kind together with parameters and a point, and a
 * tolerance decides between coincident and apart. Degenerate input, such as a zero direction or
 * parallel plane directions, must give defined results instead of NaN.
 */
#include <gtest/gtest.h>

#include "MoxMathDistance.h"
#include "MoxMathLine.h"
#include "MoxMathPlane.h"

namespace {
void ExpectPointNear(const MoxMathPoint& a, const MoxMathPoint& b, double tol = 1e-12) {
  EXPECT_NEAR(a.GetX(), b.GetX(), tol);
  EXPECT_NEAR(a.GetY(), b.GetY(), tol);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), tol);
}
}  // namespace

TEST(MoxMathLine, ParameterZeroAtOriginOneAtOriginPlusDirection) {
  const MoxMathPoint a(1, 2, 3), b(4, 6, 3);
  const MoxMathLine line(a, b);
  EXPECT_EQ(line.GetDirection(), MoxMathVector(3, 4, 0));  // not normalised
  EXPECT_EQ(line.GetPoint(0.0), a);
  EXPECT_EQ(line.GetPoint(1.0), b);
  EXPECT_DOUBLE_EQ(line.GetParam(a), 0.0);
  EXPECT_DOUBLE_EQ(line.GetParam(b), 1.0);
  // Only the part along the direction counts: (6*3 + 8*4) / 25 = 2, while the offset of 9 in z is
  // perpendicular and drops out.
  EXPECT_DOUBLE_EQ(line.GetParam(a + MoxMathVector(6, 8, 0) + MoxMathVector(0, 0, 9)), 2.0);
  EXPECT_DOUBLE_EQ(line.GetParam(a - MoxMathVector(1.5, 2, 0)), -0.5);
}

TEST(MoxMathLine, DistanceAndProjectionOnTheInfiniteLine) {
  const MoxMathLine line(MoxMathPoint(0, 0, 0), MoxMathVector(2, 0, 0));
  const MoxMathPoint p(5, 3, 4);
  ExpectPointNear(Projection(p, line), MoxMathPoint(5, 0, 0));
  // The offset from the foot (5, 0, 0) is (0, 3, 4), so the distance is 5.
  EXPECT_DOUBLE_EQ(Distance(p, line), 5.0);
  EXPECT_DOUBLE_EQ(Distance(p, MoxMathPoint(5, 0, 0)), 5.0);
  // A zero direction is a point: parameter 0, projection at the origin.
  const MoxMathLine point(MoxMathPoint(1, 1, 1), MoxMathVector());
  EXPECT_EQ(point.GetParam(p), 0.0);
  EXPECT_EQ(Projection(p, point), MoxMathPoint(1, 1, 1));
  EXPECT_DOUBLE_EQ(Distance(MoxMathPoint(1, 1, 3), point), 2.0);
}

TEST(MoxMathLine, IntersectionWithPlaneKinds) {
  const MoxMathPlane xy;  // z = 0
  struct Case {
    MoxMathPoint origin;
    MoxMathVector direction;
    MoxMathIntersectionKind kind;
    double param;
  };
  // Solve z + t * dz = 0: 4 - 2t = 0 gives 2, and 4 + 4t = 0 gives -1. Without a single crossing t
  // is expected to be 0, and the height against 0.001 decides the kind.
  const Case cases[] = {
      {{1, 2, 4}, {0, 0, -2}, ePointIntersection, 2.0},
      {{1, 2, 4}, {3, 0, 4}, ePointIntersection, -1.0},   // behind the origin
      {{0, 0, 0.5}, {1, 1, 0}, eNoIntersection, 0.0},      // parallel, apart
      {{0, 0, 0.0005}, {1, 1, 0}, eCoincident, 0.0},       // parallel, within tol
      {{0, 0, 0.0005}, {0, 0, 0}, eCoincident, 0.0},       // a point near the plane
      {{0, 0, 2}, {0, 0, 0}, eNoIntersection, 0.0},
  };
  for (const Case& c : cases) {
    const MoxMathLine line(c.origin, c.direction);
    // The start value 99 shows that t is written for every kind, also when there is no
    // intersection.
    double t = 99.0;
    MoxMathPoint x;
    EXPECT_EQ(line.Intersect(xy, 0.001, t, x), c.kind) << c.origin.GetZ() << " " << c.direction.GetX();
    EXPECT_DOUBLE_EQ(t, c.param);
    if (c.kind == ePointIntersection) {
      EXPECT_NEAR(x.GetZ(), 0.0, 1e-12);
      ExpectPointNear(x, line.GetPoint(t));
    }
    double t2 = 99.0;
    MoxMathPoint x2;
    // The same question asked from the plane's side must give the same kind and exactly the same
    // parameter.
    EXPECT_EQ(xy.Intersect(line, 0.001, t2, x2), c.kind);
    EXPECT_EQ(t2, t);
  }
}

TEST(MoxMathLine, IntersectionWithLineKinds) {
  const MoxMathLine xAxis(MoxMathPoint(0, 0, 0), MoxMathVector(2, 0, 0));
  double t = 0, u = 0;
  MoxMathPoint x;

  EXPECT_EQ(xAxis.Intersect(MoxMathLine(MoxMathPoint(3, -1, 0), MoxMathPoint(3, 1, 0)), 1e-9, t, u, x),
            ePointIntersection);
  // The x axis line has direction (2, 0, 0), so x = 3 is reached at 1.5. The other line runs from
  // y = -1 to 1 and crosses at its middle.
  EXPECT_DOUBLE_EQ(t, 1.5);
  EXPECT_DOUBLE_EQ(u, 0.5);
  ExpectPointNear(x, MoxMathPoint(3, 0, 0));

  // Skew by 1e-4: a crossing within 0.001, none within 1e-6.
  const MoxMathLine skew(MoxMathPoint(1, -1, 1e-4), MoxMathVector(0, 1, 0));
  EXPECT_EQ(xAxis.Intersect(skew, 0.001, t, u, x), ePointIntersection);
  EXPECT_DOUBLE_EQ(t, 0.5);
  EXPECT_DOUBLE_EQ(u, 1.0);
  EXPECT_EQ(xAxis.Intersect(skew, 1e-6, t, u, x), eNoIntersection);

  EXPECT_EQ(xAxis.Intersect(MoxMathLine(MoxMathPoint(4, 0, 0), MoxMathVector(-1, 0, 0)), 1e-9, t, u, x),
            eCoincident);
  // For coincident lines t is expected to locate the other line's origin on this one: x = 4 at
  // direction length 2 gives 2.
  EXPECT_DOUBLE_EQ(t, 2.0);
  EXPECT_EQ(xAxis.Intersect(MoxMathLine(MoxMathPoint(0, 1, 0), MoxMathVector(1, 0, 0)), 1e-3, t, u, x),
            eNoIntersection);
}

TEST(MoxMathPlane, ThreePointsKeepOrderAndDirections) {
  const MoxMathPoint a(1, 1, 1), b(3, 1, 1), c(1, 1, 4);
  const MoxMathPlane plane(a, b, c);
  EXPECT_EQ(plane.GetOrigin(), a);
  EXPECT_EQ(plane.GetFirstDirection(), MoxMathVector(2, 0, 0));
  EXPECT_EQ(plane.GetSecondDirection(), MoxMathVector(0, 0, 3));
  // (2, 0, 0) x (0, 0, 3) = (0, -6, 0), which normalises to (0, -1, 0). Swapping b and c would
  // flip it. Adding the normal to the origin only turns it into a point for the helper.
  ExpectPointNear(MoxMathPoint() + plane.GetNormal(), MoxMathPoint(0, -1, 0));  // (b-a) x (c-a), unit
  // The point is 2 below the plane in y and the normal points to -y, so the signed distance is +2.
  // The point with y = 3 lies on the other side, and DistanceTo drops the sign.
  EXPECT_DOUBLE_EQ(plane.GetSignedDistance(MoxMathPoint(7, -1, 9)), 2.0);
  EXPECT_DOUBLE_EQ(plane.DistanceTo(MoxMathPoint(7, 3, 9)), 2.0);
  ExpectPointNear(plane.Project(MoxMathPoint(7, 3, 9)), MoxMathPoint(7, 1, 9));
  EXPECT_EQ(plane.IsDegenerate(), FALSE);
}

TEST(MoxMathPlane, DefaultIsXYAndNormalFormGivesOrthonormalFrame) {
  const MoxMathPlane xy;
  EXPECT_EQ(xy.GetNormal(), MoxMathVector(0, 0, 1));
  EXPECT_EQ(xy.GetNormal(), xy.GetFirstDirection() ^ xy.GetSecondDirection());

  // An axis direction, a negative one that is not unit, a general one and one close to the y axis:
  // the frame must not collapse for any of them.
  const MoxMathVector normals[] = {{1, 0, 0}, {0, 0, -5}, {1, 2, 3}, {-1e-3, 1, 1e-3}};
  for (const MoxMathVector& n : normals) {
    const MoxMathPlane plane(MoxMathPoint(1, 2, 3), n);
    const MoxMathVector& e1 = plane.GetFirstDirection();
    const MoxMathVector& e2 = plane.GetSecondDirection();
    EXPECT_NEAR(e1.Norm(), 1.0, 1e-15);
    EXPECT_NEAR(e2.Norm(), 1.0, 1e-15);
    EXPECT_NEAR(e1.Dot(e2), 0.0, 1e-15);
    const MoxMathVector u = n.GetNormalized();
    // A dot product of 1 between e1 x e2 and the unit normal checks the sense as well: the frame
    // is right-handed about n.
    EXPECT_NEAR((e1 ^ e2).Dot(u), 1.0, 1e-15);
    EXPECT_NEAR(plane.GetNormal().Dot(u), 1.0, 1e-15);
  }
}

TEST(MoxMathPlane, ZeroOrParallelDirectionsGiveZeroNormalWithoutNaN) {
  // A zero direction, antiparallel directions, three collinear points and a zero normal.
  // Coordinates such as 0.1 and 0.3 are rounded, so their cross product has to be treated as zero
  // even if a residue remains.
  const MoxMathPlane planes[] = {
      MoxMathPlane(MoxMathPoint(1, 0, 0), MoxMathVector(1, 0, 0), MoxMathVector()),
      MoxMathPlane(MoxMathPoint(1, 0, 0), MoxMathVector(1, 2, 3), MoxMathVector(-2, -4, -6)),
      MoxMathPlane(MoxMathPoint(0, 0, 0), MoxMathPoint(0.1, 0.1, 0.1), MoxMathPoint(0.3, 0.3, 0.3)),
      MoxMathPlane(MoxMathPoint(0, 0, 0), MoxMathVector()),
  };
  for (const MoxMathPlane& plane : planes) {
    EXPECT_EQ(plane.GetNormal(), MoxMathVector(0, 0, 0));
    EXPECT_EQ(plane.IsDegenerate(), TRUE);
    // With a zero normal the signed distance vanishes everywhere, so 0 does not mean the point is
    // on a plane. Callers must ask IsDegenerate first.
    EXPECT_EQ(plane.DistanceTo(MoxMathPoint(5, 6, 7)), 0.0);
    double t = 1.0;
    MoxMathPoint x;
    // The zero distance and zero slope make any line look coincident, with parameter 0.
    EXPECT_EQ(plane.Intersect(MoxMathLine(MoxMathPoint(), MoxMathVector(0, 0, 1)), 0.001, t, x), eCoincident);
    EXPECT_EQ(t, 0.0);
  }
}
