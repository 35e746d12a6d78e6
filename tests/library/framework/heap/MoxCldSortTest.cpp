/*
 * Checks the heap sort for lists of integers, doubles and pointers, and the insertion sort for
 * pointers, by comparing them with the standard library. Values are copied into a list, sorted in
 * place and read back. The two sorts promise different things: insertion sort must keep equal
 * entries in their original order, whereas for the heap sort the tests ask just for ascending
 * order with no entry lost.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "MoxCldHeapSort.h"
#include "MoxCldInsertionSort.h"

namespace {

struct Item {
  int key;
  int id;  // insertion order, to see stability
};
// The entries are passed as untyped pointers. Comparing instead of subtracting the keys avoids
// integer overflow, and leaving id out makes items with equal keys count as equal.
int CompareItems(const void* a, const void* b) {
  const int x = static_cast<const Item*>(a)->key, y = static_cast<const Item*>(b)->key;
  return x < y ? -1 : (x > y ? 1 : 0);
}

// The element type is deduced from the argument, so callers name just the list type.
template <class List, class T>
List MakeList(const std::vector<T>& iValues) {
  List list;
  for (T v : iValues) list.Append(v);
  return list;
}
// Neither type can be left out here by callers that want a given result: T appears in the return
// type alone and cannot be deduced.
template <class List, class T>
std::vector<T> Values(const List& iList) {
  return std::vector<T>(iList.begin(), iList.end());
}

// The values are centred on zero: a range of 50 gives -25 to 24. A small range against a large n
// forces many duplicates.
std::vector<int> RandomInts(int n, unsigned seed, int range) {
  std::mt19937 random(seed);
  std::vector<int> values(static_cast<size_t>(n));
  for (int& v : values) v = static_cast<int>(random() % static_cast<unsigned>(range)) - range / 2;
  return values;
}

}  // namespace

TEST(MoxCldHeapSort, IntegerListsComeOutAscending) {
  const std::vector<std::vector<int>> cases = {
      {3, 1, 2}, {}, {7}, {2, 2, 2}, {5, 4, 3, 2, 1}, {1, 2, 3, 4}, {0, -5, 5, -5, 0},
      RandomInts(1001, 1, 50), RandomInts(4096, 2, 1 << 30)};
  for (const std::vector<int>& values : cases) {
    MoxRawCollint list = MakeList<MoxRawCollint>(values);
    MoxCldHeapSort(list);
    std::vector<int> expected = values;
    std::sort(expected.begin(), expected.end());
    // The extra parentheses keep the comma between the template arguments from splitting the macro
    // arguments.
    EXPECT_EQ((Values<MoxRawCollint, int>(list)), expected) << "size " << values.size();
  }
}

TEST(MoxCldHeapSort, DoubleListsComeOutAscending) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> uniform(-1e6, 1e6);
  std::vector<double> many(777);
  for (double& v : many) v = uniform(random);
  const std::vector<std::vector<double>> cases = {{3.5, 1.25, 2.0}, {}, {-0.0}, {1e-300, -1e300, 0.0}, many};
  for (const std::vector<double>& values : cases) {
    MoxRawColldouble list = MakeList<MoxRawColldouble>(values);
    MoxCldHeapSort(list);
    std::vector<double> expected = values;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ((Values<MoxRawColldouble, double>(list)), expected);
  }
}

TEST(MoxCldHeapSort, PointerListsFollowTheComparisonOfTheEntries) {
  std::vector<Item> items;
  // The size before the insertion serves as the id, so ids count up from 0.
  for (int key : RandomInts(500, 4, 30)) items.push_back({key, static_cast<int>(items.size())});
  MoxRawCollPV list;
  // Addresses are taken after the vector has its final size, since growth would move the items and
  // leave the list dangling.
  for (Item& item : items) list.Append(&item);
  MoxCldHeapSort(list, CompareItems);
  ASSERT_EQ(list.Size(), 500);
  // The list counts from 1, so the first pair compared is entries 1 and 2. Equal neighbours are
  // fine, and their ids are not looked at.
  for (int i = 2; i <= list.Size(); ++i)
    EXPECT_LE(static_cast<Item*>(list[i - 1])->key, static_cast<Item*>(list[i])->key);
  // Every entry is still there exactly once.
  std::vector<void*> sorted(list.begin(), list.end()), original;
  for (Item& item : items) original.push_back(&item);
  std::sort(sorted.begin(), sorted.end());
  std::sort(original.begin(), original.end());
  // Sorting both sets of addresses removes the order, so a lost or doubled entry would show as a
  // difference.
  EXPECT_EQ(sorted, original);
}

TEST(MoxCldHeapSort, WithoutComparisonPointersGoByValue) {
  std::vector<int> storage(64);
  std::vector<void*> pointers;
  // Addresses within one array rise with the index, so after sorting, list entry i must point to
  // slot i - 1.
  for (int& slot : storage) pointers.push_back(&slot);
  std::mt19937 random(5);
  std::shuffle(pointers.begin(), pointers.end(), random);
  MoxRawCollPV list = MakeList<MoxRawCollPV>(pointers);
  MoxCldHeapSort(list, nullptr);
  for (int i = 1; i <= list.Size(); ++i) EXPECT_EQ(list[i], &storage[static_cast<size_t>(i - 1)]);
}

TEST(MoxCldInsertionSort, SortsAscendingAndKeepsEqualEntriesInOrder) {
  for (unsigned seed : {6u, 7u, 8u}) {
    std::vector<Item> items;
    // 300 items share 12 possible keys, so ties are certain and stability is really put to the
    // test.
    for (int key : RandomInts(300, seed, 12)) items.push_back({key, static_cast<int>(items.size())});
    MoxRawCollPV list;
    for (Item& item : items) list.Append(&item);
    MoxCldInsertionSort(list, CompareItems);

    std::vector<Item> expected = items;
    std::stable_sort(expected.begin(), expected.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    ASSERT_EQ(list.Size(), static_cast<int>(expected.size()));
    for (int i = 1; i <= list.Size(); ++i) {
      EXPECT_EQ(static_cast<Item*>(list[i])->key, expected[static_cast<size_t>(i - 1)].key);
      // The ids tell equal keys apart, so this line is the one that fails if ties change places.
      EXPECT_EQ(static_cast<Item*>(list[i])->id, expected[static_cast<size_t>(i - 1)].id);
    }
  }
}

TEST(MoxCldInsertionSort, EmptyAndSingleListsAreUnchanged) {
  MoxRawCollPV empty;
  MoxCldInsertionSort(empty, CompareItems);
  EXPECT_EQ(empty.Size(), 0);
  Item only{1, 0};
  MoxRawCollPV single;
  single.Append(&only);
  MoxCldInsertionSort(single, CompareItems);
  ASSERT_EQ(single.Size(), 1);
  // The same pointer must come back, not merely an item with an equal key.
  EXPECT_EQ(single[1], &only);
}
