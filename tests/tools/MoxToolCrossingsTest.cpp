// moxmesh crossings, run as a program on files: contours of a real scan,
// written by the contours subcommand, read back and placed on the mesh.
#include <gtest/gtest.h>

#include <string>

#include "MoxTestData.h"
#include "MoxToolRun.h"

namespace {
class MoxToolCrossingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxcrossings");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override { MoxRemoveFolder(folder); }
  std::string folder;
};

TEST_F(MoxToolCrossingsTest, BreaksTwoSectionsOfAScan) {
  MOX_REQUIRE_TEST_FILE(bunny, "cgal/data/meshes/bunny00.off");
  ASSERT_EQ(MoxRunTool("contours " + bunny + " --axis x --count 1 --output " + folder + "/x.obj").status, 0);
  ASSERT_EQ(MoxRunTool("contours " + bunny + " --axis y --count 1 --output " + folder + "/y.obj").status, 0);
  // The sections of one plane do not cross one another.
  MoxToolResult alone = MoxRunTool("crossings " + bunny + " " + folder + "/x.obj --json");
  ASSERT_EQ(alone.status, 0) << alone.out;
  EXPECT_EQ(MoxJsonNumber(alone.out, "crossings"), 0);
  EXPECT_EQ(MoxJsonNumber(alone.out, "pieces"), MoxJsonNumber(alone.out, "curves"));
  const std::string pieces = folder + "/pieces.obj";
  MoxToolResult run = MoxRunTool("crossings " + bunny + " " + folder + "/y.obj --relax --json --output " + pieces);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(MoxJsonNumber(run.out, "crossings"), 0);
  EXPECT_FALSE(MoxReadTextFile(pieces).empty());
}

TEST_F(MoxToolCrossingsTest, RefusesBadInput) {
  MOX_REQUIRE_TEST_FILE(bunny, "cgal/data/meshes/bunny00.off");
  EXPECT_EQ(MoxRunTool("crossings " + bunny).status, 2);
  EXPECT_EQ(MoxRunTool("crossings " + bunny + " " + folder + "/missing.obj").status, 1);
  EXPECT_EQ(MoxRunTool("crossings " + bunny + " " + bunny + " --resolution -1").status, 2);
  MoxToolResult noLines = MoxRunTool("crossings " + bunny + " " + bunny, true);
  EXPECT_EQ(noLines.status, 1);
  EXPECT_NE(noLines.out.find("holds no polyline"), std::string::npos) << noLines.out;
}
}  // namespace
