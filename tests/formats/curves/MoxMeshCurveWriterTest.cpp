/*
 * Checks how curves become mesh arrays made of points and polylines, and how these are written to
 * OBJ and PLY and read back. One fixed set of curves feeds the conversion and file tests, and the
 * arrays from GetArrays serve as the expected result of the round trip, so the conversion is first
 * checked against literal numbers. The remaining tests cover refused writes, which must leave no
 * file, and the rule that derives a curve file's name from the mesh's name.
 */
#include "MoxMeshCurveWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../MoxMeshFormatsTestUtil.h"
#include "MoxMeshReader.h"

namespace {

MoxMathSetOfPoints Points(std::initializer_list<MoxMathPoint> iPoints) {
  MoxMathSetOfPoints set;
  for (const MoxMathPoint& p : iPoints) set.Append(p);
  return set;
}

// An open curve of three points, a closed square and a lone point.
std::vector<MoxMathSetOfPoints> Curves() {
  return {Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5}}),
          Points({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}}),
          Points({{5, 5, 5}})};
}

TEST(MoxMeshCurveWriter, ArraysShareNoVertexBetweenCurvesAndCloseLoopsOnTheirStart) {
  MoxMeshArrays arrays;
  arrays.corners = {1, 2, 3};  // replaced
  MoxMeshCurveWriter::GetArrays(Curves(), arrays);
  // The input has 3 + 5 + 1 points, but the last point of the square equals its first and reuses
  // that vertex, so it adds only 4.
  EXPECT_EQ(arrays.GetNbPoints(), 3 + 4 + 1);
  EXPECT_EQ(arrays.GetNbTriangles(), 0);
  // The lone point gives a vertex but no polyline, which leaves two for three curves.
  ASSERT_EQ(arrays.polylines.size(), 2u);
  EXPECT_EQ(arrays.polylines[0], (std::vector<int>{1, 2, 3}));
  // Numbering continues after the three vertices of the first curve, and the loop closes by naming
  // 4 again.
  EXPECT_EQ(arrays.polylines[1], (std::vector<int>{4, 5, 6, 7, 4}));
  // Vertex 8 starts at index 3 * 7 because numbers count from 1 and the array from 0.
  EXPECT_EQ(arrays.xyz[3 * 7], 5.0);  // the lone point is still there
  EXPECT_EQ(arrays.xyz[3 * 2 + 2], 0.5);
}

TEST(MoxMeshCurveWriter, ObjAndPlyReadBackAsTheSamePolylines) {
  MoxScratchDir dir;
  ASSERT_FALSE(dir.Path().empty());
  MoxMeshArrays expected;
  MoxMeshCurveWriter::GetArrays(Curves(), expected);
  for (const char* name : {"curves.obj", "curves.ply", "curves.ply.gz"}) {
    // The flag must make no difference to what is read back. Each pass overwrites the file of the
    // one before.
    for (MoxBoolean binary : {FALSE, TRUE}) {
      MoxMeshIOError error;
      ASSERT_TRUE(MoxMeshCurveWriter::Write(dir.File(name).c_str(), Curves(), error, binary)) << error.ToString();
      MoxMeshArrays read;
      ASSERT_TRUE(MoxMeshReader::ReadArrays(dir.File(name).c_str(), read, error)) << name << ": " << error.ToString();
      EXPECT_EQ(read.xyz, expected.xyz) << name;
      EXPECT_EQ(read.polylines, expected.polylines) << name;
      EXPECT_TRUE(read.corners.empty()) << name;
    }
  }
  // OBJ keeps the curves as "l" records a person can read.
  std::ifstream obj(dir.File("curves.obj"));
  // This file was last written with binary set to TRUE, so OBJ stays text whatever the flag says.
  std::stringstream text;
  text << obj.rdbuf();
  // The newlines on both sides make the match cover a whole line, with the closing 4 at its end.
  EXPECT_NE(text.str().find("\nl 4 5 6 7 4\n"), std::string::npos);
}

TEST(MoxMeshCurveWriter, Refusals) {
  MoxScratchDir dir;
  struct Case {
    const char* what;
    std::string path;
    std::vector<MoxMathSetOfPoints> curves;
    const char* message;
  } cases[] = {
      {"no curve", dir.File("a.obj"), {}, "no curve point"},
      {"only empty curves", dir.File("a.obj"), {MoxMathSetOfPoints()}, "no curve point"},
      {"STL", dir.File("a.stl"), Curves(), "OBJ or PLY"},
      {"OFF", dir.File("a.off"), Curves(), "OBJ or PLY"},
      {"NaN", dir.File("a.obj"), {Points({{0, 0, 0}, {std::nan(""), 0, 0}})}, "NaN"},
      {"missing folder", dir.File("none/a.obj"), Curves(), ""},
  };
  for (const Case& c : cases) {
    MoxMeshIOError error;
    EXPECT_FALSE(MoxMeshCurveWriter::Write(c.path.c_str(), c.curves, error)) << c.what;
    EXPECT_NE(error.GetMessage().find(c.message), std::string::npos) << c.what << ": " << error.ToString();
    // Several cases share a.obj, so a file left by one of them would show up in the next as well.
    EXPECT_FALSE(std::ifstream(c.path).good()) << c.what;
  }
}

// PLY and OBJ keep their format, and other or absent extensions fall back to OBJ. The .gz is
// dropped, the case of the extension is ignored and the result is lower case. In "a.b/scan" the
// dot belongs to the folder and must not be taken for an extension.
TEST(MoxMeshCurveWriter, PathBesideTheMesh) {
  struct Case {
    const char *mesh, *curves;
  } cases[] = {
      {"dir/scan.ply", "dir/scan.holes.ply"},  {"dir/scan.PLY.gz", "dir/scan.holes.ply"},
      {"scan.obj", "scan.holes.obj"},          {"a.b/scan.stl", "a.b/scan.holes.obj"},
      {"a.b/scan", "a.b/scan.holes.obj"},      {"scan.off.gz", "scan.holes.obj"},
  };
  for (const Case& c : cases) EXPECT_EQ(MoxMeshCurveWriter::PathBeside(c.mesh, "holes"), c.curves) << c.mesh;
}

}  // namespace
