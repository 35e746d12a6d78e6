/*
 * Repeats an operation on fresh meshes with a budget of large allocations that grows by one each
 * time, and compares every failed run's mesh with a snapshot taken beforehand. The first success
 * ends the loop.
 */
#include "MoxTestAllocationFailure.h"

#include <gtest/gtest.h>

#include "MoxMeshFixtures.h"
#include "MoxMeshSnapshot.h"

void MoxExpectFailedRunsLeaveTheMesh(const std::function<MoxCldPolygonQal*()>& iMakeMesh,
                                     const std::function<bool(MoxCldPolygon*)>& iRun, long iMostAllocations) {
  int failures = 0;
  bool succeeded = false;
  for (long allowed = 0; allowed < iMostAllocations && !succeeded; ++allowed) {
    MoxMeshPtr mesh(iMakeMesh());
    const MoxMeshSnapshot before(*mesh);
    {
      // This scope lifts the allocation limit before the comparison below, which takes another
      // snapshot of the mesh.
      const MoxTestAllocationFailure outOfMemory(allowed);
      succeeded = iRun(mesh.Get());
    }
    if (succeeded) break;
    ++failures;
    EXPECT_TRUE(MoxMeshSnapshot(*mesh) == before) << "failing after " << allowed << " allocations";
  }
  EXPECT_GT(failures, 0) << "no allocation failed: the test proves nothing";
  EXPECT_TRUE(succeeded) << "no run had enough memory";
}
