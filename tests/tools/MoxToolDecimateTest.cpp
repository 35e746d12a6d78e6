// moxmesh decimate, run as a program on files.
#include <gtest/gtest.h>

#include <signal.h>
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

#include "MoxCldPolygon.h"
#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxToolRun.h"

namespace {
// A wavy n by n grid of unit squares, 2 n² triangles, in metres-like units
// (a tenth of the size) so that the tool's working scale matters.
MoxMeshArrays WavyGrid(int n) {
  MoxMeshArrays a;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      // Points are pushed row by row with i running fastest, so grid point (i, j) becomes vertex 1
      // + i + j * (n + 1). The corner formula in the next loop relies on that order.
      a.xyz.push_back(0.1 * i);
      a.xyz.push_back(0.1 * j);
      a.xyz.push_back(0.05 * std::sin(i * 0.5) * std::cos(j * 0.3));
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // Vertex numbers start at 1. With n = 20, cell (0, 0) has v00 = 1, v10 = 2, v01 = 22 and v11
      // = 23, which gives triangles 1 2 23 and 1 23 22, both counter-clockwise seen from above.
      // Cell (i, j) therefore owns triangles 2 (i + n j) + 1 and + 2, and the selection test
      // counts on this.
      const int v00 = 1 + i + j * (n + 1), v10 = v00 + 1, v01 = v00 + n + 1, v11 = v01 + 1;
      a.corners.insert(a.corners.end(), {v00, v10, v11, v00, v11, v01});
    }
  return a;
}

// Gives each test a temporary folder of its own with the 20 by 20 wavy grid in it: 441 vertices
// and 800 triangles, the numbers that the tests below compare against.
class MoxToolDecimateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxdecimate");
    // A fatal failure in SetUp keeps the test body from running, so no test works with paths that
    // begin at an empty folder name.
    ASSERT_FALSE(folder.empty());
    input = folder + "/grid.ply";
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(input.c_str(), WavyGrid(20), MoxMeshWriteOptions(), error));
  }
  void TearDown() override {
    // Runs after a failed or skipped SetUp as well, and the folder name may then still be empty.
    MoxRemoveFolder(folder);
  }
  int TrianglesOf(const std::string& iPath) {
    MoxCldPolygon* mesh = nullptr;
    MoxMeshIOError error;
    // An unreadable file answers -1, which no triangle count can equal, so the caller's comparison
    // fails instead of this helper.
    if (!MoxMeshReader::Read(iPath.c_str(), mesh, error)) return -1;
    // The count is taken before Release, since the mesh must not be touched once this reference is
    // given up.
    const int n = mesh->GetNbTriangles(FALSE);
    mesh->Release();
    return n;
  }
  std::string folder, input;
};
}  // namespace

TEST_F(MoxToolDecimateTest, EachCriterionReachesItsTarget) {
  struct Case {
    const char* options;
    long long minTriangles, maxTriangles;
  };
  // Removing an inner vertex takes two triangles and removing a border vertex takes one, so a
  // target of 300 can be stepped over from 301 to 299. A vertex target leaves more room: with V
  // vertices, B of them on the border, an open grid has 2V - B - 2 triangles, so 221 vertices give
  // 440 - B. The limit of 799 only asks that something was removed.
  const Case cases[] = {
      {"", 380, 420},                        // default: half the 441 vertices
      {"--percent 75", 180, 240},
      {"--triangles 300", 299, 300},
      {"--triangles 300 --type length", 299, 300},
      {"--deviation 0.001", 100, 799},
      {"--edge-length 0.12 --type length", 100, 799},
      {"--triangles 300 --freeze-boundary", 299, 300},
      {"--triangles 300 --no-boundary-quadrics", 299, 300},
      {"--triangles 300 --min-angle 10", 299, 300},
      {"--triangles 300 --outside", 200, 300},
  };
  for (const Case& c : cases) {
    const std::string output = folder + "/out.ply";
    const MoxToolResult r = MoxRunTool("decimate '" + input + "' --output '" + output + "' --json " + c.options);
    // A failed run leaves no report worth reading, so this stops the whole table, while the checks
    // below let the remaining cases run.
    ASSERT_EQ(r.status, 0) << c.options << "\n" << r.out;
    EXPECT_EQ(MoxJsonNumber(r.out, "triangles before"), 800);
    const long long after = MoxJsonNumber(r.out, "triangles after");
    EXPECT_GE(after, c.minTriangles) << c.options;
    EXPECT_LE(after, c.maxTriangles) << c.options;
    // The file is read back so that the reported count is held against what was really written.
    // Each case overwrites the same output.
    EXPECT_EQ(TrianglesOf(output), after) << c.options;
    const std::string options = c.options;
    const bool outside = options.find("--outside") != std::string::npos;
    // One vertex goes per contraction, whatever the criterion counts.
    if (!outside) {
      EXPECT_EQ(MoxJsonNumber(r.out, "collapses"),
                MoxJsonNumber(r.out, "vertices before") - MoxJsonNumber(r.out, "vertices after"))
          << options;
    }
    // The rim planes are on unless turned off; only the quadric cost has them.
    std::string quadrics;
    // Searching for "length" catches both --type length and --edge-length. The string stays empty
    // where the report must not mention boundary quadrics at all, and is otherwise the value
    // expected there.
    if (!outside && options.find("length") == std::string::npos)
      quadrics = options.find("--no-boundary-quadrics") == std::string::npos ? "on" : "off";
    if (quadrics.empty()) {
      EXPECT_EQ(r.out.find("boundary quadrics"), std::string::npos) << options;
    } else {
      EXPECT_NE(r.out.find("\"boundary quadrics\": \"" + quadrics + "\""), std::string::npos) << options << "\n" << r.out;
    }
  }
}

TEST_F(MoxToolDecimateTest, SelectionKeepsTheRestOfTheMesh) {
  const std::string selection = folder + "/left.txt", output = folder + "/out.ply";
  {
    // The inner block closes the stream, so the list is completely on disk before the program
    // opens it.
    std::ofstream out(selection);
    // Lists both triangles of each cell with i < 10, the left half: cell (0, 0) writes 1 2 and the
    // last one, (9, 19), writes 779 780. That makes 400 of the 800 triangles.
    for (int j = 0; j < 20; ++j)
      for (int i = 0; i < 10; ++i) out << 2 * (i + 20 * j) + 1 << " " << 2 * (i + 20 * j) + 2 << "\n";
  }
  const MoxToolResult r =
      MoxRunTool("decimate '" + input + "' --output '" + output + "' --json --selection '" + selection +
                 "' --triangles 40");
  ASSERT_EQ(r.status, 0) << r.out;
  // With a selection, the target of 40 applies to the selected triangles. The bounds are loose and
  // only ask that the half shrank well below its 400 without vanishing.
  const long long left = MoxJsonNumber(r.out, "selected triangles left");
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 100);
  // The 400 triangles outside the selection must survive. Decimating the whole mesh to 40 would
  // fail here.
  EXPECT_GE(MoxJsonNumber(r.out, "triangles after"), 400);
}

TEST_F(MoxToolDecimateTest, RefusesBadCommandLines) {
  // Status 2 answers a command line that is refused, status 1 a mesh that cannot be read. A
  // missing selection file counts as the former, a missing mesh as the latter.
  EXPECT_EQ(MoxRunTool("decimate").status, 2);
  EXPECT_EQ(MoxRunTool("decimate '" + input + "' --percent 120").status, 2);
  EXPECT_EQ(MoxRunTool("decimate '" + input + "' --percent 10 --triangles 5").status, 2);
  // The measure has to suit the cost type: --deviation is refused with length, and --edge-length
  // is refused without it. The table of the first test holds the accepted pairings.
  EXPECT_EQ(MoxRunTool("decimate '" + input + "' --deviation 1 --type length").status, 2);
  EXPECT_EQ(MoxRunTool("decimate '" + input + "' --edge-length 1").status, 2);
  EXPECT_EQ(MoxRunTool("decimate '" + input + "' --type fast").status, 2);
  EXPECT_EQ(MoxRunTool("decimate '" + input + "' --min-angle -1").status, 2);
  EXPECT_EQ(MoxRunTool("decimate '" + input + "' --min-angle 60").status, 2);
  EXPECT_EQ(MoxRunTool("decimate '" + input + "' --level 3").status, 2);
  EXPECT_EQ(MoxRunTool("decimate '" + input + "' --selection '" + folder + "/missing.txt'").status, 2);
  EXPECT_EQ(MoxRunTool("decimate '" + folder + "/missing.ply'").status, 1);
}

TEST_F(MoxToolDecimateTest, InterruptKeepsTheCollapsesMadeSoFar) {
  // The progress bar asks to stop after a few reports, as Ctrl-C would.
  const std::string output = folder + "/stopped.ply";
  // The child process inherits the variable. It is removed right after the run, before any check,
  // so that later runs from this process are not stopped too.
  setenv("MOX_TOOL_STOP_AFTER_REPORTS", "3", 1);
  const MoxToolResult r = MoxRunTool("decimate '" + input + "' --percent 99 --output '" + output + "' --json");
  unsetenv("MOX_TOOL_STOP_AFTER_REPORTS");
  // 130 is the shell convention for a program ended by Ctrl-C: 128 plus signal number 2.
  EXPECT_EQ(r.status, 130) << r.out;
  EXPECT_NE(r.out.find("\"interrupted\""), std::string::npos) << r.out;
  const int left = TrianglesOf(output);
  EXPECT_LT(left, 800);
  // The lower bound also catches the -1 that TrianglesOf answers when the stopped run left no
  // readable file.
  EXPECT_GT(left, 16);  // far from the 99 % asked for
  EXPECT_EQ(left, MoxJsonNumber(r.out, "triangles after"));
}

TEST_F(MoxToolDecimateTest, WritesOnlyTheVerticesInUseUnlessAskedToKeepTheNumbers) {
  const std::string compact = folder + "/compact.ply", numbered = folder + "/numbered.ply";
  ASSERT_EQ(MoxRunTool("decimate '" + input + "' --triangles 200 --output '" + compact + "'").status, 0);
  ASSERT_EQ(MoxRunTool("decimate '" + input + "' --triangles 200 --keep-numbering --output '" + numbered + "'").status,
            0);
  MoxMeshArrays a, b;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshReader::ReadArrays(compact.c_str(), a, error)) << error.ToString();
  ASSERT_TRUE(MoxMeshReader::ReadArrays(numbered.c_str(), b, error)) << error.ToString();
  // Corners hold vertex numbers from 1, so the table has one slot more than there are points, and
  // slot 0 is left out of the count below.
  std::vector<char> used(static_cast<size_t>(a.GetNbPoints()) + 1, 0);
  for (int v : a.corners) used[v] = 1;
  EXPECT_EQ(std::count(used.begin() + 1, used.end(), 1), a.GetNbPoints());  // every vertex written is used
  EXPECT_EQ(b.GetNbPoints(), 441);                                           // every number of the input
  // Keeping the numbers changes which vertices are written, not the decimation, so both files hold
  // equally many triangles.
  EXPECT_EQ(a.GetNbTriangles(), b.GetNbTriangles());
}

TEST_F(MoxToolDecimateTest, PlyResultsKeepTheInputPrecisionUnlessAskedForDoubles) {
  // A float copy of the grid, as scanners write.
  MoxMeshArrays grid = WavyGrid(20);
  const std::string floats = folder + "/floats.ply";
  MoxMeshWriteOptions single;
  single.singlePrecision = TRUE;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshWriter::Write(floats.c_str(), grid, single, error)) << error.ToString();
  struct Case {
    std::string input, options;
    bool floatOut;
  };
  // A float input gives a float output, --double overrides that, and the fixture's grid, written
  // with default options, comes back in double.
  for (const Case& c : {Case{floats, "", true}, Case{floats, "--double", false}, Case{input, "", false}}) {
    const std::string output = folder + "/out.ply";
    ASSERT_EQ(MoxRunTool("decimate '" + c.input + "' " + c.options + " --output '" + output + "'").status, 0);
    MoxMeshArrays back;
    ASSERT_TRUE(MoxMeshReader::ReadArrays(output.c_str(), back, error)) << error.ToString();
    EXPECT_EQ(back.singlePrecision, c.floatOut) << c.input << " " << c.options;
  }
}

TEST_F(MoxToolDecimateTest, AFailedRunWritesNothingAndMissedTargetsAndEmptySelectionsAreFlagged) {
  // One triangle with its boundary frozen: no contraction is possible.
  MoxMeshArrays triangle;
  triangle.xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  triangle.corners = {1, 2, 3};
  const std::string frozen = folder + "/one.ply", output = folder + "/never.ply";
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshWriter::Write(frozen.c_str(), triangle, MoxMeshWriteOptions(), error));
  const MoxToolResult r = MoxRunTool("decimate '" + frozen + "' --freeze-boundary --output '" + output + "'");
  struct stat info {};
  EXPECT_EQ(r.status, 1) << r.out;
  // A nonzero stat means that the path does not exist, so not even an empty or partial output was
  // left behind.
  EXPECT_NE(stat(output.c_str(), &info), 0) << "a failed run wrote its output";

  const std::string empty = folder + "/empty.txt";
  // Creates a file with nothing in it. It has to exist, because a missing selection file is
  // refused earlier with status 2.
  std::ofstream(empty).close();
  const MoxToolResult e = MoxRunTool("decimate '" + input + "' --selection '" + empty + "'", true);
  EXPECT_NE(e.out.find("lists no live triangle"), std::string::npos) << e.out;
  // A frozen border keeps the grid far above one triangle.
  const MoxToolResult missed = MoxRunTool("decimate '" + input + "' --triangles 1 --freeze-boundary --json");
  // Missing the target is only a warning once some contractions were made. The single frozen
  // triangle above allowed none, and that is a failure.
  EXPECT_EQ(missed.status, 0) << missed.out;
  EXPECT_NE(missed.out.find("was missed"), std::string::npos) << missed.out;
}

TEST_F(MoxToolDecimateTest, IsAStepOfTheDemo) {
  const MoxToolResult r = MoxRunTool("demo --size 40 --out '" + folder + "'");
  // Only this step's heading and file are looked at, since the demo runs other commands as well.
  EXPECT_NE(r.out.find("== moxmesh decimate "), std::string::npos) << r.out;
  struct stat info {};
  EXPECT_EQ(stat((folder + "/decimate.ply").c_str(), &info), 0);
}
