// moxmesh intersect and moxmesh distance, run as programs on files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <set>
#include <string>

#include "MoxMeshArrays.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshIOError.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxTestData.h"
#include "MoxToolRun.h"

namespace {
// Runs intersect and distance on three small frames whose crossings can be worked out by hand, and
// on the bunny. SetUp writes the frames into a new temporary folder before each test, the tests
// pass them to the program by quoted path, and TearDown removes the folder with whatever the
// program wrote there. Results are read from the JSON report, the exit status and the folder's
// list of files, so an extra file in the folder would upset the checks.
class MoxToolIntersectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxintersect");
    ASSERT_FALSE(folder.empty());
    // The frame (3 x 3 unit squares without the middle one) flat and lifted.
    MoxMeshArrays flat = MoxStripWithHoleArrays(), lifted = flat, upright = flat;
    // Coordinates are packed x, y, z, so starting at 2 and stepping by 3 touches the z values
    // alone.
    for (size_t i = 2; i < lifted.xyz.size(); i += 3) lifted.xyz[i] = 0.75;
    // Upright in x = 0.5, crossing the flat frame along its first column
    // except where its own hole (1 <= y <= 2 at z = 0) lets the line through.
    for (size_t i = 0; i < upright.xyz.size(); i += 3) {
      // The old x becomes z, so this must come before x is overwritten. With x = 0, 1, 2, 3, z is
      // -1.5, -0.5, 0.5, 1.5, which puts the hole across z = 0.
      upright.xyz[i + 2] = upright.xyz[i] - 1.5;
      upright.xyz[i] = 0.5;
    }
    Write("flat.off", flat);
    Write("lifted.off", lifted);
    Write("upright.off", upright);
  }
  // GoogleTest calls this even when SetUp has skipped, in which case folder is still empty.
  void TearDown() override { MoxRemoveFolder(folder); }
  // A failed ASSERT here returns from this helper only, so SetUp goes on to the next file, but
  // GoogleTest then leaves out the test body.
  void Write(const char* iName, const MoxMeshArrays& iArrays) {
    MoxMeshIOError error;
    const std::string path = folder + "/" + iName;
    ASSERT_TRUE(MoxMeshWriter::Write(path.c_str(), iArrays, MoxMeshWriteOptions(), error)) << error.ToString();
  }
  // Quoted for the command line; calls such as stat need the path without the quotes.
  std::string Path(const char* iName) const { return "'" + folder + "/" + iName + "'"; }
  std::string folder;
};

TEST_F(MoxToolIntersectTest, CurvesOnBothMeshesWrittenOnlyIntoTheFolderGiven) {
  MoxToolResult r = MoxRunTool("intersect " + Path("flat.off") + " " + Path("upright.off") + " --both --json");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("{\"mesh\": 1, "), std::string::npos) << r.out;
  // The frames meet on the line x = 0.5, z = 0 for y from 0 to 1 and from 2 to 3: two curves of
  // length 1 each, the same on either mesh.
  EXPECT_EQ(MoxJsonNumber(r.out, "mesh 1 curves"), 2);
  EXPECT_EQ(MoxJsonNumber(r.out, "mesh 2 curves"), 2);
  EXPECT_NEAR(MoxJsonDouble(r.out, "mesh 1 length"), 2.0, 1e-9) << r.out;
  EXPECT_NEAR(MoxJsonDouble(r.out, "mesh 2 length"), 2.0, 1e-9) << r.out;
  // Without --out the folder must hold just the three inputs.
  EXPECT_EQ(MoxFolderEntries(folder), (std::set<std::string>{"flat.off", "lifted.off", "upright.off"}));
  const std::string out = folder + "/curves";
  ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
  r = MoxRunTool("intersect " + Path("flat.off") + " " + Path("upright.off") + " --both --out '" + out + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  // The leading number is the mesh's place on the command line, followed by its file name without
  // the extension.
  EXPECT_EQ(MoxFolderEntries(out), (std::set<std::string>{"1-flat.intersect.ply", "2-upright.intersect.ply"}));
}

TEST_F(MoxToolIntersectTest, DisjointMeshesAndTheSetForm) {
  MoxToolResult r = MoxRunTool("intersect " + Path("flat.off") + " " + Path("lifted.off") + " --json");
  ASSERT_EQ(r.status, 0) << r.out;
  // Parallel planes 0.75 apart do not meet, and finding no curve is still a success.
  EXPECT_EQ(MoxJsonNumber(r.out, "mesh 1 curves"), 0);
  r = MoxRunTool("intersect " + Path("lifted.off") + " " + Path("flat.off") + " " + Path("upright.off") + " --json");
  ASSERT_EQ(r.status, 0) << r.out;
  // At z = 0.75 the line passes above the upright frame's hole, which ends at z = 0.5, so it is
  // not interrupted.
  EXPECT_EQ(MoxJsonNumber(r.out, "mesh 1 curves"), 1) << "lifted with upright, at z = 0.75 beside its hole";
  EXPECT_EQ(MoxJsonNumber(r.out, "mesh 2 curves"), 2) << "flat with upright";
  // Without --both, the curves of a pair are counted on the earlier mesh, so the last one has
  // none.
  EXPECT_EQ(MoxJsonNumber(r.out, "mesh 3 curves"), 0);
}

TEST_F(MoxToolIntersectTest, RefusesBadCommandLines) {
  EXPECT_EQ(MoxRunTool("intersect").status, 2);
  EXPECT_EQ(MoxRunTool("intersect " + Path("flat.off") + " --move 1,2").status, 2);
  // The move itself is well formed; it is refused together with a second mesh.
  EXPECT_EQ(MoxRunTool("intersect " + Path("flat.off") + " " + Path("lifted.off") + " --move 1,0,0").status, 2);
  EXPECT_EQ(MoxRunTool("intersect " + Path("flat.off") + " --resolution 0").status, 2);
  // Status 1 is for a file that cannot be read, status 2 for a command line that is wrong in
  // itself.
  EXPECT_EQ(MoxRunTool("intersect " + Path("missing.off") + " " + Path("flat.off")).status, 1);
  EXPECT_EQ(MoxRunTool("distance " + Path("flat.off")).status, 2);
  EXPECT_EQ(MoxRunTool("distance " + Path("flat.off") + " " + Path("missing.off")).status, 1);
}

TEST_F(MoxToolIntersectTest, BunnyAgainstAMovedCopy) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  const MoxToolResult r = MoxRunTool("intersect '" + path + "' --both --json");
  ASSERT_EQ(r.status, 0) << r.out;
  for (const char* mesh : {"mesh 1", "mesh 2"}) {
    EXPECT_EQ(MoxJsonNumber(r.out, std::string(mesh) + " curves"), 8) << mesh;
    // As many closed curves as curves: two closed surfaces cross in loops without loose ends.
    EXPECT_EQ(MoxJsonNumber(r.out, std::string(mesh) + " closed"), 8) << mesh;
    EXPECT_NEAR(MoxJsonDouble(r.out, std::string(mesh) + " length"), 10.5177, 1e-4 * 10.5177) << mesh;
  }
}

TEST_F(MoxToolIntersectTest, DistanceBetweenTwoMeshes) {
  const MoxToolResult r = MoxRunTool("distance " + Path("flat.off") + " " + Path("lifted.off") + " --json");
  ASSERT_EQ(r.status, 0) << r.out;
  // The frame has 4 by 4 grid points, and each one lies straight across from its copy, so minimum,
  // maximum and mean agree.
  EXPECT_EQ(MoxJsonNumber(r.out, "vertices"), 16);
  EXPECT_NEAR(MoxJsonDouble(r.out, "minimum"), 0.75, 1e-12);
  EXPECT_NEAR(MoxJsonDouble(r.out, "maximum"), 0.75, 1e-12);
  EXPECT_NEAR(MoxJsonDouble(r.out, "mean"), 0.75, 1e-12);
  EXPECT_NE(r.out.find("lifted.off\""), std::string::npos) << "equal counts: the second is sampled";
}

TEST_F(MoxToolIntersectTest, IsAStepOfTheDemo) {
  const MoxToolResult r = MoxRunTool("demo --size 40 --out '" + folder + "'");
  EXPECT_NE(r.out.find("== moxmesh intersect "), std::string::npos) << r.out;
  struct stat info {};
  EXPECT_EQ(stat((folder + "/intersect.ply").c_str(), &info), 0);
}
}  // namespace
