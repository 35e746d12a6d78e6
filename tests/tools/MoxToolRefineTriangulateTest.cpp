// moxmesh refine and triangulate, run as a program on files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "MoxCldPolygon.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxToolRun.h"

namespace {
// Runs refine and triangulate on two small OBJ files whose triangle counts can be worked out by
// hand. SetUp writes the files into a temporary folder, each test compares the counts in the
// report with those of the mesh read back through TrianglesOf, and TearDown removes the folder.
class MoxToolRefineTriangulateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxrefine");
    ASSERT_FALSE(folder.empty());
    // Two unit squares side by side (4 triangles) and an L-shaped hexagon.
    grid = folder + "/grid.obj";
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the program reads it.
    std::ofstream(grid) << "v 0 0 0\nv 1 0 0\nv 2 0 0\nv 0 1 0\nv 1 1 0\nv 2 1 0\n"
                           "f 1 2 5\nf 1 5 4\nf 2 3 6\nf 2 6 5\n";
    polyline = folder + "/l.obj";
    // Index 1 comes again at the end to close the outline.
    std::ofstream(polyline) << "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 1 1 0\nv 1 2 0\nv 0 2 0\nl 1 2 3 4 5 6 1\n";
  }
  void TearDown() override { MoxRemoveFolder(folder); }
  int TrianglesOf(const std::string& iPath) {
    MoxCldPolygon* mesh = nullptr;
    MoxMeshIOError error;
    // No mesh has -1 triangles, so a failed read shows up as a wrong count in the caller.
    if (!MoxMeshReader::Read(iPath.c_str(), mesh, error)) return -1;
    const int n = mesh->GetNbTriangles(FALSE);
    mesh->Release();
    return n;
  }
  std::string folder, grid, polyline;
};
}  // namespace

TEST_F(MoxToolRefineTriangulateTest, RefineCutsTheChosenTrianglesAndWritesOnlyWhereAsked) {
  struct Case {
    std::string options;
    long long cut, after;
  };
  // Each cut turns one triangle into two. One round makes 4 into 8; a second cuts those 8, so 4 +
  // 8 = 12 cuts and 16 triangles. The ball holds the left square, whose far corner is at sqrt 2,
  // about 1.41, while both right triangles reach (2, 1) at about 2.24.
  const Case cases[] = {
      {"", 4, 8},
      {"--rounds 2", 12, 16},
      {"--ball 0,0,0,1.5", 2, 6},  // the left square's two triangles
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const std::string out = folder + "/refined.ply";
    const MoxToolResult r = MoxRunTool("refine '" + grid + "' " + c.options + " --json --output '" + out + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(MoxJsonNumber(r.out, "triangles cut"), c.cut);
    EXPECT_EQ(MoxJsonNumber(r.out, "triangles after"), c.after);
    EXPECT_EQ(TrianglesOf(out), c.after);
  }
  EXPECT_EQ(MoxRunTool("refine '" + grid + "'").status, 0);
  EXPECT_EQ(MoxFolderEntries(folder).count("refined.ply"), 1u);
  // Each case overwrote the same output, and the run without --output added no file.
  EXPECT_EQ(MoxFolderEntries(folder).size(), 3u);  // grid, polyline, the last output
  EXPECT_EQ(MoxRunTool("refine '" + grid + "' --rounds 0").status, 2);
  EXPECT_EQ(MoxRunTool("refine '" + grid + "' --ball 1,2").status, 2);
  // A ball and a selection are refused together.
  EXPECT_EQ(MoxRunTool("refine '" + grid + "' --ball 0,0,0,1 --selection x").status, 2);
}

TEST_F(MoxToolRefineTriangulateTest, TriangulateClosesThePolylineWithoutAddedPoints) {
  const std::string out = folder + "/l.ply";
  const MoxToolResult r = MoxRunTool("triangulate '" + polyline + "' --json --output '" + out + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  // A polygon of n corners without added points gives n - 2 triangles, here 6 - 2.
  EXPECT_EQ(MoxJsonNumber(r.out, "triangles"), 4);
  EXPECT_EQ(MoxJsonNumber(r.out, "not triangulated"), 0);
  EXPECT_EQ(TrianglesOf(out), 4);
  // A mesh without polylines: its hole (the grid's outline) is closed.
  const MoxToolResult holes = MoxRunTool("triangulate '" + grid + "' --json");
  ASSERT_EQ(holes.status, 0) << holes.out;
  // The outline passes through all six grid vertices, including the two in the middle of its long
  // sides, so again 6 - 2 = 4.
  EXPECT_EQ(MoxJsonNumber(holes.out, "triangles"), 4);
  EXPECT_NE(MoxRunTool("triangulate '" + folder + "/missing.obj'").status, 0);
}
