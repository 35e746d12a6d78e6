// moxmesh smooth-implicit, run as a program on files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MoxMeshArrays.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxToolRun.h"

namespace {


// Writes the bumpy grid of 11 by 11 vertices to a fresh folder for each test. The same fixture
// function gives the tests the coordinates from before smoothing.
class MoxToolImplicitSmoothTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moximplicit");
    ASSERT_FALSE(folder.empty());
    input = folder + "/bump.ply";
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(input.c_str(), MoxBumpyGridArrays(), MoxMeshWriteOptions(), error)) << error.ToString();
  }
  void TearDown() override { MoxRemoveFolder(folder); }
  std::string folder, input;
};

}  // namespace

TEST_F(MoxToolImplicitSmoothTest, FlattensTheBumpAndHoldsTheBorder) {
  // Both operators must meet the same expectations. The name serves as the option value and as the
  // file name, so the two results do not overwrite each other.
  for (const char* kind : {"implicit", "curvature-flow"}) {
    const std::string out = folder + "/" + kind + ".ply";
    const MoxToolResult run = MoxRunTool("smooth-implicit '" + input + "' --operator " + kind +
                                         " --time-step 20 --json --output '" + out + "'");
    ASSERT_EQ(run.status, 0) << kind;
    EXPECT_GT(MoxJsonNumber(run.out, "iterations_z"), 0) << run.out;
    EXPECT_GT(MoxJsonDouble(run.out, "max_deviation"), 0.1) << run.out;
    MoxMeshArrays before = MoxBumpyGridArrays(), after;
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshReader::ReadArrays(out.c_str(), after, error)) << error.ToString();
    ASSERT_EQ(after.xyz.size(), before.xyz.size());
    // Index of the z of the middle vertex (5, 5): its number is 1 + 5 + 55 = 61, so it starts at 3
    // * 60 = 180 and its z is at 182.
    const int top = 3 * (1 + 5 + 5 * 11 - 1) + 2;
    EXPECT_LT(after.xyz[top], before.xyz[top] - 0.2) << kind;
    for (int v = 0; v < 121; ++v) {
      const int i = v % 11, j = v / 11;
      // Only the 40 vertices on the border go on to the comparison, since the inner ones are meant
      // to move.
      if (i != 0 && j != 0 && i != 10 && j != 10) continue;
      // Compared to float precision, which lets the coordinates differ by rounding from the trip
      // through the solver and the file.
      for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(after.xyz[3 * v + c], before.xyz[3 * v + c]) << v;
    }
  }
}

TEST_F(MoxToolImplicitSmoothTest, RefusesBadOptionsAndWritesNothing) {
  const std::string out = folder + "/never.ply";
  // Each row has one value that is refused: an unknown operator, an unknown boundary word, an
  // intensity above 100 and a negative time step.
  for (const char* options : {"--operator coons", "--boundary maybe", "--intensity 120", "--time-step -1"}) {
    const MoxToolResult run = MoxRunTool("smooth-implicit '" + input + "' " + options + " --output '" + out + "'");
    EXPECT_EQ(run.status, 2) << options;
  }
  EXPECT_TRUE(MoxReadTextFile(out).empty());
}
