// moxmesh embed, run as a program on files: the demo's circle above a scan
// refined along, a plain x y z polyline mapped by closest point and closed,
// the refined mesh and curves written, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MoxCurveFileReader.h"
#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxTestData.h"
#include "MoxToolRun.h"

namespace {
// Provides a temporary folder and a writer for circle polylines. The scan itself comes from the
// test data, so each test asks for it first.
class MoxToolEmbedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxembed");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override { MoxRemoveFolder(folder); }

  // A circle of n points around bunny00's middle in its x-z plane, as
  // plain x y z lines.
  std::string WriteCircle(int iPoints) {
    const std::string path = folder + "/circle.txt";
    std::FILE* f = std::fopen(path.c_str(), "w");
    // The empty path reports the failure to the caller, which can assert on it.
    if (!f) return "";
    for (int i = 0; i < iPoints; ++i) {
      // The angle stops one step short of the full turn, so the first point is not repeated: with
      // 400 points the last one is at 359.1 degrees. Closing the curve is left to --closed.
      const double a = 2.0 * M_PI * i / iPoints;
      std::fprintf(f, "%.9g %.9g %.9g\n", 0.3 * std::cos(a), 0.0, 0.3 * std::sin(a));
    }
    std::fclose(f);
    return path;
  }

  std::string folder;
};

TEST_F(MoxToolEmbedTest, TheDemoFormRefinesAlongACircleAbove) {
  MOX_REQUIRE_TEST_FILE(bunny, "cgal/data/meshes/bunny00.off");
  const std::string out = folder + "/refined.ply";
  const MoxToolResult run = MoxRunTool("embed " + bunny + " --json --output " + out);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(MoxJsonNumber(run.out, "samples"), 1001);
  // Samples that do not reach the mesh are not mapped, hence a lower bound instead of all 1001.
  EXPECT_GT(MoxJsonNumber(run.out, "samples mapped"), 500);
  EXPECT_GE(MoxJsonNumber(run.out, "curves"), 1);
  EXPECT_GT(MoxJsonDouble(run.out, "curve length"), 0.0);
  // The report gives -1 when no refinement is asked for, as the next test expects, so zero or more
  // shows that this form does refine.
  EXPECT_GE(MoxJsonNumber(run.out, "passes"), 0);
  MoxMeshArrays refined;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshReader::ReadArrays(out.c_str(), refined, error)) << error.ToString();
  // 75408 is the triangle count of the scan before refinement. The file must hold those plus the
  // ones reported as added.
  EXPECT_EQ(static_cast<long long>(refined.GetNbTriangles()), 75408 + MoxJsonNumber(run.out, "triangles added"));
}

TEST_F(MoxToolEmbedTest, APlainPolylineByClosestPointClosesOnItself) {
  MOX_REQUIRE_TEST_FILE(bunny, "cgal/data/meshes/bunny00.off");
  const std::string circle = WriteCircle(400), curves = folder + "/curves.obj";
  ASSERT_FALSE(circle.empty());
  // Without --refine the curves themselves go to --output. In the refined run below --output takes
  // the mesh, and the curves need --curves-output.
  const MoxToolResult run = MoxRunTool("embed " + bunny + " --polyline " + circle + " --closed --json --output " + curves);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(MoxJsonNumber(run.out, "samples"), 400);
  EXPECT_EQ(MoxJsonNumber(run.out, "samples mapped"), 401);  // the closing point
  EXPECT_EQ(MoxJsonNumber(run.out, "curves"), 1);
  EXPECT_EQ(MoxJsonNumber(run.out, "passes"), -1);  // no refinement asked
  std::vector<MoxMathSetOfPoints> written;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxCurveFileReader::Read(curves.c_str(), written, error)) << error.ToString();
  // Stops the test here if no curve was read, since the next line takes the first one.
  ASSERT_EQ(written.size(), 1u);
  const MoxMathSetOfPoints& loop = written[0];
  EXPECT_GT(loop.GetNumberOfPoints(), 400);
  // A closed curve is written with its first point repeated at the end, so the distance between
  // the two ends must vanish up to rounding.
  EXPECT_LE(loop[0].DistanceTo(loop[loop.GetNumberOfPoints() - 1]), 1e-6);

  const std::string mesh = folder + "/refined.ply", onMesh = folder + "/on-refined.obj";
  const MoxToolResult refined = MoxRunTool("embed " + bunny + " --polyline " + circle + " --step 0.002 --closed" +
                                           " --refine --json --output " + mesh + " --curves-output " + onMesh);
  ASSERT_EQ(refined.status, 0) << refined.out;
  EXPECT_GT(MoxJsonNumber(refined.out, "samples mapped"), 300);
  EXPECT_GE(MoxJsonNumber(refined.out, "passes"), 1);
  EXPECT_GT(MoxJsonNumber(refined.out, "triangles added"), 0);
  // The vector still holds the curve of the first run, so the size of 1 below also needs Read to
  // replace its content. The reference loop points into the old content and must not be used from
  // here on.
  ASSERT_TRUE(MoxCurveFileReader::Read(onMesh.c_str(), written, error)) << error.ToString();
  EXPECT_EQ(written.size(), 1u);
}

TEST_F(MoxToolEmbedTest, Refusals) {
  MOX_REQUIRE_TEST_FILE(bunny, "cgal/data/meshes/bunny00.off");
  const std::string circle = WriteCircle(50);
  // Each entry is appended directly to the command name and so begins with a space. The empty one
  // runs embed without a mesh. The second asks for a separate curves file without --refine, and
  // the last two give a zero direction and a negative step.
  const std::vector<std::string> usageErrors = {"", " " + bunny + " --polyline " + circle + " --curves-output x.obj",
                                                " " + bunny + " --direction 0,0,0", " " + bunny + " --step -1"};
  for (const std::string& options : usageErrors)
    EXPECT_EQ(MoxRunTool("embed" + options).status, 2) << options;
  const std::string far = folder + "/far.txt";
  std::FILE* f = std::fopen(far.c_str(), "w");
  ASSERT_TRUE(f);
  // The line lies about ten units from the scan, so projecting it straight down hits nothing. The
  // options are valid, which makes this a failed run with status 1 and not a usage error.
  std::fputs("10 10 10\n11 10 10\n12 10 10\n", f);
  std::fclose(f);
  const MoxToolResult missed = MoxRunTool("embed " + bunny + " --polyline " + far + " --direction 0,0,-1", true);
  EXPECT_EQ(missed.status, 1);
  EXPECT_NE(missed.out.find("fewer than two"), std::string::npos) << missed.out;
}
}  // namespace
