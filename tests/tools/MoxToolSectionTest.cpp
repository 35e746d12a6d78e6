// moxmesh section, run as a program on files.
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
using MoxToolSectionTest = MoxToolFrameFileTest;
}  // namespace

TEST_F(MoxToolSectionTest, ArcsAcrossTheHoleAreListedAndWritten) {
  // y = 1.5 crosses the frame's hole: one arc runs along the outer border,
  // the other along the hole.
  const std::string curves = folder + "/arcs.obj";
  const MoxToolResult result =
      MoxRunTool("section '" + frame + "' --from 0.5,1.5,0 --to 2.5,1.5,0 --json --output '" + curves + "'");
  ASSERT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(MoxJsonNumber(result.out, "arcs"), 2) << result.out;
  EXPECT_NE(result.out.find("\"holes crossed\": 1"), std::string::npos) << result.out;
  const std::string text = MoxReadTextFile(curves);
  EXPECT_NE(text.find("\nl "), std::string::npos) << text;
}

TEST_F(MoxToolSectionTest, WithoutPointsUsesTheExtremeVerticesOfAScan) {
  const char* name = "cgal/data/meshes/bunny00.off";
  MOX_REQUIRE_TEST_FILE(file, name);
  const MoxToolResult result = MoxRunTool("section '" + file + "' --json");
  ASSERT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(MoxJsonNumber(result.out, "arcs"), 2) << result.out;
  EXPECT_GT(MoxJsonDouble(result.out, "section seconds"), 0.0);
  // Nothing is written without --output.
  EXPECT_EQ(MoxFolderEntries(folder).size(), 1u);
}

TEST_F(MoxToolSectionTest, BadPointsAreUsageErrors) {
  for (const std::string& options : {std::string("--from 1"), std::string("--from 999 --to 1"),
                                     std::string("--from 1 --to x"), std::string("--from 1 --to 2 --direction 1,2")}) {
    const MoxToolResult result = MoxRunTool("section '" + frame + "' " + options);
    EXPECT_EQ(result.status, 2) << options;
  }
  // Corners 1 and 4 with a direction along their chord give no plane.
  EXPECT_EQ(MoxRunTool("section '" + frame + "' --from 1 --to 4 --direction 1,0,0").status, 1);
}
