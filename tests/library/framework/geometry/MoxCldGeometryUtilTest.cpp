/*
 * Checks the queries of MoxCldGeometryUtil against meshes small enough to work out by hand. A test
 * gets its mesh from Make, which takes flat arrays, or from a fixture, and On puts a geometry
 * object over it. The queries then give angles, edges, normals and projected points, which are
 * compared with worked values. Triangles and points are numbered from 1, while corners and edges
 * inside a triangle are numbered from 0. The geometry object changes the state of the mesh for as
 * long as it lives, so tests that keep both declare the mesh first and destroy it last.
 */
#include "MoxCldGeometryUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../topology/MoxFatalMessage.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTopologyUtil.h"
#include "MoxMathConstants.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"

namespace {

using MeshRef = MoxRef<MoxCldPolygonQal>;
using GeometryRef = MoxRef<MoxCldGeometryUtil>;

// The mesh goes in as a raw pointer, so the caller's reference has to stay in place while the
// result is used. A temporary result lives to the end of the full expression, long enough for
// On(mesh)->GetMaximumEdge(1).
GeometryRef On(const MeshRef& iMesh) { return GeometryRef(new MoxCldGeometryUtil(iMesh.Get())); }

// Takes three coordinates per point and three corners per triangle, with corners naming points
// from 1. Nine coordinates and {1, 2, 3} give three points and one triangle. The returned
// reference takes over the one the creation function hands out.
MeshRef Make(const std::vector<double>& iXyz, const std::vector<int>& iCorners) {
  return MeshRef(MoxCldPolygonQal::CreateFromArrays(static_cast<int>(iXyz.size() / 3), iXyz.data(),
                                                    static_cast<int>(iCorners.size() / 3), iCorners.data()));
}

// The tolerance is absolute and per component, because the expected normals contain square roots
// and cannot be matched bit for bit.
void ExpectNear(const MoxMathVector& iActual, const MoxMathVector& iExpected) {
  EXPECT_NEAR(iActual.GetX(), iExpected.GetX(), 1e-12);
  EXPECT_NEAR(iActual.GetY(), iExpected.GetY(), 1e-12);
  EXPECT_NEAR(iActual.GetZ(), iExpected.GetZ(), 1e-12);
}

TEST(MoxCldGeometryUtil, OptimizesForItsLifetime) {
  MeshRef mesh(MoxMakeSingleTriangle());
  {
    // The inner scope ends the geometry object before the mesh, so the checks after it see what
    // its destruction leaves behind.
    GeometryRef geometry = On(mesh);
    EXPECT_TRUE(mesh->IsOptimized());
    ASSERT_NE(geometry->GetTopologyUtil(), nullptr);
    EXPECT_EQ(geometry->GetTopologyUtil()->GetPolygon(), mesh.Get());
  }
  EXPECT_FALSE(mesh->IsOptimized());
  // A count of 1 means the geometry object and its topology util gave back whatever references
  // they took, leaving just the one held by mesh.
  EXPECT_EQ(mesh->GetRefCount(), 1u);
}

TEST(MoxCldGeometryUtil, AngleAndEdgeTieRules) {
  // Right isoceles triangle with its legs on p0.
  MeshRef mesh = Make({0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 2, 3});
  GeometryRef geometry = On(mesh);
  int i = -1;
  double a = 0;
  // The answers are the corner index, from 0, and its angle in radians.
  geometry->GetMaximumAngle(1, i, a);
  EXPECT_EQ(i, 0);
  EXPECT_DOUBLE_EQ(a, MoxPI / 2);
  geometry->GetMinimumAngle(1, i, a);
  EXPECT_EQ(i, 2);  // the angles at p1 and p2 are equal
  EXPECT_DOUBLE_EQ(a, MoxPI / 4);
  // Edge k joins corner k to the next one, so edge 1 runs from p1 to p2. It is the hypotenuse, of
  // length sqrt(2), against 1 for the other two.
  EXPECT_EQ(geometry->GetMaximumEdge(1), 1);
  // The edge is named by its point numbers, and their order does not matter: 3, 2 finds the edge
  // that the triangle lists as 2, 3.
  EXPECT_TRUE(geometry->IsMaximumEdge(1, 3, 2));
  EXPECT_FALSE(geometry->IsMaximumEdge(1, 1, 2));

  double hi, mid, lo;
  int iHi, iMid, iLo;
  geometry->GetSortedAngles(1, hi, mid, lo, iHi, iMid, iLo);
  // The two equal angles keep their index order, so corner 2 comes last. That agrees with
  // GetMinimumAngle, which also picks corner 2.
  EXPECT_EQ(std::vector<int>({iHi, iMid, iLo}), (std::vector<int>{0, 1, 2}));
  EXPECT_DOUBLE_EQ(hi, MoxPI / 2);
  EXPECT_DOUBLE_EQ(mid, MoxPI / 4);
  EXPECT_DOUBLE_EQ(lo, MoxPI / 4);
}

TEST(MoxCldGeometryUtil, SortedAnglesOfAScaleneTriangle) {
  // Angles: at p0 about 26.6 degrees, at p1 90, at p2 about 63.4.
  MeshRef mesh = Make({0, 0, 0, 2, 0, 0, 2, 1, 0}, {1, 2, 3});
  GeometryRef geometry = On(mesh);
  double hi, mid, lo;
  int iHi, iMid, iLo;
  geometry->GetSortedAngles(1, hi, mid, lo, iHi, iMid, iLo);
  // Corner 1 has the right angle, then corner 2 with about 63.4 degrees, then corner 0 with about
  // 26.6.
  EXPECT_EQ(std::vector<int>({iHi, iMid, iLo}), (std::vector<int>{1, 2, 0}));
  EXPECT_DOUBLE_EQ(hi, MoxPI / 2);
  EXPECT_NEAR(hi + mid + lo, MoxPI, 1e-12);
  double hi2, mid2, lo2;
  geometry->GetSortedAngles(1, hi2, mid2, lo2);
  // The overload without indices must give the very same doubles, so no tolerance is used.
  EXPECT_EQ(std::vector<double>({hi, mid, lo}), std::vector<double>({hi2, mid2, lo2}));
}

// On a tie the later edge wins. In the first case the squared lengths are 5, 5 and 4, giving edge
// 1; in the second 5, 4 and 5, giving edge 2; in the third 4, 5 and 5, giving edge 2 again. The
// last has 9, 5 and 2, so the rule must not override a plain maximum at edge 0.
TEST(MoxCldGeometryUtil, EqualLongestEdgesGiveTheHighestIndex) {
  struct Case {
    const char* name;
    std::vector<double> xyz;
    int edge;
  } cases[] = {
      {"edges 0 and 1 equal, longer than 2", {0, 0, 0, 2, 1, 0, 0, 2, 0}, 1},
      {"edges 0 and 2 equal, longer than 1", {0, 2, 0, -1, 0, 0, 1, 0, 0}, 2},
      {"edges 1 and 2 equal, longer than 0", {-1, 0, 0, 1, 0, 0, 0, 2, 0}, 2},
      {"edge 0 longest", {0, 0, 0, 3, 0, 0, 1, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    MeshRef mesh = Make(c.xyz, {1, 2, 3});
    EXPECT_EQ(On(mesh)->GetMaximumEdge(1), c.edge) << c.name;
  }
}

TEST(MoxCldGeometryUtil, Normals) {
  MeshRef mesh(MoxMakeOctahedron());
  GeometryRef geometry = On(mesh);
  const double s = 1.0 / std::sqrt(3.0);
  ExpectNear(geometry->GetTriangleNormal(1), MoxMathVector(s, s, s));  // (+x, +y, +z)
  // Point 5 is the +z corner. The sideways parts of the four face normals around it cancel,
  // leaving the z axis.
  ExpectNear(geometry->GetVertexNormal(5), MoxMathVector(0, 0, 1));
  // Edge +x - +z between triangles 1 and 4: normals (s, s, s) and (s, -s, s).
  ExpectNear(geometry->GetEdgeNormal(1, 5), MoxMathVector(1, 0, 1) / std::sqrt(2.0));
  // Opposite corners share no triangle.
  ExpectNear(geometry->GetEdgeNormal(1, 2), MoxMathVector(0, 0, 0));
  EXPECT_DOUBLE_EQ(geometry->GetEdgeLength(1, 5), std::sqrt(2.0));
  EXPECT_EQ(geometry->GetVertexPoint(3), MoxMathPoint(0, 1, 0));
  MoxMathPoint p0, p1, p2;
  geometry->GetPoints(1, p0, p1, p2);
  EXPECT_EQ(p2, MoxMathPoint(0, 0, 1));

  MoxMathVector n;
  MoxCldMeshPoint point;
  // A point that has not been placed on a vertex, edge or triangle has no normal, which is
  // reported by the return value.
  EXPECT_FALSE(geometry->GetMeshPointNormal(point, n));
  point.SetVertex(5);
  ASSERT_TRUE(geometry->GetMeshPointNormal(point, n));
  ExpectNear(n, MoxMathVector(0, 0, 1));
  // The end points are given in the opposite order to the edge query above and must lead to the
  // same normal.
  point.SetEdge(5, 1);
  ASSERT_TRUE(geometry->GetMeshPointNormal(point, n));
  ExpectNear(n, MoxMathVector(1, 0, 1) / std::sqrt(2.0));
  point.SetTriangle(1);
  ASSERT_TRUE(geometry->GetMeshPointNormal(point, n));
  ExpectNear(n, MoxMathVector(s, s, s));
}

// A border edge has one neighbouring triangle, so there is nothing to average with.
TEST(MoxCldGeometryUtil, FreeEdgeNormalIsItsTriangleNormal) {
  MeshRef mesh(MoxMakeSingleTriangle());
  GeometryRef geometry = On(mesh);
  ExpectNear(geometry->GetEdgeNormal(1, 2), MoxMathVector(0, 0, 1));
}

TEST(MoxCldGeometryUtil, ProjectPointGivesVertexEdgeOrFacePoints) {
  MeshRef mesh(MoxMakeGrid(2, 2));  // unit squares in z = 0
  GeometryRef geometry = On(mesh);
  struct Case {
    MoxMathPoint p;
    MoxCldMeshPoint::MeshPointType type;
    MoxMathPoint position;
  } cases[] = {
      {MoxMathPoint(1, 1, 0.5), MoxCldMeshPoint::eVertexPoint, MoxMathPoint(1, 1, 0)},
      {MoxMathPoint(1.0002, 0.9998, 0), MoxCldMeshPoint::eVertexPoint, MoxMathPoint(1, 1, 0)},
      {MoxMathPoint(0.5, 0, 1), MoxCldMeshPoint::eEdgePoint, MoxMathPoint(0.5, 0, 0)},
      {MoxMathPoint(0.25, 0.25, -2), MoxCldMeshPoint::eEdgePoint, MoxMathPoint(0.25, 0.25, 0)},  // diagonal
      {MoxMathPoint(0.7, 0.2, 0.1), MoxCldMeshPoint::eFacePoint, MoxMathPoint(0.7, 0.2, 0)},
  };
  // The second case lies about 0.00028 from point (1, 1). Checking its position to 1e-12 shows
  // that the result snaps onto the vertex instead of keeping the projected coordinates.
  for (const Case& c : cases) {
    MoxCldMeshPoint point;
    ASSERT_TRUE(geometry->ProjectPoint(c.p, point));
    EXPECT_EQ(point.GetType(), c.type) << c.p.GetX() << " " << c.p.GetY();
    EXPECT_NEAR(point.GetPosition().DistanceTo(c.position), 0.0, 1e-12) << c.p.GetX() << " " << c.p.GetY();
  }
  MoxCldMeshPoint point;
  ASSERT_TRUE(geometry->ProjectPoint(MoxMathPoint(0.7, 0.2, 0.1), point));
  int t = 0;
  ASSERT_TRUE(point.GetTriangle(t));
  EXPECT_EQ(t, 1);  // square (0, 0), below its diagonal
  // This point lies outside the grid, so the nearest place is the far corner (2, 2), the last of
  // the 3 x 3 points.
  ASSERT_TRUE(geometry->ProjectPoint(MoxMathPoint(2.5, 2.5, 0), point));
  int v = 0;
  ASSERT_TRUE(point.GetVertex(v));
  EXPECT_EQ(v, 9);
}

// EXPECT_DEATH runs its statement in a child process, so mesh and geometry stay usable here after
// each stop. The message is matched too, so rewording a checked condition in the library breaks
// this test.
TEST(MoxCldGeometryUtilDeathTest, PreconditionsStopWithTheirMessage) {
  MeshRef mesh(MoxMakeSingleTriangle());
  GeometryRef geometry = On(mesh);
  // Construction without a mesh is accepted; it is the first query that stops.
  GeometryRef none(new MoxCldGeometryUtil(nullptr));
  MoxMathPoint p;
  MoxCldMeshPoint point;
  EXPECT_DEATH(none->GetVertexPoint(1), MoxFatalMessage("AssertionFailed:_polygon"));
  EXPECT_DEATH(none->ProjectPoint(p, point), MoxFatalMessage("AssertionFailed:_polygon"));
  // The mesh has one triangle, so 2 is the first number past the range. The vertex check below
  // uses 0, just under the first valid number.
  EXPECT_DEATH(geometry->GetTriangleNormal(2),
               MoxFatalMessage("AssertionFailed:triangle > 0 && triangle <= _polygon->GetNbTriangles()"));
  EXPECT_DEATH(geometry->GetVertexNormal(0),
               MoxFatalMessage("AssertionFailed:vertex >= 1 && vertex <= _polygon->GetNbPoints()"));
  EXPECT_DEATH(geometry->GetEdgeLength(1, 9),
               MoxFatalMessage("AssertionFailed:vertex1 >= 1 && vertex1 <= _polygon->GetNbPoints()"));
}

}  // namespace
