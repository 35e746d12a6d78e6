// moxmesh regularize and moxmesh geodesic, run as programs on files.
#include <gtest/gtest.h>

#include <string>

#include "MoxMeshFixtures.h"
#include "MoxMeshIOError.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxTestData.h"
#include "MoxToolFileTest.h"
#include "MoxToolRun.h"

namespace {
using MoxToolRegularizeTest = MoxToolFrameFileTest;
}  // namespace

// On the frame with a hole: corner 1 to vertex 12 along the outer border,
// then 12 to 6 (a corner of the hole) by section or shortest path.
TEST_F(MoxToolRegularizeTest, PairsAreListedAndTheCurvesWritten) {
  const std::string curves = folder + "/curves.obj";
  const MoxToolResult result = MoxRunTool("regularize '" + frame + "' --vertices 1,12,6 --json --output '" + curves + "'");
  ASSERT_EQ(result.status, 0) << result.out;
  // Three vertices in an open chain make two pairs, 1 to 12 and 12 to 6.
  EXPECT_EQ(MoxJsonNumber(result.out, "pairs"), 2) << result.out;
  EXPECT_GE(MoxJsonNumber(result.out, "curves"), 1) << result.out;
  // The outer border counts as a hole too, so a pair joined along it is reported this way.
  EXPECT_NE(result.out.find("{\"pair\": 1, \"join\": \"hole\""), std::string::npos) << result.out;
  EXPECT_GT(MoxJsonDouble(result.out, "total length"), 5.0);
  // In an OBJ file a line starting with l is a polyline, so this shows that curves, not just
  // points, were written.
  EXPECT_NE(MoxReadTextFile(curves).find("\nl "), std::string::npos);
  // With --closed the chain also returns from 12 to 1. Without --json the pairs come as a table.
  const MoxToolResult table = MoxRunTool("regularize '" + frame + "' --vertices 1,12 --closed");
  ASSERT_EQ(table.status, 0) << table.out;
  EXPECT_NE(table.out.find("hole"), std::string::npos) << table.out;
  EXPECT_EQ(MoxFolderEntries(folder).size(), 2u);  // the frame and curves.obj: nothing written without --output
}

TEST_F(MoxToolRegularizeTest, ScanWithoutPointsUsesFourSpreadVertices) {
  MOX_REQUIRE_TEST_FILE(file, "cgal/data/meshes/bunny00.off");
  const MoxToolResult result = MoxRunTool("regularize '" + file + "' --closed --json");
  ASSERT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(MoxJsonNumber(result.out, "points"), 4) << result.out;
  // Four points in a closed chain make four pairs, the last leading back to the first.
  EXPECT_EQ(MoxJsonNumber(result.out, "pairs"), 4) << result.out;
  // A semicolon separates the points; the quotes keep a shell from ending the command there.
  const MoxToolResult points = MoxRunTool("regularize '" + file + "' --points '0.1,0.1,0.3;-0.2,0.1,0.3' --json");
  ASSERT_EQ(points.status, 0) << points.out;
  EXPECT_EQ(MoxJsonNumber(points.out, "pairs"), 1) << points.out;
}

TEST_F(MoxToolRegularizeTest, BadInputsAreErrors) {
  // Refused in turn: a vertex number beyond the frame's 16, one that is not a number, a point with
  // two coordinates, vertices and points given together, and a direction with two coordinates.
  for (const std::string& options : {std::string("--vertices 1,99"), std::string("--vertices 1,x"),
                                     std::string("--points 1,2"), std::string("--vertices 1,2 --points '0,0,0;1,1,0'"),
                                     std::string("--vertices 1,2 --direction 1,2")}) {
    EXPECT_EQ(MoxRunTool("regularize '" + frame + "' " + options).status, 2) << options;
  }
}

TEST_F(MoxToolRegularizeTest, GeodesicPrintsThePathAndItsLength) {
  // 1 and 16 are opposite corners, so the straight diagonal between them would pass through the
  // hole.
  const MoxToolResult result = MoxRunTool("geodesic '" + frame + "' --from 1 --to 16 --json");
  ASSERT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(MoxJsonNumber(result.out, "from"), 1);
  EXPECT_EQ(MoxJsonNumber(result.out, "to"), 16);
  // Round the hole: three grid diagonals are blocked, so more than 3 sqrt(2).
  EXPECT_GT(MoxJsonDouble(result.out, "length"), 4.3) << result.out;
  // The path is listed from the start vertex on.
  EXPECT_NE(result.out.find("\"path\": [1, "), std::string::npos) << result.out;
  // 17 is one past the last vertex. Here that is status 1, whereas regularize answers 2 for a
  // vertex out of range; a missing --to is bad use, status 2.
  EXPECT_EQ(MoxRunTool("geodesic '" + frame + "' --from 1 --to 17").status, 1);
  EXPECT_EQ(MoxRunTool("geodesic '" + frame + "' --from 1").status, 2);
}
