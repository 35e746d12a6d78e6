// moxmesh deform, run as a program on a unit cube: the lattice's corners are
// the cube's corners, so corner vertices follow them exactly.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <string>

#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxToolRun.h"

namespace {
// The unit cube, vertex 1 + x + 2y + 4z at (x, y, z).
MoxMeshArrays Cube() {
  MoxMeshArrays a;
  // The three low bits of v are x, y and z: v = 5 is binary 101 and gives (1, 0, 1), which is
  // vertex 6.
  for (int v = 0; v < 8; ++v) a.xyz.insert(a.xyz.end(), {double(v & 1), double((v >> 1) & 1), double((v >> 2) & 1)});
  // Two triangles for each face, wound so that the normals point outward, in the order z = 0, z =
  // 1, y = 0, y = 1, x = 0, x = 1.
  a.corners = {1, 3, 4, 1, 4, 2, 5, 6, 8, 5, 8, 7, 1, 2, 6, 1, 6, 5, 3, 7, 8, 3, 8, 4, 1, 5, 7, 1, 7, 3, 2, 4, 8, 2, 8, 6};
  return a;
}

// Writes the unit cube to a fresh folder for each test. Tests pass their options to Deform and
// check the coordinates it answers with ExpectVertex.
class MoxToolDeformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxdeform");
    ASSERT_FALSE(folder.empty());
    cube = folder + "/cube.off";
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(cube.c_str(), Cube(), MoxMeshWriteOptions(), error)) << error.ToString();
  }
  void TearDown() override { MoxRemoveFolder(folder); }

  // Runs deform on the cube and answers the output's coordinates.
  std::vector<double> Deform(const std::string& iOptions, std::string* oReport = nullptr) {
    const std::string out = folder + "/out.ply";
    const MoxToolResult r = MoxRunTool("deform '" + cube + "' --json --output '" + out + "' " + iOptions);
    // The fatal ASSERT macros need a function returning void, so a failed run is only recorded
    // here and the function goes on to return what it could read.
    EXPECT_EQ(r.status, 0) << iOptions << "\n" << r.out;
    if (oReport) *oReport = r.out;
    MoxMeshArrays arrays;
    MoxMeshIOError error;
    EXPECT_TRUE(MoxMeshReader::ReadArrays(out.c_str(), arrays, error)) << error.ToString();
    return arrays.xyz;
  }
  std::string folder, cube;
};

void ExpectVertex(const std::vector<double>& iXyz, int iVertex, double x, double y, double z, const std::string& iWhat) {
  // Vertex numbers start at 1: vertex 8 uses entries 21 to 23 and so needs 24 values. The check
  // comes first because Deform may answer an empty vector, and it leaves only this helper, not the
  // test.
  ASSERT_GE(iXyz.size(), 3u * iVertex);
  EXPECT_NEAR(iXyz[3 * (iVertex - 1)], x, 1e-12) << iWhat << ", vertex " << iVertex;
  EXPECT_NEAR(iXyz[3 * (iVertex - 1) + 1], y, 1e-12) << iWhat << ", vertex " << iVertex;
  EXPECT_NEAR(iXyz[3 * (iVertex - 1) + 2], z, 1e-12) << iWhat << ", vertex " << iVertex;
}
}  // namespace

TEST_F(MoxToolDeformTest, TwistTaperAndMovesCarryTheCornerVertices) {
  // A --move names a lattice point by its indices from 0, then its displacement after the colon.
  // The taper scales the top about the middle axis, so 1 becomes 0.5 + 0.5 * 0.5 = 0.75 while the
  // bottom keeps its size. Vertex 6 sits at a lattice corner that no move names and must stay.
  struct Case {
    const char* options;
    int vertex;
    double x, y, z;
  } cases[] = {
      // A quarter turn about the vertical axis through (0.5, 0.5): the top
      // corner (1, 1, 1) goes to (0, 1, 1), the bottom stays.
      {"--lattice 2x2x2 --twist 90", 8, 0, 1, 1},
      {"--lattice 4x4x4 --twist 90", 8, 0, 1, 1},
      {"--lattice 4x4x4 --twist 90", 4, 1, 1, 0},
      {"--lattice 3x2x5 --taper 0.5", 8, 0.75, 0.75, 1},
      {"--lattice 3x2x5 --taper 0.5", 1, 0, 0, 0},
      {"--lattice 2x2x2 --move 1,1,1:0,0,2 --move 0,0,0:-1,0,0", 8, 1, 1, 3},
      {"--lattice 2x2x2 --move 1,1,1:0,0,2 --move 0,0,0:-1,0,0", 1, -1, 0, 0},
      {"--lattice 2x2x2 --move 1,1,1:0,0,2 --move 0,0,0:-1,0,0", 6, 1, 0, 1},
  };
  for (const Case& c : cases) ExpectVertex(Deform(c.options), c.vertex, c.x, c.y, c.z, c.options);
}

TEST_F(MoxToolDeformTest, ReportsTheLatticeTheLargestDisplacementAndTheVerticesOutsideTheBox) {
  std::string report;
  Deform("--lattice 2x2x2 --twist 90", &report);
  EXPECT_NE(report.find("\"lattice\": \"2x2x2\""), std::string::npos) << report;
  EXPECT_EQ(MoxJsonNumber(report, "vertices"), 8);
  EXPECT_EQ(MoxJsonNumber(report, "vertices_outside_box"), 0);
  // A quarter turn carries the top corner (1, 1, 1) to (0, 1, 1), a distance of 1, and the other
  // top corners move as far.
  EXPECT_NE(report.find("\"largest_displacement\": 1"), std::string::npos) << report;

  // The lower half only: the top vertices lie outside and stay.
  const std::vector<double> xyz = Deform("--box 0,0,0,1,1,0.5 --lattice 2x2x2 --move 1,1,1:1,0,0", &report);
  // The box ends at z = 0.5, so the four vertices at z = 1 are outside it.
  EXPECT_EQ(MoxJsonNumber(report, "vertices_outside_box"), 4);
  ExpectVertex(xyz, 8, 1, 1, 1, "outside the box");
  // The moved lattice point now lies at (1, 1, 0.5). Vertex 4 coincides with the unmoved corner
  // below it and therefore keeps its place.
  ExpectVertex(xyz, 4, 1, 1, 0, "on the box's bottom");
}

TEST_F(MoxToolDeformTest, AFlatMeshIsRefusedAndNothingIsWritten) {
  MoxMeshArrays flat;
  // All three points have z = 0, so the mesh's bounding box has no height to span a lattice over.
  flat.xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  flat.corners = {1, 2, 3};
  const std::string path = folder + "/flat.off", out = folder + "/flat-out.ply";
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshWriter::Write(path.c_str(), flat, MoxMeshWriteOptions(), error));
  // Status 1 and not 2, because the command line itself is well formed and it is the mesh that is
  // refused.
  EXPECT_EQ(MoxRunTool("deform '" + path + "' --output '" + out + "'").status, 1);
  struct stat info {};
  EXPECT_NE(stat(out.c_str(), &info), 0);
}

TEST_F(MoxToolDeformTest, RefusesBadCommandLines) {
  // One fault for each row. Lattice sizes of 1 and 21 are refused, and so are a missing size and a
  // trailing character. The index 2 in --move 2,0,0 is beyond a 2x2x2 lattice, whose indices are 0
  // and 1.
  for (const char* options : {"--lattice 1x4x4", "--lattice 21x2x2", "--lattice 4x4", "--lattice 4x4x4x", "--box 0,0,0,1,1",
                              "--move 1,1:0,0,0", "--move 1,1,1", "--move 2,0,0:1,0,0 --lattice 2x2x2", "--twist abc",
                              "--depth 3"})
    EXPECT_EQ(MoxRunTool("deform '" + cube + "' " + options).status, 2) << options;
  EXPECT_EQ(MoxRunTool("deform").status, 2);
  EXPECT_EQ(MoxRunTool("deform '" + folder + "/missing.off'").status, 1);
}
