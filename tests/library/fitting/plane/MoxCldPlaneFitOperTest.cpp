// The plane fit against a mean and an eigenvector computed here by a
// different method (closed-form eigenvalues, eigenvector from cross
// products), on hole borders of a scan and on hand-made point sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "MoxCldPlaneFitOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldScan.h"
#include "MoxMathConstants.h"
#include "MoxRef.h"
#include "MoxTestData.h"

namespace {
MoxMathSetOfPoints Points(const std::vector<MoxMathPoint>& iPoints) {
  return MoxMathSetOfPoints(static_cast<int>(iPoints.size()), iPoints.data());
}

// The two smaller eigenvalues are kept beside the normal so that a test can tell whether the
// normal is well determined.
struct Reference {
  MoxMathPoint mean;
  MoxMathVector normal;
  double smallest = 0.0, middle = 0.0;
};

// Eigenvalues of the symmetric covariance by the trigonometric closed form,
// and the eigenvector of the smallest as the longest cross product of two
// rows of (C - lambda I).
Reference ReferenceFit(const MoxMathSetOfPoints& iPoints) {
  const int n = iPoints.GetNumberOfPoints();
  double m[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i) {
    m[0] += iPoints[i].GetX() / n;
    m[1] += iPoints[i].GetY() / n;
    m[2] += iPoints[i].GetZ() / n;
  }
  // Covariance about the mean. Dividing by n scales the eigenvalues but leaves the eigenvectors as
  // they are.
  double c[3][3] = {};
  for (int i = 0; i < n; ++i) {
    const double d[3] = {iPoints[i].GetX() - m[0], iPoints[i].GetY() - m[1], iPoints[i].GetZ() - m[2]};
    for (int r = 0; r < 3; ++r)
      for (int s = 0; s < 3; ++s) c[r][s] += d[r] * d[s] / n;
  }
  // q is the mean of the eigenvalues and p their spread, so b is the covariance shifted and scaled
  // to have det / 2 equal to cos(3 phi). For a diagonal covariance 3, 2, 1: q = 2, p = 0.577, det
  // = 0 and phi = 30 degrees, which gives largest = 3, smallest = 1 and middle = 6 - 3 - 1 = 2.
  // The eigenvalues must not all be equal, since p is a divisor.
  const double q = (c[0][0] + c[1][1] + c[2][2]) / 3.0;
  const double p1 = c[0][1] * c[0][1] + c[0][2] * c[0][2] + c[1][2] * c[1][2];
  const double p2 = (c[0][0] - q) * (c[0][0] - q) + (c[1][1] - q) * (c[1][1] - q) + (c[2][2] - q) * (c[2][2] - q) + 2 * p1;
  const double p = std::sqrt(p2 / 6.0);
  double b[3][3];
  for (int r = 0; r < 3; ++r)
    for (int s = 0; s < 3; ++s) b[r][s] = (c[r][s] - (r == s ? q : 0.0)) / p;
  const double det = b[0][0] * (b[1][1] * b[2][2] - b[1][2] * b[2][1]) - b[0][1] * (b[1][0] * b[2][2] - b[1][2] * b[2][0]) +
                     b[0][2] * (b[1][0] * b[2][1] - b[1][1] * b[2][0]);
  // Rounding can push det / 2 slightly past 1 or -1, where acos gives NaN, hence the clamp. phi
  // then lies between 0 and 60 degrees, so cos(phi) belongs to the largest eigenvalue and the
  // shift by 120 degrees to the smallest.
  const double phi = std::acos(std::max(-1.0, std::min(1.0, det / 2.0))) / 3.0;
  const double largest = q + 2 * p * std::cos(phi);
  Reference ref;
  ref.smallest = q + 2 * p * std::cos(phi + 2.0 * MoxPI / 3.0);
  ref.middle = 3 * q - largest - ref.smallest;
  ref.mean = MoxMathPoint(m[0], m[1], m[2]);
  MoxMathVector rows[3];
  for (int r = 0; r < 3; ++r)
    rows[r] = MoxMathVector(c[r][0] - (r == 0 ? ref.smallest : 0), c[r][1] - (r == 1 ? ref.smallest : 0),
                            c[r][2] - (r == 2 ? ref.smallest : 0));
  MoxMathVector best;
  for (int r = 0; r < 3; ++r) {
    const MoxMathVector x = rows[r].Cross(rows[(r + 1) % 3]);
    if (x.SquareNorm() > best.SquareNorm()) best = x;
  }
  ref.normal = best * (1.0 / std::sqrt(best.SquareNorm()));
  return ref;
}

// GetResults is expected to answer TRUE even after a failed Run, so the plane and distance can be
// checked in both cases. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value.
MoxMathPlane Fit(const MoxMathSetOfPoints& iPoints, MoxBoolean iExpected, double* oMaxDistance = nullptr) {
  MoxRef<MoxCldPlaneFitOper> fit(new MoxCldPlaneFitOper(iPoints));
  EXPECT_EQ(fit->Run(), iExpected);
  MoxMathPlane plane;
  double distance = -1.0;
  EXPECT_TRUE(fit->GetResults(plane, distance));
  if (oMaxDistance) *oMaxDistance = distance;
  return plane;
}
}  // namespace

TEST(MoxCldPlaneFitOper, HoleBordersOfAScanMatchAnIndependentFit) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/elephant-with-holes.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/elephant-with-holes.off"));
  ASSERT_TRUE(mesh);
  const MoxRawCollPV& scans = mesh->GetScans();
  int compared = 0;
  for (int s = 1; s <= scans.Size(); ++s) {
    const MoxCldScan* scan = static_cast<const MoxCldScan*>(scans[s]);
    MoxMathSetOfPoints points;
    // The scan's point indices lead to vertices in two steps, and a closed border repeats its
    // first point at the end; counting that point twice would shift the mean.
    for (int i = 1; i < scan->GetNbPoints(); ++i) {  // the closing point once
      MoxMathPoint p;
      mesh->GetPoint(mesh->GetVertexOfPointIndex(scan->GetPointIndex(i)), p);
      points.Append(p);
    }
    const Reference ref = ReferenceFit(points);
    // When the two smallest eigenvalues nearly agree, the normal can turn freely between their
    // directions and two correct fits may differ. A middle of 2 with a smallest of 1.99 differs by
    // 0.01, below the limit of 0.02, and is skipped. The negated comparison skips NaN as well.
    if (!(ref.middle - ref.smallest > 0.01 * ref.middle)) continue;
    ++compared;
    double distance = 0.0;
    const MoxMathPlane plane = Fit(points, TRUE, &distance);
    SCOPED_TRACE(testing::Message() << "hole " << s << " of " << points.GetNumberOfPoints() << " points");
    EXPECT_LT(plane.GetOrigin().DistanceTo(ref.mean), 1e-9);
    // A plane's normal may point either way, so its sign is ignored.
    const double along = std::fabs(plane.GetNormal().Dot(ref.normal));
    EXPECT_LT(1.0 - along, 1e-9);
    // Sharper than the check above: 1 - cos below 1e-9 still allows an angle of about 4e-5. This
    // vector has length |cos| times sin of the angle between the normals, whatever their signs,
    // and must stay below 1e-9.
    EXPECT_LT((plane.GetNormal() * plane.GetNormal().Dot(ref.normal) - ref.normal * (along * along)).SquareNorm(), 1e-18);
    double largest = 0.0;
    for (int i = 0; i < points.GetNumberOfPoints(); ++i)
      largest = std::max(largest, std::fabs((points[i] - ref.mean).Dot(ref.normal)));
    EXPECT_NEAR(distance, largest, 1e-9);
  }
  // Guards against passing with each border skipped.
  EXPECT_GT(compared, 0);
}

TEST(MoxCldPlaneFitOper, PlanarScanGivesTheAxisAndNoDistance) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/quads_to_stitch.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/quads_to_stitch.off"));
  ASSERT_TRUE(mesh);
  MoxMathSetOfPoints points;
  for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
    MoxMathPoint p;
    mesh->GetPoint(v, p);
    points.Append(p);
  }
  double distance = -1.0;
  const MoxMathPlane plane = Fit(points, TRUE, &distance);
  EXPECT_NEAR(std::fabs(plane.GetNormal().GetZ()), 1.0, 1e-12);
  // Exact equality is asked for here, not a tolerance.
  EXPECT_EQ(distance, 0.0);
}

TEST(MoxCldPlaneFitOper, CollinearAndSmallSetsAreRejected) {
  struct Case {
    const char* name;
    std::vector<MoxMathPoint> points;
    MoxBoolean fits;
  };
  // The points run along the x axis from 0 to 1. Offsets of 9e-6 still count as collinear, while a
  // single point at 2e-5 is enough for a fit.
  const Case cases[] = {
      {"two points", {{0, 0, 0}, {1, 0, 0}}, FALSE},
      {"three on a line", {{0, 0, 0}, {0.5, 0, 0}, {1, 0, 0}}, FALSE},
      {"many within 1e-5 of the line", {{0, 0, 0}, {0.2, 9e-6, 0}, {0.5, 0, -9e-6}, {0.7, 0, 0}, {1, 0, 0}}, FALSE},
      {"one point at 2e-5", {{0, 0, 0}, {0.2, 9e-6, 0}, {0.5, 0, 2e-5}, {0.7, 0, 0}, {1, 0, 0}}, TRUE},
      {"a triangle", {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double distance = -1.0;
    const MoxMathPlane plane = Fit(Points(c.points), c.fits, &distance);
    if (c.fits) continue;
    // A failed fit keeps the default plane, and GetResults still answers.
    EXPECT_EQ(plane.GetOrigin().DistanceTo(MoxMathPoint(0, 0, 0)), 0.0);
    EXPECT_EQ(plane.GetNormal().GetZ(), 1.0);
  }
}

TEST(MoxCldPlaneFitOper, ThreePointsGiveTheirPlaneThroughTheMean) {
  // The mean is ((1 + 0 + 5) / 3, (0 + 3 + 1) / 3, 2) = (2, 4/3, 2), and dropping any of the three
  // points would move it.
  const MoxMathSetOfPoints points = Points({{1, 0, 2}, {0, 3, 2}, {5, 1, 2}});
  MoxRef<MoxCldPlaneFitOper> fit(new MoxCldPlaneFitOper());
  fit->SetPoints(points);
  ASSERT_TRUE(fit->Run());
  MoxMathPlane plane;
  double distance = -1.0;
  fit->GetResults(plane, distance);
  EXPECT_NEAR(distance, 0.0, 1e-12);
  EXPECT_LT(plane.GetOrigin().DistanceTo(MoxMathPoint(2, 4.0 / 3.0, 2)), 1e-12) << "the first and last points count";
  EXPECT_NEAR(std::fabs(plane.GetNormal().GetZ()), 1.0, 1e-12);
  // Right-handed: first x second is the normal.
  const MoxMathVector cross = plane.GetFirstDirection().Cross(plane.GetSecondDirection());
  EXPECT_NEAR(cross.Dot(plane.GetNormal()), 1.0, 1e-12);
  // A later failed run leaves the plane.
  fit->SetPoints(Points({{0, 0, 0}, {1, 1, 1}}));
  EXPECT_FALSE(fit->Run());
  EXPECT_LT(fit->GetPlane().GetOrigin().DistanceTo(plane.GetOrigin()), 1e-15);
}

TEST(MoxCldPlaneFitOper, NoisyPlaneAndCopies) {
  // A tilted plane z = 0.3 x - 0.2 y + 1 sampled with small noise.
  std::vector<MoxMathPoint> samples;
  // The fixed start value makes the samples the same on each run.
  unsigned state = 12345;
  auto noise = [&state] {
    state = state * 1103515245u + 12345u;
    // The remainder is 0 to 2000, so the noise lies between -0.001 and 0.001. The cast to int
    // comes before the subtraction, which would wrap around in unsigned arithmetic.
    return (static_cast<int>((state >> 8) % 2001) - 1000) * 1e-6;
  };
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 20; ++j) samples.push_back({i * 0.1, j * 0.1, 0.3 * i * 0.1 - 0.2 * j * 0.1 + 1 + noise()});
  MoxRef<MoxCldPlaneFitOper> fit(new MoxCldPlaneFitOper(Points(samples)));
  ASSERT_TRUE(fit->Run());
  // Moving x and y to the other side of z = 0.3 x - 0.2 y + 1 gives the normal (-0.3, 0.2, 1).
  MoxMathVector expected(-0.3, 0.2, 1.0);
  expected = expected * (1.0 / std::sqrt(expected.SquareNorm()));
  EXPECT_GT(std::fabs(fit->GetPlane().GetNormal().Dot(expected)), 1.0 - 1e-6);
  // Copies carry the plane and the points.
  MoxRef<MoxCldPlaneFitOper> copy(new MoxCldPlaneFitOper(*fit));
  MoxRef<MoxCldPlaneFitOper> assigned(new MoxCldPlaneFitOper());
  *assigned = *fit;
  MoxMathPlane a, b, c;
  double da = 0, db = 0, dc = 0;
  fit->GetResults(a, da);
  // Neither copy is run itself, so its answers come from the state taken over from fit.
  copy->GetResults(b, db);
  assigned->GetResults(c, dc);
  EXPECT_EQ(da, db);
  EXPECT_EQ(da, dc);
  // A nonzero distance shows that the equal values above are not just defaults.
  EXPECT_GT(da, 0.0);
  auto same = [](const MoxMathVector& x, const MoxMathVector& y) {
    return x.GetX() == y.GetX() && x.GetY() == y.GetY() && x.GetZ() == y.GetZ();
  };
  EXPECT_TRUE(same(b.GetNormal(), a.GetNormal()) && same(c.GetNormal(), a.GetNormal()));
  EXPECT_EQ(b.GetOrigin().DistanceTo(a.GetOrigin()), 0.0);
  EXPECT_EQ(c.GetOrigin().DistanceTo(a.GetOrigin()), 0.0);
}
