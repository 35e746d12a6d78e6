// Cutting a mesh into two along its triangles, seam vertices copied.

#include <gtest/gtest.h>

#include <vector>

#include "MoxCldMeshHoleSet.h"
#include "MoxCldMeshSplitUtil.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxSeamChecks.h"

namespace {

TEST(MoxCldMeshSplitUtil, TheMedianCutsAGridIntoHalvesSharingTheSeam) {
  MoxMeshPtr grid(MoxMakeGrid(4, 4));  // 32 triangles, rows of 8 along y
  MoxCldPolygonQal *low = nullptr, *high = nullptr;
  ASSERT_TRUE(MoxCldMeshSplitUtil::SplitAtMedian(grid.Get(), 1, low, high));
  MoxMeshPtr a(low), b(high);
  EXPECT_EQ(a->GetNbTriangles(FALSE), 16);
  EXPECT_EQ(b->GetNbTriangles(FALSE), 16);
  EXPECT_EQ(a->GetNbVertices(), 15);  // rows 0..2 of 5 vertices; row 2 is copied
  EXPECT_EQ(b->GetNbVertices(), 15);
  MoxMathBox boxA, boxB;
  a->GetBoundingBox(boxA);
  b->GetBoundingBox(boxB);
  EXPECT_EQ(boxA.GetYMax(), 2.0);
  EXPECT_EQ(boxB.GetYMin(), 2.0);
  // Order kept: vertex 1 of the low half is grid vertex 1, triangle 1 its triangle 1.
  int c[3];
  a->GetTriangle(1, c);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[1], 2);
  EXPECT_EQ(MoxTakeSeamCensus(*a).repeatedHalfEdges, 0);
}

TEST(MoxCldMeshSplitUtil, BandsAlternateBetweenTheTwoParts) {
  MoxMeshPtr grid(MoxMakeGrid(2, 6));
  MoxCldPolygonQal *odd = nullptr, *even = nullptr;
  ASSERT_TRUE(MoxCldMeshSplitUtil::SplitIntoBands(grid.Get(), 1, 3, odd, even));
  MoxMeshPtr a(odd), b(even);
  // Centroids span [1/3, 17/3]: bands of 16/9; rows 0-1 and 4-5 go to the
  // first part, rows 2-3 to the second.
  EXPECT_EQ(a->GetNbTriangles(FALSE), 16);
  EXPECT_EQ(b->GetNbTriangles(FALSE), 8);
  EXPECT_EQ(MoxCldMeshHoleSet(*a).GetNbHoles(), 2);
  EXPECT_EQ(MoxCldMeshHoleSet(*b).GetNbHoles(), 1);
}

TEST(MoxCldMeshSplitUtil, RefusesWhatCannotBeCut) {
  MoxMeshPtr one(MoxMakeSingleTriangle());
  MoxMeshPtr grid(MoxMakeGrid(2, 2));
  MoxCldPolygonQal *a = nullptr, *b = nullptr;
  EXPECT_FALSE(MoxCldMeshSplitUtil::SplitAtMedian(nullptr, 1, a, b));
  EXPECT_FALSE(MoxCldMeshSplitUtil::SplitAtMedian(one.Get(), 1, a, b));
  EXPECT_FALSE(MoxCldMeshSplitUtil::SplitAtMedian(grid.Get(), 3, a, b));
  EXPECT_FALSE(MoxCldMeshSplitUtil::SplitIntoBands(grid.Get(), 2, 4, a, b));  // flat in z
  const std::vector<unsigned char> allOnOneSide(9, 0);
  EXPECT_FALSE(MoxCldMeshSplitUtil::SplitBySide(grid.Get(), allOnOneSide.data(), a, b));
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
}

TEST(MoxCldMeshSplitUtil, TranslateAndFlip) {
  MoxMeshPtr grid(MoxMakeGrid(1, 1));
  MoxCldMeshSplitUtil::Translate(grid.Get(), 1, 2, 3);
  MoxMathPoint p;
  grid->GetPoint(4, p);
  EXPECT_EQ(p, MoxMathPoint(2, 3, 3));
  MoxCldMeshSplitUtil::Flip(grid.Get());
  MoxMathVector n;
  grid->GetTriangleNormal(1, n);
  EXPECT_LT(n.GetZ(), 0.0);
}

}  // namespace
