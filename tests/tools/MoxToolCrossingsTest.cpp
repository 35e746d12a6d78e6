// moxmesh crossings, run as a program on files: contours of a real scan,
// written by the contours subcommand, read back and placed on the mesh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoxMeshArrays.h"
#include "MoxMeshCurveWriter.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxTestData.h"
#include "MoxToolRun.h"

namespace {
// Cuts a scan with the contours subcommand, hands the curves to crossings and checks how many
// crossings it finds and into how many pieces the curves fall. Sections of a single plane give the
// case without crossings; JoinCurveFiles puts the sections of two planes into one curve file for
// the other case. The steps pass their results on through files in the temporary folder, so each
// has to succeed before the next one runs. The expected values are relations between the reported
// figures, not fixed counts for the scan.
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

TEST_F(MoxToolCrossingsTest, SectionsOfOnePlaneCrossNothing) {
  MOX_REQUIRE_TEST_FILE(bunny, "cgal/data/meshes/bunny00.off");
  ASSERT_EQ(MoxRunTool("contours " + bunny + " --axis x --count 1 --output " + folder + "/x.obj").status, 0);
  ASSERT_EQ(MoxRunTool("contours " + bunny + " --axis y --count 1 --output " + folder + "/y.obj").status, 0);
  // The sections of one plane do not cross one another.
  MoxToolResult alone = MoxRunTool("crossings " + bunny + " " + folder + "/x.obj --json");
  ASSERT_EQ(alone.status, 0) << alone.out;
  EXPECT_EQ(MoxJsonNumber(alone.out, "crossings"), 0);
  // With nothing to cut, each curve stays one piece.
  EXPECT_EQ(MoxJsonNumber(alone.out, "pieces"), MoxJsonNumber(alone.out, "curves"));
  const std::string pieces = folder + "/pieces.obj";
  // The other section runs with --relax, which must not bring in crossings either.
  MoxToolResult run = MoxRunTool("crossings " + bunny + " " + folder + "/y.obj --relax --json --output " + pieces);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(MoxJsonNumber(run.out, "crossings"), 0);
  // The curves are written even when none of them was cut.
  EXPECT_FALSE(MoxReadTextFile(pieces).empty());
}

// The polylines of the curve files, one after another, written to iPath.
void JoinCurveFiles(const std::vector<std::string>& iPaths, const std::string& iPath) {
  std::vector<MoxMathSetOfPoints> curves;
  for (const std::string& path : iPaths) {
    MoxMeshArrays arrays;
    MoxMeshIOError error;
    // ASSERT_TRUE leaves the function it stands in and therefore needs one that returns void,
    // which is why this helper returns no value.
    ASSERT_TRUE(MoxMeshReader::ReadArrays(path.c_str(), arrays, error)) << error.ToString();
    for (const std::vector<int>& line : arrays.polylines) {
      MoxMathSetOfPoints points;
      // Turns a 1-based point number into an offset into xyz: point 2 starts at 3 * (2 - 1) = 3.
      // Copying point by point keeps the repeated end of a closed line.
      for (int v : line) points.Append(MoxMathPoint(&arrays.xyz[3 * (v - 1)]));
      curves.push_back(points);
    }
  }
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshCurveWriter::Write(iPath.c_str(), curves, error)) << error.ToString();
}

TEST_F(MoxToolCrossingsTest, SectionsAcrossEachOtherAreCutAtTheirCrossings) {
  MOX_REQUIRE_TEST_FILE(bunny, "cgal/data/meshes/bunny00.off");
  ASSERT_EQ(MoxRunTool("contours " + bunny + " --axis x --count 1 --output " + folder + "/x.obj").status, 0);
  ASSERT_EQ(MoxRunTool("contours " + bunny + " --axis z --count 1 --output " + folder + "/z.obj").status, 0);
  JoinCurveFiles({folder + "/x.obj", folder + "/z.obj"}, folder + "/both.obj");
  const MoxToolResult run = MoxRunTool("crossings " + bunny + " " + folder + "/both.obj --json --output " + folder +
                                       "/pieces.obj");
  ASSERT_EQ(run.status, 0) << run.out;
  const long long crossings = MoxJsonNumber(run.out, "crossings");
  // Without this, the next two checks would also hold for a run that found no crossing at all.
  EXPECT_GT(crossings, 0);
  EXPECT_EQ(crossings % 2, 0) << "each crossing cuts both sections";
  // Each cut adds one piece: an open curve cut at two places gives three.
  EXPECT_EQ(MoxJsonNumber(run.out, "pieces"), MoxJsonNumber(run.out, "curves") + crossings);
  MoxMeshArrays pieces;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshReader::ReadArrays((folder + "/pieces.obj").c_str(), pieces, error)) << error.ToString();
  // The file has to hold one polyline per reported piece.
  EXPECT_EQ(static_cast<long long>(pieces.polylines.size()), MoxJsonNumber(run.out, "pieces"));
}

TEST_F(MoxToolCrossingsTest, RefusesBadInput) {
  MOX_REQUIRE_TEST_FILE(bunny, "cgal/data/meshes/bunny00.off");
  EXPECT_EQ(MoxRunTool("crossings " + bunny).status, 2);
  EXPECT_EQ(MoxRunTool("crossings " + bunny + " " + folder + "/missing.obj").status, 1);
  // The mesh given as curve file has no polylines, which alone would give status 1 as below. The 2
  // shows that the bad option is refused first.
  EXPECT_EQ(MoxRunTool("crossings " + bunny + " " + bunny + " --resolution -1").status, 2);
  // The file can be read but has no curves in it, so this fails as bad input and not as a bad
  // command line.
  MoxToolResult noLines = MoxRunTool("crossings " + bunny + " " + bunny, true);
  EXPECT_EQ(noLines.status, 1);
  EXPECT_NE(noLines.out.find("holds no polyline"), std::string::npos) << noLines.out;
}
}  // namespace
