// moxmesh loop, run as a program on a curve file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MoxToolRun.h"

// Writes four curves to a text file, has the program chain them, and checks the chosen loop in the
// report and in the file written.
TEST(MoxToolLoopTest, ChainsATriangleAndLeavesOutTheDanglingCurves) {
  if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
  const std::string folder = MoxMakeTempFolder("moxloop");
  ASSERT_FALSE(folder.empty());
  const std::string curves = folder + "/curves.txt", out = folder + "/loop.obj";
  FILE* file = std::fopen(curves.c_str(), "w");
  ASSERT_TRUE(file);
  // 1: P0-P1, 2: P2-P1 (backwards), 3: a tail off P0, 4: P2-P0.
  std::fputs("0 0 0\n1 0 0\n\n0 1 0\n1 0 0\n\n0 0 0\n-1 -1 0\n\n0 1 0\n0 0 0\n", file);
  std::fclose(file);
  const MoxToolResult r = MoxRunTool("loop '" + curves + "' --json --output '" + out + "'");
  EXPECT_EQ(r.status, 0) << r.out;
  // From P0 curve 1 leads to P1, curve 2 is walked backwards to P2 (-1), and curve 4 returns to
  // P0. Curve 3 ends at a point no other curve touches.
  EXPECT_NE(r.out.find("\"loop\": [1, 2, 4]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"orientations\": [1, -1, 1]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"left out\": [3]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"closed\": \"yes\""), std::string::npos) << r.out;
  // Three vertices, with the first index repeated to close the line.
  EXPECT_NE(MoxReadTextFile(out).find("l 1 2 3 1"), std::string::npos) << MoxReadTextFile(out);
  EXPECT_EQ(MoxRunTool("loop '" + curves + "' --tolerance 0").status, 2);
  EXPECT_EQ(MoxRunTool("loop '" + folder + "/none.txt'").status, 1);
  MoxRemoveFolder(folder);
}
