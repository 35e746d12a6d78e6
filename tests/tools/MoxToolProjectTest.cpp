// moxmesh project, run as a program on a mesh with a hole and a curve file.
#include <gtest/gtest.h>

#include <string>

#include "MoxMeshArrays.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxToolRun.h"

namespace {
// Projects curves onto a flat frame with a hole and checks which stretches land on the mesh. SetUp
// writes the mesh and a text file of two curves into a temporary folder before each test, and
// TearDown removes it. The tests run the program with a direction, by closest point and without a
// curve file, then read the report and, where one is asked for, the output file.
class MoxToolProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxproject");
    ASSERT_FALSE(folder.empty());
    mesh = folder + "/strip.ply";
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(mesh.c_str(), MoxStripWithHoleArrays(), MoxMeshWriteOptions(), error))
        << error.ToString();
    curves = folder + "/curves.txt";
    // Across the hole at y = 1.5, then along the bottom row inside the mesh.
    FILE* file = std::fopen(curves.c_str(), "w");
    ASSERT_TRUE(file);
    // The empty line separates the two curves. They float at z = 2 and z = 1 above the mesh at z =
    // 0, so the direction 0,0,-1 brings them down onto it.
    std::fputs("0.3 1.5 2\n2.7 1.5 2\n\n0.5 0.5 1\n2.5 0.5 1\n", file);
    std::fclose(file);
  }
  void TearDown() override { MoxRemoveFolder(folder); }
  std::string folder, mesh, curves;
};
}  // namespace

TEST_F(MoxToolProjectTest, RunsFollowTheHoleAndTheRunsOnTheMeshAreWritten) {
  const std::string out = folder + "/runs.obj";
  const MoxToolResult r = MoxRunTool("project '" + mesh + "' '" + curves + "' --direction 0,0,-1 --step 0.2 --json --output '" + out + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "curve_count"), 2);
  // The first curve lands on the mesh, crosses the hole between x = 1 and 2, and lands again: two
  // runs. The second stays on the bottom row: one more.
  EXPECT_EQ(MoxJsonNumber(r.out, "runs_on_meshes"), 3);
  EXPECT_GT(MoxJsonNumber(r.out, "trials"), 0);
  EXPECT_GT(MoxJsonNumber(r.out, "unsupported_samples"), 0);
  EXPECT_NE(r.out.find("\"runs\": [{\"support\": 1, \"first\": 0, "), std::string::npos) << r.out;
  // Support -1 marks the run over the hole, where there is no mesh to land on.
  EXPECT_NE(r.out.find("{\"support\": -1, "), std::string::npos) << r.out;
  MoxMeshArrays written;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshReader::ReadArrays(out.c_str(), written, error)) << error.ToString();
  // The run over the hole is in the report but not in the file.
  EXPECT_EQ(written.polylines.size(), 3u);
  for (int v = 0; v < written.GetNbPoints(); ++v) EXPECT_EQ(written.xyz[3 * v + 2], 0.0) << v;  // on the mesh
}

TEST_F(MoxToolProjectTest, ClosestPointTableAndTheHelixOfOneMesh) {
  // Without a direction the curve goes to the closest points, and without --json the result is a
  // table.
  const MoxToolResult table = MoxRunTool("project '" + mesh + "' '" + curves + "'");
  ASSERT_EQ(table.status, 0) << table.out;
  EXPECT_NE(table.out.find("closest point"), std::string::npos) << table.out;
  // With no curve file the program supplies its own curve and projects it in both ways.
  const MoxToolResult helix = MoxRunTool("project '" + mesh + "' --json");
  ASSERT_EQ(helix.status, 0) << helix.out;
  EXPECT_EQ(MoxJsonNumber(helix.out, "projections"), 2);  // along -z and by closest point
  EXPECT_NE(helix.out.find("\"mode\": \"direction 0,0,-1\""), std::string::npos) << helix.out;
}

TEST_F(MoxToolProjectTest, BadArgumentsAndFilesFailWithoutWriting) {
  const std::string out = folder + "/never.obj";
  struct Case {
    std::string arguments;
    int status;
  };
  // Status 2 is for bad arguments, status 1 for files or geometry that give no result. In the last
  // case the direction 1,0,0 runs parallel to the flat mesh, so curves above it never meet it.
  const Case cases[] = {{"project", 2},
                        {"project '" + mesh + "' '" + curves + "' --direction 0,0,0 --output '" + out + "'", 2},
                        {"project '" + mesh + "' '" + curves + "' --direction 1,2 --output '" + out + "'", 2},
                        {"project '" + mesh + "' '" + curves + "' --furthest --output '" + out + "'", 2},
                        {"project '" + mesh + "' '" + folder + "/missing.txt' --output '" + out + "'", 1},
                        {"project '" + mesh + "' '" + mesh + "' --output '" + out + "'", 1},  // no polyline
                        {"project '" + mesh + "' '" + curves + "' --direction 1,0,0 --output '" + out + "'", 1}};
  for (const Case& c : cases) {
    const MoxToolResult r = MoxRunTool(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments;
  }
  // Checked once after the loop, which is enough because the cases that name an output share this
  // one path.
  EXPECT_TRUE(MoxReadTextFile(out).empty());
}
