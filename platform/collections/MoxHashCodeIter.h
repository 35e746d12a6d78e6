#pragma once
// Iterates a MoxHashTable in the same order as its Next.

#include "MoxHashTable.h"

class MoxHashCodeIter {
 public:
  explicit MoxHashCodeIter(const MoxHashTable& iTable) : _table(iTable) {}
  // The next entry, the first after construction or Reset, null at the end.
  void* Next() {
    _current = _table.Next(_current);
    return _current;
  }
  void Reset() { _current = nullptr; }

 private:
  const MoxHashTable& _table;
  void* _current = nullptr;
};
