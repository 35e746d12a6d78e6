// moxmesh stitch, run as a program on files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "MoxCldPolygon.h"
#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxTestData.h"
#include "MoxToolRun.h"

namespace {

// An nx by 1 strip of squares over [0, 1] x [y0, y0 + 1] in z = 0.
MoxMeshArrays Strip(int nx, double y0) {
  // Vertices run along the lower row first, then the upper one. With nx = 4 they are 1 to 5 and 6
  // to 10, and the first square is 1, 2, 7, 6.
  MoxMeshArrays a;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= nx; ++i) a.xyz.insert(a.xyz.end(), {double(i) / nx, y0 + j, 0.0});
  for (int i = 0; i < nx; ++i) {
    const int v00 = 1 + i, v10 = 2 + i, v01 = 2 + nx + i, v11 = 3 + nx + i;
    // Both triangles share the diagonal v00-v11 and are wound counter-clockwise, facing +z.
    a.corners.insert(a.corners.end(), {v00, v10, v11, v00, v11, v01});
  }
  return a;
}

bool Exists(const std::string& iPath) {
  struct stat info {};
  return stat(iPath.c_str(), &info) == 0;
}

class MoxToolStitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxtool");
    ASSERT_FALSE(folder.empty());
    MoxMeshIOError error;
    // The strips face each other across a gap of 0.02, from y = 1 to y = 1.02, which lies between
    // the tolerances 0.01 and 0.05 used below. Four squares against three keep the inner seam
    // vertices from lining up.
    ASSERT_TRUE(MoxMeshWriter::Write((folder + "/below.off").c_str(), Strip(4, 0), MoxMeshWriteOptions(), error));
    ASSERT_TRUE(MoxMeshWriter::Write((folder + "/above.off").c_str(), Strip(3, 1.02), MoxMeshWriteOptions(), error));
  }
  void TearDown() override { MoxRemoveFolder(folder); }
  std::string folder;
};
}  // namespace

TEST_F(MoxToolStitchTest, JoinsTwoFilesAndWritesTheResult) {
  const std::string output = folder + "/joined.ply";
  // Each --near point lies 0.01 from the seam edge of its own strip, and the number after the
  // colon names the input.
  const MoxToolResult r = MoxRunTool("stitch '" + folder + "/below.off' '" + folder + "/above.off' --tolerance 0.05 "
                                     "--near 0.5,0.99,0:1 --near 0.5,1.03,0:2 --output '" + output + "' --json");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "pairs stitched"), 1);
  EXPECT_EQ(MoxJsonNumber(r.out, "main input"), 1);
  // A strip of n squares has 2n + 2 free edges: 10 for n = 4 and 8 for n = 3.
  EXPECT_EQ(MoxJsonNumber(r.out, "before: free edges"), 10 + 8);
  // What stays free is the outline: 4 edges below, 3 above and two ends on each strip.
  EXPECT_EQ(MoxJsonNumber(r.out, "after: free edges"), 4 + 3 + 2 * 2);
  EXPECT_EQ(MoxJsonNumber(r.out, "after: non-manifold edges"), 0);
  // Each side takes on the other's inner seam vertices: the main side gets x = 1/3 and 2/3, the
  // sub side 1/4, 1/2 and 3/4.
  EXPECT_EQ(MoxJsonNumber(r.out, "new vertices on the main side"), 2);
  EXPECT_EQ(MoxJsonNumber(r.out, "new vertices on the sub side"), 3);
  EXPECT_NE(r.out.find("\"pair list\": [{\"main hole\": 1, \"main edges\": 10, \"sub hole\": 1, \"sub edges\": 8}]"),
            std::string::npos)
      << r.out;
  MoxCldPolygon* joined = nullptr;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshReader::Read(output.c_str(), joined, error)) << error.ToString();
  // The lower strip's 10, its 2 new seam vertices, the upper strip's 4 off the seam.
  EXPECT_EQ(joined->GetNbVertices(), 10 + 2 + 4);
  // The reader hands the mesh over to the caller, who has to release it.
  joined->Release();
}

TEST_F(MoxToolStitchTest, NothingWithinTheToleranceFailsAndWritesNothing) {
  const std::string output = folder + "/joined.ply";
  const MoxToolResult r = MoxRunTool("stitch '" + folder + "/below.off' '" + folder + "/above.off' --tolerance 0.01 "
                                     "--output '" + output + "'");
  // The gap of 0.02 exceeds the tolerance, so the run fails, yet it still prints its report.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("pairs stitched"), std::string::npos);
  EXPECT_FALSE(Exists(output));
}

TEST_F(MoxToolStitchTest, RejectsBadOptions) {
  const std::string below = "'" + folder + "/below.off'";
  // In turn: a point with two coordinates, an input number 3 when one file is given, a tolerance
  // that is not positive, an unknown axis and a gap that is no number.
  for (const std::string& options :
       {std::string("--near 1,2:1"), std::string("--near 1,2,3:3"), std::string("--tolerance 0"),
        std::string("--axis w"), std::string("--gap x")}) {
    SCOPED_TRACE(options);
    EXPECT_EQ(MoxRunTool("stitch " + below + " " + options).status, 2);
  }
  EXPECT_EQ(MoxRunTool("stitch").status, 2);
}

TEST_F(MoxToolStitchTest, CutsOneScanAndStitchesItBack) {
  MOX_REQUIRE_TEST_FILE(bunny, "cgal/data/meshes/bunny00.off");
  const MoxToolResult r = MoxRunTool("stitch '" + bunny + "' --json");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "before: triangles"), 75408);
  // The cut leaves two facing rims of 306 edges each, and stitching must use up both.
  EXPECT_EQ(MoxJsonNumber(r.out, "before: free edges"), 2 * 306);
  EXPECT_EQ(MoxJsonNumber(r.out, "after: free edges"), 0);
  EXPECT_EQ(MoxJsonNumber(r.out, "after: non-manifold edges"), 0);
  const MoxToolResult exact = MoxRunTool("stitch '" + bunny + "' --gap 0 --json");
  ASSERT_EQ(exact.status, 0);
  // With no gap the rims coincide and their 306 vertices weld in pairs. 37706 is 75408 / 2 + 2,
  // Euler's count for a closed surface without handles.
  EXPECT_EQ(MoxJsonNumber(exact.out, "after: vertices"), 37706);
  EXPECT_EQ(MoxJsonNumber(exact.out, "welds"), 306);
}
