// moxmesh slivers, run as a program on a file with a planted cap and needle.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "MoxToolRun.h"

namespace {
class MoxToolSliversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxslivers");
    ASSERT_FALSE(folder.empty());
    // A cap (1, 3, 2) whose apex 3 lies 1e-5 off edge 2-1, beside (1, 2, 4);
    // a needle edge 5-6 of 1e-5 in the strip (4, 2, 5), (4, 5, 6), (4, 6, 7).
    mesh = folder + "/planted.obj";
    std::ofstream(mesh) << "v 0 0 0\nv 2 0 0\nv 1 -0.00001 0\nv 1 1 0\nv 3 1 0\nv 3 1.00001 0\nv 2 2 0\n"
                           "f 1 3 2\nf 1 2 4\nf 4 2 5\nf 4 5 6\nf 4 6 7\n";
  }
  void TearDown() override { MoxRemoveFolder(folder); }
  std::string folder, mesh;
};
}  // namespace

TEST_F(MoxToolSliversTest, CapsSplitAndNeedlesCollapsedAtTheResolution) {
  const std::string out = folder + "/clean.ply";
  const MoxToolResult r =
      MoxRunTool("slivers '" + mesh + "' --resolution 0.001 --json --output '" + out + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "caps before"), 1);
  EXPECT_EQ(MoxJsonNumber(r.out, "short edges before"), 1);
  EXPECT_EQ(MoxJsonNumber(r.out, "caps split"), 1);
  EXPECT_GE(MoxJsonNumber(r.out, "needles collapsed"), 2);  // the planted one and the split's own
  EXPECT_EQ(MoxJsonNumber(r.out, "caps left"), 0);
  EXPECT_EQ(MoxJsonNumber(r.out, "short edges left"), 0);
  EXPECT_EQ(MoxFolderEntries(folder).count("clean.ply"), 1u);
  // Below the resolution nothing is a sliver.
  const MoxToolResult fine = MoxRunTool("slivers '" + mesh + "' --resolution 1e-7 --json");
  ASSERT_EQ(fine.status, 0);
  EXPECT_EQ(MoxJsonNumber(fine.out, "caps split"), 0);
  EXPECT_EQ(MoxRunTool("slivers '" + mesh + "' --cap-angle 200").status, 2);
  EXPECT_EQ(MoxRunTool("slivers '" + mesh + "' --resolution -1").status, 2);
}

TEST_F(MoxToolSliversTest, CurvesAreCarriedAcrossTheEdits) {
  // The outline (a closed polyline through the needle's ends) as a curve.
  const std::string curves = folder + "/outline.obj", written = folder + "/outline-after.obj";
  const MoxToolResult holes = MoxRunTool("holes '" + mesh + "' --output '" + curves + "'");
  ASSERT_EQ(holes.status, 0);
  for (const char* command : {"slivers", "refine"}) {
    SCOPED_TRACE(command);
    const MoxToolResult r = MoxRunTool(std::string(command) + " '" + mesh + "' --curves '" + curves +
                                       "' --curves-output '" + written + "' --json" +
                                       (std::string(command) == "slivers" ? " --resolution 0.001" : ""));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(MoxJsonNumber(r.out, "curves"), 1);
    EXPECT_EQ(MoxJsonNumber(r.out, "curves regular after"), 1);
    EXPECT_FALSE(MoxReadTextFile(written).empty());
  }
  EXPECT_EQ(MoxRunTool("slivers '" + mesh + "' --curves-output x.obj").status, 2);
  EXPECT_EQ(MoxRunTool("refine '" + mesh + "' --curves '" + folder + "/none.obj'").status, 2);
}
