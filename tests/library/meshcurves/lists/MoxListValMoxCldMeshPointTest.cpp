/*
 * Checks the list that stores mesh points by value: changing a point after adding it, or changing
 * a copied list, must leave the stored points alone. The tests tell points apart by their x
 * coordinate, which Xs reads back in list order.
 */
#include "MoxListValMoxCldMeshPoint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

MoxCldMeshPoint Edge(int iVertex1, int iVertex2, double iX) {
  MoxCldMeshPoint point;
  point.SetEdge(iVertex1, iVertex2);
  point.SetPosition(MoxMathPoint(iX, 0, 0));
  return point;
}

std::vector<double> Xs(const MoxListValMoxCldMeshPoint& iList) {
  std::vector<double> xs;
  for (int i = 1; i <= iList.Size(); ++i) xs.push_back(iList[i].GetPosition().GetX());
  return xs;
}

TEST(MoxListValMoxCldMeshPoint, StoresCopies) {
  MoxCldMeshPoint point = Edge(1, 2, 0.5);
  MoxListValMoxCldMeshPoint list;
  list.Append(point);
  point.SetPosition(MoxMathPoint(9, 9, 9));
  EXPECT_EQ(list[1].GetPosition(), MoxMathPoint(0.5, 0, 0));
  // operator[] reaches the stored point itself.
  list[1].SetPosition(MoxMathPoint(0.25, 0, 0));
  EXPECT_EQ(list[1].GetPosition(), MoxMathPoint(0.25, 0, 0));
}

TEST(MoxListValMoxCldMeshPoint, InsertRemoveAndRemoveAll) {
  MoxListValMoxCldMeshPoint list(4);
  EXPECT_EQ(list.Size(), 0);
  list.Append(Edge(1, 2, 2));
  list.InsertAt(1, Edge(1, 2, 1));
  // Position 3 is one past the two entries, so this appends 4. The next insertion at 3 moves it on
  // and yields 1, 2, 3, 4.
  list.InsertAt(3, Edge(1, 2, 4));
  list.InsertAt(3, Edge(1, 2, 3));
  EXPECT_EQ(Xs(list), (std::vector<double>{1, 2, 3, 4}));
  list.RemovePosition(2);
  EXPECT_EQ(Xs(list), (std::vector<double>{1, 3, 4}));
  list.RemoveAll(eKeepMemory);
  EXPECT_EQ(list.Size(), 0);
  list.Append(Edge(3, 4, 7));
  list.RemoveAll();
  EXPECT_EQ(list.Size(), 0);
  EXPECT_DEATH(list[1], "AssertionFailed:");
}

TEST(MoxListValMoxCldMeshPoint, DeepCopyAndPointEquality) {
  MoxListValMoxCldMeshPoint list;
  list.Append(Edge(3, 7, 0));
  list.Append(Edge(1, 2, 1));
  MoxListValMoxCldMeshPoint copy(list);
  EXPECT_TRUE(copy == list);
  copy[2].SetPosition(MoxMathPoint(5, 0, 0));
  EXPECT_EQ(list[2].GetPosition(), MoxMathPoint(1, 0, 0));
  EXPECT_TRUE(copy != list);

  MoxListValMoxCldMeshPoint assigned;
  assigned.Append(Edge(8, 9, 0));
  assigned = list;
  EXPECT_TRUE(assigned == list);
  const MoxListValMoxCldMeshPoint& self = assigned;
  // Assigning a list to itself through a reference must not free or empty the storage it is
  // copying from.
  assigned = self;
  EXPECT_EQ(assigned.Size(), 2);

  // Mesh-point equality: the same edge reversed, within 0.001.
  MoxListValMoxCldMeshPoint close;
  // The vertices are swapped and the position is 0.0009 off, just within the tolerance.
  close.Append(Edge(7, 3, 0.0009));
  close.Append(Edge(2, 1, 1));
  EXPECT_TRUE(close == list);
  close.RemovePosition(2);
  EXPECT_TRUE(close != list);
}

}  // namespace
