/*
 * Checks a hash table that stores caller-owned pointers and relies on two callbacks, one for
 * hashing and one for equality. The tests insert entries whose keys collide, then compare lookups,
 * removals and walk order with what was inserted. A walk starts with a null argument and goes on
 * from the entry last returned, so the table must keep its place while it grows or loses that
 * entry. Entries have to stay at a fixed address for as long as the table refers to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "MoxHashCodeIter.h"
#include "MoxHashTable.h"

namespace {
struct Entry {
  int key;
  int payload;
};
// Yields just the codes 0 to 6, so collisions are certain; keys 1 and 8 both give 1. The cast to
// unsigned keeps a negative key from giving a negative remainder.
unsigned int HashEntry(void* iEntry) { return static_cast<unsigned int>(static_cast<Entry*>(iEntry)->key) % 7u; }
// Zero means equal, as with strcmp. The payload takes no part, so {1, 99} equals {1, 10}.
int CompareEntries(void* a, void* b) { return static_cast<Entry*>(a)->key != static_cast<Entry*>(b)->key; }

std::vector<int> Keys(const MoxHashTable& iTable) {
  std::vector<int> keys;
  for (void* e = iTable.Next(nullptr); e; e = iTable.Next(e)) keys.push_back(static_cast<Entry*>(e)->key);
  return keys;
}
}  // namespace

TEST(MoxHashTable, InsertRefusesEqualEntryAndLocateFindsStoredOne) {
  MoxHashTable table(HashEntry, CompareEntries, 4);
  Entry a{1, 10}, same{1, 99}, b{8, 20};
  EXPECT_NE(table.Insert(&a), 0);
  EXPECT_EQ(table.Insert(&same), 0);
  EXPECT_NE(table.Insert(&b), 0);  // same hash bucket as a
  EXPECT_EQ(table.Size(), 2);
  // A separate object with an equal key shows that lookup and removal go through the comparison
  // and answer the stored address, not the probe's.
  Entry probe{1, 0};
  EXPECT_EQ(table.Locate(&probe), &a);
  EXPECT_EQ(table.KeyLocate(1u), &a);  // first inserted with that hash
  EXPECT_EQ(table.Remove(&probe), &a);
  EXPECT_EQ(table.Locate(&probe), nullptr);
  EXPECT_EQ(table.KeyLocate(1u), &b);
  EXPECT_EQ(table.Remove(&probe), nullptr);
}

TEST(MoxHashTable, IterationIsInsertionOrderThroughGrowth) {
  MoxHashTable table(HashEntry, CompareEntries, 2);
  // Each entry has its own allocation, so growth of this vector moves the owning pointers but not
  // the entries the table refers to.
  std::vector<std::unique_ptr<Entry>> entries;
  std::vector<int> expected;
  std::mt19937 random(5);
  for (int i = 0; i < 5000; ++i) {
    entries.push_back(std::make_unique<Entry>(Entry{static_cast<int>(random()), i}));
    // A repeated random key is refused by Insert and must then stay out of the expected order too.
    if (table.Insert(entries.back().get())) expected.push_back(entries.back()->key);
  }
  EXPECT_EQ(Keys(table), expected);
  MoxHashCodeIter iter(table);
  std::vector<int> viaIter;
  for (void* e = iter.Next(); e; e = iter.Next()) viaIter.push_back(static_cast<Entry*>(e)->key);
  EXPECT_EQ(viaIter, expected);
}

TEST(MoxHashTable, RemovingTheCurrentEntryDuringIterationKeepsTheWalk) {
  MoxHashTable table(HashEntry, CompareEntries, 4);
  // Sized once and never grown, because the table keeps addresses of its elements.
  std::vector<Entry> entries(200);
  for (int i = 0; i < 200; ++i) {
    entries[i] = {i, i};
    table.Insert(&entries[i]);
  }
  std::vector<int> visited;
  for (void* e = table.Next(nullptr); e; e = table.Next(e)) {
    const int key = static_cast<Entry*>(e)->key;
    visited.push_back(key);
    // The entry is removed before the loop passes it to Next. Key 50 is even, so there the current
    // entry is already gone when the 400 insertions follow.
    if (key % 2 == 0) table.Remove(e);
    // Insertions during the walk force a rebuild; the walk must survive it.
    if (key == 50)
      for (int k = 0; k < 400; ++k) {
        // Static, so the extras outlive this block; the walk still reaches them and removes the
        // even ones.
        static std::vector<Entry> extra(400);
        extra[k] = {1000 + k, 0};
        table.Insert(&extra[k]);
      }
  }
  ASSERT_GE(visited.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(visited[i], i);
  EXPECT_EQ(table.Size(), 100 + 400 - 200);  // odd originals + odd extras
  table.RemoveAll();
  EXPECT_EQ(table.Next(nullptr), nullptr);
}
