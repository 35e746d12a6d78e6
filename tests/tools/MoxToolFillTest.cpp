// moxmesh fill, run as a program on files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxTestLines.h"
#include "MoxToolRun.h"

namespace {
using MoxToolFillTest = MoxToolFlatGridTest;

// The number of grid vertex (i, j), counted from 1 with 11 vertices to a row: G(3, 3) = 1 + 3 + 33
// = 37, and G(10, 10) = 121 is the last.
int G(int i, int j) { return 1 + i + 11 * j; }

// The square (3, 3)-(7, 7) of the 10 x 10 grid along its edges,
// counter-clockwise: 9 vertices inside, 16 on it, 96 outside.
std::string Square() {
  std::string path;
  // Each of the four loops leaves out the corner where it ends, because the next one begins there.
  // That gives 16 different vertices, and the closing 37 is added at the end.
  for (int i = 3; i < 7; ++i) path += std::to_string(G(i, 3)) + ",";
  for (int j = 3; j < 7; ++j) path += std::to_string(G(7, j)) + ",";
  for (int i = 7; i > 3; --i) path += std::to_string(G(i, 7)) + ",";
  for (int j = 7; j > 3; --j) path += std::to_string(G(3, j)) + ",";
  return path + std::to_string(G(3, 3));
}

TEST_F(MoxToolFillTest, TheLeftOfACounterClockwiseSquareIsItsInside) {
  const std::string out = folder + "/fill.ply";
  const MoxToolResult left = MoxRunTool("fill '" + input + "' --vertices " + Square() +
                                        " --side left --json --output '" + out + "'");
  ASSERT_EQ(left.status, 0) << left.out;
  // The inside and the curve vertices it touches: all but (7, 3) and (3, 7).
  EXPECT_EQ(MoxJsonNumber(left.out, "selected vertices"), 9 + 14);
  EXPECT_EQ(MoxJsonNumber(left.out, "curve vertices met"), 14);
  MoxMeshArrays written;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshReader::ReadArrays(out.c_str(), written, error)) << error.ToString();
  // Must hold before properties[0] is read here and in the loop below.
  ASSERT_EQ(written.properties.size(), 1u);
  EXPECT_EQ(written.properties[0].name, "selected");
  ASSERT_EQ(written.rgb.size(), 3u * 121);
  int selected = 0;
  for (int j = 0; j <= 10; ++j)
    for (int i = 0; i <= 10; ++i) {
      // G counts from 1 and the values from 0. Vertices outside the square must carry 0, while
      // those on its edge are checked only through the total of 23 = 9 + 14.
      const float flag = written.properties[0].values[static_cast<size_t>(G(i, j) - 1)];
      selected += flag == 1.0f ? 1 : 0;
      if (i < 3 || i > 7 || j < 3 || j > 7) {
        EXPECT_EQ(flag, 0.0f) << i << ", " << j;
      }
    }
  EXPECT_EQ(selected, 23);

  const MoxToolResult right = MoxRunTool("fill '" + input + "' --vertices " + Square() + " --side right --json");
  ASSERT_EQ(right.status, 0);
  // The right side touches all 16 curve vertices. The two sides overlap on the curve, so 23 + 112
  // is more than the 121 vertices of the grid.
  EXPECT_EQ(MoxJsonNumber(right.out, "selected vertices"), 96 + 16);
  // The seed G(5, 5) = 61 is the middle of the square, so the fill from it must find the same 23
  // vertices as the left side.
  const MoxToolResult seeded = MoxRunTool("fill '" + input + "' --vertices " + Square() + " --seed " +
                                          std::to_string(G(5, 5)) + " --json");
  ASSERT_EQ(seeded.status, 0);
  EXPECT_EQ(MoxJsonNumber(seeded.out, "selected vertices"), 23);
  EXPECT_EQ(MoxJsonNumber(seeded.out, "rejected vertices"), 0);
}

TEST_F(MoxToolFillTest, APolylineIsMappedOntoTheMeshAndBoundsTheFill) {
  // The square (3.5, 3.5)-(6.5, 6.5) counter-clockwise above the grid: it
  // meets no vertex and holds the 9 vertices (4..6, 4..6).
  const std::string curve = folder + "/square.obj";
  std::FILE* f = std::fopen(curve.c_str(), "w");
  ASSERT_TRUE(f);
  // OBJ numbers its points from 1, and the line element returns to point 1 to close the square.
  std::fputs("v 3.5 3.5 0.2\nv 6.5 3.5 0.2\nv 6.5 6.5 0.2\nv 3.5 6.5 0.2\nl 1 2 3 4 1\n", f);
  std::fclose(f);
  // No --side is given, and the 9 inner vertices show that left is the default.
  const MoxToolResult left = MoxRunTool("fill '" + input + "' --polyline '" + curve + "' --json");
  ASSERT_EQ(left.status, 0) << left.out;
  EXPECT_EQ(MoxJsonNumber(left.out, "selected vertices"), 9);
  EXPECT_EQ(MoxJsonNumber(left.out, "curve vertices met"), 0);
  const MoxToolResult right = MoxRunTool("fill '" + input + "' --polyline '" + curve + "' --side right --json");
  ASSERT_EQ(right.status, 0);
  // The curve passes through no vertex, so here the two sides share none and add up to 121.
  EXPECT_EQ(MoxJsonNumber(right.out, "selected vertices"), 121 - 9);
}

TEST_F(MoxToolFillTest, WithoutCurvesTheMiddleSectionSplitsTheGrid) {
  const MoxToolResult run = MoxRunTool("fill '" + input + "' --json");
  ASSERT_EQ(run.status, 0);
  const long long selected = MoxJsonNumber(run.out, "selected vertices");
  // Half of the 121 vertices is about 60. The bounds lie 20 to either side, so the exact place of
  // the cut does not matter.
  EXPECT_GT(selected, 40);
  EXPECT_LT(selected, 81);
}

TEST_F(MoxToolFillTest, BadArgumentsAreRefused) {
  const std::string mesh = "fill '" + input + "' ";
  EXPECT_EQ(MoxRunTool(mesh + "--side up").status, 2);
  EXPECT_EQ(MoxRunTool(mesh + "--side left --seed 5").status, 2);
  EXPECT_EQ(MoxRunTool(mesh + "--seed x").status, 2);
  // A missing polyline file is found only when the command runs, hence status 1. Naming both
  // --polyline and --vertices is refused beforehand with 2, although a.obj does not exist either.
  EXPECT_EQ(MoxRunTool(mesh + "--polyline missing.obj").status, 1);
  EXPECT_EQ(MoxRunTool(mesh + "--polyline a.obj --vertices 1,2").status, 2);
  // Vertex 999 is beyond the 121 of the grid. On the next line, vertices 1 and 3 are (0, 0) and
  // (2, 0), which no edge joins.
  EXPECT_EQ(MoxRunTool(mesh + "--seed 999").status, 1);
  EXPECT_EQ(MoxRunTool(mesh + "--vertices 1,3").status, 1);
  EXPECT_EQ(MoxRunTool("fill").status, 2);
}
}  // namespace
