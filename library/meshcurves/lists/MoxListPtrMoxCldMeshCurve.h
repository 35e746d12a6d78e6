#pragma once
// A 1-based list of mesh-curve pointers. It never creates, references or
// deletes the curves it lists: whoever filled it owns them (see
// MoxCldUtil::ReleaseObjects to release a list of owned curves).
//
// Storage: a built-in buffer of _SBSize entries, so the short lists that
// operators pass around cost no allocation; a heap array replaces it when
// more are needed. Appending one entry to a full list doubles the capacity,
// appending a list grows it to exactly the combined size, and
// RemoveAll(eFreeMemory) returns to the built-in buffer.
//
// Costs: Append amortised O(1); InsertAt, RemovePosition, RemoveValue, Locate
// and NbOccur O(n); Remove(list) O(n m); RemoveDuplicates and Intersection
// O(n + m) expected (hashing).
//
// QuickSort and Compare keep the caller's comparison function in one
// library-wide variable for the duration of the call: two of them must not
// run at the same time on different threads.

#include "MoxListMemoryHandling.h"
#include "MoxTypes.h"

class MoxCldMeshCurve;

class MoxListPtrMoxCldMeshCurve {
 public:
  typedef MoxListMemoryHandling MemoryHandling;
  // Negative, zero or positive as the first curve sorts before, with or
  // after the second.
  typedef int (*CompareFunction)(MoxCldMeshCurve* iCurve1, MoxCldMeshCurve* iCurve2);

  // Entries held without any allocation.
  static constexpr int _SBSize = 10;

  // An empty list with room for iInitialCapacity entries (at least _SBSize).
  explicit MoxListPtrMoxCldMeshCurve(int iInitialCapacity = 0);
  MoxListPtrMoxCldMeshCurve(const MoxListPtrMoxCldMeshCurve& iCopy);
  // The first iSize pointers of iArray, in order.
  MoxListPtrMoxCldMeshCurve(MoxCldMeshCurve* const iArray[], int iSize);
  ~MoxListPtrMoxCldMeshCurve();
  MoxListPtrMoxCldMeshCurve& operator=(const MoxListPtrMoxCldMeshCurve& iCopy);

  // Same size and the same pointers in the same order.
  int operator==(const MoxListPtrMoxCldMeshCurve& iOther) const;
  int operator!=(const MoxListPtrMoxCldMeshCurve& iOther) const { return !(*this == iOther); }

  // Entry iPos, 1 <= iPos <= Size() (fatal otherwise).
  MoxCldMeshCurve*& operator[](int iPos);
  MoxCldMeshCurve* operator[](int iPos) const;

  int Size() const { return _Size; }
  // Grows with null entries, or shrinks to iSize entries.
  void Size(int iSize);
  // Entries the current storage holds without growing.
  int Capacity() const { return _capacity; }

  void Append(MoxCldMeshCurve* iCurve);
  void Append(const MoxListPtrMoxCldMeshCurve& iList);
  // Inserts so that iCurve becomes entry iPos, 1 <= iPos <= Size() + 1.
  void InsertAt(int iPos, MoxCldMeshCurve* iCurve);

  // First position at or after iFrom holding iCurve, 0 when none.
  int Locate(MoxCldMeshCurve* iCurve, int iFrom = 1) const;
  // How many entries hold iCurve.
  int NbOccur(MoxCldMeshCurve* iCurve) const;

  void RemovePosition(int iPos);
  // Removes the first occurrence; answers its former position, or 0.
  int RemoveValue(MoxCldMeshCurve* iCurve);
  // Removes the first occurrence of each entry of iList; answers how many
  // were removed. With the list itself, empties it and answers its former size.
  int Remove(const MoxListPtrMoxCldMeshCurve& iList);
  // Keeps the first occurrence of each pointer; every removed entry is
  // appended to oRemoved when given. Answers the count removed.
  int RemoveDuplicates(MoxListPtrMoxCldMeshCurve* oRemoved = nullptr);
  // Removes the null entries; answers the count removed.
  int RemoveNulls();
  // Empties the list; eFreeMemory also returns to the built-in buffer.
  void RemoveAll(MemoryHandling iMemory = eFreeMemory);
  void Swap(int iPos1, int iPos2);

  // Sorts the entries with iCompare (not stable).
  void QuickSort(CompareFunction iCompare);
  // Copies the first min(iMax, Size()) pointers to oArray.
  void FillArray(MoxCldMeshCurve** oArray, int iMax) const;
  // The entries, contiguous, entry 1 first.
  MoxCldMeshCurve** Storage() { return _storage; }
  MoxCldMeshCurve* const* Storage() const { return _storage; }
  MoxCldMeshCurve* const* begin() const { return _storage; }
  MoxCldMeshCurve* const* end() const { return _storage + _Size; }

  // The shorter list sorts first (-1 or 1); at equal sizes the first
  // non-zero iCompare of corresponding entries, else 0.
  static int Compare(const MoxListPtrMoxCldMeshCurve& iList1, const MoxListPtrMoxCldMeshCurve& iList2,
                     CompareFunction iCompare);
  // Appends to oOut every entry of iList1 that occurs in iList2, in the
  // order of iList1.
  static void Intersection(const MoxListPtrMoxCldMeshCurve& iList1, const MoxListPtrMoxCldMeshCurve& iList2,
                           MoxListPtrMoxCldMeshCurve& oOut);

 private:
  // Makes room for iCapacity entries, keeping the current ones.
  void Reserve(int iCapacity);
  // Makes room for one more entry, doubling a full storage.
  void ReserveOneMore();
  void FreeStorage();

  MoxCldMeshCurve* _builtIn[_SBSize];
  MoxCldMeshCurve** _storage;
  int _Size = 0;  // the index preconditions' messages name it
  int _capacity = _SBSize;
};
