/*
 * Runs the selfintersect command, and info with its intersection option, as a separate process and
 * checks what it prints, its exit status and the mesh it writes. Small meshes are written as OFF
 * text to temporary files; larger scans come from the test data. RunTool starts the program that
 * MOX_TOOL names and returns its output, from which Number picks single counts. RunTool does not
 * check that the variable is set, so the tests call MOX_REQUIRE_TOOL before anything else.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "MoxCldPolygon.h"
#include "MoxMeshReader.h"
#include "MoxTestData.h"

namespace {

// Runs the tool with iArguments; oStatus is its exit status.
std::string RunTool(const std::string& iArguments, int& oStatus) {
  // Must not be null, because a string is built from it below; MOX_REQUIRE_TOOL in the test sees
  // to that.
  const char* tool = std::getenv("MOX_TOOL");
  std::string out;
  // The shell splits the arguments, so paths with spaces would need quotes. 2>&1 puts error
  // messages into the same text as the normal output.
  FILE* pipe = popen((std::string(tool) + " " + iArguments + " 2>&1").c_str(), "r");
  if (!pipe) {
    oStatus = -1;
    return out;
  }
  // The output is read in pieces up to its end before the pipe is closed; closing early could cut
  // off a tool that is still writing.
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  // pclose returns a wait status and not the exit code itself. A tool ended by a signal has no
  // exit code and gives -1, which no test expects.
  oStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would leave only the helper and the test would go on.
#define MOX_REQUIRE_TOOL() \
  if (!std::getenv("MOX_TOOL")) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)"

// The process number keeps test programs running at the same time from using each other's files.
std::string TempPath(const std::string& iName) {
  return ::testing::TempDir() + "/selfintersect-" + std::to_string(getpid()) + "-" + iName;
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the tool starts.
void WriteFile(const std::string& iPath, const std::string& iText) { std::ofstream(iPath) << iText; }

// The number after iKey in a table ("key   12") or JSON ("key": 12); -1
// when iKey is not there.
long long Number(const std::string& iText, const std::string& iKey) {
  // Takes the first place where the key occurs, so the key must not appear earlier in other words.
  size_t at = iText.find(iKey);
  if (at == std::string::npos) return -1;
  at += iKey.size();
  while (at < iText.size() && (iText[at] == '"' || iText[at] == ':' || iText[at] == ' ')) ++at;
  // The check keeps std::stoll from throwing on text without a number. It also means that a
  // negative value gives -1.
  if (at >= iText.size() || !std::isdigit(static_cast<unsigned char>(iText[at]))) return -1;
  // Reading stops at the first character that is not a digit, so the rest of the output does no
  // harm.
  return std::stoll(iText.substr(at));
}

// Two triangles crossing each other, and a third touching nothing.
const char* kCrossing =
    "OFF\n9 3 0\n"
    "0 0 0\n4 0 0\n0 4 0\n"
    "1 1 -1\n1 1 1\n3 1 1\n"
    "9 9 9\n10 9 9\n9 10 9\n"
    "3 0 1 2\n3 3 4 5\n3 6 7 8\n";

// Two squares of a folded sheet meeting along a seam whose vertices are
// repeated (patch-wise storage), plus a flap crossing the first square.
const char* kSeam =
    "OFF\n11 5 0\n"
    "0 0 0\n1 0 0\n1 1 0\n0 1 0\n"  // square A, 1-4
    "1 0 0\n1 1 0\n2 1 1\n"          // square B on the repeated seam 5, 6
    "0.7 0.4 -1\n0.7 0.4 1\n-0.1 0.8 1\n2 1 -1\n"
    "3 0 1 2\n3 0 2 3\n3 4 6 5\n3 7 8 9\n3 5 6 10\n";

}  // namespace

TEST(MoxToolSelfIntersect, CountsCrossingPairsAsTableAndJson) {
  MOX_REQUIRE_TOOL();
  const std::string path = TempPath("crossing.off");
  WriteFile(path, kCrossing);
  int status = 0;
  std::string out = RunTool("selfintersect " + path, status);
  EXPECT_EQ(status, 0) << out;
  // The first triangle lies in z = 0 and the second passes through it from (1, 1) to (2, 1). That
  // is one pair of two triangles; the third is far away.
  EXPECT_EQ(Number(out, "self-intersecting pairs"), 1) << out;
  EXPECT_EQ(Number(out, "triangles involved"), 2) << out;
  out = RunTool("selfintersect " + path + " --json", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("\"self-intersecting pairs\": 1"), std::string::npos) << out;
  // The report numbers triangles from 1, although the corners in the OFF text count from 0.
  EXPECT_NE(out.find("\"pairs\": [[1, 2]]"), std::string::npos) << out;
  std::remove(path.c_str());
}

TEST(MoxToolSelfIntersect, CornersAtOnePositionCountAsShared) {
  MOX_REQUIRE_TOOL();
  const std::string path = TempPath("seam.off");
  // Points 4 and 5 of the text repeat the positions of points 1 and 2. By number the two squares
  // share no corners, so only comparing positions shows that they are neighbours.
  WriteFile(path, kSeam);
  int status = 0;
  const std::string out = RunTool("selfintersect " + path + " --json", status);
  EXPECT_EQ(status, 0) << out;
  // The squares touch only along the repeated seam: not reported. The flap
  // (triangle 4) crosses both triangles of square A.
  EXPECT_NE(out.find("\"pairs\": [[1, 4], [2, 4]]"), std::string::npos) << out;
}

TEST(MoxToolSelfIntersect, WritesTheOffendingTriangles) {
  MOX_REQUIRE_TOOL();
  const std::string path = TempPath("crossing2.off"), output = TempPath("offending.ply");
  WriteFile(path, kCrossing);
  int status = 0;
  const std::string out = RunTool("selfintersect " + path + " --output " + output, status);
  ASSERT_EQ(status, 0) << out;
  MoxCldPolygon* mesh = nullptr;
  MoxMeshIOError error;
  ASSERT_EQ(MoxMeshReader::Read(output.c_str(), mesh, error), TRUE);
  // Only the crossing pair is written. The two triangles have no corner in common, which makes 6
  // vertices, and the points of the third are left out.
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 2);
  EXPECT_EQ(mesh->GetNbVertices(), 6);
  mesh->Release();
  std::remove(path.c_str());
  std::remove(output.c_str());
}

TEST(MoxToolSelfIntersect, WritesNothingForACleanMesh) {
  MOX_REQUIRE_TOOL();
  const std::string path = TempPath("clean.off"), output = TempPath("none.ply");
  WriteFile(path, "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n");
  int status = 0;
  const std::string out = RunTool("selfintersect " + path + " --output " + output, status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(Number(out, "self-intersecting pairs"), 0) << out;
  // With no pairs the tool says so, ends with status 0 and creates no file, which is why only the
  // input is removed below.
  EXPECT_NE(out.find("nothing"), std::string::npos) << out;
  EXPECT_FALSE(std::ifstream(output).good());
  std::remove(path.c_str());
}

TEST(MoxToolSelfIntersect, RejectsBadArguments) {
  MOX_REQUIRE_TOOL();
  int status = 0;
  RunTool("selfintersect", status);
  EXPECT_EQ(status, 2);
  // The file named here need not exist: the unknown option is refused with 2 before a missing file
  // could give 1.
  RunTool("selfintersect a.off --bogus 1", status);
  EXPECT_EQ(status, 2);
  RunTool("selfintersect /nonexistent/file.off", status);
  EXPECT_EQ(status, 1);
}

TEST(MoxToolSelfIntersect, FindsThePairsOfRealScans) {
  MOX_REQUIRE_TOOL();
  // Counts checked against exact arithmetic in the library's scan tests.
  struct Case {
    const char* name;
    long long pairs;
  };
  const Case cases[] = {{"teapot/teapot.off", 56}, {"snowden/snowden-hi.off", 8480},
                        {"cgal/data/meshes/bunny00.off", 0}};
  for (const Case& c : cases) {
    const std::string path = MoxTestDataPath(c.name);
    // A scan that is not installed is passed over, so the others are still checked.
    if (path.empty()) continue;
    int status = 0;
    const std::string out = RunTool("selfintersect " + path, status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(Number(out, "self-intersecting pairs"), c.pairs) << c.name << "\n" << out;
  }
  MOX_REQUIRE_TEST_FILE(teapot, "teapot/teapot.off");
  int status = 0;
  // info counts intersections only when asked to, and must then agree with the 56 pairs of
  // selfintersect. The plain call must not mention them at all.
  const std::string info = RunTool("info " + teapot + " --intersections", status);
  EXPECT_EQ(status, 0) << info;
  EXPECT_EQ(Number(info, "self-intersecting pairs"), 56) << info;
  const std::string plain = RunTool("info " + teapot, status);
  EXPECT_EQ(plain.find("self-intersecting"), std::string::npos) << plain;
}
