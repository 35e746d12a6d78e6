// The optimiser's edge set and its builder.
#include <gtest/gtest.h>

#include <vector>

#include "MoxCldPolyEdgeList.h"
#include "MoxCldPolyEdgeListBuilder.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"

namespace {
// Feeds each edge back to Next until it returns null. The ends stay as stored, A then B, so
// comparing the result checks both the order of the edges and the order within each pair.
std::vector<std::pair<int, int>> Walk(const MoxCldPolyEdgeList& iList) {
  std::vector<std::pair<int, int>> pairs;
  for (MoxCldPolyEdge* e = iList.Next(nullptr); e; e = iList.Next(e)) pairs.emplace_back(e->GetVertexA(), e->GetVertexB());
  return pairs;
}
}  // namespace

TEST(MoxCldPolyEdgeList, PairsAreUnorderedUniqueAndWalkedInInsertionOrder) {
  MoxCldPolyEdgeList list;
  EXPECT_TRUE(list.Insert(3, 7));
  EXPECT_FALSE(list.Insert(7, 3));
  EXPECT_TRUE(list.Insert(2, 8));  // same key (the sum) as 3-7
  EXPECT_TRUE(list.Insert(10, 1));
  MoxCldPolyEdge* owned = new MoxCldPolyEdge(8, 2);  // a duplicate handed over is destroyed
  EXPECT_FALSE(list.Insert(owned));
  EXPECT_EQ(list.Size(), 3);
  ASSERT_NE(list.Locate(7, 3), nullptr);
  EXPECT_EQ(list.Locate(7, 3)->GetVertexA(), 3);
  // 3 + 8 = 11 is also the key of the stored 10-1, so an equal key alone must not count as a
  // match.
  EXPECT_EQ(list.Locate(3, 8), nullptr);
  EXPECT_EQ(Walk(list), (std::vector<std::pair<int, int>>{{3, 7}, {2, 8}, {10, 1}}));

  list.InitializeFlags(1);
  EXPECT_EQ(list.Locate(1, 10)->GetFlag(), 1);
  // Removing the edge just walked keeps the walk going.
  std::vector<int> seen;
  for (MoxCldPolyEdge* e = list.Next(nullptr); e; e = list.Next(e)) {
    seen.push_back(e->GetVertexA());
    if (e->GetVertexA() == 3) {
      EXPECT_TRUE(list.Remove(e));
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 10}));
  EXPECT_FALSE(list.Remove(3, 7));
  EXPECT_EQ(list.Size(), 2);
  list.Clear();
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(list.Next(nullptr), nullptr);
}

TEST(MoxCldPolyEdgeList, RecordsComeFromBlocksAndAreReused) {
  MoxCldPolyEdgeList list;
  std::vector<MoxCldPolyEdge*> records;
  // Create only hands out a record with flag and data at zero; it joins the set through the Insert
  // further down.
  for (int i = 1; i <= 5000; ++i) {  // past one block
    MoxCldPolyEdge* e = list.Create(i, i + 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetFlag(), 0);
    EXPECT_EQ(e->GetData(), 0.0);
    records.push_back(e);
  }
  // Edge i has the key 2i + 1, so no two of these share a key and every insertion must succeed.
  for (MoxCldPolyEdge* e : records) ASSERT_TRUE(list.Insert(e));
  EXPECT_EQ(list.Size(), 5000);
  // After the removal this pointer is only compared as an address, not read through.
  MoxCldPolyEdge* freed = list.Locate(1, 2);
  EXPECT_TRUE(list.Remove(1, 2));
  EXPECT_EQ(list.Create(100, 200), freed);  // the destroyed record comes back first
}

TEST(MoxCldPolyEdgeListBuilder, EachEdgeOfTheListedTrianglesOnce) {
  MoxMeshPtr grid(MoxMakeGrid(1, 1));  // two triangles on the diagonal 1-4
  MoxCldPolyEdgeListBuilder builder;
  MoxCldPolyEdgeList list;
  EXPECT_FALSE(builder.Run(list));  // no mesh
  builder.SetPolyMesh(grid.Get());
  list.Insert(50, 60);
  EXPECT_TRUE(builder.Run(list));
  // Two triangles have six sides, and the shared diagonal 1-4 counts once. The 50-60 put in
  // beforehand must go, since Run replaces the contents of the list.
  EXPECT_EQ(list.Size(), 5);
  EXPECT_EQ(list.Locate(50, 60), nullptr);
  MoxRawCollint some;
  some.Append(2);
  some.Append(99);  // not a triangle: skipped
  EXPECT_TRUE(builder.Run(some, list));
  // Only triangle 2 is left, its sides taken in corner order 1, 4, 3 and back to 1.
  EXPECT_EQ(Walk(list), (std::vector<std::pair<int, int>>{{1, 4}, {4, 3}, {3, 1}}));
}
