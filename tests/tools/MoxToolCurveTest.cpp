// moxmesh curve, run as a program on files: points placed on the mesh,
// stretches along holes, ends inside triangles made vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "MoxMeshArrays.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxToolRun.h"

namespace {
class MoxToolCurveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxcurve");
    ASSERT_FALSE(folder.empty());
    // The 3 by 3 grid without its middle square: vertex (i, j) is 1 + i + 4 j.
    strip = folder + "/strip.obj";
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(strip.c_str(), MoxStripWithHoleArrays(), MoxMeshWriteOptions(), error))
        << error.ToString();
  }
  void TearDown() override { MoxRemoveFolder(folder); }
  std::string folder, strip;
};

MoxMeshArrays Read(const std::string& iPath) {
  MoxMeshArrays arrays;
  MoxMeshIOError error;
  EXPECT_TRUE(MoxMeshReader::ReadArrays(iPath.c_str(), arrays, error)) << error.ToString();
  return arrays;
}

TEST_F(MoxToolCurveTest, PointsAreClassifiedWhereTheyLand) {
  // A vertex, an edge midpoint, a point above a triangle.
  const MoxToolResult r = MoxRunTool("curve " + strip + " --points \"1,0,0;1.5,0,0;1.7,0.2,0.3\" --json");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "points"), 3);
  EXPECT_EQ(MoxJsonNumber(r.out, "vertex points"), 1);
  EXPECT_EQ(MoxJsonNumber(r.out, "edge points"), 1);
  EXPECT_EQ(MoxJsonNumber(r.out, "face points"), 1);
  EXPECT_NE(r.out.find("\"regular\": \"yes\""), std::string::npos) << r.out;
  EXPECT_NEAR(MoxJsonDouble(r.out, "length"), 0.5 + std::sqrt(0.2 * 0.2 + 0.2 * 0.2), 1e-9);
}

TEST_F(MoxToolCurveTest, PiecesAlongTheTwoHolesAndBetween) {
  // Along the outer border 1-2-3, across the interior edge 3-7, along the
  // inner hole 7-6.
  const MoxToolResult r = MoxRunTool("curve " + strip + " --vertices 1,2,3,7,6 --pieces --json --out " + folder);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "hole pieces"), 2);
  EXPECT_EQ(MoxJsonNumber(r.out, "other pieces"), 1);
  const size_t first = r.out.find("{\"piece\": 1, \"along hole\": true, \"first\": 1, \"last\": 3, \"length\": 2");
  const size_t second = r.out.find(
      "{\"piece\": 2, \"along hole\": false, \"first\": 3, \"last\": 4, \"length\": 1, "
      "\"hole\": 0}");
  const size_t third = r.out.find("{\"piece\": 3, \"along hole\": true, \"first\": 4, \"last\": 5, \"length\": 1");
  EXPECT_NE(first, std::string::npos) << r.out;
  EXPECT_NE(second, std::string::npos) << r.out;
  EXPECT_NE(third, std::string::npos) << r.out;
  // The two hole stretches lie on different holes, both numbered.
  const long long outer = MoxJsonNumber(r.out.substr(first), "hole"),
                  inner = MoxJsonNumber(r.out.substr(third), "hole");
  EXPECT_GT(outer, 0);
  EXPECT_GT(inner, 0);
  EXPECT_NE(outer, inner);
  EXPECT_EQ(Read(folder + "/hole-pieces.obj").polylines.size(), 2u);
  EXPECT_EQ(Read(folder + "/other-pieces.obj").polylines.size(), 1u);
  // The table shows the same rows.
  const MoxToolResult table = MoxRunTool("curve " + strip + " --vertices 1,2,3,7,6 --pieces");
  ASSERT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("other"), std::string::npos) << table.out;
}

TEST_F(MoxToolCurveTest, FaceEndsBecomeVerticesOfTheWrittenMesh) {
  const std::string fixed = folder + "/fixed.obj", curve = folder + "/curve.obj";
  // Face point in triangle (1, 2, 6), vertices 2 and 3, face point in (2, 3, 7).
  const MoxToolResult r = MoxRunTool("curve " + strip + " --points \"0.6,0.2,0;1,0,0;2,0,0;1.7,0.2,0\" --fix-ends " +
                                     fixed + " --output " + curve + " --json");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "face points"), 2);
  EXPECT_EQ(MoxJsonNumber(r.out, "ends made vertices"), 2);
  EXPECT_EQ(MoxJsonNumber(r.out, "vertices after"), MoxJsonNumber(r.out, "vertices before") + 2);
  EXPECT_EQ(MoxJsonNumber(r.out, "triangles after"), MoxJsonNumber(r.out, "triangles before") + 4);
  const MoxMeshArrays mesh = Read(fixed);
  EXPECT_EQ(mesh.GetNbTriangles(), 20);
  // The written curve runs from new vertex to new vertex of the written mesh.
  const MoxMeshArrays line = Read(curve);
  ASSERT_EQ(line.polylines.size(), 1u);
  ASSERT_GE(line.polylines[0].size(), 4u);
  for (int end : {line.polylines[0].front(), line.polylines[0].back()}) {
    bool found = false;
    for (int v = 0; v < mesh.GetNbPoints() && !found; ++v) {
      double d = 0;
      for (int k = 0; k < 3; ++k) d += std::fabs(mesh.xyz[3 * v + k] - line.xyz[3 * (end - 1) + k]);
      found = d < 1e-12;
    }
    EXPECT_TRUE(found) << "curve end " << end << " is no vertex of the written mesh";
  }
}

TEST_F(MoxToolCurveTest, RefusesBadInputWithoutWriting) {
  for (const char* options :
       {"--vertices 1,2 --points \"0,0,0;1,0,0\"", "", "--points \"1,2\"", "--points \"1,0,0;x,1,0\"",
        "--vertices 1,2 --out FOLDER", "--vertices 1,2 --resolution -1"}) {
    std::string line = std::string(options);
    const size_t at = line.find("FOLDER");
    if (at != std::string::npos) line.replace(at, 6, folder);
    EXPECT_EQ(MoxRunTool("curve " + strip + " " + line).status, 2) << options;
  }
  // An irregular curve has no pieces; a face end in a mesh that cannot be
  // written leaves no file.
  EXPECT_EQ(MoxRunTool("curve " + strip + " --vertices 1,16 --pieces").status, 1);
  EXPECT_EQ(
      MoxRunTool("curve " + strip + " --points \"0.6,0.2,0;1,0,0\" --fix-ends " + folder + "/no/such/m.obj").status, 1);
  EXPECT_EQ(MoxFolderEntries(folder).size(), 1u) << "only the input";
}

TEST_F(MoxToolCurveTest, AHoleLoopGivenAsPointsIsOneHolePiece) {
  // The inner hole's corners (1,1), (2,1), (2,2), (1,2), given slightly off.
  const MoxToolResult r = MoxRunTool("curve " + strip +
                                     " --points \"1,1,1e-9;2,1,0;2,2,0;1.0000000001,2,0;1,1,0\" --pieces --json");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "vertex points"), 5);
  EXPECT_NE(r.out.find("\"closed\": \"yes\""), std::string::npos) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "hole pieces"), 1);
  EXPECT_EQ(MoxJsonNumber(r.out, "other pieces"), 0);
  EXPECT_NE(r.out.find("\"first\": 1, \"last\": 5, \"length\": 4"), std::string::npos) << r.out;
}
}  // namespace
