// The fuzzy offset on real scans: a closed bunny offset both ways with
// signed distance, and open scans wrapped with unsigned distance. Distances
// are measured by closest-point queries on the input, independent of the
// voxel grid.
#include <gtest/gtest.h>

#include <cmath>

#include "MoxCldFuzzyOffsetOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxMathBox.h"
#include "MoxMeshFixtures.h"
#include "MoxPolyMeshOffset.h"
#include "MoxRef.h"
#include "MoxSurfaceChecks.h"
#include "MoxTestData.h"

namespace {
struct ScanOffset {
  MoxMeshPtr output{new MoxCldPolygonQal()};
  double voxel = 0.0;
  MoxBoolean done = FALSE;
};

// Offsets iInput by iPercent of its box diagonal with voxels of
// |d| / iVoxelsPerOffset.
ScanOffset Offset(MoxCldPolygon* iInput, double iPercent, double iVoxelsPerOffset, int iMode) {
  MoxMathBox box;
  iInput->GetBoundingBox(box);
  const double d = iPercent / 100.0 * box.GetDiagonal();
  ScanOffset result;
  result.voxel = std::fabs(d) / iVoxelsPerOffset;
  MoxRef<MoxCldFuzzyOffsetOper> op(new MoxCldFuzzyOffsetOper(iInput, result.output.Get()));
  op->SetOffsetSize(d);
  op->SetVoxelSize(result.voxel);
  result.done = op->Run(iMode);
  EXPECT_EQ(op->GetError(), MoxFuzError::eNoError);
  return result;
}

void ExpectClosedAndManifold(MoxCldPolygon* iMesh) {
  const MoxClosedness closed = MoxCheckClosedness(iMesh);
  EXPECT_EQ(closed.freeEdges, 0);
  EXPECT_EQ(closed.nonManifoldEdges, 0);
  EXPECT_EQ(closed.orientationConflicts, 0);
}

#define MOX_REQUIRE_OFFSET_ENGINE() \
  if (!MoxPolyMeshOffset::IsAvailable()) GTEST_SKIP() << "built without the voxel engine"
}  // namespace

// One direction per test, so that the two long runs can go in parallel.
class MoxCldFuzzyOffsetOperBunny : public ::testing::TestWithParam<double> {};

TEST_P(MoxCldFuzzyOffsetOperBunny, OffsetLiesAtTheDistanceOnTheRightSideClosed) {
  MOX_REQUIRE_OFFSET_ENGINE();
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  MoxRef<MoxCldPolygon> bunny(MoxLoadTestMesh("cgal/data/meshes/bunny00.off"));
  ASSERT_TRUE(bunny);
  MoxMathBox box;
  bunny->GetBoundingBox(box);
  const double percent = GetParam(), d = percent / 100.0 * box.GetDiagonal();
  ScanOffset offset = Offset(bunny.Get(), percent, 2.0 * std::sqrt(3.0), 1);
  ASSERT_EQ(offset.done, TRUE);
  ExpectClosedAndManifold(offset.output.Get());
  const MoxDistanceRange range = MoxVertexDistances(offset.output.Get(), bunny.Get());
  EXPECT_GE(range.low, d - offset.voxel);
  EXPECT_LE(range.high, d + offset.voxel);
  EXPECT_GT(range.low * range.high, 0.0) << "every vertex on the side of the offset";
  if (d > 0) {
    // The bunny lies inside its outward offset.
    EXPECT_LT(MoxVertexDistances(bunny.Get(), offset.output.Get()).high, 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(OutwardsAndInwards, MoxCldFuzzyOffsetOperBunny, ::testing::Values(1.0, -1.0));

TEST(MoxCldFuzzyOffsetOperRealScan, OpenScansAreWrappedInAClosedShell) {
  MOX_REQUIRE_OFFSET_ENGINE();
  for (const char* name : {"cgal/data/meshes/elephant-with-holes.off", "cgal/data/meshes/mech-holes-shark.off"}) {
    SCOPED_TRACE(name);
    MOX_REQUIRE_TEST_FILE(path, name);
    MoxRef<MoxCldPolygon> scan(MoxLoadTestMesh(name));
    ASSERT_TRUE(scan);
    MoxMathBox box;
    scan->GetBoundingBox(box);
    const double d = 0.01 * box.GetDiagonal();
    ScanOffset offset = Offset(scan.Get(), 1.0, 2.0, 0);
    ASSERT_EQ(offset.done, TRUE);
    ExpectClosedAndManifold(offset.output.Get());
    const MoxDistanceRange range = MoxVertexDistances(offset.output.Get(), scan.Get());
    // Unsigned: an open scan has no inside, only the distance counts.
    EXPECT_GE(range.nearest, d - offset.voxel);
    EXPECT_LE(range.farthest, d + offset.voxel);
  }
}
