// The geometry utilities on real scans.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "MoxCldBarycentric.h"
#include "MoxCldGeometryUtil.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPolygon.h"
#include "MoxCldTolerances.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTriangleUtil.h"
#include "MoxMathConstants.h"
#include "MoxTestData.h"
#include "MoxTolerance.h"

namespace {

// Holds one reference to the mesh and one to the geometry built on it, and lets go of the geometry
// first. A failed load leaves both pointers null, which the destructor allows for.
struct Scan {
  MoxCldPolygon* mesh = nullptr;
  MoxCldGeometryUtil* geometry = nullptr;
  ~Scan() {
    if (geometry) geometry->Release();
    if (mesh) mesh->Release();
  }
  // Call it once per Scan, because it overwrites both pointers.
  bool Load(const char* iName) {
    mesh = MoxLoadTestMesh(iName);
    if (mesh) geometry = new MoxCldGeometryUtil(mesh);
    return mesh != nullptr;
  }
};

// The clamp moves points beyond an end onto that end: for a = (0,0,0), b = (2,0,0), p = (3,1,0), t
// is 6 / 4 = 1.5 and becomes 1, giving sqrt(2). A segment of length zero uses t = 0, the distance
// to a.
double DistanceToSegment(const MoxMathPoint& p, const MoxMathPoint& a, const MoxMathPoint& b) {
  const MoxMathVector ab = b - a;
  const double l2 = ab.SquareNorm();
  const double t = l2 > 0.0 ? std::clamp((p - a).Dot(ab) / l2, 0.0, 1.0) : 0.0;
  return p.DistanceTo(a + ab * t);
}

// Drops p onto the triangle's plane at q and uses that distance when q is on the inner side of all
// three edges. Otherwise, or when the triangle has no area and so no normal, the nearest edge
// decides.
double DistanceToTriangle(const MoxMathPoint& p, const MoxMathPoint& a, const MoxMathPoint& b, const MoxMathPoint& c) {
  const MoxMathVector n = (b - a).Cross(c - a);
  const double edges = std::min({DistanceToSegment(p, a, b), DistanceToSegment(p, b, c), DistanceToSegment(p, c, a)});
  if (n.SquareNorm() == 0.0) return edges;
  const MoxMathVector unit = n.GetNormalized();
  const MoxMathPoint q = p - unit * (p - a).Dot(unit);
  const bool inside = (b - a).Cross(q - a).Dot(n) >= 0 && (c - b).Cross(q - b).Dot(n) >= 0 &&
                      (a - c).Cross(q - c).Dot(n) >= 0;
  return inside ? p.DistanceTo(q) : edges;
}

// Every valid triangle with its corners, bucketed in a uniform grid so that
// "nothing else nearby" checks only look at the triangles close to a point.
struct Soup {
  // These three lists share one index, and the grid cells store that index, not the triangle
  // number.
  std::vector<int> triangles;
  std::vector<std::array<int, 3>> corners;
  std::vector<std::array<MoxMathPoint, 3>> points;

  Soup(MoxCldGeometryUtil& iGeometry, MoxCldPolygon& iMesh, double iReach) : _reach(iReach) {
    // An inside-out box, so that the first point sets both limits.
    MoxMathPoint lo(1e300, 1e300, 1e300), hi(-1e300, -1e300, -1e300);
    for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t) {
      if (!iMesh.IsTriangleValid(t)) continue;
      std::array<int, 3> c;
      iGeometry.GetTopologyUtil()->GetVertices(t, c.data());
      std::array<MoxMathPoint, 3> p;
      iGeometry.GetPoints(t, p[0], p[1], p[2]);
      for (const MoxMathPoint& q : p)
        for (int d = 0; d < 3; ++d) {
          lo[d] = std::min(lo[d], q[d]);
          hi[d] = std::max(hi[d], q[d]);
        }
      triangles.push_back(t);
      corners.push_back(c);
      points.push_back(p);
    }
    _origin = lo;
    // Makes the longest side about 40 cells. Adding the reach keeps the cell wider than the reach,
    // so growing a box by it crosses at most one more cell on each side.
    _cell = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]}) / 40.0 + iReach;
    for (size_t i = 0; i < triangles.size(); ++i) {
      int from[3], to[3];
      for (int d = 0; d < 3; ++d) {
        const auto& q = points[i];
        // Each triangle is entered in every cell touched by its box grown by the reach. Any
        // triangle within reach of a point is thus listed in that point's own cell, which is what
        // lets Clear look at a single cell.
        from[d] = Index(std::min({q[0][d], q[1][d], q[2][d]}) - iReach, d);
        to[d] = Index(std::max({q[0][d], q[1][d], q[2][d]}) + iReach, d);
      }
      for (int x = from[0]; x <= to[0]; ++x)
        for (int y = from[1]; y <= to[1]; ++y)
          for (int z = from[2]; z <= to[2]; ++z) _cells[Key(x, y, z)].push_back(i);
    }
  }

  // TRUE when every triangle but those iKeep accepts lies farther than the
  // reach from p.
  template <typename Keep>
  bool Clear(const MoxMathPoint& p, Keep iKeep) const {
    const auto found = _cells.find(Key(Index(p[0], 0), Index(p[1], 1), Index(p[2], 2)));
    // No entry means that not even a grown box touches this cell.
    if (found == _cells.end()) return true;
    for (size_t i : found->second) {
      if (iKeep(corners[i], triangles[i])) continue;
      const auto& q = points[i];
      if (DistanceToTriangle(p, q[0], q[1], q[2]) <= _reach) return false;
    }
    return true;
  }

 private:
  // Rounds down, not toward zero: the grown boxes start just below the origin, and those
  // coordinates must fall in cell -1, not share cell 0.
  int Index(double iCoord, int iAxis) const { return static_cast<int>(std::floor((iCoord - _origin[iAxis]) / _cell)); }
  // Packs the three indices into one number, 20 bits apart. The added 1024 keeps small negative
  // indices positive, for example -1 becomes 1023, so they cannot disturb the neighbouring fields.
  static long long Key(int x, int y, int z) {
    return ((static_cast<long long>(x) + 1024) << 40) | ((static_cast<long long>(y) + 1024) << 20) |
           (static_cast<long long>(z) + 1024);
  }
  double _reach;
  MoxMathPoint _origin;
  double _cell = 1.0;
  std::unordered_map<long long, std::vector<size_t>> _cells;
};

bool Holds(const std::array<int, 3>& c, int v) { return c[0] == v || c[1] == v || c[2] == v; }

TEST(MoxCldGeometryUtilScan, AnglesOfEveryTriangleSumToPi) {
  MOX_REQUIRE_TEST_FILE(path, "bunny/bunny.off");
  Scan scan;
  ASSERT_TRUE(scan.Load("bunny/bunny.off"));
  const double small = MoxGetDefaultTolerance().GetSmallLength();
  int checked = 0;
  for (int t = 1; t <= scan.mesh->GetNbTriangles(TRUE); ++t) {
    if (!scan.mesh->IsTriangleValid(t)) continue;
    MoxMathPoint p0, p1, p2;
    scan.geometry->GetPoints(t, p0, p1, p2);
    // Triangles with an edge this short are passed over, as an angle at such an edge has no
    // dependable direction to be measured from.
    if (p0.DistanceTo(p1) <= small || p1.DistanceTo(p2) <= small || p2.DistanceTo(p0) <= small) continue;
    double a0, a1, a2;
    scan.geometry->GetAngles(t, a0, a1, a2);
    ASSERT_NEAR(a0 + a1 + a2, MoxPI, 1e-9) << "triangle " << t;
    int iMax, iMin;
    double max, min;
    scan.geometry->GetMaximumAngle(t, iMax, max);
    scan.geometry->GetMinimumAngle(t, iMin, min);
    ASSERT_LE(min, max);
    ++checked;
  }
  // Keeps the test from passing when nearly all triangles were skipped.
  EXPECT_GT(checked, 1000);
}

TEST(MoxCldGeometryUtilScan, BarycentricCoordinatesInsideTrianglesAreConvexWeights) {
  MOX_REQUIRE_TEST_FILE(path, "bunny/bunny.off");
  Scan scan;
  ASSERT_TRUE(scan.Load("bunny/bunny.off"));
  const MoxTolerance& tol = MoxCldTolerances::GetTolerance(scan.mesh);
  // Each row sums to 1. The last has no weight on c, so its point lies on edge a-b, where rounding
  // may push a coordinate slightly below 0; the bounds below allow for 1e-9.
  const double weights[][3] = {{1.0 / 3, 1.0 / 3, 1.0 / 3}, {0.7, 0.2, 0.1}, {0.05, 0.05, 0.9}, {0.5, 0.5, 0.0}};
  int checked = 0;
  for (int t = 1; t <= scan.mesh->GetNbTriangles(TRUE); ++t) {
    if (!scan.mesh->IsTriangleValid(t)) continue;
    MoxMathPoint a, b, c;
    scan.geometry->GetPoints(t, a, b, c);
    MoxMathVector n;
    if (!MoxCldTriangleUtil::GetTriangleNormal(a, b, c, n)) continue;  // nearly degenerate: coordinates ill-conditioned
    for (const auto& w : weights) {
      const MoxMathPoint p = a * w[0] + b * w[1] + c * w[2];
      double l0, l1, l2;
      ASSERT_TRUE(MoxCldBarycentric::ComputeBarycentricCoordinates(a, b, c, p, l0, l1, l2, tol)) << t;
      for (double l : {l0, l1, l2}) {
        ASSERT_GE(l, -1e-9) << t;
        ASSERT_LE(l, 1.0 + 1e-9) << t;
      }
      ASSERT_NEAR(l0 + l1 + l2, 1.0, 1e-9) << t;
      // The single weights get a wider margin than their sum, because in thin triangles a small
      // rounding of p shifts them more. The middle one follows from the sum and the other two.
      ASSERT_NEAR(l0, w[0], 1e-6) << t;
      ASSERT_NEAR(l2, w[2], 1e-6) << t;
    }
    ++checked;
  }
  EXPECT_GT(checked, 1000);
}

// Projects points taken from the mesh and expects the answer to name the right kind of element: a
// vertex, an edge or a triangle. A sample is used only where no other element is close enough to
// be an equally good answer, which is what the Soup checks make sure of.
TEST(MoxCldGeometryUtilScan, ProjectingPointsOfTheMeshGivesTheirOwnElement) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/elephant.off");
  Scan scan;
  ASSERT_TRUE(scan.Load("cgal/data/meshes/elephant.off"));
  // Done once, ahead of all the ProjectPoint calls.
  ASSERT_TRUE(scan.mesh->PrepareProjection());
  const double tol = MoxCldTolerances::TolG0(scan.mesh);
  // Sample a little farther than the tolerance so rounding cannot tip a case.
  const double clearance = 2.0 * tol;
  const Soup soup(*scan.geometry, *scan.mesh, clearance);
  int vertices = 0, edges = 0, faces = 0;
  for (size_t i = 0; i < soup.triangles.size(); ++i) {
    const int t = soup.triangles[i];
    const auto& c = soup.corners[i];
    const auto& p = soup.points[i];
    // The first corner, when no triangle without it comes near.
    const int v = c[0];
    // Triangles around v touch the point by nature and are left out; any other within the
    // clearance rules the sample out.
    if (soup.Clear(p[0], [&](const std::array<int, 3>& o, int) { return Holds(o, v); })) {
      MoxCldMeshPoint point;
      ASSERT_TRUE(scan.geometry->ProjectPoint(p[0], point));
      int found = 0;
      ASSERT_TRUE(point.GetVertex(found)) << "vertex " << v;
      ASSERT_EQ(found, v);
      ASSERT_EQ(point.GetPosition(), p[0]);
      ++vertices;
    }
    // A point on edge 0, away from its ends and from triangles off the edge.
    const int a = c[0], b = c[1];
    const MoxMathPoint onEdge = p[0] + (p[1] - p[0]) * 0.4;
    // Near an end of the edge the vertex could be the answer instead, so short edges give no
    // sample. Only triangles holding both ends may be close.
    if (onEdge.DistanceTo(p[0]) > clearance && onEdge.DistanceTo(p[1]) > clearance &&
        soup.Clear(onEdge, [&](const std::array<int, 3>& o, int) { return Holds(o, a) && Holds(o, b); })) {
      MoxCldMeshPoint point;
      ASSERT_TRUE(scan.geometry->ProjectPoint(onEdge, point));
      int e1 = 0, e2 = 0;
      ASSERT_TRUE(point.GetEdge(e1, e2)) << "edge " << a << "-" << b << " type " << point.GetType();
      ASSERT_TRUE(MoxCldTopologyUtil::EdgeEqual(e1, e2, a, b));
      ASSERT_NEAR(point.GetPosition().DistanceTo(onEdge), 0.0, 1e-9);
      ++edges;
    }
    // The centroid, away from the triangle's edges and from other triangles.
    const MoxMathPoint centre = (p[0] + p[1] + p[2]) / 3.0;
    // The centroid has to be clear of its own three edges too, or a small triangle could be
    // answered with an edge. Here the only triangle left out of the check is t itself.
    if (DistanceToSegment(centre, p[0], p[1]) > clearance && DistanceToSegment(centre, p[1], p[2]) > clearance &&
        DistanceToSegment(centre, p[2], p[0]) > clearance &&
        soup.Clear(centre, [&](const std::array<int, 3>&, int o) { return o == t; })) {
      MoxCldMeshPoint point;
      ASSERT_TRUE(scan.geometry->ProjectPoint(centre, point));
      int found = 0;
      ASSERT_TRUE(point.GetTriangle(found)) << "triangle " << t << " type " << point.GetType();
      ASSERT_EQ(found, t);
      ASSERT_NEAR(point.GetPosition().DistanceTo(centre), 0.0, 1e-9);
      ++faces;
    }
  }
  // The samples are conditional, so these counts show that all three kinds were really tested.
  EXPECT_GT(vertices, 100);
  EXPECT_GT(edges, 100);
  EXPECT_GT(faces, 100);
}

}  // namespace
