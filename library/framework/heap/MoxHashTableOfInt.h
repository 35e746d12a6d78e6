#pragma once
// Set of integers (vertex or triangle numbers). Each member is stored as an
// owned, heap-allocated int, so Dislocate and GetTheNext hand out stable
// pointers. Add, find and remove are O(1) on average; iteration follows
// insertion order.

#include "MoxBaseUnknown.h"

class MoxHashTable;

class MoxHashTableOfInt : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxHashTableOfInt)
 public:
  MoxHashTableOfInt();

  // FALSE when iValue is already present or on allocation failure.
  MoxBoolean AddAnInteger(int iValue);
  // The stored int equal to iValue, or null.
  int* Dislocate(int iValue) const;
  // TRUE when iValue was present and is now removed.
  MoxBoolean GetRidOf(int iValue);
  // The member after iPrevious (a pointer this set handed out); the first for
  // null; null at the end.
  int* GetTheNext(int* iPrevious) const;
  // Both remove and free every member.
  void Clear();
  void GetRidOfEvidence();
  int Size() const;

 protected:
  ~MoxHashTableOfInt() override;

 private:
  MoxHashTable* _hashTable = nullptr;
};
