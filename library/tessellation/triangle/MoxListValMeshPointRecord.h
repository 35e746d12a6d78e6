/*
 * Keeps each record at a fixed heap address while positions shift: the vector stores owning
 * pointers, so growth, inserts and removals move pointers and leave the remaining records where
 * they are. Records enter only as copies made by make_unique, so no stored pointer is null and the
 * accessors dereference without a check. A reference from operator[] thus lasts until its own
 * record is removed or the list is cleared, assigned to or destroyed.
 */
#pragma once
// 1-based list of MeshPointRecord held by value, each element a copy
// allocated on its own. Copying the list copies every record. Equality
// compares only the sizes and the position field of the records at each
// index.

#include <memory>
#include <vector>

#include "MeshPointRecord.h"
#include "MoxFatalError.h"

class MoxListValMeshPointRecord {
 public:
  MoxListValMeshPointRecord() = default;
  // A negative capacity becomes 0, since reserve would convert it to a huge unsigned size and
  // throw.
  explicit MoxListValMeshPointRecord(int iCapacity) { _items.reserve(iCapacity > 0 ? iCapacity : 0); }
  MoxListValMeshPointRecord(int iCapacity, int /*iGrowth*/) : MoxListValMeshPointRecord(iCapacity) {}
  MoxListValMeshPointRecord(const MoxListValMeshPointRecord& iOther) { *this = iOther; }
  MoxListValMeshPointRecord& operator=(const MoxListValMeshPointRecord& iOther) {
    // Without this test, self-assignment would clear the source before copying it.
    if (this == &iOther) return *this;
    _items.clear();
    _items.reserve(iOther._items.size());
    for (const auto& record : iOther._items) _items.push_back(std::make_unique<MeshPointRecord>(*record));
    return *this;
  }

  void Append(const MeshPointRecord& iRecord) { _items.push_back(std::make_unique<MeshPointRecord>(iRecord)); }
  // Before position iPosition (1..Size() + 1).
  void InsertAt(int iPosition, const MeshPointRecord& iRecord) {
    MOX_ASSERT(iPosition >= 1 && iPosition <= Size() + 1);
    // With three records, position 2 gives begin() + 1, so the old 2 and 3 become 3 and 4.
    _items.insert(_items.begin() + (iPosition - 1), std::make_unique<MeshPointRecord>(iRecord));
  }
  void RemovePosition(int iPosition) {
    MOX_ASSERT(iPosition >= 1 && iPosition <= Size());
    _items.erase(_items.begin() + (iPosition - 1));
  }
  void RemoveAll() { _items.clear(); }
  int Size() const { return static_cast<int>(_items.size()); }
  MeshPointRecord& operator[](int iPosition) {
    MOX_ASSERT(iPosition >= 1 && iPosition <= Size());
    return *_items[iPosition - 1];
  }
  const MeshPointRecord& operator[](int iPosition) const {
    MOX_ASSERT(iPosition >= 1 && iPosition <= Size());
    return *_items[iPosition - 1];
  }
  bool operator==(const MoxListValMeshPointRecord& iOther) const {
    if (Size() != iOther.Size()) return false;
    for (int k = 1; k <= Size(); ++k)
      if ((*this)[k].position != iOther[k].position) return false;
    return true;
  }
  bool operator!=(const MoxListValMeshPointRecord& iOther) const { return !(*this == iOther); }

 private:
  std::vector<std::unique_ptr<MeshPointRecord>> _items;
};
