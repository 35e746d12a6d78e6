#pragma once
// Makes the platform's large allocations (MoxLargeMalloc, MoxLargeCalloc,
// MoxLargeRealloc) fail after iSuccessful more of them, for the life of the
// object: tests of what an operator answers when memory runs out.

#include <functional>

#include "MoxLargeArray.h"

class MoxCldPolygon;
class MoxCldPolygonQal;

class MoxTestAllocationFailure {
 public:
  explicit MoxTestAllocationFailure(long iSuccessful) { MoxLargeArrayFailAfter(iSuccessful); }
  ~MoxTestAllocationFailure() { MoxLargeArrayFailAfter(-1); }
  MoxTestAllocationFailure(const MoxTestAllocationFailure&) = delete;
  MoxTestAllocationFailure& operator=(const MoxTestAllocationFailure&) = delete;
};

// Runs iRun on a fresh iMakeMesh() with the k-th large allocation failing,
// for k = 0, 1, ... until a run succeeds (at most iMostAllocations tries):
// every failed run must leave its mesh as it was, at least one must fail, and
// the last must succeed. iRun answers whether the run succeeded.
void MoxExpectFailedRunsLeaveTheMesh(const std::function<MoxCldPolygonQal*()>& iMakeMesh,
                                     const std::function<bool(MoxCldPolygon*)>& iRun, long iMostAllocations);
