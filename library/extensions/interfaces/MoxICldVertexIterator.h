#pragma once
// Iterator over the vertexs of a mesh object, ascending, skipping
// numbers that are not live vertices.

#include "MoxBaseUnknown.h"

extern const IID IID_MoxICldVertexIterator;

class MoxICldVertexIterator : public MoxBaseUnknown {
 public:
  // Positions on the first element; FALSE when there is none.
  virtual MoxBoolean First(int* oIndex) = 0;
  // Advances to the next element; FALSE at the end.
  virtual MoxBoolean Next(int* oIndex) = 0;
};
