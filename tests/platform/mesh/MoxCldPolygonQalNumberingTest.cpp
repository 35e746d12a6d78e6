// Numbering, counts, orphans, activation, data words and positions.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"

namespace {

TEST(MoxCldPolygonQalNumbering, NewElementsTakeTheNextNumberAndDeletedSlotsAreNeverReused) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 1));  // 6 vertices, 4 triangles
  ASSERT_EQ(mesh->GetNbTriangles(), 4);
  ASSERT_TRUE(mesh->RemoveTriangle(4));
  ASSERT_TRUE(mesh->RemoveTriangle(2));
  // TRUE counts each number handed out, deleted ones too, and FALSE only the valid triangles.
  EXPECT_EQ(mesh->GetNbTriangles(TRUE), 4);
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 2);

  const int corners[3] = {1, 2, 5};
  // Slots 2 and 4 are empty, yet the new triangle gets 5, so numbers kept elsewhere do not come to
  // mean another triangle.
  EXPECT_EQ(mesh->AddTriangle(corners), 5);
  EXPECT_EQ(mesh->GetNbTriangles(), 5);
  EXPECT_FALSE(mesh->IsTriangleValid(4));
  int c[3];
  mesh->GetTriangle(5, c);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[1], 2);
  EXPECT_EQ(c[2], 5);

  // The same for points, including after a removal.
  int v = 0;
  ASSERT_TRUE(mesh->AddPoint(MoxMathPoint(9, 9, 9), v));
  EXPECT_EQ(v, 7);
  ASSERT_TRUE(mesh->RemoveVertex(7));
  ASSERT_TRUE(mesh->AddPoint(MoxMathPoint(8, 8, 8), v));
  EXPECT_EQ(v, 8);
  EXPECT_EQ(mesh->GetNbPoints(), 8);
  // Eight numbers were handed out and point 7 is gone.
  EXPECT_EQ(mesh->GetNbPoints(FALSE), 7);

  // Refresh calls and the optimized state never renumber.
  mesh->Optimize();
  mesh->EndDeletion();
  mesh->NotifyChanged();
  mesh->CompleteUpdate();
  mesh->ReleaseOptimization();
  EXPECT_EQ(mesh->GetNbTriangles(), 5);
  EXPECT_EQ(mesh->GetNbPoints(), 8);
  EXPECT_FALSE(mesh->IsTriangleValid(2));
  EXPECT_TRUE(mesh->IsTriangleValid(3));
}

TEST(MoxCldPolygonQalNumbering, OutOfRangeNumbersAnswerFalseOrZero) {
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  // The mesh has one triangle, so 2 is the first number past the end; for its three points below
  // that is 4.
  for (int bad : {0, -1, 2, 1000}) {
    EXPECT_FALSE(mesh->IsTriangleValid(bad));
    EXPECT_FALSE(mesh->IsTriangleActive(bad));
    // The sevens show that a failed query overwrites both arrays with zeros and does not leave old
    // values behind.
    int c[3] = {7, 7, 7}, b[3] = {7, 7, 7};
    EXPECT_FALSE(mesh->GetTriangle(bad, c, b));
    EXPECT_EQ(c[0] | c[1] | c[2] | b[0] | b[1] | b[2], 0);
    EXPECT_FALSE(mesh->RemoveTriangle(bad));
  }
  for (int bad : {0, -1, 4, 1000}) {
    EXPECT_FALSE(mesh->IsAVertex(bad));
    EXPECT_FALSE(mesh->CheckVertex(bad));
    EXPECT_FALSE(mesh->IsVertexActive(bad));
    EXPECT_EQ(mesh->GetPointIndex(bad), 0);
    EXPECT_EQ(mesh->GetVertexOfPointIndex(bad), 0);
    EXPECT_FALSE(mesh->RemoveVertex(bad));
    MoxRawCollint list;
    list.Append(5);
    EXPECT_EQ(mesh->GetVertexTriangles(bad, list), 0);
    EXPECT_EQ(list.Size(), 0);
    // The marker address shows that a failed query sets the start positions to null, so there is
    // nothing to free.
    int* starts = reinterpret_cast<int*>(1);
    EXPECT_FALSE(mesh->GetVertexRings(bad, 1, &starts, list));
    EXPECT_EQ(starts, nullptr);
  }
}

TEST(MoxCldPolygonQalNumbering, OrphanVerticesStopBeingVerticesButKeepTheirData) {
  MoxMeshPtr mesh(MoxMakeGrid(1, 1));  // (1, 2, 4) and (1, 4, 3)
  // Data and activation are moved off their defaults first; otherwise the checks after the removal
  // could not tell kept values from reset ones.
  mesh->SetVertexData(2, 77);
  mesh->DeactivateVertex(2);
  ASSERT_EQ(mesh->GetNbVertices(), 4);

  // Deleting one triangle of two sharing an edge orphans only its own corner.
  ASSERT_TRUE(mesh->RemoveTriangle(1));
  EXPECT_FALSE(mesh->IsAVertex(2));
  EXPECT_TRUE(mesh->IsAVertex(1));
  EXPECT_TRUE(mesh->IsAVertex(4));
  EXPECT_EQ(mesh->GetNbVertices(), 3);
  EXPECT_EQ(mesh->GetVertexData(2), 77u);
  EXPECT_FALSE(mesh->IsVertexActive(2));
  MoxMathPoint p;
  mesh->GetPoint(2, p);
  EXPECT_EQ(p, MoxMathPoint(1, 0, 0));
  // Starts non-zero, so the zero vector written on failure can be seen.
  MoxMathVector n(5, 5, 5);
  EXPECT_FALSE(mesh->GetVertexNormal(2, n));
  EXPECT_TRUE(n.IsZero());

  // A used point cannot be removed; an orphan can, once.
  EXPECT_FALSE(mesh->RemoveVertex(1));
  EXPECT_FALSE(mesh->DeleteVertex(1));
  EXPECT_TRUE(mesh->RemoveVertex(2));
  EXPECT_FALSE(mesh->RemoveVertex(2));
  EXPECT_EQ(mesh->GetPointIndex(2), 0);
  // A removed point cannot be used again.
  const int corners[3] = {1, 2, 4};
  // The answer 0 means refused, and no number is used up: the count below stays at 2.
  EXPECT_EQ(mesh->AddTriangle(corners), 0);
  EXPECT_EQ(mesh->GetNbTriangles(), 2);
  EXPECT_FALSE(mesh->SetTriangle(2, corners));

  // A re-used orphan is a vertex again.
  int v = 0;
  mesh->AddPoint(MoxMathPoint(2, 2, 0), v);
  EXPECT_FALSE(mesh->IsAVertex(v));
  EXPECT_EQ(mesh->GetNbVertices(), 3);
  const int again[3] = {1, 4, v};
  mesh->AddTriangle(again);
  EXPECT_TRUE(mesh->IsAVertex(v));
  // Triangles (1, 4, 3) and (1, 4, v) use four different points. Point 2 is removed and does not
  // count.
  EXPECT_EQ(mesh->GetNbVertices(), 4);
}

TEST(MoxCldPolygonQalNumbering, NewPointsAreActiveWithDataZeroAndTriangleActivationFollowsCorners) {
  MoxMeshPtr mesh(MoxMakeGrid(1, 1));
  int v = 0;
  mesh->AddPoint(MoxMathPoint(0, 0, 1), v);
  EXPECT_TRUE(mesh->IsVertexActive(v));
  EXPECT_EQ(mesh->GetVertexData(v), 0u);

  mesh->DeactivateAll();
  EXPECT_FALSE(mesh->IsTriangleActive(1));
  EXPECT_TRUE(mesh->IsTriangleValid(1));
  // Triangle 1 is (1, 2, 4) and needs all three corners active; triangle 2 is (1, 4, 3) and also
  // waits for 3.
  for (int c : {1, 2}) mesh->ActivateVertex(c);
  EXPECT_FALSE(mesh->IsTriangleActive(1));  // corner 4 still inactive
  mesh->ActivateVertex(4);
  EXPECT_TRUE(mesh->IsTriangleActive(1));
  EXPECT_FALSE(mesh->IsTriangleActive(2));  // corner 3 inactive
  // Activation does not touch the vertex rule.
  EXPECT_TRUE(mesh->IsAVertex(3));
}

TEST(MoxCldPolygonQalNumbering, PositionsAreDoubleWithFloatAccessorsAndPointIndicesAreIdentity) {
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  // Has more digits than a float can hold, so the exact comparison below would fail if positions
  // were stored as floats.
  const double x = 0.1234567890123;
  mesh->SetPoint(2, MoxMathPoint(x, 2, 3));
  MoxMathPoint p;
  mesh->GetPoint(2, p);
  EXPECT_EQ(p.GetX(), x);
  float f[3];
  mesh->GetFloatPoint(2, f);
  EXPECT_EQ(f[0], static_cast<float>(x));
  EXPECT_TRUE(mesh->GetFloatPointByIndex(mesh->GetPointIndex(2), f));
  EXPECT_EQ(f[0], static_cast<float>(x));

  // Powers of two are exact in float and in double, so the positions read back can be compared for
  // equality.
  const float g[3] = {0.5f, 0.25f, 0.125f};
  mesh->SetFloatPoint(3, g);
  mesh->GetPoint(3, p);
  EXPECT_EQ(p, MoxMathPoint(0.5, 0.25, 0.125));
  int v = 0;
  mesh->AddFloatPoint(g, v);
  mesh->GetPoint(v, p);
  EXPECT_EQ(p, MoxMathPoint(0.5, 0.25, 0.125));

  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(mesh->GetPointIndex(i), i);
    EXPECT_EQ(mesh->GetVertexOfPointIndex(i), i);
  }
  EXPECT_TRUE(mesh->CheckVertex(1));
  mesh->SetPoint(1, MoxMathPoint(std::numeric_limits<double>::quiet_NaN(), 0, 0));
  // A NaN coordinate fails this check, while IsAVertex asks only whether a triangle uses the
  // point.
  EXPECT_FALSE(mesh->CheckVertex(1));
  EXPECT_TRUE(mesh->IsAVertex(1));
}

TEST(MoxCldPolygonQalNumbering, NormalsAndBoundingBox) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  mesh->SetPoint(5, MoxMathPoint(1, 1, 0.5));  // the middle vertex lifted
  MoxMathVector n;
  EXPECT_TRUE(mesh->GetTriangleNormal(1, n));
  EXPECT_NEAR(n.Norm(), 1.0, 1e-12);
  EXPECT_GT(n.GetZ(), 0.0);
  EXPECT_TRUE(mesh->GetTriangleNormal(1, n, FALSE));
  // Unnormalised: (p1 - p0) x (p2 - p0) of (1, 2, 5) = (0,0,0), (1,0,0), (1,1,.5).
  EXPECT_EQ(n, MoxMathVector(0, -0.5, 1));
  // The middle vertex is symmetric: its normal is +z.
  EXPECT_TRUE(mesh->GetVertexNormal(5, n));
  EXPECT_NEAR(n.GetX(), 0.0, 1e-12);
  EXPECT_NEAR(n.GetY(), 0.0, 1e-12);
  EXPECT_NEAR(n.GetZ(), 1.0, 1e-12);

  // Area-weighted: (p1 - p0) x (p2 - p0) of each triangle, summed.
  int v1, v2, v3, v4, v5;
  MoxMeshPtr two(new MoxCldPolygonQal());
  two->AddPoint(MoxMathPoint(0, 0, 0), v1);
  two->AddPoint(MoxMathPoint(1, 0, 0), v2);
  two->AddPoint(MoxMathPoint(0, 2, 0), v3);
  two->AddPoint(MoxMathPoint(0, 1, 0), v4);
  two->AddPoint(MoxMathPoint(0, 0, 1), v5);
  const int big[3] = {v1, v2, v3}, small[3] = {v1, v4, v5};  // crosses (0, 0, 2) and (1, 0, 0)
  two->AddTriangle(big);
  two->AddTriangle(small);
  EXPECT_TRUE(two->GetVertexNormal(v1, n, FALSE));
  // The crosses are summed before any normalising, so the larger triangle weighs more: (0, 0, 2) +
  // (1, 0, 0) = (1, 0, 2), of length sqrt(5).
  EXPECT_EQ(n, MoxMathVector(1, 0, 2));
  EXPECT_TRUE(two->GetVertexNormal(v1, n));
  EXPECT_NEAR((n - MoxMathVector(1, 0, 2) / std::sqrt(5.0)).Norm(), 0.0, 1e-15);

  // Two equal corners span no area, so there is no direction to normalise: the call answers FALSE
  // and gives the zero vector.
  const int degenerate[3] = {1, 2, 2};
  const int t = mesh->AddTriangle(degenerate);
  EXPECT_FALSE(mesh->GetTriangleNormal(t, n));
  EXPECT_TRUE(n.IsZero());

  MoxMathBox box;
  int v = 0;
  mesh->AddPoint(MoxMathPoint(-5, -5, -5), v);  // not a vertex: outside the box
  mesh->GetBoundingBox(box);
  EXPECT_EQ(box.GetMin(), MoxMathPoint(0, 0, 0));
  EXPECT_EQ(box.GetMax(), MoxMathPoint(2, 2, 0.5));
  MoxMeshPtr empty(new MoxCldPolygonQal());
  // The box still holds the extent of the other mesh, so a mesh without vertices has to reset it.
  empty->GetBoundingBox(box);
  EXPECT_TRUE(box.IsEmpty());
}

TEST(MoxCldPolygonQalNumbering, OptimizeNestsAsADepthThatNeverGoesNegative) {
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  EXPECT_FALSE(mesh->IsOptimized());
  // If this took the depth to -1, the two Optimize calls and one release below would end at 0, and
  // the mesh would not count as optimized.
  mesh->ReleaseOptimization();  // below zero: ignored
  mesh->Optimize();
  mesh->Optimize();
  mesh->ReleaseOptimization();
  EXPECT_TRUE(mesh->IsOptimized());
  mesh->ReleaseOptimization();
  EXPECT_FALSE(mesh->IsOptimized());
  // The same again after real use: from -1, the next Optimize would only reach 0.
  mesh->ReleaseOptimization();
  mesh->Optimize();
  EXPECT_TRUE(mesh->IsOptimized());
}

TEST(MoxCldPolygonQalNumberingDeathTest, AccessorsOutOfRangeAreFatal) {
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  MoxMathPoint p;
  // Each statement runs in a child process, so the abort leaves this mesh usable for the next
  // check. Vertex 4 is one past the last point.
  EXPECT_DEATH(mesh->GetPoint(4, p), "AssertionFailed:iVertex >= 1 && iVertex <= _nbPoints");
  EXPECT_DEATH(mesh->SetVertexData(0, 1), "AssertionFailed:iVertex >= 1 && iVertex <= _nbPoints");
  const int corners[3] = {1, 2, 4};
  // A removed point only makes AddTriangle answer 0, but a corner number that was never handed out
  // is fatal.
  EXPECT_DEATH(mesh->AddTriangle(corners), "AssertionFailed:v >= 1 && v <= _nbPoints");
}

}  // namespace
