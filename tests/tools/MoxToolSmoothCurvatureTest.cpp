// moxmesh smooth and moxmesh curvature, run as a program on files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "MoxMeshArrays.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxToolRun.h"

namespace {

// The number after "key": in the JSON report, NaN when absent.
double JsonNumber(const std::string& iJson, const std::string& iKey) {
  // The pattern includes both quotes, the colon and one space, so a key only matches as a whole
  // and not as the tail of a longer one.
  const std::string key = "\"" + iKey + "\": ";
  const size_t at = iJson.find(key);
  if (at == std::string::npos) return NAN;
  // atof stops at the first character that cannot belong to the number, so the comma or brace
  // after the value needs no handling.
  return std::atof(iJson.c_str() + at + key.size());
}


// Vertices are numbered from 1, row by row, on an 11 by 11 grid. Vertex 12 gives i = 0, j = 1 and
// is on the border; vertex 13 gives i = 1, j = 1 and is not. That makes 40 border and 81 interior
// vertices.
bool OnBorder(int iVertex) {
  const int i = (iVertex - 1) % 11, j = (iVertex - 1) / 11;
  return i == 0 || j == 0 || i == 10 || j == 10;
}

// An octahedron refined three times and pushed onto a sphere of radius 2.
MoxMeshArrays Sphere() {
  MoxMeshArrays a;
  a.xyz = {1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1};
  // Corners count from 1, and the faces are wound counter-clockwise seen from outside: (1, 3, 5)
  // is +x, +y, +z.
  a.corners = {1, 3, 5, 3, 2, 5, 2, 4, 5, 4, 1, 5, 3, 1, 6, 2, 3, 6, 4, 2, 6, 1, 4, 6};
  // Each of the four passes splits every triangle into four, so 8 triangles become 2048 and 6
  // vertices become 1026.
  for (int level = 0; level < 4; ++level) {
    std::vector<int> finer;
    // Indexed by the smaller vertex number of an edge, hence the + 1. The size need not grow
    // within a level: the corners read below all predate it, so a new midpoint is not yet an end
    // of an edge.
    std::vector<std::vector<std::pair<int, int>>> middles(a.xyz.size() / 3 + 1);
    auto middle = [&](int p, int q) {
      // The two triangles beside an edge run along it in opposite directions. Ordering the ends
      // lets both find the same midpoint; otherwise each would add its own and the surface would
      // come apart.
      if (p > q) std::swap(p, q);
      for (auto& m : middles[p])
        if (m.first == q) return m.second;
      for (int c = 0; c < 3; ++c) a.xyz.push_back(0.5 * (a.xyz[3 * (p - 1) + c] + a.xyz[3 * (q - 1) + c]));
      // The three coordinates are already pushed, so the count is the new vertex's number from 1;
      // the first midpoint gets 7.
      const int id = static_cast<int>(a.xyz.size() / 3);
      middles[p].push_back({q, id});
      return id;
    };
    for (size_t i = 0; i < a.corners.size(); i += 3) {
      const int p = a.corners[i], q = a.corners[i + 1], r = a.corners[i + 2];
      const int pq = middle(p, q), qr = middle(q, r), rp = middle(r, p);
      // Three corner triangles and then the middle one, all wound like their parent.
      finer.insert(finer.end(), {p, pq, rp, q, qr, pq, r, rp, qr, pq, qr, rp});
    }
    a.corners.swap(finer);
  }
  // Scaling every vertex to length 2 gives the sphere whose mean curvature is 1/2 and Gaussian
  // curvature 1/4, the values the curvature test expects.
  for (size_t i = 0; i < a.xyz.size(); i += 3) {
    const double n = std::sqrt(a.xyz[i] * a.xyz[i] + a.xyz[i + 1] * a.xyz[i + 1] + a.xyz[i + 2] * a.xyz[i + 2]);
    for (int c = 0; c < 3; ++c) a.xyz[i + c] *= 2.0 / n;
  }
  return a;
}

// The result points into iArrays, so the caller must keep those arrays alive and unchanged while
// using it; null means there is no such property.
const MoxMeshVertexProperty* Property(const MoxMeshArrays& iArrays, const std::string& iName) {
  for (const MoxMeshVertexProperty& p : iArrays.properties)
    if (p.name == iName) return &p;
  return nullptr;
}

// Taken by value because nth_element reorders its input. An even count gives the upper of the two
// middle values, index 513 of 1026; the list must not be empty.
double Median(std::vector<float> iValues) {
  std::nth_element(iValues.begin(), iValues.begin() + iValues.size() / 2, iValues.end());
  return iValues[iValues.size() / 2];
}

class MoxToolSmoothCurvatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns at once with folder still empty. The test body is then left out, but
    // TearDown still runs.
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxsmooth");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override {
    MoxRemoveFolder(folder);
  }
  std::string Write(const std::string& iName, const MoxMeshArrays& iArrays) {
    const std::string path = folder + "/" + iName;
    MoxMeshIOError error;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that has to return one.
    EXPECT_TRUE(MoxMeshWriter::Write(path.c_str(), iArrays, MoxMeshWriteOptions(), error)) << error.ToString();
    return path;
  }
  MoxMeshArrays Read(const std::string& iPath) {
    MoxMeshArrays arrays;
    MoxMeshIOError error;
    EXPECT_TRUE(MoxMeshReader::ReadArrays(iPath.c_str(), arrays, error)) << error.ToString();
    return arrays;
  }
  std::string folder;
};
}  // namespace

TEST_F(MoxToolSmoothCurvatureTest, SmoothKeepsTheBorderUnlessAsked) {
  const MoxMeshArrays grid = MoxBumpyGridArrays();
  const std::string input = Write("grid.off", grid);
  for (const char* boundary : {"off", "on"}) {
    for (const char* oper : {"laplacian", "coons"}) {
      const std::string output = folder + "/smoothed.ply";
      const std::string options = std::string(" --passes 3 --intensity 60 --json --operator ") + oper + " --boundary " +
                                  boundary;
      const MoxToolResult r = MoxRunTool("smooth '" + input + "' --output '" + output + "'" + options);
      ASSERT_EQ(r.status, 0) << r.out;
      // All 11 x 11 vertices are listed, the border included, even when the border is held.
      EXPECT_EQ(JsonNumber(r.out, "vertices_listed"), 121);
      EXPECT_LT(JsonNumber(r.out, "roughness_after"), JsonNumber(r.out, "roughness_before"));
      const MoxMeshArrays smoothed = Read(output);
      ASSERT_EQ(smoothed.xyz.size(), grid.xyz.size());
      int borderMoved = 0, interiorMoved = 0;
      for (int v = 1; v <= 121; ++v) {
        bool moved = false;
        // An exact comparison: a border vertex left alone must come back with identical
        // coordinates through both the OFF input and the PLY output.
        for (int c = 0; c < 3; ++c) moved |= smoothed.xyz[3 * (v - 1) + c] != grid.xyz[3 * (v - 1) + c];
        (OnBorder(v) ? borderMoved : interiorMoved) += moved;
      }
      // Checks both ways: no border vertex may move with "off", and at least one must with "on".
      EXPECT_EQ(borderMoved > 0, std::string(boundary) == "on") << oper;
      EXPECT_GT(interiorMoved, 60) << oper;
    }
  }
}

TEST_F(MoxToolSmoothCurvatureTest, SmoothASelectionOnly) {
  const MoxMeshArrays grid = MoxBumpyGridArrays();
  const std::string input = Write("grid.ply", grid);
  const std::string output = folder + "/ball.obj";
  const MoxToolResult r = MoxRunTool("smooth '" + input + "' --output '" + output + "' --ball 5,5,1,2.5 --json");
  ASSERT_EQ(r.status, 0);
  const double listed = JsonNumber(r.out, "vertices_listed");
  EXPECT_GT(listed, 5);
  EXPECT_LT(listed, 40);
  const MoxMeshArrays smoothed = Read(output);
  for (int v = 1; v <= 121; ++v) {
    const double dx = grid.xyz[3 * (v - 1)] - 5, dy = grid.xyz[3 * (v - 1) + 1] - 5, dz = grid.xyz[3 * (v - 1) + 2] - 1;
    // Vertices inside the ball may move or not; only those outside are held to their old place.
    if (dx * dx + dy * dy + dz * dz <= 2.5 * 2.5) continue;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(smoothed.xyz[3 * (v - 1) + c], grid.xyz[3 * (v - 1) + c], 1e-6) << v;
  }
}

TEST_F(MoxToolSmoothCurvatureTest, SmoothTheVerticesOfATriangleFile) {
  // --selection means what it means for decimate: 1-based triangle numbers.
  const MoxMeshArrays grid = MoxBumpyGridArrays();
  const std::string input = Write("grid.ply", grid);
  const std::string output = folder + "/picked.ply", selection = folder + "/picked.txt";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the tool reads it.
  std::ofstream(selection) << "60 61\n";
  const MoxToolResult r = MoxRunTool("smooth '" + input + "' --output '" + output + "' --selection '" + selection +
                                     "' --boundary on --json");
  ASSERT_EQ(r.status, 0) << r.out;
  // One entry more than the 121 vertices, because it is indexed by vertex numbers that start at 1.
  std::vector<char> picked(122, 0);
  for (int t : {60, 61})
    for (int k = 0; k < 3; ++k) picked[grid.corners[3 * (t - 1) + k]] = 1;
  // Flags rather than a sum of corners, so a vertex shared by both triangles counts once, as it
  // must in the report.
  EXPECT_EQ(JsonNumber(r.out, "vertices_listed"), std::count(picked.begin(), picked.end(), 1));
  EXPECT_GT(JsonNumber(r.out, "vertices_moved"), 0);
  const MoxMeshArrays smoothed = Read(output);
  for (int v = 1; v <= 121; ++v) {
    if (picked[v]) continue;
    for (int c = 0; c < 3; ++c) EXPECT_EQ(smoothed.xyz[3 * (v - 1) + c], grid.xyz[3 * (v - 1) + c]) << v;
  }
}

TEST_F(MoxToolSmoothCurvatureTest, SmoothRefusesBadOptions) {
  const std::string input = Write("grid.off", MoxBumpyGridArrays());
  struct Case {
    std::string options;
    int status;
  };
  for (const Case& c : {Case{"--operator taubin", 2}, Case{"--intensity 150", 2}, Case{"--boundary maybe", 2},
                        Case{"--passes -1", 2}, Case{"--selection 1,2,3", 2}, Case{"--strength 3", 2},
                        Case{"--selection 100,100,100,1", 1}}) {
    EXPECT_EQ(MoxRunTool("smooth '" + input + "' " + c.options).status, c.status) << c.options;
  }
  // An input that cannot be opened ends with 1, unlike refused options such as --passes -1, which
  // end with 2.
  EXPECT_EQ(MoxRunTool("smooth '" + folder + "/missing.off'").status, 1);
}

TEST_F(MoxToolSmoothCurvatureTest, CurvatureWritesPropertiesColoursAndAHistogram) {
  const std::string input = Write("sphere.off", Sphere());
  const std::string output = folder + "/curvature.ply";
  const MoxToolResult json = MoxRunTool("curvature '" + input + "' --output '" + output + "' --json");
  ASSERT_EQ(json.status, 0) << json.out;
  EXPECT_NEAR(JsonNumber(json.out, "mean_median"), 0.5, 0.01);
  // A missing key reads as NaN, which fails every comparison, so these bounds also prove that the
  // report has the keys.
  EXPECT_GE(JsonNumber(json.out, "mean_focus_position"), 0.0);
  EXPECT_LE(JsonNumber(json.out, "mean_focus_range"), 1.0);
  const MoxMeshArrays written = Read(output);
  const MoxMeshVertexProperty* mean = Property(written, "mean_curvature");
  const MoxMeshVertexProperty* gaussian = Property(written, "gaussian_curvature");
  ASSERT_NE(mean, nullptr);
  ASSERT_NE(gaussian, nullptr);
  // The median, because the six octahedron vertices have four neighbours where the others have
  // six, and a few odd values must not decide the result. The tolerance is 1% of the expected
  // value, here and for the Gaussian.
  EXPECT_NEAR(Median(mean->values), 0.5, 0.005);
  EXPECT_NEAR(Median(gaussian->values), 0.25, 0.0025);
  ASSERT_EQ(written.rgb.size(), written.xyz.size());
  // The colours use more than one step of the ramp.
  bool varied = false;
  // i % 3 is the same channel of the first vertex: entry 7 is compared with entry 1. Starting at 3
  // skips that vertex itself.
  for (size_t i = 3; i < written.rgb.size(); ++i) varied |= written.rgb[i] != written.rgb[i % 3];
  EXPECT_TRUE(varied);

  const MoxToolResult table = MoxRunTool("curvature '" + input + "' --color gaussian --bins 8");
  ASSERT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("gaussian curvature over the colour window"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("gaussian_focus_position"), std::string::npos);
  // Eight histogram rows, all in the focus when the colours span it.
  size_t rows = 0;
  // Only rows marked with an asterisk match, so a count of 8 checks both the number of bins and
  // that each lies in the focus.
  for (size_t at = table.out.find("\n  * ["); at != std::string::npos; at = table.out.find("\n  * [", at + 1)) ++rows;
  EXPECT_EQ(rows, 8u) << table.out;

  // A percentile window: the colours span the 2nd to 98th percentile.
  const MoxToolResult percentile = MoxRunTool("curvature '" + input + "' --window percentile --json");
  ASSERT_EQ(percentile.status, 0);
  EXPECT_GE(JsonNumber(percentile.out, "mean_colour_low"), JsonNumber(percentile.out, "mean_min"));
  EXPECT_LE(JsonNumber(percentile.out, "mean_colour_high"), JsonNumber(percentile.out, "mean_max"));
  EXPECT_EQ(MoxRunTool("curvature '" + input + "' --window all").status, 2);

  // Other formats get the colours alone.
  const std::string off = folder + "/curvature.off";
  const MoxToolResult colours = MoxRunTool("curvature '" + input + "' --output '" + off + "' --json");
  ASSERT_EQ(colours.status, 0);
  EXPECT_NE(colours.out.find("colours only"), std::string::npos);
  EXPECT_EQ(Read(off).rgb.size(), written.xyz.size());
  EXPECT_EQ(MoxRunTool("curvature '" + input + "' --color red").status, 2);
}

TEST_F(MoxToolSmoothCurvatureTest, DemoRunsBoth) {
  // The demo subfolder does not exist yet, so the tool has to create it before writing the files
  // looked for below.
  const MoxToolResult r = MoxRunTool("demo --out '" + folder + "/demo' --size 24");
  EXPECT_NE(r.out.find("== moxmesh smooth"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("== moxmesh curvature"), std::string::npos) << r.out;
  struct stat info;
  EXPECT_EQ(stat((folder + "/demo/smooth.ply").c_str(), &info), 0);
  EXPECT_EQ(stat((folder + "/demo/curvature.ply").c_str(), &info), 0);
}
