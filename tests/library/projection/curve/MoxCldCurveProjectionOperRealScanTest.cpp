// Curve projection on scans, against answers computed here by brute force
// in double precision: closest points on every triangle, crossings of the
// projection line with every triangle, the distance to the free edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "MoxCldCurveProjectionOper.h"
#include "MoxCurveProjectionTestRun.h"
#include "MoxCldCurveSamplingOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxGeoFactory.h"
#include "MoxMathBox.h"
#include "MoxMathDirection.h"
#include "MoxMeshHalves.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"
#include "MoxTestData.h"

namespace {
struct Triangle {
  MoxMathPoint a, b, c;
};

std::vector<Triangle> Triangles(const MoxCldPolygon& iMesh) {
  std::vector<Triangle> triangles;
  for (int t = 1; t <= iMesh.GetNbTriangles(); ++t) {
    int c[3];
    if (!iMesh.GetTriangle(t, c) || c[0] == 0) continue;
    Triangle tri;
    iMesh.GetPoint(c[0], tri.a);
    iMesh.GetPoint(c[1], tri.b);
    iMesh.GetPoint(c[2], tri.c);
    triangles.push_back(tri);
  }
  return triangles;
}

// The closest point of a triangle by its Voronoi regions.
MoxMathPoint ClosestOnTriangle(const MoxMathPoint& p, const Triangle& t) {
  const MoxMathVector ab = t.b - t.a, ac = t.c - t.a, ap = p - t.a;
  const double d1 = ab.Dot(ap), d2 = ac.Dot(ap);
  if (d1 <= 0 && d2 <= 0) return t.a;
  const MoxMathVector bp = p - t.b;
  const double d3 = ab.Dot(bp), d4 = ac.Dot(bp);
  if (d3 >= 0 && d4 <= d3) return t.b;
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return t.a + ab * (d1 / (d1 - d3));
  const MoxMathVector cp = p - t.c;
  const double d5 = ab.Dot(cp), d6 = ac.Dot(cp);
  if (d6 >= 0 && d5 <= d6) return t.c;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return t.a + ac * (d2 / (d2 - d6));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const double denom = 1.0 / (va + vb + vc);
  return t.a + ab * (vb * denom) + ac * (vc * denom);
}

double ClosestDistance(const MoxMathPoint& iPoint, const std::vector<Triangle>& iTriangles) {
  double best = 1e300;
  for (const Triangle& t : iTriangles) best = std::min(best, ClosestOnTriangle(iPoint, t).SquareDistanceTo(iPoint));
  return std::sqrt(best);
}

// Whether the line through p along d crosses a triangle, and how close it
// passes to the edge of any triangle it crosses or nearly crosses.
struct LineTest {
  bool hit = false;
  double nearestEdge = 1e300;
};

LineTest CrossLine(const MoxMathPoint& p, const MoxMathVector& d, const std::vector<Triangle>& iTriangles) {
  LineTest test;
  for (const Triangle& t : iTriangles) {
    const MoxMathPoint* v[3] = {&t.a, &t.b, &t.c};
    double w[3], edge = 1e300;
    for (int k = 0; k < 3; ++k) {
      const MoxMathVector e = *v[(k + 2) % 3] - *v[(k + 1) % 3];
      const MoxMathVector n = e.Cross(d);
      w[k] = n.Dot(p - *v[(k + 1) % 3]);
      if (n.Norm() > 0) edge = std::min(edge, std::fabs(w[k]) / n.Norm());
    }
    const bool inside = (w[0] >= 0 && w[1] >= 0 && w[2] >= 0) || (w[0] <= 0 && w[1] <= 0 && w[2] <= 0);
    if (inside || edge < 1e-4) test.nearestEdge = std::min(test.nearestEdge, edge);
    if (inside && (w[0] + w[1] + w[2]) != 0) test.hit = true;
  }
  return test;
}

double DistanceToFreeEdges(const MoxMathPoint& iPoint, const MoxCldPolygon& iMesh) {
  int* pairs = nullptr;
  int nb = 0;
  iMesh.GetFreeEdges(pairs, nb);
  double best = 1e300;
  for (int e = 0; e < nb; ++e) {
    MoxMathPoint a, b;
    iMesh.GetPoint(pairs[2 * e], a);
    iMesh.GetPoint(pairs[2 * e + 1], b);
    const Triangle degenerate{a, b, b};
    best = std::min(best, ClosestOnTriangle(iPoint, degenerate).DistanceTo(iPoint));
  }
  free(pairs);
  return best;
}

using Result = MoxCurveProjectionTestRun;

Result Project(int iType, const MoxMathDirection* iDirection, std::vector<MoxCldPolygon*> iMeshes,
               const std::vector<MoxMathPoint>& iCurve, double iStep) {
  std::vector<int> ids;
  for (size_t m = 0; m < iMeshes.size(); ++m) ids.push_back(static_cast<int>(m) + 1);
  return MoxRunCurveProjection(iType, iDirection, std::move(iMeshes), ids, iCurve, iStep);
}

// A zigzag over the top of the box, above the scan.
std::vector<MoxMathPoint> ZigzagAbove(const MoxMathBox& iBox) {
  const double z = iBox.GetZMax() + 0.2 * iBox.GetLength(2);
  std::vector<MoxMathPoint> points;
  for (int k = 0; k <= 4; ++k)
    points.emplace_back(iBox.GetXMin() + iBox.GetLength(0) * (0.1 + 0.2 * k),
                        iBox.GetYMin() + iBox.GetLength(1) * (k % 2 ? 0.8 : 0.2), z);
  return points;
}

TEST(MoxCldCurveProjectionOperRealScan, Bunny00ClosestPointsAreTheTrueClosestPoints) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/bunny00.off"));
  ASSERT_TRUE(mesh);
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  const Result result = Project(1, nullptr, {mesh.Get()}, ZigzagAbove(box), box.GetDiagonal() / 50);
  EXPECT_EQ(result.runId, (std::vector<int>{1}));
  ASSERT_GT(result.points.size(), 50u);
  const std::vector<Triangle> triangles = Triangles(*mesh);
  for (size_t i = 0; i < result.points.size(); ++i) {
    const double reached = result.points[i].DistanceTo(result.samples[i]);
    EXPECT_NEAR(reached, ClosestDistance(result.samples[i], triangles), 1e-9 * box.GetDiagonal()) << i;
    EXPECT_LE(ClosestDistance(result.points[i], triangles), 1e-9 * box.GetDiagonal()) << i;  // on the mesh
  }
}

// Straight across the scan, along a slanted direction: the runs follow the
// hit-or-miss of each sample's line, the trials stay within 20 per
// transition, the samples no support took sit at the origin, and mesh runs
// that end at a miss end on a free edge.
TEST(MoxCldCurveProjectionOperRealScan, ElephantWithHolesAlongADirection) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/elephant-with-holes.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/elephant-with-holes.off"));
  ASSERT_TRUE(mesh);
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  const MoxMathDirection direction(0.1, -0.2, -1.0);
  const MoxMathPoint from(box.GetXMin() - 0.1 * box.GetLength(0), box.GetCenter().GetY(), box.GetZMax());
  const MoxMathPoint to(box.GetXMax() + 0.1 * box.GetLength(0), box.GetCenter().GetY() + 0.1 * box.GetLength(1),
                        box.GetZMax());
  const Result result = Project(2, &direction, {mesh.Get()}, {from, to}, box.GetDiagonal() / 200);
  const std::vector<Triangle> triangles = Triangles(*mesh);
  ASSERT_GE(result.runId.size(), 3u);
  int trials = 0, transitions = 0, snapped = 0;
  for (size_t i = 0; i < result.points.size(); ++i) {
    const int id = result.RunIdOf(i);
    if (id == -1) {
      EXPECT_EQ(result.points[i], MoxMathPoint(0, 0, 0)) << i;
    }
    if (!result.IsPlainSample(i)) {
      EXPECT_LE(++trials, 20) << "trials before point " << i;
      continue;
    }
    trials = 0;
    const LineTest line = CrossLine(result.samples[i], direction.GetVector(), triangles);
    EXPECT_TRUE(line.hit == (id == 1) || line.nearestEdge < 1e-6 * box.GetDiagonal())
        << "sample " << i << ": the line " << (line.hit ? "hits" : "misses") << ", run id " << id;
  }
  for (size_t r = 1; r < result.runFirst.size(); ++r) {
    ++transitions;
    const size_t last = result.runFirst[r] - 1, first = result.runFirst[r];
    const size_t end = result.runId[r] == -1 ? last : first;  // the mesh side of the transition
    if (DistanceToFreeEdges(result.points[end], *mesh) < 1e-9 * box.GetDiagonal()) ++snapped;
  }
  EXPECT_EQ(snapped, transitions);
}

// The two halves of the scan split at the median centroid y as supports:
// the runs change once per seam crossing of the curve's closest points, and
// the trials around each change close in on the seam.
TEST(MoxCldCurveProjectionOperRealScan, Bunny00HalvesChangeRunOncePerSeamCrossing) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/bunny00.off"));
  ASSERT_TRUE(mesh);
  const MoxMeshHalves halves = MoxCutAtMedianY(*mesh);
  int nbPoints = 0, nbTriangles = 0;
  double* xyz = nullptr;
  int* all = nullptr;
  ASSERT_TRUE(mesh->GetArrays(nbPoints, xyz, nbTriangles, all));
  std::vector<int> corners[2];
  for (int t = 1; t <= mesh->GetNbTriangles(); ++t) {
    int c[3];
    if (!mesh->GetTriangle(t, c) || c[0] == 0) continue;
    corners[halves.lower[t] ? 0 : 1].insert(corners[halves.lower[t] ? 0 : 1].end(), c, c + 3);
  }
  MoxRef<MoxCldPolygonQal> lower(MoxCldPolygonQal::CreateFromArrays(nbPoints, xyz, static_cast<int>(corners[0].size() / 3), corners[0].data()));
  MoxRef<MoxCldPolygonQal> upper(MoxCldPolygonQal::CreateFromArrays(nbPoints, xyz, static_cast<int>(corners[1].size() / 3), corners[1].data()));
  free(xyz);
  free(all);
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  // Up and down along y, above the scan: three crossings of the seam.
  const double x = box.GetCenter().GetX(), z = box.GetZMax() + 0.1 * box.GetLength(2);
  const std::vector<MoxMathPoint> curve = {{x, box.GetYMin() + 0.05 * box.GetLength(1), z},
                                           {x + 0.1 * box.GetLength(0), box.GetYMax() - 0.05 * box.GetLength(1), z},
                                           {x - 0.1 * box.GetLength(0), box.GetYMin() + 0.05 * box.GetLength(1), z},
                                           {x, box.GetYMax() - 0.05 * box.GetLength(1), z}};
  const Result result = Project(1, nullptr, {lower.Get(), upper.Get()}, curve, box.GetDiagonal() / 100);
  const std::vector<Triangle> lowerTriangles = Triangles(*lower), upperTriangles = Triangles(*upper);
  // Independently: which half is nearer for each plain sample, and how
  // often that changes.
  int changes = 0, previous = 0;
  for (size_t i = 0; i < result.points.size(); ++i) {
    if (!result.IsPlainSample(i)) continue;
    const double dl = ClosestDistance(result.samples[i], lowerTriangles), du = ClosestDistance(result.samples[i], upperTriangles);
    if (std::fabs(dl - du) < 1e-9 * box.GetDiagonal()) continue;
    const int nearer = dl < du ? 1 : 2;
    EXPECT_EQ(result.RunIdOf(i), nearer) << i;
    if (previous && nearer != previous) ++changes;
    previous = nearer;
  }
  EXPECT_GE(changes, 3);
  EXPECT_EQ(result.runId.size(), static_cast<size_t>(changes) + 1);
  // Five trials at least bracket each change: from 1/2 of the sample
  // spacing, each later trial keeps at most 2/3 of the bracket.
  for (size_t r = 1; r < result.runFirst.size(); ++r) {
    const size_t first = result.runFirst[r];
    EXPECT_FALSE(result.IsPlainSample(first) && result.IsPlainSample(first - 1)) << "no trial at run " << r;
    EXPECT_LT(result.samples[first].DistanceTo(result.samples[first - 1]), box.GetDiagonal() / 100 / 8) << r;
  }
}
}  // namespace
