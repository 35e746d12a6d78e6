// moxmesh offset, run as a program on files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MoxCldPolygon.h"
#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxPolyMeshOffset.h"
#include "MoxToolRun.h"

namespace {
// The value of a "key": number entry of a JSON report, NaN when absent.
double JsonDouble(const std::string& iJson, const std::string& iKey) {
  // The opening quote keeps "distance" from matching inside "nearest distance". The colon and
  // single space must match the report exactly.
  const std::string key = "\"" + iKey + "\": ";
  const size_t at = iJson.find(key);
  // strtod stops at the first character after the number. NaN makes the comparisons in the tests
  // false, so a missing key fails them.
  return at == std::string::npos ? NAN : std::strtod(iJson.c_str() + at + key.size(), nullptr);
}

// Closed octahedron of radius 1 and an open 2 by 2 square.
MoxMeshArrays Octahedron() {
  MoxMeshArrays a;
  a.xyz = {1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1};
  // Corner numbers start at 1, so corner k has its x at xyz[3 * (k - 1)]. The eight triangles are
  // wound so that their normals point outwards, which gives the signed mode a clear inside.
  a.corners = {1, 3, 5, 3, 2, 5, 2, 4, 5, 4, 1, 5, 3, 1, 6, 2, 3, 6, 4, 2, 6, 1, 4, 6};
  return a;
}
MoxMeshArrays Square() {
  MoxMeshArrays a;
  a.xyz = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0};
  a.corners = {1, 2, 3, 1, 3, 4};
  return a;
}

bool Exists(const std::string& iPath) {
  // The word struct is needed because the function stat hides the type of the same name.
  struct stat info {};
  return stat(iPath.c_str(), &info) == 0;
}

class MoxToolOffsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    if (!MoxPolyMeshOffset::IsAvailable()) GTEST_SKIP() << "built without the voxel engine";
    folder = MoxMakeTempFolder("moxoffset");
    ASSERT_FALSE(folder.empty());
    closed = folder + "/octahedron.ply";
    open = folder + "/square.ply";
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(closed.c_str(), Octahedron(), MoxMeshWriteOptions(), error));
    ASSERT_TRUE(MoxMeshWriter::Write(open.c_str(), Square(), MoxMeshWriteOptions(), error));
  }
  void TearDown() override { MoxRemoveFolder(folder); }
  std::string folder, closed, open;
};
}  // namespace

TEST_F(MoxToolOffsetTest, ReportsAClosedSurfaceAtTheDistance) {
  struct Case {
    const char* options;
    // Chooses the octahedron when true and the open square when false.
    bool closedInput;
    double distance;  // expected |distance|
  };
  const Case cases[] = {
      {"--distance 0.2 --voxel 0.05 --mode 1", true, 0.2},
      {"--distance -0.2 --voxel 0.05 --mode 1", true, 0.2},
      {"--distance 0.3 --voxel 0.05", false, 0.3},
      {"--distance 0.3 --voxel 0.05 --mode 2 --threads 2", false, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const std::string output = folder + "/out.ply";
    const MoxToolResult r =
        MoxRunTool("offset '" + (c.closedInput ? closed : open) + "' --output '" + output + "' --json " + c.options);
    ASSERT_EQ(r.status, 0) << r.out;
    // Compared exactly: the voxel given must be reported unchanged.
    EXPECT_EQ(JsonDouble(r.out, "voxel"), 0.05);
    EXPECT_GT(JsonDouble(r.out, "advised voxel"), JsonDouble(r.out, "minimum voxel"));
    // Holds for the open square as well, because the surface at a distance goes round its border
    // and closes on the other side.
    EXPECT_EQ(MoxJsonNumber(r.out, "free edges"), 0);
    EXPECT_EQ(MoxJsonNumber(r.out, "non-manifold edges"), 0);
    // One voxel of play on either side: for 0.2 and a voxel of 0.05, distances from 0.15 to 0.25
    // pass.
    EXPECT_GE(JsonDouble(r.out, "nearest distance"), c.distance - 0.05);
    EXPECT_LE(JsonDouble(r.out, "farthest distance"), c.distance + 0.05);
    EXPECT_GE(JsonDouble(r.out, "seconds"), 0.0);
    MoxCldPolygon* mesh = nullptr;
    MoxMeshIOError error;
    // The reader hands over a mesh that has to be released below. The checks in between are
    // EXPECTs, which do not return, so Release is reached even when one fails.
    ASSERT_TRUE(MoxMeshReader::Read(output.c_str(), mesh, error));
    EXPECT_EQ(mesh->GetNbTriangles(FALSE), MoxJsonNumber(r.out, "triangles after"));
    EXPECT_EQ(mesh->GetNbVertices(), MoxJsonNumber(r.out, "vertices after"));
    mesh->Release();
  }
}

TEST_F(MoxToolOffsetTest, DefaultsToOnePercentOfTheDiagonal) {
  // The octahedron's box diagonal is 2 sqrt 3.
  const MoxToolResult r = MoxRunTool("offset '" + closed + "' --json");
  ASSERT_EQ(r.status, 0) << r.out;
  // One percent of 2 sqrt 3, about 0.0346.
  EXPECT_NEAR(JsonDouble(r.out, "distance"), 0.02 * std::sqrt(3.0), 1e-9);
  EXPECT_LE(JsonDouble(r.out, "voxel"), JsonDouble(r.out, "distance") / 2.0);
  // No --output was given, so the report must not name a written file.
  EXPECT_EQ(r.out.find("\"written\""), std::string::npos);
}

TEST_F(MoxToolOffsetTest, FailuresWriteNothing) {
  const std::string output = folder + "/out.ply";
  struct Case {
    std::string arguments;
    int status;
  };
  // Status 2 marks arguments refused as such, status 1 well-formed requests that fail on the file
  // or the geometry. Going inwards by 2 leaves nothing, as the octahedron's faces are only 1 /
  // sqrt 3, about 0.58, from its centre.
  const Case cases[] = {
      {"offset", 2},
      {"offset '" + closed + "' --distance 0.1 --percent 1", 2},
      {"offset '" + closed + "' --distance 0", 2},
      {"offset '" + closed + "' --voxel -1", 2},
      {"offset '" + closed + "' --mode 3", 2},
      {"offset '" + closed + "' --threads 0", 2},
      {"offset '" + closed + "' --level 3", 2},
      {"offset '" + folder + "/missing.ply'", 1},
      {"offset '" + open + "' --distance 0.1 --voxel 0.02 --mode 1", 1},       // signed needs a closed mesh
      {"offset '" + closed + "' --distance -2 --voxel 0.05 --mode 1", 1},      // inwards past the middle
      {"offset '" + closed + "' --distance 0.1 --voxel 0.00001", 1},           // finer than the minimum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // The output is added to each command, even the one without an input, and looked for after
    // each run, so a stray file is blamed on the right case.
    EXPECT_EQ(MoxRunTool(c.arguments + " --output '" + output + "'").status, c.status);
    EXPECT_FALSE(Exists(output));
  }
}

TEST_F(MoxToolOffsetTest, InterruptWritesNothing) {
  // The progress bar asks to stop after a few reports, as Ctrl-C would.
  const std::string output = folder + "/stopped.ply";
  // The program inherits this variable from the test process, so it has to be set before the run.
  setenv("MOX_TOOL_STOP_AFTER_REPORTS", "2", 1);
  const MoxToolResult r = MoxRunTool("offset '" + closed + "' --distance 0.1 --output '" + output + "'");
  // Cleared before the checks, or later runs started from this process would be stopped too.
  unsetenv("MOX_TOOL_STOP_AFTER_REPORTS");
  // 130 is the usual shell status for a program ended by Ctrl-C: 128 plus signal number 2.
  EXPECT_EQ(r.status, 130) << r.out;
  EXPECT_FALSE(Exists(output));
}

TEST_F(MoxToolOffsetTest, IsAStepOfTheDemo) {
  const MoxToolResult r = MoxRunTool("demo --size 40 --out '" + folder + "'");
  EXPECT_NE(r.out.find("== moxmesh offset "), std::string::npos) << r.out;
  EXPECT_TRUE(Exists(folder + "/offset.ply"));
}
