// moxmesh repair, run as a program on files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MoxCldFixNonManifoldVerticesOper.h"
#include "MoxCldPolygon.h"
#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxToolRun.h"

namespace {


// The value of a "key": number line of the JSON report, or -1.

// One of each defect: three triangles on edge 1-2, a bow-tie on vertex 6, and
// two closed tetrahedra touching at vertex 13 (an interior pinch).
MoxMeshArrays DefectSampler() {
  MoxMeshArrays a;
  // Three coordinates a vertex, 5 + 7 + 7 = 19 vertices. The three groups lie apart in x and share
  // no vertices, so each defect is counted on its own.
  a.xyz = {0, 0, 0, 1, 0, 0, 0.5, 1, 0, 0.5, -1, 0, 0.5, 0, 1,               // 1-5
           10, 0, 0, 9, 1, 0, 8.5, 0, 0, 9, -1, 0, 11, -1, 0, 11.5, 0, 0, 11, 1, 0,  // 6-12
           20, 0, 0, 21, 0, 0, 20, 1, 0, 20, 0, 1, 19, 0, 0, 20, -1, 0, 20, 0, -1};  // 13-19
  // Three corners a triangle, numbered from 1: 3 + 4 + 8 = 15 triangles. The bow-tie's fans are
  // open, so vertex 6 lies on a border, while the fans around 13 are closed and it has no free
  // edge. The report counts the two kinds separately.
  a.corners = {1, 2, 3, 2, 1, 4, 1, 2, 5,                                            //
               6, 7, 8, 6, 8, 9, 6, 10, 11, 6, 11, 12,                                //
               13, 15, 14, 13, 14, 16, 13, 16, 15, 14, 15, 16, 13, 17, 18, 13, 18, 19, 13, 19, 17, 17, 19, 18};
  return a;
}

class MoxToolRepairTest : public ::testing::Test {
 protected:
  // A skip here keeps the test body from running, but TearDown still runs, with folder left empty.
  // The ASSERT likewise stops a test from writing files without a folder of its own.
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxtool");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override {
    MoxRemoveFolder(folder);
  }
  std::string folder;
};
}  // namespace

TEST_F(MoxToolRepairTest, ReportsAndRepairsEachKindOfDefect) {
  const std::string input = folder + "/defects.off", output = folder + "/repaired.ply";
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshWriter::Write(input.c_str(), DefectSampler(), MoxMeshWriteOptions(), error)) << error.ToString();

  // --keep-numbering matters for the check of vertex 13 at the end. Without it only vertices in
  // use are written, and those after a dropped one would move down.
  const MoxToolResult r = MoxRunTool("repair '" + input + "' --output '" + output + "' --json --keep-numbering");
  ASSERT_EQ(r.status, 0) << r.out;
  // Edge 1-2 carries three triangles, which makes one bad edge with two end vertices. Deleting one
  // triangle leaves the two that a manifold edge may have.
  EXPECT_EQ(MoxJsonNumber(r.out, "found: non-manifold edges"), 1);
  EXPECT_EQ(MoxJsonNumber(r.out, "found: vertices on non-manifold edges"), 2);
  EXPECT_EQ(MoxJsonNumber(r.out, "found: non-manifold vertices on holes"), 1);
  EXPECT_EQ(MoxJsonNumber(r.out, "found: other vertices with several fans"), 1);
  EXPECT_EQ(MoxJsonNumber(r.out, "edges repair: triangles deleted"), 1);
  // Only vertex 6 is split, and the report counts two vertices added for its two fans.
  EXPECT_EQ(MoxJsonNumber(r.out, "vertices repair: vertices split"), 1);
  EXPECT_EQ(MoxJsonNumber(r.out, "vertices repair: vertices added"), 2);
  EXPECT_EQ(MoxJsonNumber(r.out, "left: non-manifold edges"), 0);
  EXPECT_EQ(MoxJsonNumber(r.out, "left: non-manifold vertices on holes"), 0);
  // The pinch at 13 is found and deliberately expected to remain: the repair treats bow-ties on
  // holes, not closed fans that touch.
  EXPECT_EQ(MoxJsonNumber(r.out, "left: other vertices with several fans"), 1);

  // The report is not taken at its word: the written file is read back and examined with the
  // library. The caller owns the mesh it gets and releases it at the end.
  MoxCldPolygon* mesh = nullptr;
  ASSERT_TRUE(MoxMeshReader::Read(output.c_str(), mesh, error)) << error.ToString();
  // 15 triangles less the one deleted.
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 14);
  // This holds although vertex 13 still has two fans, so a true answer does not rule out a pinch.
  EXPECT_TRUE(mesh->IsManifold());
  MoxCldFixNonManifoldVerticesOper* vertices = new MoxCldFixNonManifoldVerticesOper;
  MoxRawCollint list;
  EXPECT_EQ(vertices->GetNonManifoldVertices(mesh, list), 0);
  // An ASSERT, because the next line reads the first entry of the list, which counts from 1. The
  // same list served the query before and is filled anew.
  ASSERT_EQ(vertices->GetVerticesWithSeveralFans(mesh, list), 1);
  EXPECT_EQ(list[1], 13);  // the pinch keeps its number
  vertices->Release();
  mesh->Release();
}

TEST_F(MoxToolRepairTest, ReadingTheResultBackFindsTheRepairDoneOrAWarning) {
  // PLY and OBJ keep the split vertices apart; STL stores corners, and its
  // reader welds them again, so the report warns.
  const std::string input = folder + "/defects.off";
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshWriter::Write(input.c_str(), DefectSampler(), MoxMeshWriteOptions(), error)) << error.ToString();
  // One input goes through three formats, and the name of the file decides which one is written.
  for (const char* name : {"repaired.ply", "repaired.obj", "repaired.stl"}) {
    SCOPED_TRACE(name);
    const std::string output = folder + "/" + name;
    const MoxToolResult r = MoxRunTool("repair '" + input + "' --output '" + output + "' --json");
    ASSERT_EQ(r.status, 0) << r.out;
    const bool stl = std::string(name).find(".stl") != std::string::npos;
    // Compares two truth values, so it fails both when the STL run gives no warning and when a PLY
    // or OBJ run gives one.
    EXPECT_EQ(r.out.find("\"warning\"") != std::string::npos, stl) << r.out;
    MoxCldPolygon* mesh = nullptr;
    ASSERT_TRUE(MoxMeshReader::Read(output.c_str(), mesh, error)) << error.ToString();
    MoxCldFixNonManifoldVerticesOper* vertices = new MoxCldFixNonManifoldVerticesOper;
    MoxRawCollint list;
    // The file itself must agree with the warning: bow-ties are back after reading the STL and
    // absent after reading the others.
    EXPECT_EQ(vertices->GetNonManifoldVertices(mesh, list) != 0, stl);
    // Only the vertices in use are written: 19, less the two that the deleted
    // triangle alone used, plus the two copies the split made.
    if (!stl) {
      EXPECT_EQ(mesh->GetNbPoints(TRUE), 19);
    }
    vertices->Release();
    mesh->Release();
  }
}

TEST_F(MoxToolRepairTest, RefusesBadCommandLines) {
  const std::string input = folder + "/defects.off";
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshWriter::Write(input.c_str(), DefectSampler(), MoxMeshWriteOptions(), error));
  // Status 2 stands for a command line that cannot be accepted, status 1 for a correct one whose
  // input file cannot be read.
  EXPECT_EQ(MoxRunTool("repair '" + input + "'").status, 2);                                  // no --output
  EXPECT_EQ(MoxRunTool("repair --output '" + folder + "/x.ply'").status, 2);                  // no input
  EXPECT_EQ(MoxRunTool("repair '" + input + "' --output x.ply --level 3").status, 2);         // unknown option
  EXPECT_EQ(MoxRunTool("repair '" + folder + "/missing.off' --output '" + folder + "/x.ply'").status, 1);
}

TEST_F(MoxToolRepairTest, RepairsTheBowTiesOfARealScan) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/pig.stl");
  const std::string output = folder + "/pig.ply";
  const MoxToolResult r = MoxRunTool("repair '" + path + "' --output '" + output + "' --json");
  ASSERT_EQ(r.status, 0) << r.out;
  // Every bow-tie found must be split, so both counts are the same 421. They belong to this scan
  // and change if the file does.
  EXPECT_EQ(MoxJsonNumber(r.out, "found: non-manifold vertices on holes"), 421);
  EXPECT_EQ(MoxJsonNumber(r.out, "vertices repair: vertices split"), 421);
  EXPECT_EQ(MoxJsonNumber(r.out, "left: non-manifold vertices on holes"), 0);
  // The PLY written keeps the split: reading it back finds no bow-tie.
  MoxRef<MoxCldPolygon> mesh;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshReader::Read(output.c_str(), *mesh.Out(), error)) << error.ToString();
  // MoxRef gives up its object at the end of the scope, so this test has no Release calls, even
  // when an ASSERT leaves it early.
  MoxRef<MoxCldFixNonManifoldVerticesOper> vertices(new MoxCldFixNonManifoldVerticesOper);
  MoxRawCollint list;
  EXPECT_EQ(vertices->GetNonManifoldVertices(mesh.Get(), list), 0);
}

TEST_F(MoxToolRepairTest, IsAStepOfTheDemo) {
  const MoxToolResult r = MoxRunTool("demo --size 40 --out '" + folder + "'");
  // The heading shows that the demo ran the command, and repair.ply in the --out folder is the
  // result of that step.
  EXPECT_NE(r.out.find("== moxmesh repair "), std::string::npos) << r.out;
  MoxCldPolygon* mesh = nullptr;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshReader::Read((folder + "/repair.ply").c_str(), mesh, error)) << error.ToString();
  // The sample's flap made one edge non-manifold.
  EXPECT_TRUE(mesh->IsManifold());
  mesh->Release();
}
