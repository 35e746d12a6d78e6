// moxmesh contours, run as a program on files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "MoxCldPolygon.h"
#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxToolRun.h"

namespace {
// Cuts meshes with planes through the tool and checks the figures it reports, the curves it writes
// and its exit status. SetUp writes a small flat frame whose sections can be worked out by hand;
// one test takes a real scan instead, and another runs the demo. Outputs go to the same temporary
// folder as the input, so its contents show whether a run wrote a file that was not asked for.
class MoxToolContoursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxcontours");
    ASSERT_FALSE(folder.empty());
    frame = folder + "/frame.off";  // 3 x 3 unit squares in z = 0 without the middle one
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(frame.c_str(), MoxStripWithHoleArrays(), MoxMeshWriteOptions(), error)) << error.ToString();
  }
  void TearDown() override { MoxRemoveFolder(folder); }
  std::string folder, frame;
};

TEST_F(MoxToolContoursTest, ReportsEachPlane) {
  // x = 0.5 runs along the frame's first column; x = 1.5 meets the hole.
  const MoxToolResult r = MoxRunTool("contours '" + frame + "' --axis x --at 0.5 --at 1.5 --json");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "planes"), 2);
  EXPECT_EQ(MoxJsonNumber(r.out, "curves"), 3);
  EXPECT_EQ(MoxJsonNumber(r.out, "open"), 3);
  // The totals cover both planes: length 3 from the first and 2 from the second.
  EXPECT_NEAR(MoxJsonDouble(r.out, "length"), 5.0, 1e-12);
  // The box is 3 x 3 x 0, so its diagonal is the root of 18 and the default resolution about
  // 4.24e-6.
  EXPECT_NEAR(MoxJsonDouble(r.out, "resolution"), 1e-6 * std::sqrt(18.0), 1e-13) << "1e-6 of the box diagonal";
  // The plane crosses three squares of two triangles each: 6 segments in one open curve, which has
  // one point more than segments.
  EXPECT_NE(r.out.find("{\"plane\": 1, \"at\": 0.5, \"segments\": 6, \"curves\": 1, \"closed\": 0, \"open\": 1, "
                       "\"points\": 7, \"length\": 3}"),
            std::string::npos)
      << r.out;
  // The hole leaves one square on either side: two open curves of 2 segments and 3 points, each of
  // length 1.
  EXPECT_NE(r.out.find("{\"plane\": 2, \"at\": 1.5, \"segments\": 4, \"curves\": 2, \"closed\": 0, \"open\": 2, "
                       "\"points\": 6, \"length\": 2}"),
            std::string::npos)
      << r.out;
}

TEST_F(MoxToolContoursTest, WritesCurvesOnlyWhereAsked) {
  // The planes lie inside the box and not on its border: a height of 3 divided by 3 + 1 puts them
  // at 0.75, 1.5 and 2.25.
  MoxToolResult r = MoxRunTool("contours '" + frame + "' --axis y --count 3");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxFolderEntries(folder), std::set<std::string>{"frame.off"}) << "nothing beside the input";
  EXPECT_NE(r.out.find("planes                   3\n"), std::string::npos) << r.out;
  // The columns are plane, position, segments, curves, closed and open; the search text fixes
  // their widths too.
  EXPECT_NE(r.out.find("     2              1.5         4       2       0       2"), std::string::npos) << r.out;

  r = MoxRunTool("contours '" + frame + "' --axis y --count 3 --output '" + folder + "/c.obj' --resolution 0.01 --json");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NEAR(MoxJsonDouble(r.out, "resolution"), 0.01, 1e-15);
  const std::string curves = MoxReadTextFile(folder + "/c.obj");
  size_t lines = 0;
  // The newline in the pattern ties the l to the start of a line, where a polyline record of the
  // OBJ format begins.
  for (size_t at = curves.find("\nl "); at != std::string::npos; at = curves.find("\nl ", at + 1)) ++lines;
  EXPECT_EQ(lines, 4u) << "planes at y = 0.75 and 2.25 give one curve each, y = 1.5 two";
  r = MoxRunTool("contours '" + frame + "' --at 0.5 --out '" + folder + "/d.ply'");
  // An empty section is a valid result, so the status is 0 although nothing is written.
  EXPECT_EQ(r.status, 0);
  struct stat info {};
  EXPECT_NE(stat((folder + "/d.ply").c_str(), &info), 0) << "z = 0.5 misses the flat frame: no curve, no file";
}

TEST_F(MoxToolContoursTest, RefusesBadCommandLines) {
  // The empty entry is the control: without options the same command must succeed, so the 2 of the
  // other entries comes from their options.
  const char* bad[] = {
      "",                          "--axis w",          "--axis xy",       "--at 1 --count 2",
      "--count 0",                 "--count many",      "--at one",        "--resolution -1",
      "--resolution 0",            "--depth 3",
  };
  for (const char* options : bad)
    EXPECT_EQ(MoxRunTool("contours '" + frame + "' " + options).status, std::string(options).empty() ? 0 : 2)
        << options;
  EXPECT_EQ(MoxRunTool("contours").status, 2);
  EXPECT_EQ(MoxRunTool("contours '" + folder + "/missing.off'").status, 1);
}

TEST_F(MoxToolContoursTest, BunnyContourAtTheScansResolution) {
  const char* name = "cgal/data/meshes/bunny00.off";
  MOX_REQUIRE_TEST_FILE(path, name);
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(name));
  ASSERT_TRUE(mesh);
  // Starting from the infinities lets the first point set both bounds.
  double low = HUGE_VAL, high = -HUGE_VAL;
  for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
    MoxMathPoint p;
    mesh->GetPoint(v, p);
    low = std::fmin(low, p.GetY());
    high = std::fmax(high, p.GetY());
  }
  char at[64];
  // 17 significant digits carry a double through text unchanged, so the tool cuts at exactly the
  // height computed here. A rounded height could meet other triangles and change the segment
  // count.
  std::snprintf(at, sizeof at, "%.17g", low + 0.81 * (high - low));
  const MoxToolResult r = MoxRunTool("contours '" + path + "' --axis y --at " + at + " --json");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "segments"), 380);
  EXPECT_EQ(MoxJsonNumber(r.out, "curves"), 2);
  EXPECT_EQ(MoxJsonNumber(r.out, "closed"), 2);
  // The tolerance is relative, 1e-5 of the length, to match the six digits of the expected value.
  EXPECT_NEAR(MoxJsonDouble(r.out, "length"), 1.29418, 1e-5 * 1.29418);
}

TEST_F(MoxToolContoursTest, IsAStepOfTheDemo) {
  const MoxToolResult r = MoxRunTool("demo --size 40 --out '" + folder + "'");
  // The heading shows that the demo announced the step, and the file below that the step gave a
  // result.
  EXPECT_NE(r.out.find("== moxmesh contours "), std::string::npos) << r.out;
  struct stat info {};
  EXPECT_EQ(stat((folder + "/contours.ply").c_str(), &info), 0);
}
}  // namespace
