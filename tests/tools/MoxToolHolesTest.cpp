// moxmesh holes (and the holes line of info), run as a program on files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxMeshFixtures.h"
#include "MoxTestData.h"
#include "MoxToolRun.h"

namespace {


// The value of a "key": number entry of a JSON report, or -1.

size_t Count(const std::string& iText, const std::string& iWhat) {
  size_t count = 0;
  // The search goes on one character after each match, so overlapping matches would be counted
  // too.
  for (size_t at = iText.find(iWhat); at != std::string::npos; at = iText.find(iWhat, at + 1)) ++count;
  return count;
}

// Gives each test a temporary folder with one mesh, a flat 3 by 3 frame with a unit square missing
// in its middle. Its outer rim is a free boundary too, so the command is expected to list two
// holes.
class MoxToolHolesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxholes");
    ASSERT_FALSE(folder.empty());
    frame = folder + "/frame.off";
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(frame.c_str(), MoxStripWithHoleArrays(), MoxMeshWriteOptions(), error)) << error.ToString();
  }
  void TearDown() override {
    MoxRemoveFolder(folder);
  }
  std::string folder, frame;
};

TEST_F(MoxToolHolesTest, ListsEachHoleAsJson) {
  const MoxToolResult r = MoxRunTool("holes '" + frame + "' --json --output '" + folder + "/h.obj'");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "holes"), 2);
  // 12 edges on the outer rim and 4 around the inner square.
  EXPECT_EQ(MoxJsonNumber(r.out, "free edges on holes"), 16);
  // Compared as text, so the order of the keys and the spacing are part of what is checked. All
  // edges have length 1, which makes the perimeter equal to the edge count.
  EXPECT_NE(r.out.find("{\"hole\": 1, \"edges\": 12, \"perimeter\": 12, \"box min\": [0, 0, 0], "
                       "\"box max\": [3, 3, 0]}"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("{\"hole\": 2, \"edges\": 4, \"perimeter\": 4, \"box min\": [1, 1, 0], "
                       "\"box max\": [2, 2, 0]}"),
            std::string::npos)
      << r.out;
  // Two closed polylines: each point once, each loop closing on its first.
  const std::string curves = MoxReadTextFile(folder + "/h.obj");
  // The newline before the letter ties the match to the start of a line. 16 points for 12 + 4
  // edges show that the closing point of a loop is not written twice.
  EXPECT_EQ(Count(curves, "\nv "), 16u);
  EXPECT_EQ(Count(curves, "\nl "), 2u);
}

TEST_F(MoxToolHolesTest, TableAndNoFileUnlessAsked) {
  // The folder of the mesh may be one the user only reads from: without
  // --output nothing is written anywhere.
  const MoxToolResult r = MoxRunTool("holes '" + frame + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  // The padding of the table is matched exactly, so a change of column width in the program has to
  // be repeated here.
  EXPECT_NE(r.out.find("holes                2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("     1       12           12   0 0 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("     2        4            4   1 1 0"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("curves"), std::string::npos) << r.out;
  int nbFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) nbFiles += entry.is_regular_file();
  EXPECT_EQ(nbFiles, 1);  // the mesh itself
}

TEST_F(MoxToolHolesTest, ClosedMeshHasNoHoleAndWritesNothing) {
  MoxMeshArrays tetrahedron;
  tetrahedron.xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  // Each of the six edges belongs to two triangles, so no edge is free and there is no loop to
  // follow.
  tetrahedron.corners = {1, 3, 2, 1, 2, 4, 2, 3, 4, 3, 1, 4};
  const std::string path = folder + "/tet.off";
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshWriter::Write(path.c_str(), tetrahedron, MoxMeshWriteOptions(), error));
  const MoxToolResult r = MoxRunTool("holes '" + path + "' --json --output '" + folder + "/none.obj'");
  // Having no hole is a result and not an error, so the status stays 0 even though the requested
  // output is not created.
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "holes"), 0);
  struct stat info {};
  EXPECT_NE(stat((folder + "/none.obj").c_str(), &info), 0);
}

TEST_F(MoxToolHolesTest, InfoCountsTheHolesBothWays) {
  const MoxToolResult r = MoxRunTool("info '" + frame + "' --json");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "holes"), 2);
  // The key is the full label of the report, parentheses included. No vertex of the frame is
  // passed twice, so both ways of counting agree on 2.
  EXPECT_EQ(MoxJsonNumber(r.out, "holes (extraction: a vertex where several fans meet is passed once per fan)"), 2);
}

TEST_F(MoxToolHolesTest, RefusesBadCommandLines) {
  // In turn: no mesh, two meshes, an unknown option. Only the missing file on the last line is a
  // failed run with status 1.
  EXPECT_EQ(MoxRunTool("holes").status, 2);
  EXPECT_EQ(MoxRunTool("holes '" + frame + "' '" + frame + "'").status, 2);
  EXPECT_EQ(MoxRunTool("holes '" + frame + "' --depth 3").status, 2);
  EXPECT_EQ(MoxRunTool("holes '" + folder + "/missing.off'").status, 1);
}

TEST_F(MoxToolHolesTest, RealScans) {
  struct Case {
    const char* name;
    long long holes;
  };
  const Case cases[] = {{"cgal/data/meshes/elephant-with-holes.off", 106}, {"cgal/data/meshes/pig.stl", 21}};
  for (const Case& c : cases) {
    const std::string path = MoxTestDataPath(c.name);
    // A scan that is not in the test data is passed over, and the other one is still tried.
    if (path.empty()) continue;
    const MoxToolResult r = MoxRunTool("holes '" + path + "' --json --output '" + folder + "/scan.ply'");
    ASSERT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(MoxJsonNumber(r.out, "holes"), c.holes) << c.name;
    // The list must have one row for each hole counted, so it may not be cut short on a scan with
    // many.
    EXPECT_EQ(Count(r.out, "{\"hole\": "), static_cast<size_t>(c.holes)) << c.name;
  }
}

TEST_F(MoxToolHolesTest, IsAStepOfTheDemo) {
  const MoxToolResult r = MoxRunTool("demo --size 40 --out '" + folder + "'");
  EXPECT_NE(r.out.find("== moxmesh holes "), std::string::npos) << r.out;
  struct stat info {};
  EXPECT_EQ(stat((folder + "/holes.ply").c_str(), &info), 0);
}

}  // namespace
