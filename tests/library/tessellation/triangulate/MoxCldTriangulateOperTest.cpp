// Polygon triangulation in a given or a fitted plane.
#include <gtest/gtest.h>

#include <cmath>

#include "MoxCldHoles.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPlaneFitOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldTriangulateOper.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRef.h"
#include "MoxTestData.h"

namespace {
MoxMathSetOfPoints Points(std::initializer_list<MoxMathPoint> iPoints) {
  MoxMathSetOfPoints points;
  for (const MoxMathPoint& p : iPoints) points.Append(p);
  return points;
}

// Sum of the triples' area vectors.
MoxMathVector AreaVector(const MoxMathSetOfPoints& iPoints, const MoxRawCollint& iTriangles) {
  MoxMathVector sum(0, 0, 0);
  for (int k = 1; k + 2 <= iTriangles.Size(); k += 3) {
    const MoxMathPoint& a = iPoints[iTriangles[k]];
    sum = sum + ((iPoints[iTriangles[k + 1]] - a) ^ (iPoints[iTriangles[k + 2]] - a)) * 0.5;
  }
  return sum;
}
}  // namespace

TEST(MoxCldTriangulateOper, QuadrilateralInAGivenAndAFittedPlane) {
  // A tilted convex quadrilateral, counter-clockwise seen from +z.
  const MoxMathSetOfPoints quad = Points({{0, 0, 0}, {2, 0, 1}, {2, 1, 1}, {0, 1, 0}});
  const MoxMathPlane plane(MoxMathPoint(0, 0, 0), MoxMathVector(2, 0, 1), MoxMathVector(0, 1, 0));
  MoxRawCollint triangles;
  EXPECT_TRUE(MoxCldTriangulateOper().Triangulate(quad, plane, triangles));
  EXPECT_EQ(triangles.Size(), 6);
  const MoxMathVector area = AreaVector(quad, triangles);
  EXPECT_NEAR(area.Norm(), std::sqrt(5.0), 1e-12);
  EXPECT_GT(area.GetZ(), 0.0);  // the polygon's own winding

  MoxRawCollint fitted;
  EXPECT_TRUE(MoxCldTriangulateOper().Triangulate(quad, fitted));
  EXPECT_EQ(fitted.Size(), 6);
  // A list that was not empty fails the count.
  EXPECT_FALSE(MoxCldTriangulateOper().Triangulate(quad, plane, triangles));
  // Collinear points have no plane.
  MoxRawCollint none;
  EXPECT_FALSE(MoxCldTriangulateOper().Triangulate(Points({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}), none));
}

TEST(MoxCldTriangulateOperRealScan, FlatHoleOfTheSharkIsClosedWithoutAddedPoints) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/mech-holes-shark.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/mech-holes-shark.off"));
  ASSERT_TRUE(mesh.Get());
  MoxRef<MoxCldHoles> holes(new MoxCldHoles(mesh.Get()));
  int flat = 0;
  for (int h = 1; h <= holes->GetNumberOfHoles(); ++h) {
    MoxMathSetOfPoints points;
    holes->GetHoles()[h]->GetPoints(points);
    if (points.GetNumberOfPoints() > 3 && points[0].DistanceTo(points[points.GetNumberOfPoints() - 1]) == 0.0)
      points.RemoveAt(points.GetNumberOfPoints() - 1);  // the closing repeat
    MoxRef<MoxCldPlaneFitOper> fit(new MoxCldPlaneFitOper(points));
    MoxMathPlane plane;
    double largest = 0.0;
    // One hole is flat to about 5e-7; the others are off their planes by
    // several hundredths.
    if (!fit->Run() || (fit->GetResults(plane, largest), largest > 1e-6)) continue;
    ++flat;
    const int n = points.GetNumberOfPoints();
    EXPECT_EQ(n, 48);
    MoxRawCollint triangles;
    EXPECT_TRUE(MoxCldTriangulateOper().Triangulate(points, triangles));
    EXPECT_EQ(triangles.Size(), 3 * 46);
    // The triples tile the hole: their area is the polygon's (Newell).
    MoxMathVector newell(0, 0, 0);
    for (int k = 0; k < n; ++k)
      newell = newell + (points[k].GetVector() ^ points[(k + 1) % n].GetVector()) * 0.5;
    EXPECT_NEAR(AreaVector(points, triangles).Norm(), newell.Norm(), 1e-9 * newell.Norm());
  }
  EXPECT_EQ(flat, 1);
}
