// Writing: round trips through every format, what each format refuses, and
// that a failed write leaves the old file as it was.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshFormatsTestUtil.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriter.h"

namespace {

// Coordinates that a lossy text format would change, and an unreferenced
// vertex (4) that must keep its number.
MoxMeshArrays Sample() {
  // Fifteen coordinates make five points and nine corners make three triangles: (1,2,3), (1,3,5)
  // and (5,3,2). Vertex numbers start at 1, so vertex v begins at xyz[3 * (v - 1)]. The tests
  // below index into these arrays by position and spell out the numbers they expect, so a change
  // here has to be carried through to them.
  MoxMeshArrays a;
  a.xyz = {0.1, 1.0 / 3.0, -123456.789, 1e-300, 2.5, 0, 1, 1, 1, 7, 8, 9, -0.5, 0.25, 1e10};
  a.corners = {1, 2, 3, 1, 3, 5, 5, 3, 2};
  return a;
}

// EXPECT is used because the ASSERT macros only compile in functions returning void. After a
// failed read the caller carries on with whatever the arrays hold, so it must check sizes before
// it indexes.
MoxMeshArrays MustRead(const std::string& iPath) {
  MoxMeshArrays a;
  MoxMeshIOError error;
  EXPECT_TRUE(MoxMeshReader::ReadArrays(iPath.c_str(), a, error)) << error.ToString();
  return a;
}

MoxMeshWriteOptions Ascii() {
  MoxMeshWriteOptions options;
  options.binary = FALSE;
  return options;
}

// Lists one level only, subfolders included. The order of a directory iterator is unspecified, so
// callers compare against at most one name or look at the count.
std::vector<std::string> FilesIn(const std::string& iDir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(iDir)) names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace

// The vectors are compared without tolerance, so the text forms must print enough digits to give
// the same double back, up to 17 significant ones.
TEST(MoxMeshWriter, RoundTripsKeepNumbersAndExactCoordinates) {
  MoxScratchDir dir;
  const MoxMeshArrays sample = Sample();
  struct Case {
    const char* name;
    MoxBoolean binary;
  };
  // The format follows from the file name, with .gz on top of it, while the binary flag comes from
  // the options. m.ply appears twice and the second pass overwrites the first, which is why the
  // trace shows the flag as well.
  for (const Case& c : {Case{"m.obj", TRUE}, Case{"m.ply", TRUE}, Case{"m.ply", FALSE}, Case{"m.off", TRUE},
                        Case{"m.ply.gz", TRUE}, Case{"m.obj.gz", FALSE}, Case{"m.off.gz", FALSE}}) {
    SCOPED_TRACE(std::string(c.name) + (c.binary ? " binary" : " ascii"));
    MoxMeshWriteOptions options;
    options.binary = c.binary;
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(dir.File(c.name).c_str(), sample, options, error)) << error.ToString();
    const MoxMeshArrays back = MustRead(dir.File(c.name));
    EXPECT_EQ(back.xyz, sample.xyz);
    EXPECT_EQ(back.corners, sample.corners);
  }
}

// Corners that coincide become one vertex again, numbered by first appearance: the corner stream 1
// 2 3 1 3 5 5 3 2 comes back as 1 2 3 1 3 4 4 3 2.
TEST(MoxMeshWriter, StlRoundTripsWeldCornersBackIntoVertices) {
  MoxScratchDir dir;
  MoxMeshArrays sample = Sample();
  for (MoxBoolean binary : {TRUE, FALSE}) {
    SCOPED_TRACE(binary ? "binary" : "ascii");
    MoxMeshWriteOptions options;
    options.binary = binary;
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(dir.File("m.stl").c_str(), sample, options, error)) << error.ToString();
    const MoxMeshArrays back = MustRead(dir.File("m.stl"));
    // STL keeps corners only: the unreferenced vertex 4 goes and 5 becomes 4.
    EXPECT_EQ(back.corners, (std::vector<int>{1, 2, 3, 1, 3, 4, 4, 3, 2}));
    // Must stop the test on a wrong count, because the loop below indexes back.xyz up to the
    // fourth point.
    ASSERT_EQ(back.GetNbPoints(), 4);
    // v is the number in the sample and w the number after reading. For v = 5 the x at
    // sample.xyz[12], -0.5, is compared with back.xyz[9].
    for (int v : {1, 2, 3, 5}) {
      const int w = v == 5 ? 4 : v;
      for (int k = 0; k < 3; ++k) {
        const double expected = sample.xyz[3 * (v - 1) + k];
        // Binary STL is single precision.
        EXPECT_EQ(back.xyz[3 * (w - 1) + k], binary ? static_cast<double>(static_cast<float>(expected)) : expected);
      }
    }
  }
}

TEST(MoxMeshWriter, ExtrasRoundTripWhereTheFormatHoldsThem) {
  MoxScratchDir dir;
  MoxMeshArrays sample = Sample();
  MoxMeshWriteOptions options;
  // Each property needs one value per vertex, here five, and the colours three bytes per vertex,
  // here fifteen. Values such as 3e-8f and 1e20f would be lost in text with a fixed number of
  // decimals.
  options.properties = {{"curvature", {0.5f, -1.25f, 3e-8f, 0, 1e20f}}, {"quality", {1, 2, 3, 4, 5}}};
  options.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 128, 64, 32};
  // Polylines use the same vertex numbers as triangles. The first one closes by repeating its
  // start, and the second uses vertex 4, which belongs to no triangle.
  options.polylines = {{1, 2, 3, 1}, {4, 5}};
  for (MoxBoolean binary : {TRUE, FALSE}) {
    options.binary = binary;
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(dir.File("e.ply").c_str(), sample, options, error)) << error.ToString();
    const MoxMeshArrays back = MustRead(dir.File("e.ply"));
    // The size is asserted first because the next lines index both properties.
    ASSERT_EQ(back.properties.size(), 2u);
    EXPECT_EQ(back.properties[0].name, "curvature");
    EXPECT_EQ(back.properties[0].values, options.properties[0].values);
    EXPECT_EQ(back.properties[1].values, options.properties[1].values);
    EXPECT_EQ(back.rgb, options.rgb);
    EXPECT_EQ(back.polylines, options.polylines);
    // The arrays' own extras are written too.
    ASSERT_TRUE(MoxMeshWriter::Write(dir.File("again.ply").c_str(), back, MoxMeshWriteOptions(), error));
    // No properties were set in the options of this write, so the two found here can only have
    // come from the arrays passed in.
    EXPECT_EQ(MustRead(dir.File("again.ply")).properties.size(), 2u);
  }
  // OBJ refuses per-vertex properties, so a fresh set of options carries only colours and
  // polylines. OFF below refuses polylines too and is left with colours.
  MoxMeshWriteOptions obj;
  obj.rgb = options.rgb;
  obj.polylines = options.polylines;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshWriter::Write(dir.File("e.obj").c_str(), sample, obj, error)) << error.ToString();
  EXPECT_EQ(MustRead(dir.File("e.obj")).rgb, options.rgb);
  EXPECT_EQ(MustRead(dir.File("e.obj")).polylines, options.polylines);
  MoxMeshWriteOptions off;
  off.rgb = options.rgb;
  ASSERT_TRUE(MoxMeshWriter::Write(dir.File("e.off").c_str(), sample, off, error)) << error.ToString();
  EXPECT_EQ(MustRead(dir.File("e.off")).rgb, options.rgb);
}

TEST(MoxMeshWriter, MeshRoundTripKeepsNumbersOfDeletedElements) {
  MoxScratchDir dir;
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));  // 9 vertices, 8 triangles
  ASSERT_TRUE(mesh->RemoveTriangle(3));
  ASSERT_TRUE(mesh->RemoveTriangle(4));
  // The order matters for what is tested: once triangles 3 and 4 are gone this vertex is used by
  // nothing, yet its number must still be written.
  ASSERT_TRUE(mesh->RemoveVertex(MoxGridVertex(2, 2, 0)));  // lost its triangles with 3 and 4
  MoxMeshArrays expected;
  // Vertices and triangles are treated differently: the removed vertex keeps its place, so nine
  // points remain, while removed triangles are dropped, leaving 8 - 2 = 6.
  MoxMeshWriter::GetArrays(mesh.Get(), expected);
  EXPECT_EQ(expected.GetNbPoints(), 9);
  EXPECT_EQ(expected.GetNbTriangles(), 6);
  for (const char* name : {"g.ply", "g.obj", "g.off"}) {
    SCOPED_TRACE(name);
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(dir.File(name).c_str(), mesh.Get(), MoxMeshWriteOptions(), error)) << error.ToString();
    MoxCldPolygon* raw = nullptr;
    ASSERT_TRUE(MoxMeshReader::Read(dir.File(name).c_str(), raw, error)) << error.ToString();
    // static_cast makes no check at run time, so this relies on Read creating a MoxCldPolygonQal.
    MoxMeshPtr back(static_cast<MoxCldPolygonQal*>(raw));
    ASSERT_EQ(back->GetNbPoints(TRUE), 9);
    ASSERT_EQ(back->GetNbTriangles(TRUE), 6);
    MoxMathPoint p, q;
    // Runs over all nine numbers, so the coordinates of the removed vertex must come back as well.
    for (int v = 1; v <= 9; ++v) {
      mesh->GetPoint(v, p);
      back->GetPoint(v, q);
      EXPECT_EQ(p, q) << "vertex " << v;
    }
    int c[3];
    // t runs over the numbers of the original mesh, gaps included, and kept over the closed-up
    // numbers of the file. With 3 and 4 gone, triangle 5 is compared with 3 and triangle 8 with 6.
    for (int t = 1, kept = 0; t <= mesh->GetNbTriangles(TRUE); ++t) {
      if (!mesh->IsTriangleValid(t)) continue;
      ++kept;
      int d[3];
      mesh->GetTriangle(t, c);
      back->GetTriangle(kept, d);
      // Copied into vectors because == on two C arrays compares their addresses, not their
      // contents.
      EXPECT_EQ(std::vector<int>(c, c + 3), std::vector<int>(d, d + 3)) << "triangle " << t;
    }
  }
}

TEST(MoxMeshWriter, RefusesWhatCannotBeWrittenAndCreatesNoFile) {
  MoxScratchDir dir;
  struct Case {
    const char* name;
    // A plain function pointer is enough since the lambdas capture nothing. Each one spoils a
    // single thing in an otherwise valid sample, so the error can be tied to that change.
    void (*spoil)(MoxMeshArrays&, MoxMeshWriteOptions&);
    const char* message;
  };
  // corners[4] is the middle corner of triangle 2, and 6 and 0 lie just outside the valid 1 to 5.
  // xyz[7] and xyz[8] are y and z of vertex 3. The colour array of 14 is one short of 3 * 5, and
  // -1e39 is beyond the largest float, about 3.4e38.
  const Case cases[] = {
      {"a.stl", [](MoxMeshArrays&, MoxMeshWriteOptions& o) { o.rgb.assign(15, 1); }, "STL cannot store colours"},
      {"a.obj", [](MoxMeshArrays&, MoxMeshWriteOptions& o) { o.properties = {{"k", std::vector<float>(5)}}; },
       "OBJ cannot store per-vertex properties"},
      {"a.off", [](MoxMeshArrays&, MoxMeshWriteOptions& o) { o.polylines = {{1, 2}}; }, "OFF cannot store polylines"},
      {"a.ply", [](MoxMeshArrays& a, MoxMeshWriteOptions&) { a.corners[4] = 6; }, "triangle 2 has vertex 6 out of range"},
      {"a.ply", [](MoxMeshArrays& a, MoxMeshWriteOptions&) { a.corners[4] = 0; }, "triangle 2 has vertex 0 out of range"},
      {"a.obj", [](MoxMeshArrays& a, MoxMeshWriteOptions&) { a.xyz[7] = NAN; }, "NaN or infinite coordinate at vertex 3"},
      {"a.ply", [](MoxMeshArrays&, MoxMeshWriteOptions& o) { o.properties = {{"k", std::vector<float>(4)}}; },
       "property 'k' has 4 values for 5 vertices"},
      {"a.ply", [](MoxMeshArrays&, MoxMeshWriteOptions& o) { o.properties = {{"two words", std::vector<float>(5)}}; },
       "not a single free word"},
      {"a.ply", [](MoxMeshArrays&, MoxMeshWriteOptions& o) { o.properties = {{"x", std::vector<float>(5)}}; },
       "not a single free word"},
      {"a.ply", [](MoxMeshArrays&, MoxMeshWriteOptions& o) { o.rgb.assign(14, 1); }, "colour array has 14 values"},
      {"a.ply", [](MoxMeshArrays&, MoxMeshWriteOptions& o) { o.polylines = {{1}}; }, "polyline with fewer than 2"},
      {"a.ply", [](MoxMeshArrays&, MoxMeshWriteOptions& o) { o.polylines = {{1, 9}}; }, "polyline vertex 9 out of range"},
      {"a.ply", [](MoxMeshArrays& a, MoxMeshWriteOptions&) { a.xyz.clear(), a.corners.clear(); }, "no vertices"},
      {"a.ply", [](MoxMeshArrays& a, MoxMeshWriteOptions&) { a.xyz.pop_back(); }, "not a multiple of 3"},
      {"a.stl", [](MoxMeshArrays& a, MoxMeshWriteOptions&) { a.corners.clear(); }, "STL cannot store a mesh without"},
      {"a.vrml", [](MoxMeshArrays&, MoxMeshWriteOptions&) {}, "unknown format"},
      {"a.stl", [](MoxMeshArrays& a, MoxMeshWriteOptions&) { a.xyz[8] = -1e39; },
       "vertex 3 has a coordinate beyond single precision"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    MoxMeshArrays arrays = Sample();
    MoxMeshWriteOptions options;
    c.spoil(arrays, options);
    MoxMeshIOError error;
    EXPECT_FALSE(MoxMeshWriter::Write(dir.File(c.name).c_str(), arrays, options, error));
    // The path must be reported for every refusal, even when the data and not the file is at
    // fault.
    EXPECT_EQ(error.GetFile(), dir.File(c.name));
    EXPECT_NE(error.GetMessage().find(c.message), std::string::npos) << error.ToString();
    // The folder is shared by all cases, so this also catches a temporary file left under another
    // name.
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
  }
}

TEST(MoxMeshWriter, FailedWritesLeaveTheOldFileIntact) {
  MoxScratchDir dir;
  const std::string path = dir.File("keep.ply");
  MoxWriteBytes(path, "old content");
  // Set before the first write, so that the mode check at the end can tell whether the replacement
  // took over the old permissions. A common umask of 022 would give a new file 0644 instead.
  chmod(path.c_str(), 0640);
  MoxMeshIOError error;

  // Invalid data: refused before anything is written.
  MoxMeshArrays bad = Sample();
  bad.corners[0] = 99;
  EXPECT_FALSE(MoxMeshWriter::Write(path.c_str(), bad, MoxMeshWriteOptions(), error));

  // A write that fails half-way (the file size limit stands in for a full disk).
  MoxMeshArrays big;
  // The text file must outgrow the 64 KiB limit set below. The shortest possible vertex line, "0 1
  // 2" and a newline, takes 6 bytes, so 20000 of them already need 120000.
  for (int v = 0; v < 20000; ++v) big.xyz.insert(big.xyz.end(), {v * 0.5, 1.0, 2.0});
  for (int t = 1; t + 2 <= 20000; ++t) big.corners.insert(big.corners.end(), {t, t + 1, t + 2});
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, which lets the process raise the soft
  // one back without privileges.
  small.rlim_cur = 64 * 1024;
  // Must come before the limit: by default SIGXFSZ ends the process, whereas with the signal
  // ignored the write fails with an error that the writer can report.
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is stored and checked only after limit and signal handler are restored. Both apply
  // to the whole process, so an early exit in between would affect the test log and later tests.
  const MoxBoolean written = MoxMeshWriter::Write(path.c_str(), big, Ascii(), error);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_NE(error.GetMessage().find("write error"), std::string::npos) << error.ToString();
  EXPECT_EQ(MoxReadBytes(path), "old content");
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"keep.ply"});  // no temporary left behind

  // A folder that does not exist, and a destination that is a folder.
  EXPECT_FALSE(MoxMeshWriter::Write(dir.File("no/such/dir/m.ply").c_str(), Sample(), MoxMeshWriteOptions(), error));
  EXPECT_NE(error.ToString().find("no/such/dir/m.ply: cannot create"), std::string::npos) << error.ToString();
  std::filesystem::create_directory(dir.File("folder.ply"));
  EXPECT_FALSE(MoxMeshWriter::Write(dir.File("folder.ply").c_str(), Sample(), MoxMeshWriteOptions(), error));
  // Data and format are valid here, so the failure comes only at the last step: a file cannot be
  // renamed over a folder.
  EXPECT_NE(error.GetMessage().find("cannot rename into place"), std::string::npos) << error.ToString();
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.ply")));

  // A successful write replaces the file and keeps its permissions.
  ASSERT_TRUE(MoxMeshWriter::Write(path.c_str(), Sample(), MoxMeshWriteOptions(), error)) << error.ToString();
  EXPECT_EQ(MustRead(path).corners, Sample().corners);
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask removes the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(FilesIn(dir.Path()).size(), 2u);  // keep.ply and folder.ply
}

TEST(MoxMeshWriter, UsedVerticesOnlyRenumbersTrianglesCurvesAndTheirData) {
  // Vertex 4 of the sample is used by nothing; a curve uses 1 and 5.
  MoxScratchDir dir;
  MoxMeshArrays sample = Sample();
  // Each vertex carries its own number as colour, and ten times its number as property below, so
  // the expected values show at once which vertex was dropped. The colours come from the arrays
  // and the property from the options, and both must follow the renumbering.
  sample.rgb = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
  MoxMeshWriteOptions options;
  options.usedVerticesOnly = TRUE;
  options.properties = {{"k", {10, 20, 30, 40, 50}}};
  // The curve alone touches no new vertex but must be renumbered: 5 becomes 4 once vertex 4 is
  // gone, giving 4, 1.
  options.polylines = {{5, 1}};
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshWriter::Write(dir.File("c.ply").c_str(), sample, options, error)) << error.ToString();
  const MoxMeshArrays back = MustRead(dir.File("c.ply"));
  EXPECT_EQ(back.xyz, (std::vector<double>{0.1, 1.0 / 3.0, -123456.789, 1e-300, 2.5, 0, 1, 1, 1, -0.5, 0.25, 1e10}));
  EXPECT_EQ(back.corners, (std::vector<int>{1, 2, 3, 1, 3, 4, 4, 3, 2}));
  EXPECT_EQ(back.rgb, (std::vector<uint8_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 5, 5, 5}));
  ASSERT_EQ(back.properties.size(), 1u);
  EXPECT_EQ(back.properties[0].values, (std::vector<float>{10, 20, 30, 50}));
  EXPECT_EQ(back.polylines, (std::vector<std::vector<int>>{{4, 1}}));
  // Numbers that name no vertex are refused as they were given.
  sample.corners[0] = 9;
  // The message has to quote 9 and the full count of 5 vertices, not the 4 that remain in use, so
  // the numbers are checked as given and not after renumbering.
  EXPECT_FALSE(MoxMeshWriter::Write(dir.File("d.ply").c_str(), sample, options, error));
  EXPECT_NE(error.GetMessage().find("triangle 1 has vertex 9 out of range (5 vertices)"), std::string::npos)
      << error.ToString();
}

TEST(MoxMeshWriter, SinglePrecisionPlyKeepsFloatInputsAsFloat) {
  MoxScratchDir dir;
  MoxMeshArrays floats;
  // The fractions are computed as float and then widened, so each double holds an exact float
  // value. Written as 0.1 without the suffix, the first coordinate would not survive a single
  // precision file.
  floats.xyz = {0.1f, 1.0f / 3.0f, -7.25f, 1, 0, 0, 0, 1, 0};
  floats.corners = {1, 2, 3};
  for (MoxBoolean binary : {TRUE, FALSE}) {
    MoxMeshWriteOptions options;
    options.binary = binary;
    options.singlePrecision = TRUE;
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(dir.File("f.ply").c_str(), floats, options, error)) << error.ToString();
    const std::string bytes = MoxReadBytes(dir.File("f.ply"));
    // This search works for both passes because the header of a PLY file is text even when the
    // data is binary.
    EXPECT_NE(bytes.find("property float x"), std::string::npos);
    const MoxMeshArrays back = MustRead(dir.File("f.ply"));
    EXPECT_EQ(back.xyz, floats.xyz);
    EXPECT_TRUE(back.singlePrecision);
    MoxMeshArrays huge = floats;
    // Index 4 is y of vertex 2. 1e300 has no finite float value, so the write must be refused
    // instead of storing infinity.
    huge.xyz[4] = 1e300;
    EXPECT_FALSE(MoxMeshWriter::Write(dir.File("g.ply").c_str(), huge, options, error));
    EXPECT_NE(error.GetMessage().find("vertex 2 has a coordinate beyond single precision"), std::string::npos)
        << error.ToString();
  }
  // Double PLY, the default, reads back as double precision.
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshWriter::Write(dir.File("d.ply").c_str(), Sample(), MoxMeshWriteOptions(), error));
  EXPECT_FALSE(MustRead(dir.File("d.ply")).singlePrecision);
}
