/*
 * Stores entries in a dense array in arrival order and finds them through a separate array of
 * buckets that hold slot indices and are probed linearly. Removal leaves a null slot and a deleted
 * marker, so indices and probe runs stay intact until a rebuild compacts them. Insert checks the
 * load before placing an entry, which leaves an empty bucket for the probe loops to stop at.
 */
#include "MoxHashTable.h"

#include "MoxFatalError.h"

namespace {
// The count must be a power of two because probes mask with count - 1; 9 entries need 18, so they
// get 32 buckets.
size_t BucketCountFor(size_t iEntries) {
  size_t n = 16;
  while (n < iEntries * 2) n <<= 1;
  return n;
}
inline size_t Mix(unsigned int iHash) {
  // Callers' hashes are often small integers; spread them over the buckets.
  uint64_t h = iHash;
  h *= 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h >> 32);
}
}  // namespace

MoxHashTable::MoxHashTable(HashFunction iHash, CompareFunction iCompare, int iInitialSize)
    : _hash(iHash), _compare(iCompare) {
  MOX_ASSERT(iHash && iCompare);
  // The size hint is halved because BucketCountFor doubles it: 1000 gives 500 and then 1024
  // buckets.
  Rebuild(BucketCountFor(iInitialSize > 0 ? static_cast<size_t>(iInitialSize) / 2 : 8));
}

int32_t MoxHashTable::FindIndex(void* iEntry, unsigned int iHash) const {
  for (size_t b = Mix(iHash) & _mask;; b = (b + 1) & _mask) {
    const int32_t s = _buckets[b];
    // Deleted markers are stepped over, since a match may lie beyond them; only an empty bucket
    // proves absence.
    if (s == kEmpty) return -1;
    if (s >= 0 && _slots[s].hash == iHash && _compare(_slots[s].entry, iEntry) == 0)
      return static_cast<int32_t>(b);
  }
}

void MoxHashTable::Rebuild(size_t iBucketCount) {
  // Compact the dense array, keeping insertion order and the walk's cursor.
  size_t kept = 0;
  size_t cursorNext = _slots.size() < _cursorNext ? _slots.size() : _cursorNext;
  size_t keptBeforeCursor = 0;
  for (size_t i = 0; i < _slots.size(); ++i) {
    // Slots A, removed, C, D with the cursor at index 3 compact to A, C, D, and the cursor becomes
    // 2, still at D.
    if (i == cursorNext) keptBeforeCursor = kept;
    if (_slots[i].entry) _slots[kept++] = _slots[i];
  }
  if (cursorNext >= _slots.size()) keptBeforeCursor = kept;
  _slots.resize(kept);
  _cursorNext = keptBeforeCursor;

  _buckets.assign(iBucketCount, kEmpty);
  _mask = iBucketCount - 1;
  for (size_t i = 0; i < _slots.size(); ++i) {
    size_t b = Mix(_slots[i].hash) & _mask;
    while (_buckets[b] != kEmpty) b = (b + 1) & _mask;
    _buckets[b] = static_cast<int32_t>(i);
  }
  _usedBuckets = _slots.size();
}

void MoxHashTable::MaybeGrow() {
  if ((_usedBuckets + 1) * 4 < _buckets.size() * 3) return;
  // Sized by live entries, so a table crowded with deleted markers may be rebuilt without growing.
  Rebuild(BucketCountFor(static_cast<size_t>(_count) + 1));
}

int MoxHashTable::Insert(void* iEntry) {
  MOX_ASSERT(iEntry != nullptr);
  const unsigned int hash = _hash(iEntry);
  if (FindIndex(iEntry, hash) >= 0) return 0;
  MaybeGrow();
  size_t b = Mix(hash) & _mask;
  while (_buckets[b] >= 0) b = (b + 1) & _mask;
  // A reused deleted bucket is already counted.
  if (_buckets[b] == kEmpty) ++_usedBuckets;
  _buckets[b] = static_cast<int32_t>(_slots.size());
  _slots.push_back({iEntry, hash});
  ++_count;
  return 1;
}

void* MoxHashTable::Locate(void* iEntry) const {
  if (!iEntry) return nullptr;
  const int32_t b = FindIndex(iEntry, _hash(iEntry));
  return b < 0 ? nullptr : _slots[_buckets[b]].entry;
}

void* MoxHashTable::KeyLocate(unsigned int iHash) const {
  void* first = nullptr;
  size_t firstSlot = 0;
  for (size_t b = Mix(iHash) & _mask;; b = (b + 1) & _mask) {
    const int32_t s = _buckets[b];
    if (s == kEmpty) break;
    // Reused buckets break insertion order along the probe, so the lowest slot index wins.
    if (s >= 0 && _slots[s].hash == iHash && (!first || static_cast<size_t>(s) < firstSlot)) {
      first = _slots[s].entry;
      firstSlot = static_cast<size_t>(s);
    }
  }
  return first;
}

void* MoxHashTable::Remove(void* iEntry) {
  if (!iEntry) return nullptr;
  const int32_t b = FindIndex(iEntry, _hash(iEntry));
  if (b < 0) return nullptr;
  Slot& slot = _slots[_buckets[b]];
  void* stored = slot.entry;
  slot.entry = nullptr;
  _buckets[b] = kDeleted;
  --_count;
  return stored;
}

void* MoxHashTable::Next(void* iPrevious) const {
  size_t from = 0;
  if (iPrevious) {
    // Compares pointers, so the walk goes on even when that entry was removed and a lookup would
    // fail.
    if (iPrevious == _cursorEntry) {
      from = _cursorNext;
    } else {
      const int32_t b = FindIndex(iPrevious, _hash(iPrevious));
      if (b < 0) return nullptr;
      from = static_cast<size_t>(_buckets[b]) + 1;
    }
  }
  for (size_t i = from; i < _slots.size(); ++i) {
    if (_slots[i].entry) {
      _cursorEntry = _slots[i].entry;
      _cursorNext = i + 1;
      return _slots[i].entry;
    }
  }
  _cursorEntry = nullptr;
  return nullptr;
}

void MoxHashTable::RemoveAll() {
  _slots.clear();
  _count = 0;
  _cursorEntry = nullptr;
  _cursorNext = 0;
  Rebuild(_buckets.size());
}
