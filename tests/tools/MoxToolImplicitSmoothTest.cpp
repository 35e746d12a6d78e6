// moxmesh smooth-implicit, run as a program on files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxToolRun.h"

namespace {

// A 10 x 10 grid of unit squares with a bump in the middle; its outer loop
// is the only hole.
MoxMeshArrays BumpyGrid() {
  MoxMeshArrays a;
  const int n = 10;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const double r2 = (i - 5.0) * (i - 5.0) + (j - 5.0) * (j - 5.0);
      a.xyz.insert(a.xyz.end(), {double(i), double(j), 2.0 * std::exp(-r2 / 4.0) + 0.05 * ((i * 7 + j * 3) % 5)});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int v00 = 1 + i + j * (n + 1), v10 = v00 + 1, v01 = v00 + n + 1, v11 = v01 + 1;
      a.corners.insert(a.corners.end(), {v00, v10, v11, v00, v11, v01});
    }
  return a;
}

class MoxToolImplicitSmoothTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moximplicit");
    ASSERT_FALSE(folder.empty());
    input = folder + "/bump.ply";
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(input.c_str(), BumpyGrid(), MoxMeshWriteOptions(), error)) << error.ToString();
  }
  void TearDown() override { MoxRemoveFolder(folder); }
  std::string folder, input;
};

}  // namespace

TEST_F(MoxToolImplicitSmoothTest, FlattensTheBumpAndHoldsTheBorder) {
  for (const char* kind : {"implicit", "curvature-flow"}) {
    const std::string out = folder + "/" + kind + ".ply";
    const MoxToolResult run = MoxRunTool("smooth-implicit '" + input + "' --operator " + kind +
                                         " --time-step 20 --json --output '" + out + "'");
    ASSERT_EQ(run.status, 0) << kind;
    EXPECT_GT(MoxJsonNumber(run.out, "iterations_z"), 0) << run.out;
    EXPECT_GT(MoxJsonDouble(run.out, "max_deviation"), 0.1) << run.out;
    MoxMeshArrays before = BumpyGrid(), after;
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshReader::ReadArrays(out.c_str(), after, error)) << error.ToString();
    ASSERT_EQ(after.xyz.size(), before.xyz.size());
    const int top = 3 * (1 + 5 + 5 * 11 - 1) + 2;
    EXPECT_LT(after.xyz[top], before.xyz[top] - 0.2) << kind;
    for (int v = 0; v < 121; ++v) {
      const int i = v % 11, j = v / 11;
      if (i != 0 && j != 0 && i != 10 && j != 10) continue;
      for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(after.xyz[3 * v + c], before.xyz[3 * v + c]) << v;
    }
  }
}

TEST_F(MoxToolImplicitSmoothTest, RefusesBadOptionsAndWritesNothing) {
  const std::string out = folder + "/never.ply";
  for (const char* options : {"--operator coons", "--boundary maybe", "--intensity 120", "--time-step -1"}) {
    const MoxToolResult run = MoxRunTool("smooth-implicit '" + input + "' " + options + " --output '" + out + "'");
    EXPECT_EQ(run.status, 2) << options;
  }
  EXPECT_TRUE(MoxReadTextFile(out).empty());
}
