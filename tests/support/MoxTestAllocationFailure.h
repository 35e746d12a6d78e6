#pragma once
// Makes the platform's large allocations (MoxLargeMalloc, MoxLargeCalloc,
// MoxLargeRealloc) fail after iSuccessful more of them, for the life of the
// object: tests of what an operator answers when memory runs out.

#include "MoxLargeArray.h"

class MoxTestAllocationFailure {
 public:
  explicit MoxTestAllocationFailure(long iSuccessful) { MoxLargeArrayFailAfter(iSuccessful); }
  ~MoxTestAllocationFailure() { MoxLargeArrayFailAfter(-1); }
  MoxTestAllocationFailure(const MoxTestAllocationFailure&) = delete;
  MoxTestAllocationFailure& operator=(const MoxTestAllocationFailure&) = delete;
};
