/*
 * Keeps a set of integers by wrapping a hash table of pointers, each to an int allocated here. The
 * table hashes and compares through those pointers, so an int must outlive its entry's use in the
 * table. Removal therefore takes the pointer out first and frees it afterwards.
 */
#include "MoxHashTableOfInt.h"

#include <new>

#include "MoxCldModule.h"
#include "MoxFatalError.h"
#include "MoxHashTable.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxHashTableOfInt, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
unsigned int HashInt(void* iEntry) { return static_cast<unsigned int>(*static_cast<int*>(iEntry)); }
int CompareInts(void* iEntry1, void* iEntry2) {
  // Tells only equal (0) from different (1); it gives no order.
  return *static_cast<int*>(iEntry1) == *static_cast<int*>(iEntry2) ? 0 : 1;
}
}  // namespace

MoxHashTableOfInt::MoxHashTableOfInt()
    : _hashTable(new (std::nothrow) MoxHashTable(HashInt, CompareInts, 50000)) {}

MoxHashTableOfInt::~MoxHashTableOfInt() {
  // The constructor's allocation may have failed, and clearing would then assert.
  if (!_hashTable) return;
  GetRidOfEvidence();
  delete _hashTable;
}

MoxBoolean MoxHashTableOfInt::AddAnInteger(int iValue) {
  MOX_ASSERT(_hashTable);
  if (Dislocate(iValue)) return FALSE;
  int* stored = new (std::nothrow) int(iValue);
  if (!stored) return FALSE;
  _hashTable->Insert(stored);
  return TRUE;
}

int* MoxHashTableOfInt::Dislocate(int iValue) const {
  MOX_ASSERT(_hashTable);
  // The address of the local value serves only as a search key; the pointer returned is the stored
  // one.
  return static_cast<int*>(_hashTable->Locate(&iValue));
}

MoxBoolean MoxHashTableOfInt::GetRidOf(int iValue) {
  MOX_ASSERT(_hashTable);
  int* stored = static_cast<int*>(_hashTable->Remove(&iValue));
  if (!stored) return FALSE;
  delete stored;
  return TRUE;
}

int* MoxHashTableOfInt::GetTheNext(int* iPrevious) const {
  MOX_ASSERT(_hashTable);
  return static_cast<int*>(_hashTable->Next(iPrevious));
}

void MoxHashTableOfInt::Clear() { GetRidOfEvidence(); }

void MoxHashTableOfInt::GetRidOfEvidence() {
  MOX_ASSERT(_hashTable);
  void* entry = _hashTable->Next(nullptr);
  while (entry) {
    // Fetched before the delete, since stepping on needs the current entry.
    void* next = _hashTable->Next(entry);
    delete static_cast<int*>(entry);
    entry = next;
  }
  // Until this call the table still holds pointers to freed ints, so no lookup may come between.
  _hashTable->RemoveAll();
}

int MoxHashTableOfInt::Size() const {
  MOX_ASSERT(_hashTable);
  return _hashTable->Size();
}
