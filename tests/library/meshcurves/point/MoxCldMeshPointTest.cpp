/*
 * Checks a mesh point as a small value made of a type, its numbers and a position. The helpers
 * build vertex, edge and face points on the x axis, so that a distance between two points is
 * simply the difference of their x. The tests then follow the setters and the typed getters, which
 * answer only for the current type, and compare points in both orders. Equality depends on the
 * type: vertices compare by number alone, while edge and face points must also lie close together.
 */
#include "MoxCldMeshPoint.h"

#include <gtest/gtest.h>

namespace {

MoxCldMeshPoint Vertex(int v, double x = 0) {
  MoxCldMeshPoint p;
  p.SetVertex(v);
  p.SetPosition(MoxMathPoint(x, 0, 0));
  return p;
}
MoxCldMeshPoint Edge(int a, int b, double x) {
  MoxCldMeshPoint p;
  p.SetEdge(a, b);
  p.SetPosition(MoxMathPoint(x, 0, 0));
  return p;
}
MoxCldMeshPoint Face(int t, double x) {
  MoxCldMeshPoint p;
  p.SetTriangle(t);
  p.SetPosition(MoxMathPoint(x, 0, 0));
  return p;
}

TEST(MoxCldMeshPoint, DefaultIsUndefinedAtOriginAndNeverEqual) {
  MoxCldMeshPoint p;
  EXPECT_EQ(p.GetType(), MoxCldMeshPoint::eUndefinedPoint);
  EXPECT_EQ(p.GetPosition(), MoxMathPoint(0, 0, 0));
  int a = -1, b = -1;
  EXPECT_FALSE(p.GetVertex(a));
  EXPECT_FALSE(p.GetEdge(a, b));
  EXPECT_FALSE(p.GetTriangle(a));
  // Three getters have refused by now, and none of them may have written to its output.
  EXPECT_EQ(a, -1);
  // An undefined point differs even from itself, so == cannot be used to find one.
  EXPECT_FALSE(p == p);
  EXPECT_TRUE(p != p);
}

TEST(MoxCldMeshPoint, SettersSetTypeAndNumbersButKeepPosition) {
  MoxCldMeshPoint p;
  p.SetPosition(MoxMathPoint(1, 2, 3));
  p.SetEdge(7, 3);
  EXPECT_EQ(p.GetType(), MoxCldMeshPoint::eEdgePoint);
  int a = 0, b = 0;
  ASSERT_TRUE(p.GetEdge(a, b));
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 3);
  EXPECT_FALSE(p.GetVertex(a));
  p.SetVertex(5);
  EXPECT_FALSE(p.GetEdge(a, b));
  ASSERT_TRUE(p.GetVertex(a));
  EXPECT_EQ(a, 5);
  p.SetTriangle(9);
  ASSERT_TRUE(p.GetTriangle(a));
  EXPECT_EQ(a, 9);
  EXPECT_EQ(p.GetPosition(), MoxMathPoint(1, 2, 3));
}

TEST(MoxCldMeshPoint, SetTypeKeepsNumbers) {
  MoxCldMeshPoint p = Edge(4, 8, 0);
  p.SetType(MoxCldMeshPoint::eFacePoint);
  int t = 0;
  ASSERT_TRUE(p.GetTriangle(t));
  // The triangle number shares its place with the first edge number, so changing only the type
  // turns edge 4-8 into triangle 4.
  EXPECT_EQ(t, 4);
}

struct EqualityCase {
  const char* name;
  MoxCldMeshPoint a, b;
  bool equal;
};

TEST(MoxCldMeshPoint, Equality) {
  const EqualityCase cases[] = {
      {"vertices ignore positions", Vertex(4, 0), Vertex(4, 10), true},
      {"different vertices", Vertex(4), Vertex(5), false},
      {"edge either orientation, close", Edge(3, 7, 0), Edge(7, 3, 0.0009), true},
      {"edge just too far", Edge(3, 7, 0), Edge(7, 3, 0.0011), false},
      {"edge sharing one end", Edge(3, 7, 0), Edge(3, 8, 0), false},
      {"face same triangle, close", Face(2, 0), Face(2, 0.0009), true},
      {"face too far", Face(2, 0), Face(2, 0.0011), false},
      {"face different triangles", Face(2, 0), Face(3, 0), false},
      {"types differ, same numbers", Vertex(2, 0), Face(2, 0), false},
  };
  for (const EqualityCase& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.name;
    // Each pair is also compared the other way round, since equality must not depend on which
    // point stands on the left.
    EXPECT_EQ(c.b == c.a, c.equal) << c.name;
    EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
  }
}

TEST(MoxCldMeshPoint, CopyIsIndependent) {
  MoxCldMeshPoint p = Edge(1, 2, 0.5);
  MoxCldMeshPoint q(p);
  q.SetPosition(MoxMathPoint(9, 9, 9));
  EXPECT_EQ(p.GetPosition(), MoxMathPoint(0.5, 0, 0));
  p = q;
  EXPECT_EQ(p.GetPosition(), MoxMathPoint(9, 9, 9));
  // Edge points with the same ends must also agree in position, so this holds only because the
  // assignment copied it.
  EXPECT_TRUE(p == q);
}

}  // namespace
