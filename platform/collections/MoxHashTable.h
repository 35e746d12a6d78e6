#pragma once
// Hash table of caller-owned entries, found through a hash function and a
// compare function (0 = equal).
//
// Iteration order is insertion order, so results that depend on it are
// reproducible. Next(previous) keeps working when the entry just returned was
// removed before asking for the next one. Insert, Locate and Remove are O(1)
// on average; the initial size is a hint and the table grows as needed.

#include <cstddef>
#include <cstdint>
#include <vector>

class MoxHashTable {
 public:
  typedef unsigned int (*HashFunction)(void* iEntry);
  typedef int (*CompareFunction)(void* iEntry1, void* iEntry2);

  MoxHashTable(HashFunction iHash, CompareFunction iCompare, int iInitialSize = 1000);
  MoxHashTable(const MoxHashTable&) = delete;
  MoxHashTable& operator=(const MoxHashTable&) = delete;

  // Stores iEntry; answers 0 (and stores nothing) when an equal entry is
  // present, non-zero otherwise.
  int Insert(void* iEntry);
  // The stored entry equal to the probe iEntry, or null.
  void* Locate(void* iEntry) const;
  // The first stored entry (in insertion order) whose hash is iHash, or null.
  void* KeyLocate(unsigned int iHash) const;
  // Removes and returns the stored entry equal to iEntry, or null.
  void* Remove(void* iEntry);
  // The entry after iPrevious in insertion order; the first for null; null at the end.
  void* Next(void* iPrevious) const;
  void RemoveAll();
  int Size() const { return _count; }

 private:
  struct Slot {
    void* entry;      // null once removed
    unsigned int hash;
  };
  static constexpr int32_t kEmpty = -1;
  static constexpr int32_t kDeleted = -2;

  int32_t FindIndex(void* iEntry, unsigned int iHash) const;  // bucket index or -1
  void Rebuild(size_t iBucketCount);
  void MaybeGrow();

  HashFunction _hash;
  CompareFunction _compare;
  std::vector<Slot> _slots;       // dense, insertion order
  std::vector<int32_t> _buckets;  // open addressing into _slots
  size_t _mask = 0;
  int _count = 0;
  size_t _usedBuckets = 0;        // live + deleted markers
  // Cursor of the last Next, so removing the current entry keeps the walk.
  mutable void* _cursorEntry = nullptr;
  mutable size_t _cursorNext = 0;  // slot after the cursor entry
};
