/*
 * Checks a list of curve pointers with one-based positions: its storage, copying, lookup, removal,
 * set operations and sorting. Most tests build lists from small integers disguised as addresses
 * and turn them back into integers to compare, so no curve is ever touched there. The sorting
 * tests need real curves, because their comparisons read the number of points; a fixture owns
 * those curves, while copies of its list merely share the pointers.
 */
#include "MoxListPtrMoxCldMeshCurve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"

namespace {

// The list only handles pointers: fake ones are enough for most cases.
MoxCldMeshCurve* P(int i) { return reinterpret_cast<MoxCldMeshCurve*>(static_cast<uintptr_t>(16 * i)); }

MoxListPtrMoxCldMeshCurve List(std::initializer_list<int> iEntries) {
  MoxListPtrMoxCldMeshCurve list;
  for (int i : iEntries) list.Append(i ? P(i) : nullptr);
  return list;
}

// Undoes P without dereferencing anything: address 48 gives 3 and a null entry gives 0. The result
// is zero-based, so Entries(list)[0] is the entry at position 1.
std::vector<int> Entries(const MoxListPtrMoxCldMeshCurve& iList) {
  std::vector<int> entries;
  for (MoxCldMeshCurve* curve : iList) entries.push_back(static_cast<int>(reinterpret_cast<uintptr_t>(curve) / 16));
  return entries;
}

// The built-in buffer is part of the list object, so its address falls within the object's own
// bytes. Heap storage lies outside them.
bool UsesBuiltInBuffer(const MoxListPtrMoxCldMeshCurve& iList) {
  const char* storage = reinterpret_cast<const char*>(iList.Storage());
  const char* object = reinterpret_cast<const char*>(&iList);
  return storage >= object && storage < object + sizeof(iList);
}

TEST(MoxListPtrMoxCldMeshCurve, StorageGrowth) {
  MoxListPtrMoxCldMeshCurve list;
  EXPECT_EQ(MoxListPtrMoxCldMeshCurve::_SBSize, 10);
  for (int i = 1; i <= 10; ++i) list.Append(P(i));
  EXPECT_TRUE(UsesBuiltInBuffer(list));
  EXPECT_EQ(list.Capacity(), 10);
  list.Append(P(11));  // one more than a full list doubles it
  EXPECT_FALSE(UsesBuiltInBuffer(list));
  EXPECT_EQ(list.Capacity(), 20);
  // The list holds 11 entries with room for 20. Ten more make 21, and the capacity becomes just
  // that instead of doubling to 40.
  const MoxListPtrMoxCldMeshCurve more = List({12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
  list.Append(more);  // a list grows it to exactly the combined size
  EXPECT_EQ(list.Capacity(), 21);
  EXPECT_EQ(list.Size(), 21);
  EXPECT_EQ(Entries(list)[20], 21);

  // Emptying with eKeepMemory leaves the heap storage in place for reuse. With eFreeMemory the
  // list falls back to its built-in buffer of 10, and it must still accept entries afterwards.
  list.RemoveAll(eKeepMemory);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(list.Capacity(), 21);
  list.Append(P(1));
  list.RemoveAll(eFreeMemory);
  EXPECT_TRUE(UsesBuiltInBuffer(list));
  EXPECT_EQ(list.Capacity(), 10);
  list.Append(P(3));
  EXPECT_EQ(Entries(list), std::vector<int>{3});

  // The constructor's number reserves room only; it creates no entries.
  MoxListPtrMoxCldMeshCurve large(50);
  EXPECT_EQ(large.Capacity(), 50);
  EXPECT_EQ(large.Size(), 0);
}

TEST(MoxListPtrMoxCldMeshCurve, ConstructionCopyAndEquality) {
  MoxCldMeshCurve* array[] = {P(1), P(2), P(3)};
  const MoxListPtrMoxCldMeshCurve fromArray(array, 3);
  EXPECT_EQ(Entries(fromArray), (std::vector<int>{1, 2, 3}));
  MoxListPtrMoxCldMeshCurve copy(fromArray);
  EXPECT_TRUE(copy == fromArray);
  copy[2] = P(7);
  EXPECT_TRUE(copy != fromArray);
  EXPECT_EQ(Entries(fromArray), (std::vector<int>{1, 2, 3}));
  copy = fromArray;
  EXPECT_TRUE(copy == fromArray);
  EXPECT_TRUE(List({1, 2}) != List({1, 2, 3}));
  EXPECT_TRUE(List({}) == List({}));

  // Copies of long lists get their own storage.
  MoxListPtrMoxCldMeshCurve longList;
  // Thirty entries do not fit the built-in buffer, so this copy has heap storage to duplicate. If
  // the pointer to it were copied instead, the change to longList below would show in longCopy.
  for (int i = 1; i <= 30; ++i) longList.Append(P(i));
  MoxListPtrMoxCldMeshCurve longCopy(longList);
  longList[1] = P(99);
  EXPECT_EQ(Entries(longCopy)[0], 1);
  EXPECT_NE(longCopy.Storage(), longList.Storage());
}

TEST(MoxListPtrMoxCldMeshCurve, InsertLocateAndCount) {
  MoxListPtrMoxCldMeshCurve list = List({1, 2, 1, 3});
  list.InsertAt(1, P(5));
  // Position 6 is one past the five entries present, which makes this insertion an append. The
  // next one pushes the entries from position 3 on one place back.
  list.InsertAt(6, P(6));
  list.InsertAt(3, P(7));
  EXPECT_EQ(Entries(list), (std::vector<int>{5, 1, 7, 2, 1, 3, 6}));
  EXPECT_EQ(list.Locate(P(1)), 2);
  // The second argument is the position where the search starts, and the answer still counts from
  // the front of the list. Zero means not found, as it is no valid position.
  EXPECT_EQ(list.Locate(P(1), 3), 5);
  EXPECT_EQ(list.Locate(P(1), 6), 0);
  EXPECT_EQ(list.Locate(P(9)), 0);
  EXPECT_EQ(list.NbOccur(P(1)), 2);
  EXPECT_EQ(list.NbOccur(P(9)), 0);
  // Inserting into a full built-in buffer moves to the heap.
  MoxListPtrMoxCldMeshCurve full = List({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  full.InsertAt(1, P(11));
  EXPECT_EQ(full.Capacity(), 20);
  EXPECT_EQ(Entries(full)[0], 11);
  EXPECT_EQ(Entries(full)[10], 10);
}

TEST(MoxListPtrMoxCldMeshCurve, Removals) {
  MoxListPtrMoxCldMeshCurve list = List({1, 2, 3, 2, 4});
  // Only the first match goes, and the answer is the position it had, or 0 when the value is
  // absent.
  EXPECT_EQ(list.RemoveValue(P(2)), 2);
  EXPECT_EQ(Entries(list), (std::vector<int>{1, 3, 2, 4}));
  EXPECT_EQ(list.RemoveValue(P(9)), 0);
  list.RemovePosition(1);
  EXPECT_EQ(Entries(list), (std::vector<int>{3, 2, 4}));

  list = List({1, 2, 3, 2, 1});
  // Each entry of the argument takes out one match: 2 leaves {1, 3, 2, 1}, 9 finds nothing, and 1
  // leaves {3, 2, 1}. The answer counts the entries removed.
  EXPECT_EQ(list.Remove(List({2, 9, 1})), 2);  // first occurrences only
  EXPECT_EQ(Entries(list), (std::vector<int>{3, 2, 1}));
  // The list is its own argument here, so the entries to look for vanish while they are being
  // removed. All three must go nevertheless.
  EXPECT_EQ(list.Remove(list), 3);
  EXPECT_EQ(list.Size(), 0);

  list = List({1, 2, 1, 3, 2, 1});
  MoxListPtrMoxCldMeshCurve removed = List({9});
  // The first occurrence of each value stays in place. The later ones, here 1, 2, 1, are added in
  // that order behind what removed already holds.
  EXPECT_EQ(list.RemoveDuplicates(&removed), 3);
  EXPECT_EQ(Entries(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Entries(removed), (std::vector<int>{9, 1, 2, 1}));
  EXPECT_EQ(list.RemoveDuplicates(), 0);

  // Nulls at both ends and two in a row: a loop that steps on after each removal would miss the
  // second of the pair.
  list = List({0, 1, 0, 0, 2, 0});
  EXPECT_EQ(list.RemoveNulls(), 4);
  EXPECT_EQ(Entries(list), (std::vector<int>{1, 2}));
}

TEST(MoxListPtrMoxCldMeshCurve, SizeSwapAndFillArray) {
  MoxListPtrMoxCldMeshCurve list = List({1, 2, 3});
  // Growing past the built-in 10 keeps the entries and fills the new positions with null.
  // Shrinking drops entries from the end.
  list.Size(12);
  EXPECT_EQ(Entries(list), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  list.Size(2);
  EXPECT_EQ(Entries(list), (std::vector<int>{1, 2}));
  list.Swap(1, 2);
  EXPECT_EQ(Entries(list), (std::vector<int>{2, 1}));

  MoxCldMeshCurve* array[3] = {P(7), P(7), P(7)};
  // The list has two entries for three places, so the third place of the array keeps its old
  // value.
  list.FillArray(array, 3);
  EXPECT_EQ(array[0], P(2));
  EXPECT_EQ(array[1], P(1));
  EXPECT_EQ(array[2], P(7));
  list.FillArray(array, 1);
  EXPECT_EQ(array[1], P(1));
}

TEST(MoxListPtrMoxCldMeshCurve, PositionPreconditionsAreFatal) {
  MoxListPtrMoxCldMeshCurve list = List({1, 2});
  const MoxListPtrMoxCldMeshCurve& constant = list;
  EXPECT_DEATH(list[0], "AssertionFailed:iPos > 0 && iPos <= _Size");
  EXPECT_DEATH(constant[3], "AssertionFailed:iPos > 0 && iPos <= _Size");
  EXPECT_DEATH(list.Swap(1, 3), "AssertionFailed:iPos1 > 0 && iPos1 <= _Size && iPos2 > 0 && iPos2 <= _Size");
}

TEST(MoxListPtrMoxCldMeshCurve, Intersection) {
  const MoxListPtrMoxCldMeshCurve a = List({1, 2, 3, 2}), b = List({2, 3, 5});
  MoxListPtrMoxCldMeshCurve out = List({9});
  MoxListPtrMoxCldMeshCurve::Intersection(a, b, out);
  // The result is added behind the 9 already there and follows the order of the first list. Its
  // repeats survive: 2 stands twice in a and therefore twice in the output.
  EXPECT_EQ(Entries(out), (std::vector<int>{9, 2, 3, 2}));
  out.RemoveAll();
  MoxListPtrMoxCldMeshCurve::Intersection(a, a, out);
  EXPECT_EQ(Entries(out), (std::vector<int>{1, 2, 3, 2}));
}

// ---- Sorting through the comparison hook, on real curves ----

MoxCldMeshCurve* CurveOf(int iNbPoints) {
  MoxCldMeshCurve* curve = new MoxCldMeshCurve();
  for (int i = 1; i <= iNbPoints; ++i) {
    MoxCldMeshPoint point;
    point.SetVertex(i);
    curve->AppendPoint(point);
  }
  return curve;
}

int ByNumberOfPoints(MoxCldMeshCurve* iA, MoxCldMeshCurve* iB) { return iA->GetNumPoints() - iB->GetNumPoints(); }
// Addresses are compared, not subtracted, since their difference need not fit an int.
int ByAddress(MoxCldMeshCurve* iA, MoxCldMeshCurve* iB) { return iA < iB ? -1 : (iA > iB ? 1 : 0); }

// Compares lists while a sort is running, so the sort's hook must survive.
int ByLengthThenSubList(MoxCldMeshCurve* iA, MoxCldMeshCurve* iB) {
  // The nested comparison uses another hook and its result is dropped. If it replaced the hook of
  // the running sort, the remaining entries would be ordered by address and the lengths would come
  // out wrong.
  MoxListPtrMoxCldMeshCurve one, other;
  one.Append(iA);
  other.Append(iB);
  (void)MoxListPtrMoxCldMeshCurve::Compare(one, other, ByAddress);
  return ByNumberOfPoints(iA, iB);
}

class MoxListPtrMoxCldMeshCurveSort : public ::testing::Test {
 protected:
  void SetUp() override {
    // Twelve curves are more than the built-in buffer holds, so the copies are sorted in heap
    // storage. CurveOf hands over a reference for each, which TearDown gives back.
    for (int n : {5, 2, 9, 1, 7, 3, 8, 4, 6, 12, 11, 10}) curves.Append(CurveOf(n));
  }
  void TearDown() override {
    for (MoxCldMeshCurve* curve : curves) curve->Release();
  }
  std::vector<int> Lengths(const MoxListPtrMoxCldMeshCurve& iList) const {
    std::vector<int> lengths;
    for (MoxCldMeshCurve* curve : iList) lengths.push_back(curve->GetNumPoints());
    return lengths;
  }
  MoxListPtrMoxCldMeshCurve curves;
};

TEST_F(MoxListPtrMoxCldMeshCurveSort, QuickSortUsesTheGivenComparison) {
  MoxListPtrMoxCldMeshCurve sorted(curves);
  sorted.QuickSort(ByNumberOfPoints);
  EXPECT_EQ(Lengths(sorted), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  sorted = curves;
  sorted.QuickSort(ByLengthThenSubList);
  EXPECT_EQ(Lengths(sorted), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(MoxListPtrMoxCldMeshCurveSort, CompareBySizeThenEntries) {
  MoxListPtrMoxCldMeshCurve shorter, longer;
  shorter.Append(curves[3]);  // 9 points, more than either below: the size decides first
  longer.Append(curves[1]);
  longer.Append(curves[2]);
  EXPECT_EQ(MoxListPtrMoxCldMeshCurve::Compare(shorter, longer, ByNumberOfPoints), -1);
  EXPECT_EQ(MoxListPtrMoxCldMeshCurve::Compare(longer, shorter, ByNumberOfPoints), 1);

  MoxListPtrMoxCldMeshCurve a, b;
  a.Append(curves[2]);  // 2 points
  a.Append(curves[3]);  // 9
  b.Append(curves[2]);
  b.Append(curves[5]);  // 7
  // The first entries are the same, so the second ones decide: 9 points against 7.
  EXPECT_GT(MoxListPtrMoxCldMeshCurve::Compare(a, b, ByNumberOfPoints), 0);
  EXPECT_LT(MoxListPtrMoxCldMeshCurve::Compare(b, a, ByNumberOfPoints), 0);
  EXPECT_EQ(MoxListPtrMoxCldMeshCurve::Compare(a, a, ByNumberOfPoints), 0);
}

}  // namespace
