// Closest-point projection: the true closest point, the feature it lies on,
// prepared or not.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"

namespace {

// Closest point of a segment and of a triangle, computed the plain way:
// plane projection when it falls inside, else the nearest edge.
MoxMathPoint OnSegment(const MoxMathPoint& a, const MoxMathPoint& b, const MoxMathPoint& p) {
  const MoxMathVector ab = b - a;
  const double len2 = ab.SquareNorm();
  // A segment of zero length would divide by zero, so it takes s = 0 and yields its first end.
  double s = len2 > 0 ? (p - a).Dot(ab) / len2 : 0.0;
  // Clamping moves a foot that falls beyond an end back to that end.
  s = std::max(0.0, std::min(1.0, s));
  return a + ab * s;
}

MoxMathPoint OnTriangle(const MoxMathPoint& a, const MoxMathPoint& b, const MoxMathPoint& c, const MoxMathPoint& p) {
  const MoxMathVector n = (b - a).Cross(c - a);
  // The normal has zero length when the corners are collinear or coincide. There is no plane to
  // project on then, and the edges alone decide.
  if (n.SquareNorm() > 0) {
    // The normal is not of unit length, hence the division by its squared norm. With corners
    // (0,0,0), (1,0,0), (0,1,0) and p = (0.25,0.25,1), n is (0,0,1), the factor is 1 and q is
    // (0.25,0.25,0).
    const MoxMathPoint q = p - n * ((p - a).Dot(n) / n.SquareNorm());
    // The foot is inside when it lies on the inner side of all three edges as seen along the
    // normal. Zero is accepted, so a foot on an edge or corner counts as inside.
    const bool inside = (b - a).Cross(q - a).Dot(n) >= 0 && (c - b).Cross(q - b).Dot(n) >= 0 &&
                        (a - c).Cross(q - c).Dot(n) >= 0;
    if (inside) return q;
  }
  MoxMathPoint best = OnSegment(a, b, p);
  for (const MoxMathPoint& q : {OnSegment(b, c, p), OnSegment(c, a, p)})
    if (q.SquareDistanceTo(p) < best.SquareDistanceTo(p)) best = q;
  return best;
}

// Tries each triangle in turn and keeps the smallest distance, as the yardstick for both kinds of
// search. A mesh without valid triangles gives HUGE_VAL.
double BruteForceDistance(const MoxCldPolygon& iMesh, const MoxMathPoint& p) {
  double best = HUGE_VAL;
  for (int t = 1; t <= iMesh.GetNbTriangles(); ++t) {
    int c[3];
    // Removed triangles keep their number but have no corners to read.
    if (!iMesh.GetTriangle(t, c)) continue;
    MoxMathPoint a, b, d;
    iMesh.GetPoint(c[0], a);
    iMesh.GetPoint(c[1], b);
    iMesh.GetPoint(c[2], d);
    best = std::min(best, OnTriangle(a, b, d, p).DistanceTo(p));
  }
  return best;
}

MoxMathPoint Position(const MoxCldPolygon& iMesh, int v) {
  MoxMathPoint p;
  iMesh.GetPoint(v, p);
  return p;
}

// The reported point lies on the reported feature.
void ExpectOnFeature(const MoxCldPolygon& iMesh, const MoxMathPoint& o, int kind, int e1, int e2, double tol) {
  // Absorbs rounding. Kinds 0 and 1 also get tol, because the mesh may name a corner or edge that
  // is within tol of the point while leaving the point where it is; kind 2 gets no such allowance.
  const double eps = 1e-9;
  // Kind 0 names vertex e1, kind 1 the edge from e1 to e2, and kind 2 triangle e1 with e2 set to
  // 0.
  switch (kind) {
    case 0:
      EXPECT_LE(o.DistanceTo(Position(iMesh, e1)), tol + eps);
      break;
    case 1: {
      int t0, t1;
      EXPECT_GE(iMesh.GetEdgeTriangles(e1, e2, t0, t1), 1) << e1 << "-" << e2 << " is no edge";
      EXPECT_LE(o.DistanceTo(OnSegment(Position(iMesh, e1), Position(iMesh, e2), o)), tol + eps);
      break;
    }
    case 2: {
      int c[3];
      ASSERT_TRUE(iMesh.GetTriangle(e1, c));
      EXPECT_EQ(e2, 0);
      EXPECT_LE(o.DistanceTo(OnTriangle(Position(iMesh, c[0]), Position(iMesh, c[1]), Position(iMesh, c[2]), o)),
                eps);
      break;
    }
    default:
      ADD_FAILURE() << "kind " << kind;
  }
}

TEST(MoxCldPolygonQalProjection, KindsOnASingleTriangle) {
  struct Case {
    const char* name;
    MoxMathPoint query;
    double tol;
    int kind, e1, e2;
    MoxMathPoint expected;
  };
  // The tolerance changes the reported feature, not the point. (0.0005,0.0005,0) is about 0.0007
  // from corner 1, so a tolerance of 0.001 turns kind 2 into kind 0 at the same position. In the
  // last row the foot (0.9995,0,0) is 0.0005 from corner 2, and the corner wins over the edge.
  const Case cases[] = {
      {"above the inside", {0.25, 0.25, 1}, 0.0, 2, 1, 0, {0.25, 0.25, 0}},
      {"above a corner", {0, 0, 3}, 0.0, 0, 1, 0, {0, 0, 0}},
      {"beyond a corner", {2, -1, 0}, 0.0, 0, 2, 0, {1, 0, 0}},
      {"beyond an edge", {0.5, -1, 0.5}, 0.0, 1, 1, 2, {0.5, 0, 0}},
      {"beyond the long edge", {1, 1, 0}, 0.0, 1, 2, 3, {0.5, 0.5, 0}},
      {"inside, near a corner, no tolerance", {0.0005, 0.0005, 0}, 0.0, 2, 1, 0, {0.0005, 0.0005, 0}},
      {"inside, within tol of a corner", {0.0005, 0.0005, 0}, 0.001, 0, 1, 0, {0.0005, 0.0005, 0}},
      {"inside, within tol of an edge", {0.5, 0.0005, 1}, 0.001, 1, 1, 2, {0.5, 0.0005, 0}},
      {"on an edge, within tol of a corner", {0.9995, -1, 0}, 0.001, 0, 2, 0, {0.9995, 0, 0}},
  };
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  for (int prepared = 0; prepared < 2; ++prepared) {
    if (prepared) {
      ASSERT_TRUE(mesh->PrepareProjection(TRUE));
    }
    for (const Case& test : cases) {
      SCOPED_TRACE(test.name);
      MoxMathPoint o;
      // No valid answer is -9, so an output that is left unwritten fails the comparison.
      int kind = -9, e1 = -9, e2 = -9;
      ASSERT_TRUE(mesh->ProjectPoint(o, test.query, kind, e1, e2, test.tol));
      EXPECT_EQ(kind, test.kind);
      EXPECT_EQ(e1, test.e1);
      EXPECT_EQ(e2, test.e2);
      EXPECT_NEAR(o.DistanceTo(test.expected), 0.0, 1e-12);
    }
  }
}

TEST(MoxCldPolygonQalProjection, RandomQueriesFindTheTrueClosestPointPreparedOrNot) {
  // A fixed seed repeats the same queries on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const std::pair<const char*, std::function<MoxCldPolygonQal*()>> fixtures[] = {
      {"octahedron", MoxMakeOctahedron},
      {"bumpy grid",
       [] {
         MoxCldPolygonQal* m = MoxMakeGrid(12, 9);
         std::mt19937 bumps(3);
         for (int v = 1; v <= m->GetNbPoints(); ++v) {
           MoxMathPoint p;
           m->GetPoint(v, p);
           // Only the height changes, which makes the flat grid uneven while its layout in X and Y
           // stays regular.
           p.SetZ(std::uniform_real_distribution<double>(-0.4, 0.4)(bumps));
           m->SetPoint(v, p);
         }
         // Deleted triangles must be ignored, degenerate ones handled.
         for (int t = 5; t <= m->GetNbTriangles(); t += 7) m->RemoveTriangle(t);
         const int degenerate[3] = {1, 14, 27};  // collinear
         m->AddTriangle(degenerate);
         return m;
       }},
      {"three on an edge", MoxMakeThreeTrianglesOnEdge},
  };
  for (const auto& fixture : fixtures) {
    SCOPED_TRACE(fixture.first);
    MoxMeshPtr mesh(fixture.second());
    MoxMathBox box;
    mesh->GetBoundingBox(box);
    const MoxMathPoint centre = box.GetCenter();
    const double size = box.GetDiagonal();
    for (int i = 0; i < 300; ++i) {
      // Each coordinate moves by up to a full diagonal from the centre, while the box reaches at
      // most half a diagonal from it. The queries thus fall both inside the box and well outside.
      const MoxMathPoint q = centre + MoxMathVector(unit(random), unit(random), unit(random)) * size;
      // Every third query asks for the exact feature, the others let a nearby corner or edge take
      // over.
      const double tol = i % 3 == 0 ? 0.0 : 0.01 * size;
      MoxMathPoint o1, o2;
      int k1, a1, b1, k2, a2, b2;
      // The previous round left the mesh prepared, so the preparation must be dropped first or
      // both projections would run prepared.
      mesh->ReleaseProjection();
      ASSERT_TRUE(mesh->ProjectPoint(o1, q, k1, a1, b1, tol));
      ASSERT_TRUE(mesh->PrepareProjection(TRUE));
      ASSERT_TRUE(mesh->ProjectPoint(o2, q, k2, a2, b2, tol));
      const double expected = BruteForceDistance(*mesh, q);
      EXPECT_NEAR(o1.DistanceTo(q), expected, 1e-9 * size);
      // Equal distance is not enough: the prepared search must name the same feature too, even
      // where several features are equally close.
      EXPECT_EQ(o1, o2);
      EXPECT_EQ(k1, k2);
      EXPECT_EQ(a1, a2);
      EXPECT_EQ(b1, b2);
      ExpectOnFeature(*mesh, o1, k1, a1, b1, tol);
    }
  }
}

TEST(MoxCldPolygonQalProjection, PreparationIsAPlainFlagAndEditsAreSeenAtOnce) {
  MoxMeshPtr empty(new MoxCldPolygonQal());
  // With nothing to project on, preparing is refused and the flag stays off. ProjectPoint then
  // fails too and reports kind -1.
  EXPECT_FALSE(empty->PrepareProjection(TRUE));
  EXPECT_FALSE(empty->IsProjectionPrepared());
  MoxMathPoint o;
  int kind, e1, e2;
  EXPECT_FALSE(empty->ProjectPoint(o, MoxMathPoint(), kind, e1, e2, 0.0));
  EXPECT_EQ(kind, -1);

  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  EXPECT_TRUE(mesh->PrepareProjection(FALSE));
  EXPECT_TRUE(mesh->PrepareProjection(TRUE));
  EXPECT_TRUE(mesh->IsProjectionPrepared());
  mesh->ReleaseProjection();  // not counted: one release is enough
  EXPECT_FALSE(mesh->IsProjectionPrepared());

  mesh->PrepareProjection(TRUE);
  // Vertex 5 is the middle of the nine grid points, straight below the query, so the answer is a
  // vertex and not a triangle.
  ASSERT_TRUE(mesh->ProjectPoint(o, MoxMathPoint(1, 1, 5), kind, e1, e2, 0.0));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(e1, 5);
  // Moving the vertex is seen by the next query.
  mesh->SetPoint(5, MoxMathPoint(1, 1, 2));
  ASSERT_TRUE(mesh->ProjectPoint(o, MoxMathPoint(1, 1, 5), kind, e1, e2, 0.0));
  EXPECT_EQ(o, MoxMathPoint(1, 1, 2));
  // So is a new triangle, and a removed one.
  int v = 0;
  mesh->AddPoint(MoxMathPoint(1, 1, 4), v);
  // The new point is at distance 1 from the query and vertex 5, now at height 2, is at distance 3,
  // so the tip of the new triangle wins.
  const int c[3] = {1, 3, v};
  const int t = mesh->AddTriangle(c);
  ASSERT_TRUE(mesh->ProjectPoint(o, MoxMathPoint(1, 1, 5), kind, e1, e2, 0.0));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(e1, v);
  // The added point itself stays in the mesh. That vertex 5 is the answer again shows that a point
  // without a triangle is no target for projection.
  mesh->RemoveTriangle(t);
  ASSERT_TRUE(mesh->ProjectPoint(o, MoxMathPoint(1, 1, 5), kind, e1, e2, 0.0));
  EXPECT_EQ(e1, 5);
}

}  // namespace
