// moxmesh remesh, run as a program on files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MoxCldPolygon.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxRef.h"
#include "MoxToolFileTest.h"
#include "MoxToolRun.h"

namespace {
// Remeshes wavy grids of known size and checks the report against itself and against the mesh
// written. The tests write a grid through the fixture, run the program with edge length bounds,
// and read the output back through Read. They cover the whole mesh, a region, refused options and
// a run stopped halfway.
class MoxToolRemeshTest : public MoxToolFileTest {
 protected:
  MoxRef<MoxCldPolygon> Read(const std::string& iPath) {
    MoxCldPolygon* mesh = nullptr;
    MoxMeshIOError error;
    // The result is not checked here, so callers must test the reference before using it.
    MoxMeshReader::Read(iPath.c_str(), mesh, error);
    return MoxRef<MoxCldPolygon>(mesh);
  }
};
}  // namespace

TEST_F(MoxToolRemeshTest, ReportsEachPassAndWritesTheRemeshedMesh) {
  const std::string input = Write(MoxMakeWavyGrid(12), "grid.ply"), output = folder + "/out.ply";
  const MoxToolResult r = MoxRunTool("remesh '" + input + "' --edge-length 0.5 --json --output '" + output + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  for (const char* key : {"\"pass list\"", "\"collapses\"", "\"splits\"", "\"flips\"", "\"smallest angle after\""})
    EXPECT_NE(r.out.find(key), std::string::npos) << key;
  // 12 by 12 squares of two triangles each: 2 * 144 = 288.
  EXPECT_EQ(MoxJsonNumber(r.out, "triangles before"), 288);
  EXPECT_EQ(MoxJsonNumber(r.out, "holes after"), MoxJsonNumber(r.out, "holes before"));
  EXPECT_EQ(MoxJsonNumber(r.out, "non-manifold edges after"), 0);
  EXPECT_GT(MoxJsonDouble(r.out, "edges within after"), MoxJsonDouble(r.out, "edges within before"));
  MoxRef<MoxCldPolygon> written = Read(output);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->GetNbTriangles(FALSE), MoxJsonNumber(r.out, "triangles after"));
}

TEST_F(MoxToolRemeshTest, RegionFromASelectionOrABallLeavesTheRestAlone) {
  const std::string input = Write(MoxMakeWavyGrid(12), "grid.ply");
  // Two groups of four, 24 apart, which is the number of triangles in one row of the grid (2 *
  // 12).
  const std::string selection = WriteText("some.txt", "100 101 102 103 124 125 126 127\n");
  // Both entries must have the same type for the list to compile, hence the explicit std::string
  // on the second.
  for (const std::string& region : {"--selection '" + selection + "'", std::string("--ball 6,6,0,3")}) {
    SCOPED_TRACE(region);
    const MoxToolResult r = MoxRunTool("remesh '" + input + "' --min 0.3 --max 0.6 --json " + region);
    ASSERT_EQ(r.status, 0) << r.out;
    // Edge bounds this short split the region into more, smaller triangles.
    EXPECT_GT(MoxJsonNumber(r.out, "region triangles after"), MoxJsonNumber(r.out, "region triangles"));
    EXPECT_EQ(MoxJsonNumber(r.out, "holes after"), MoxJsonNumber(r.out, "holes before"));
  }
}

TEST_F(MoxToolRemeshTest, BadOptionsAreRefusedBeforeAnyWork) {
  const std::string input = Write(MoxMakeWavyGrid(4), "grid.ply");
  // Refused in turn: a target length together with bounds, a minimum alone, bounds the wrong way
  // round, no passes, an angle above 180, a ball without its radius, a length that is not a
  // number, and an unknown option.
  for (const char* options : {"--edge-length 1 --min 0.5 --max 2", "--min 0.5", "--min 2 --max 1", "--passes 0",
                              "--flip-angle 200", "--ball 1,2,3", "--edge-length x", "--unknown 3"}) {
    SCOPED_TRACE(options);
    EXPECT_EQ(MoxRunTool("remesh '" + input + "' " + options).status, 2);
  }
  EXPECT_EQ(MoxRunTool("remesh '" + input + "' --ball 100,100,100,1").status, 1);  // an empty region
}

TEST_F(MoxToolRemeshTest, InterruptKeepsAValidMesh) {
  // 2 * 80 * 80 = 12800 triangles, enough work for the stop to come before the end.
  const std::string input = Write(MoxMakeWavyGrid(80), "grid.ply"), output = folder + "/stopped.ply";
  setenv("MOX_TOOL_STOP_AFTER_REPORTS", "3", 1);
  const MoxToolResult r = MoxRunTool("remesh '" + input + "' --edge-length 0.2 --json --output '" + output + "'");
  // Cleared before the checks, since a failed ASSERT would return and leave it set for later runs.
  unsetenv("MOX_TOOL_STOP_AFTER_REPORTS");
  EXPECT_EQ(r.status, 130) << r.out;
  EXPECT_NE(r.out.find("\"interrupted\""), std::string::npos);
  // Unlike an interrupted offset, this run still writes its mesh, and the report's counts must
  // describe that unfinished mesh.
  MoxRef<MoxCldPolygon> written = Read(output);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->GetNbTriangles(FALSE), MoxJsonNumber(r.out, "triangles after"));
  EXPECT_EQ(MoxJsonNumber(r.out, "holes after"), MoxJsonNumber(r.out, "holes before"));
}
