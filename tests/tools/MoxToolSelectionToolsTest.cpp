// moxmesh components, select and planefit, run as a program on files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxToolFileTest.h"
#include "MoxToolRun.h"

namespace {
// Adds nothing to the base; it gives these tests a suite name of their own.
class MoxToolSelectionTools : public MoxToolFileTest {};
}  // namespace

TEST_F(MoxToolSelectionTools, ComponentsOfAScanAndItsLargestPiece) {
  MOX_REQUIRE_TEST_FILE(boeing, "cgal/data/meshes/boeing.off");
  const std::string output = folder + "/largest.ply";
  const MoxToolResult r = MoxRunTool("components '" + boeing + "' --json --keep-largest --output '" + output + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  // The counts belong to this scan. The largest piece appears three times, as a number of its own,
  // as the first of the sizes and as the triangles of the file written, and all must say 214.
  EXPECT_EQ(MoxJsonNumber(r.out, "components"), 122);
  EXPECT_EQ(MoxJsonNumber(r.out, "largest"), 214);
  EXPECT_NE(r.out.find("\"largest sizes\": [214, "), std::string::npos) << r.out;
  MoxRef<MoxCldPolygon> largest = Read(output);
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->GetNbTriangles(FALSE), 214);
  // Points of the other pieces must not be carried along: the number of all vertices equals the
  // number in use.
  EXPECT_EQ(largest->GetNbVertices(), largest->GetNbPoints(TRUE)) << "only the points in use";

  const std::string coloured = folder + "/coloured.ply";
  // The two fans of a bow-tie share a vertex but no edge and count as two components, so touching
  // at a point does not join pieces.
  const std::string grid = Write(MoxMakeBowTie(), "bowtie.off");
  const MoxToolResult table = MoxRunTool("components '" + grid + "' --output '" + coloured + "'");
  ASSERT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("components         2"), std::string::npos) << table.out;
  MoxRef<MoxCldPolygon> written = Read(coloured);
  ASSERT_TRUE(written);
  // Without --keep-largest the output keeps every triangle, here all 4.
  EXPECT_EQ(written->GetNbTriangles(FALSE), 4) << "the whole mesh";

  // Asking for the largest piece without a place to write it is a usage error, 2, while an
  // unreadable input gives 1.
  EXPECT_EQ(MoxRunTool("components '" + grid + "' --keep-largest").status, 2) << "needs --output";
  EXPECT_EQ(MoxRunTool("components '" + folder + "/missing.off'").status, 1);
}

TEST_F(MoxToolSelectionTools, SelectBetweenWallsAndAroundAVertex) {
  // The loop around squares (1..2, 1..2) of a 4 x 4 grid, vertex 1 + i + 5 j.
  const std::string grid = Write(MoxMakeGrid(4, 4), "grid.off");
  // The loop runs from 7 = (1, 1) over 9 = (3, 1), 19 = (3, 3) and 17 = (1, 3) back to 7, and so
  // closes. The comment line and the blank line check that the reader passes over both.
  const std::string walls = WriteText("walls.txt", "# the loop\n7 8 9 14 19 18 17 12 7\n\n");
  const std::string output = folder + "/inside.off", list = folder + "/inside.txt";
  const MoxToolResult r = MoxRunTool("select '" + grid + "' --seed 11 --walls '" + walls + "' --output '" + output +
                                     "' --list '" + list + "' --json");
  ASSERT_EQ(r.status, 0) << r.out;
  // Seed triangle 11 lies inside the loop, and the selection grows from it up to the walls: 2 x 2
  // squares make 8 triangles on 9 points. Only the centre, vertex 13, is not on a wall.
  EXPECT_EQ(MoxJsonNumber(r.out, "selected triangles"), 8);
  EXPECT_EQ(MoxJsonNumber(r.out, "free vertices"), 1);
  MoxRef<MoxCldPolygon> inside = Read(output);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->GetNbTriangles(FALSE), 8);
  EXPECT_EQ(inside->GetNbPoints(TRUE), 9);
  std::ifstream numbers(list);
  // The list is read as plain numbers parted by white space, one for each selected triangle.
  int t = 0, count = 0;
  while (numbers >> t) ++count;
  EXPECT_EQ(count, 8);

  // Within distance 1 of the centre are the vertex itself and its four neighbours along the grid
  // lines; the diagonal ones are 1.41 away. A triangle is inside when its three corners are
  // selected.
  const MoxToolResult ball = MoxRunTool("select '" + grid + "' --vertex 13 --radius 1 --json");
  ASSERT_EQ(ball.status, 0) << ball.out;
  EXPECT_EQ(MoxJsonNumber(ball.out, "selected vertices"), 5);
  EXPECT_EQ(MoxJsonNumber(ball.out, "triangles inside"), 2) << "(1,2) (2,2) (2,3) and (2,1) (3,2) (2,2)";
  // A ring goes by edges and not by distance, so the two neighbours across diagonal edges join the
  // other four: 7 vertices, and the 6 triangles around the centre.
  const MoxToolResult rings = MoxRunTool("select '" + grid + "' --vertex 13 --rings 1 --json");
  EXPECT_EQ(MoxJsonNumber(rings.out, "selected vertices"), 7);
  EXPECT_EQ(MoxJsonNumber(rings.out, "triangles inside"), 6);

  // Bad input names what is wrong and writes nothing.
  const std::string bad = WriteText("bad.txt", "1 2 3\n4 99 5\n");
  // The first line of the file is fine and the second holds a vertex beyond the grid's 25, so the
  // message must give the right line as well as the number.
  const MoxToolResult wrong = MoxRunTool("select '" + grid + "' --seed 1 --walls '" + bad + "'", true);
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.out.find("bad.txt:2: '99' is not a vertex"), std::string::npos) << wrong.out;
  // The 16 squares have 32 triangles, so 33 is the first number out of range.
  EXPECT_EQ(MoxRunTool("select '" + grid + "' --seed 33").status, 2);
  // A vertex alone gives no extent, and a seed together with a vertex asks for two kinds of
  // selection at once. Both are refused.
  EXPECT_EQ(MoxRunTool("select '" + grid + "' --vertex 13").status, 2);
  EXPECT_EQ(MoxRunTool("select '" + grid + "' --seed 1 --vertex 13 --rings 1").status, 2);
}

TEST_F(MoxToolSelectionTools, PlaneFitOfAMeshAndOfASelection) {
  const std::string grid = Write(MoxMakeGrid(3, 2), "grid.ply");
  const std::string output = folder + "/plane.off";
  const MoxToolResult r = MoxRunTool("planefit '" + grid + "' --json --output '" + output + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  // A 3 x 2 grid has 4 x 3 = 12 vertices. It is flat, so the normal points straight along z and no
  // point lies off the plane.
  EXPECT_EQ(MoxJsonNumber(r.out, "points"), 12);
  EXPECT_NE(r.out.find("\"normal z\": 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"largest distance\": 0"), std::string::npos) << r.out;
  MoxRef<MoxCldPolygon> plane = Read(output);
  ASSERT_TRUE(plane);
  // The fitted plane is written as a mesh of its own, a rectangle of two triangles.
  EXPECT_EQ(plane->GetNbTriangles(FALSE), 2);

  // The corners of one bottom row of triangles all lie on the line y = 0
  // or y = 1: triangle 1 alone has three points off one line.
  const std::string one = WriteText("one.txt", "1\n");
  EXPECT_EQ(MoxJsonNumber(MoxRunTool("planefit '" + grid + "' --selection '" + one + "' --json").out, "points"), 3);

  // A failed fit is a failure and prints no plane.
  const double xyz[] = {0, 0, 0, 1, 0, 0, 2, 0, 0};
  // The triangle's corners lie on the x axis, so it has no area and many planes pass through it
  // equally well.
  const int corners[] = {1, 2, 3};
  const std::string line = Write(MoxCldPolygonQal::CreateFromArrays(3, xyz, 1, corners), "line.off");
  const MoxToolResult failed = MoxRunTool("planefit '" + line + "'", true);
  EXPECT_EQ(failed.status, 1);
  // The word would appear with a fitted plane, so its absence shows that no result was printed
  // next to the error.
  EXPECT_EQ(failed.out.find("normal"), std::string::npos) << failed.out;
  EXPECT_NE(failed.out.find("no plane"), std::string::npos) << failed.out;
}
