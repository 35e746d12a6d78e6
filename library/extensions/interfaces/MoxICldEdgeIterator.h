#pragma once
// Iterator over the edges of a mesh object, ascending, skipping
// removed edges.

#include "MoxBaseUnknown.h"

extern const IID IID_MoxICldEdgeIterator;

class MoxICldEdgeIterator : public MoxBaseUnknown {
 public:
  // Positions on the first element; FALSE when there is none.
  virtual MoxBoolean First(int* oIndex) = 0;
  // Advances to the next element; FALSE at the end.
  virtual MoxBoolean Next(int* oIndex) = 0;
};
