// moxmesh band, run as a program on files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxTestLines.h"
#include "MoxToolRun.h"

namespace {

using MoxToolBandTest = MoxToolFlatGridTest;

}  // namespace

// Checks the report's totals first, then every vertex in the written file. Expecting |y - 5| in
// each column relies on the line's ends reaching past the grid.
TEST_F(MoxToolBandTest, PolylineBandWritesDistancesAndColours) {
  // The line y = 5 across the grid, radius 2: rows 3..7, 55 vertices.
  const std::string curve = folder + "/line.obj";
  std::FILE* f = std::fopen(curve.c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs("v -1 5 0\nv 11 5 0\nl 1 2\n", f);
  std::fclose(f);
  const std::string out = folder + "/band.ply";
  const MoxToolResult run =
      MoxRunTool("band '" + input + "' --polyline '" + curve + "' --radius 2 --json --output '" + out + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(MoxJsonNumber(run.out, "vertices_selected"), 55);
  // Rows 3 and 7 lie at exactly 2, so this also shows that the radius itself belongs to the band.
  EXPECT_DOUBLE_EQ(MoxJsonDouble(run.out, "farthest_selected"), 2.0);
  MoxMeshArrays band;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshReader::ReadArrays(out.c_str(), band, error)) << error.ToString();
  ASSERT_EQ(band.properties.size(), 1u);
  // Three colour components for each of the 11 x 11 vertices.
  ASSERT_EQ(band.rgb.size(), 3u * 121);
  for (int v = 0; v < 121; ++v) {
    // Integer division gives the row: v = 60 is row 5 with distance 0, while v = 25 is row 2, 3
    // away, and must hold -1.
    const double y = v / 11;
    const float d = band.properties[0].values[v];
    if (std::fabs(y - 5) <= 2)
      EXPECT_FLOAT_EQ(d, std::fabs(y - 5)) << v;
    else
      EXPECT_EQ(d, -1.0f) << v;
  }
}

TEST_F(MoxToolBandTest, VertexPathWithRadiiAndItsErrors) {
  // The path vertices are neighbours in one row, with one radius for each of them.
  const MoxToolResult run = MoxRunTool("band '" + input + "' --vertices 56,57,58 --radii 1,1,3 --json");
  ASSERT_EQ(run.status, 0);
  // More than the three path vertices shows that the radii reach others too.
  EXPECT_GT(MoxJsonNumber(run.out, "vertices_selected"), 3);
  // In turn: a gap in the path, too few radii, a vertex that is no number, two curve sources at
  // once, and a negative radius, which also comes without a curve. Bad options end with 2, whereas
  // a bad line inside a file ends with 1 in the next test.
  for (const char* options : {"--vertices 56,58", "--vertices 56,57 --radii 1", "--vertices 56,x",
                              "--vertices 1,2 --polyline x.obj", "--radius -1"})
    EXPECT_EQ(MoxRunTool("band '" + input + "' " + options).status, 2) << options;
}

TEST_F(MoxToolBandTest, PlainPointLinesAreAPolylineToo) {
  // The curve subcommands share one polyline reader: plain "x y z" lines
  // give the same band as the OBJ line above, and a bad line is named.
  const std::string curve = folder + "/line.txt";
  std::FILE* f = std::fopen(curve.c_str(), "w");
  ASSERT_TRUE(f);
  // The leading # line has to be skipped for the count to match.
  std::fputs("# y = 5 across the grid\n-1 5 0\n11 5 0\n", f);
  std::fclose(f);
  const MoxToolResult run = MoxRunTool("band '" + input + "' --polyline '" + curve + "' --radius 2 --json");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(MoxJsonNumber(run.out, "vertices_selected"), 55);
  const std::string bad = folder + "/bad.txt";
  f = std::fopen(bad.c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs("-1 5 0\n11 five 0\n", f);
  std::fclose(f);
  // Keeps stderr so that the error message can be searched in refused.out.
  const MoxToolResult refused = MoxRunTool("band '" + input + "' --polyline '" + bad + "' --radius 2", true);
  EXPECT_EQ(refused.status, 1);
  // Lines count from 1, so "five" on the second line is reported as :2 after the file's path.
  EXPECT_NE(refused.out.find(bad + ":2"), std::string::npos) << refused.out;
}
