// moxmesh sculpt, run as a program on files: the 10 x 10 flat grid, vertex
// (i, j) numbered 1 + i + 11 j.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxTestLines.h"
#include "MoxToolRun.h"

namespace {
using MoxToolSculptTest = MoxToolFlatGridTest;

// A side of 10 squares has 11 vertices, hence the factor. Vertex(5, 5), the centre, is 1 + 5 + 55
// = 61.
int Vertex(int i, int j) { return 1 + i + 11 * j; }

// The ring of grid vertices around square [2, 8] x [2, 8], closed.
std::string Ring() {
  // Builds the comma-separated list for --path, starting at Vertex(2, 2) = 25. The first three
  // loops stop short of their corner, which the next loop adds; the last one runs on to (2, 2) and
  // so repeats the start. That makes 6 + 6 + 6 + 7 = 25 numbers for 24 vertices.
  std::string ring;
  auto add = [&](int i, int j) { ring += (ring.empty() ? "" : ",") + std::to_string(Vertex(i, j)); };
  for (int i = 2; i < 8; ++i) add(i, 2);
  for (int j = 2; j < 8; ++j) add(8, j);
  for (int i = 8; i > 2; --i) add(i, 8);
  for (int j = 8; j >= 2; --j) add(2, j);
  return ring;
}

// Vertices count from 1 and have three values each, so vertex 61 has its z at 3 x 60 + 2 = 182.
double Z(const MoxMeshArrays& iMesh, int iVertex) { return iMesh.xyz[3 * static_cast<size_t>(iVertex - 1) + 2]; }

// Uses EXPECT because an ASSERT can only stand in a function that returns nothing. A failed read
// is reported here and the test goes on.
MoxMeshArrays Read(const std::string& iPath) {
  MoxMeshArrays arrays;
  MoxMeshIOError error;
  EXPECT_TRUE(MoxMeshReader::ReadArrays(iPath.c_str(), arrays, error)) << error.ToString();
  return arrays;
}
}  // namespace

TEST_F(MoxToolSculptTest, PushFollowsTheProfileAroundThePoint) {
  const std::string out = folder + "/pushed.ply";
  // With profile 1 the height falls evenly from 1 at the point to 0 at the radius: at distance 2
  // it is 1 - 2 / 3 = 1 / 3. The four vertices at distance 3 belong to the region but get a move
  // of 0.
  const MoxToolResult run = MoxRunTool("sculpt '" + input + "' push --at 5,5,0 --height 1 --direction 0,0,1 " +
                                       "--radius 3 --profile 1 --json --output '" + out + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(MoxJsonNumber(run.out, "region_vertices"), 29);  // within 3 of (5, 5)
  EXPECT_EQ(MoxJsonNumber(run.out, "moved_vertices"), 25);   // not the four at exactly 3
  EXPECT_DOUBLE_EQ(MoxJsonDouble(run.out, "max_move"), 1.0);
  const MoxMeshArrays pushed = Read(out);
  EXPECT_DOUBLE_EQ(Z(pushed, Vertex(5, 5)), 1.0);
  EXPECT_NEAR(Z(pushed, Vertex(7, 5)), 1.0 / 3.0, 1e-6);
  EXPECT_EQ(Z(pushed, Vertex(0, 0)), 0.0);
}

TEST_F(MoxToolSculptTest, AreaRaisesAPlateauWithFlanks) {
  const std::string out = folder + "/area.ply";
  // Here the height grows with the distance from the ring and is full from 2 inwards. (5, 5) is 3
  // away and gets 1, (3, 5) is 1 away and gets 0.5, and the ring itself stays at 0. Inside are the
  // 5 x 5 vertices from 3 to 7.
  const MoxToolResult run = MoxRunTool("sculpt '" + input + "' area --path " + Ring() + " --seed " +
                                       std::to_string(Vertex(5, 5)) + " --height 1 --radius 2 --profile 1 --json " +
                                       "--output '" + out + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(MoxJsonNumber(run.out, "region_vertices"), 25);  // inside the ring
  const MoxMeshArrays area = Read(out);
  EXPECT_DOUBLE_EQ(Z(area, Vertex(5, 5)), 1.0);
  EXPECT_DOUBLE_EQ(Z(area, Vertex(3, 5)), 0.5);
  EXPECT_EQ(Z(area, Vertex(2, 5)), 0.0);
  EXPECT_EQ(Z(area, Vertex(0, 5)), 0.0);
}

TEST_F(MoxToolSculptTest, DragMovesThePathByTheOffsetAndTheDemoFormPushes) {
  const std::string out = folder + "/drag.ply";
  // Vertices 58 to 62 are (2, 5) to (6, 5), a straight run along the grid. All of them take the
  // whole offset, while (0, 0) is more than 5 away and outside the radius.
  const MoxToolResult run = MoxRunTool("sculpt '" + input + "' drag --path 58,59,60,61,62 --offset 0,0,1 " +
                                       "--radius 3 --output '" + out + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  const MoxMeshArrays dragged = Read(out);
  for (int v = 58; v <= 62; ++v) EXPECT_DOUBLE_EQ(Z(dragged, v), 1.0) << v;
  EXPECT_EQ(Z(dragged, Vertex(0, 0)), 0.0);
  // Without an action word the command still has to work, choosing its own place and size, so only
  // a minimum of moved vertices is checked.
  const MoxToolResult demo = MoxRunTool("sculpt '" + input + "' --json --output '" + folder + "/demo.ply'");
  ASSERT_EQ(demo.status, 0) << demo.out;
  EXPECT_GT(MoxJsonNumber(demo.out, "moved_vertices"), 10);
}

TEST_F(MoxToolSculptTest, BadRequestsWriteNothing) {
  for (const std::string& options :
       {std::string("twist"), std::string("area --seed 61"), std::string("area --path 58,59"),
        std::string("drag --path 58,59"), std::string("drag --path 58,59 --offset 1,2,3 --target x.obj"),
        std::string("--profile 3"), std::string("--radius 0"), std::string("push --bounded-by 58,60"),
        std::string("push --at 1,2")}) {
    // The requests share one output name, so a single look into the folder after the loop covers
    // them all.
    const MoxToolResult run = MoxRunTool("sculpt '" + input + "' " + options + " --output '" + folder + "/x.ply'");
    EXPECT_EQ(run.status, 2) << options << "\n" << run.out;
  }
  EXPECT_EQ(MoxFolderEntries(folder).count("x.ply"), 0u);
}

TEST_F(MoxToolSculptTest, APolylinePathIsImprintedAndBoundsThePush) {
  const std::string square = folder + "/square.obj", out = folder + "/bounded.ply";
  std::FILE* f = std::fopen(square.c_str(), "w");
  ASSERT_TRUE(f);
  // The corners lie in the middle of grid squares, so the closed line follows no grid edges and
  // must be cut into the mesh before it can bound anything.
  std::fputs("v 2.5 2.5 0\nv 7.5 2.5 0\nv 7.5 7.5 0\nv 2.5 7.5 0\nl 1 2 3 4 1\n", f);
  // Closing writes the text out; the tool reads the file next.
  std::fclose(f);
  const MoxToolResult run = MoxRunTool("sculpt '" + input + "' push --at 5,5,0 --height 1 --direction 0,0,1 " +
                                       "--bounded-by '" + square + "' --json --output '" + out + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  // The cut adds vertices, yet Vertex still finds the old ones: the checks rely on the grid's own
  // vertices keeping their numbers.
  const MoxMeshArrays pushed = Read(out);
  EXPECT_DOUBLE_EQ(Z(pushed, Vertex(5, 5)), 1.0);
  EXPECT_GT(Z(pushed, Vertex(4, 5)), 0.0);
  // Rows and columns up to 2 and from 8 lie outside the square from 2.5 to 7.5. Swapping i and j
  // tests both with one loop, and exact zeros show that nothing leaked over the line.
  for (int i = 0; i <= 10; ++i) {
    for (const int j : {0, 1, 2, 8, 9, 10}) {
      EXPECT_EQ(Z(pushed, Vertex(i, j)), 0.0) << i << "," << j;
      EXPECT_EQ(Z(pushed, Vertex(j, i)), 0.0) << j << "," << i;
    }
  }
  // A missing path file counts as a bad option value, so the status is 2.
  EXPECT_EQ(MoxRunTool("sculpt '" + input + "' push --bounded-by '" + folder + "/missing.obj'").status, 2);
}
