/*
 * Keeps bare pointers in one contiguous array and shifts them with memcpy and memmove; the list
 * operations themselves never dereference a curve. Callers count positions from 1 and the array
 * from 0, hence the iPos - 1 throughout. Growth goes through Reserve, which replaces the built-in
 * buffer by a heap block, and FreeStorage undoes that. Removing entries compacts the array in
 * place and lowers _Size. Sorting and comparing reach the caller's function through gCompareHook,
 * which CompareHookScope sets and restores.
 */
#include "MoxListPtrMoxCldMeshCurve.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "MoxFatalError.h"

namespace {
// The comparison function of the running QuickSort or Compare.
MoxListPtrMoxCldMeshCurve::CompareFunction gCompareHook = nullptr;

// Installs a comparison function for one call and puts the previous one back,
// so a comparison function may itself compare lists.
class CompareHookScope {
 public:
  explicit CompareHookScope(MoxListPtrMoxCldMeshCurve::CompareFunction iCompare) : _previous(gCompareHook) {
    gCompareHook = iCompare;
  }
  ~CompareHookScope() { gCompareHook = _previous; }

 private:
  MoxListPtrMoxCldMeshCurve::CompareFunction _previous;
};

// qsort hands over the addresses of two array slots, not the curves, hence the extra dereference;
// it passes no context either, so the comparison function has to come from gCompareHook.
int CompareEntries(const void* iA, const void* iB) {
  return gCompareHook(*static_cast<MoxCldMeshCurve* const*>(iA), *static_cast<MoxCldMeshCurve* const*>(iB));
}
}  // namespace

MoxListPtrMoxCldMeshCurve::MoxListPtrMoxCldMeshCurve(int iInitialCapacity) : _storage(_builtIn) {
  Reserve(iInitialCapacity);
}

MoxListPtrMoxCldMeshCurve::MoxListPtrMoxCldMeshCurve(const MoxListPtrMoxCldMeshCurve& iCopy) : _storage(_builtIn) {
  Append(iCopy);
}

MoxListPtrMoxCldMeshCurve::MoxListPtrMoxCldMeshCurve(MoxCldMeshCurve* const iArray[], int iSize) : _storage(_builtIn) {
  MOX_ASSERT(iSize >= 0 && (iArray || iSize == 0));
  Reserve(iSize);
  // A null iArray is accepted with iSize 0, so memcpy must not run then.
  if (iSize) std::memcpy(_storage, iArray, sizeof(MoxCldMeshCurve*) * iSize);
  _Size = iSize;
}

MoxListPtrMoxCldMeshCurve::~MoxListPtrMoxCldMeshCurve() { FreeStorage(); }

MoxListPtrMoxCldMeshCurve& MoxListPtrMoxCldMeshCurve::operator=(const MoxListPtrMoxCldMeshCurve& iCopy) {
  if (this == &iCopy) return *this;
  // Only the count is reset: storage already grown is reused, and Append reallocates just when
  // iCopy holds more than _capacity entries.
  _Size = 0;
  Append(iCopy);
  return *this;
}

int MoxListPtrMoxCldMeshCurve::operator==(const MoxListPtrMoxCldMeshCurve& iOther) const {
  if (_Size != iOther._Size) return 0;
  return _Size == 0 || std::memcmp(_storage, iOther._storage, sizeof(MoxCldMeshCurve*) * _Size) == 0;
}

MoxCldMeshCurve*& MoxListPtrMoxCldMeshCurve::operator[](int iPos) {
  MOX_ASSERT(iPos > 0 && iPos <= _Size);
  return _storage[iPos - 1];
}

MoxCldMeshCurve* MoxListPtrMoxCldMeshCurve::operator[](int iPos) const {
  MOX_ASSERT(iPos > 0 && iPos <= _Size);
  return _storage[iPos - 1];
}

void MoxListPtrMoxCldMeshCurve::Size(int iSize) {
  MOX_ASSERT(iSize >= 0);
  Reserve(iSize);
  // Slots past _Size hold leftovers of removed entries or uninitialized memory, so growing has to
  // clear them. Shrinking from 8 to 5 skips this loop and merely forgets the last three pointers.
  for (int i = _Size; i < iSize; ++i) _storage[i] = nullptr;
  _Size = iSize;
}

void MoxListPtrMoxCldMeshCurve::Append(MoxCldMeshCurve* iCurve) {
  ReserveOneMore();
  _storage[_Size++] = iCurve;
}

void MoxListPtrMoxCldMeshCurve::Append(const MoxListPtrMoxCldMeshCurve& iList) {
  const int added = iList._Size;  // read first: iList may be this list
  if (added == 0) return;
  // When the list is appended to itself, Reserve also replaces the _storage that iList reads from,
  // so the copy below must fetch it afterwards. [A, B] becomes [A, B, A, B].
  Reserve(_Size + added);
  std::memmove(_storage + _Size, iList._storage, sizeof(MoxCldMeshCurve*) * added);
  _Size += added;
}

void MoxListPtrMoxCldMeshCurve::InsertAt(int iPos, MoxCldMeshCurve* iCurve) {
  MOX_ASSERT(iPos > 0 && iPos <= _Size + 1);
  ReserveOneMore();
  // With four entries and iPos 2, three pointers move up from index 1 to index 2, which frees
  // index 1. At iPos _Size + 1 nothing moves and the call is an append.
  std::memmove(_storage + iPos, _storage + iPos - 1, sizeof(MoxCldMeshCurve*) * (_Size - iPos + 1));
  _storage[iPos - 1] = iCurve;
  ++_Size;
}

int MoxListPtrMoxCldMeshCurve::Locate(MoxCldMeshCurve* iCurve, int iFrom) const {
  for (int i = iFrom < 1 ? 0 : iFrom - 1; i < _Size; ++i)
    if (_storage[i] == iCurve) return i + 1;
  return 0;
}

int MoxListPtrMoxCldMeshCurve::NbOccur(MoxCldMeshCurve* iCurve) const {
  int count = 0;
  for (int i = 0; i < _Size; ++i)
    if (_storage[i] == iCurve) ++count;
  return count;
}

void MoxListPtrMoxCldMeshCurve::RemovePosition(int iPos) {
  MOX_ASSERT(iPos > 0 && iPos <= _Size);
  std::memmove(_storage + iPos - 1, _storage + iPos, sizeof(MoxCldMeshCurve*) * (_Size - iPos));
  --_Size;
}

int MoxListPtrMoxCldMeshCurve::RemoveValue(MoxCldMeshCurve* iCurve) {
  const int position = Locate(iCurve);
  if (position) RemovePosition(position);
  return position;
}

int MoxListPtrMoxCldMeshCurve::Remove(const MoxListPtrMoxCldMeshCurve& iList) {
  // The loop below would shrink the list it is reading: with [A, B, C, D] it would remove A, then
  // C, and stop with B and D left.
  if (&iList == this) {
    const int removed = _Size;
    _Size = 0;
    return removed;
  }
  int removed = 0;
  for (int i = 0; i < iList._Size; ++i)
    if (RemoveValue(iList._storage[i])) ++removed;
  return removed;
}

int MoxListPtrMoxCldMeshCurve::RemoveDuplicates(MoxListPtrMoxCldMeshCurve* oRemoved) {
  std::unordered_set<MoxCldMeshCurve*> seen;
  seen.reserve(static_cast<size_t>(_Size) * 2);
  std::vector<MoxCldMeshCurve*> removed;  // oRemoved may be this list
  int kept = 0;
  for (int i = 0; i < _Size; ++i) {
    // The second member is true just for a pointer not met before. [A, B, A, C, B] is compacted to
    // [A, B, C] while A and B go to removed, so the answer is 2. As kept never passes i, no unread
    // entry is overwritten.
    if (seen.insert(_storage[i]).second)
      _storage[kept++] = _storage[i];
    else
      removed.push_back(_storage[i]);
  }
  _Size = kept;
  if (oRemoved)
    for (MoxCldMeshCurve* curve : removed) oRemoved->Append(curve);
  return static_cast<int>(removed.size());
}

int MoxListPtrMoxCldMeshCurve::RemoveNulls() {
  int kept = 0;
  for (int i = 0; i < _Size; ++i)
    if (_storage[i]) _storage[kept++] = _storage[i];
  const int removed = _Size - kept;
  _Size = kept;
  return removed;
}

void MoxListPtrMoxCldMeshCurve::RemoveAll(MemoryHandling iMemory) {
  // The count goes to 0 first because FreeStorage does not copy entries back to the built-in
  // buffer.
  _Size = 0;
  if (iMemory == eFreeMemory) FreeStorage();
}

void MoxListPtrMoxCldMeshCurve::Swap(int iPos1, int iPos2) {
  MOX_ASSERT(iPos1 > 0 && iPos1 <= _Size && iPos2 > 0 && iPos2 <= _Size);
  MoxCldMeshCurve* first = _storage[iPos1 - 1];
  _storage[iPos1 - 1] = _storage[iPos2 - 1];
  _storage[iPos2 - 1] = first;
}

void MoxListPtrMoxCldMeshCurve::QuickSort(CompareFunction iCompare) {
  MOX_ASSERT(iCompare);
  if (_Size < 2) return;
  CompareHookScope hook(iCompare);
  std::qsort(_storage, static_cast<size_t>(_Size), sizeof(MoxCldMeshCurve*), CompareEntries);
}

void MoxListPtrMoxCldMeshCurve::FillArray(MoxCldMeshCurve** oArray, int iMax) const {
  const int count = iMax < _Size ? iMax : _Size;
  if (count > 0) std::memcpy(oArray, _storage, sizeof(MoxCldMeshCurve*) * count);
}

int MoxListPtrMoxCldMeshCurve::Compare(const MoxListPtrMoxCldMeshCurve& iList1,
                                       const MoxListPtrMoxCldMeshCurve& iList2, CompareFunction iCompare) {
  if (iList1._Size != iList2._Size) return iList1._Size < iList2._Size ? -1 : 1;
  MOX_ASSERT(iCompare || iList1._Size == 0);
  CompareHookScope hook(iCompare);
  for (int i = 0; i < iList1._Size; ++i) {
    const int order = gCompareHook(iList1._storage[i], iList2._storage[i]);
    if (order) return order;
  }
  return 0;
}

void MoxListPtrMoxCldMeshCurve::Intersection(const MoxListPtrMoxCldMeshCurve& iList1,
                                             const MoxListPtrMoxCldMeshCurve& iList2,
                                             MoxListPtrMoxCldMeshCurve& oOut) {
  if (&iList1 == &iList2) {
    oOut.Append(iList1);
    return;
  }
  const std::unordered_set<MoxCldMeshCurve*> inSecond(iList2._storage, iList2._storage + iList2._Size);
  std::vector<MoxCldMeshCurve*> common;  // oOut may be one of the inputs
  // Repeats in iList1 are kept: [A, B, A] against [A] appends A twice.
  for (int i = 0; i < iList1._Size; ++i)
    if (inSecond.count(iList1._storage[i])) common.push_back(iList1._storage[i]);
  for (MoxCldMeshCurve* curve : common) oOut.Append(curve);
}

// Growing moves the entries, so pointers from Storage(), begin() or end() and references from
// operator[] taken earlier must not be used after a call that outgrows the capacity.
void MoxListPtrMoxCldMeshCurve::Reserve(int iCapacity) {
  if (iCapacity <= _capacity) return;
  auto* storage = static_cast<MoxCldMeshCurve**>(std::malloc(sizeof(MoxCldMeshCurve*) * iCapacity));
  MOX_ASSERT(storage);
  if (_Size) std::memcpy(storage, _storage, sizeof(MoxCldMeshCurve*) * _Size);
  if (_storage != _builtIn) std::free(_storage);
  _storage = storage;
  _capacity = iCapacity;
}

void MoxListPtrMoxCldMeshCurve::ReserveOneMore() {
  // The capacity never drops below _SBSize, so doubling always makes room: 10, 20, 40.
  if (_Size == _capacity) Reserve(2 * _capacity);
}

void MoxListPtrMoxCldMeshCurve::FreeStorage() {
  if (_storage != _builtIn) std::free(_storage);
  _storage = _builtIn;
  _capacity = _SBSize;
}
