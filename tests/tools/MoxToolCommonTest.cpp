// What every subcommand shares: --help, unknown options, Ctrl-C and failed
// writes that leave no temporary file, and the reader's notes in info.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxToolRun.h"

namespace {
// Runs the tool as a separate process and checks its exit status, its text and the files it leaves
// behind. SetUp writes a small rippled grid into a new temporary folder, and Written() lists what
// has appeared beside it, so an empty list proves that a run wrote nothing. Commands() takes the
// subcommand names from the tool's own help, so the help test follows that list without an edit
// here. The Ctrl-C and file size tests start the program from MOX_TOOL themselves, because they
// need its process id or a shell limit; the others go through MoxRunTool.
class MoxToolCommonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
    folder = MoxMakeTempFolder("moxcommon");
    ASSERT_FALSE(folder.empty());
    mesh = folder + "/grid.ply";
    MoxMeshArrays grid;
    // 31 x 31 vertices, row by row with i running fastest, which the numbering of the triangles
    // below relies on. The heights are 0, 0.1 or 0.2.
    for (int j = 0; j <= 30; ++j)
      for (int i = 0; i <= 30; ++i) grid.xyz.insert(grid.xyz.end(), {double(i), double(j), 0.1 * ((i * j) % 3)});
    for (int j = 0; j < 30; ++j)
      for (int i = 0; i < 30; ++i) {
        // The 1-based number of the cell's lower left vertex; the one above it is 31 further on.
        // For i = 2, j = 1 this is 34, and the two triangles are 34 35 66 and 34 66 65.
        const int v = 1 + i + 31 * j;
        grid.corners.insert(grid.corners.end(), {v, v + 1, v + 32, v, v + 32, v + 31});
      }
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshWriter::Write(mesh.c_str(), grid, MoxMeshWriteOptions(), error)) << error.ToString();
  }
  void TearDown() override { MoxRemoveFolder(folder); }

  // Names of the files in the folder, the input mesh excepted.
  std::vector<std::string> Written() const {
    // The entry named pipe is left out as well: the Ctrl-C test makes it and keeps it through its
    // three runs. Anything else counts, a leftover temporary file included.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path() != mesh && entry.path().filename() != "pipe") names.push_back(entry.path().filename().string());
    return names;
  }

  std::string folder, mesh;
};

// The subcommands that `moxmesh help` lists.
std::vector<std::string> Commands() {
  std::istringstream lines(MoxRunTool("help").out);
  std::vector<std::string> names;
  std::string line;
  // Stays false until the "commands:" line, so indented lines before the list are not taken for
  // names.
  bool listing = false;
  while (std::getline(lines, line)) {
    if (line == "commands:") {
      listing = true;
    } else if (listing && line.rfind("  ", 0) == 0) {
      // The name runs from column 2 to the next space: in "  info  text" the space is at 6, which
      // gives four characters. With no space after the name, substr stops at the end of the line.
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
    } else if (listing) {
      // The first line without the indent ends the list, so indented text further down is not read
      // as a subcommand.
      break;
    }
  }
  return names;
}
}  // namespace

TEST_F(MoxToolCommonTest, HelpAfterAnySubcommandPrintsItsUsage) {
  const std::vector<std::string> commands = Commands();
  // Guards the loops below: if the help text changed and no names were found, they would check
  // nothing and still pass.
  ASSERT_GE(commands.size(), 8u);
  for (const std::string& name : commands)
    for (const char* help : {"--help", "-h"}) {
      SCOPED_TRACE(name + " " + help);
      // Help is asked for after a valid input and before another option, so it must win over both
      // and print plain text in spite of --json.
      const MoxToolResult r = MoxRunTool(name + " '" + mesh + "' " + help + " --json");
      EXPECT_EQ(r.status, 0);
      // rfind from position 0 matches at the start only, so nothing may be printed before the
      // usage line.
      EXPECT_EQ(r.out.rfind("moxmesh " + name + ": ", 0), 0u) << r.out;
      EXPECT_NE(r.out.find("1-based"), std::string::npos) << r.out;
      EXPECT_TRUE(Written().empty());
    }
}

TEST_F(MoxToolCommonTest, OptionsASubcommandDoesNotUseAreErrors) {
  const std::string out = "'" + folder + "/x.ply'";
  for (const std::string& line : {"info '" + mesh + "' --output " + out, "info '" + mesh + "' --keep-numbering",
                                  "convert '" + mesh + "' " + out + " --percent 3",
                                  "smooth '" + mesh + "' --ball 1,2,3,4 --selection " + out})
    EXPECT_EQ(MoxRunTool(line).status, 2) << line;
  // The refusals have to come before any output file is opened.
  EXPECT_TRUE(Written().empty());
}

TEST_F(MoxToolCommonTest, OldBallSpellingOfSmoothStillWorksWithAWarning) {
  const MoxToolResult r = MoxRunTool("smooth '" + mesh + "' --selection 5,5,0,3 --json", true);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("now --ball"), std::string::npos) << r.out;
  // The old option must still act as a ball, so the report is checked as well as the warning.
  EXPECT_NE(r.out.find("\"selection\": \"ball 5,5,0,3\""), std::string::npos) << r.out;
}

TEST_F(MoxToolCommonTest, CtrlCWhileReadingEndsAt130AndWritesNothing) {
  // The tool reads its input from a pipe that the test holds open: the
  // interrupt lands while it waits, whatever the machine's speed.
  const std::string pipe = folder + "/pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const char* command : {"convert", "info", "repair"}) {
    SCOPED_TRACE(command);
    const std::string output = folder + "/out.ply";
    // The test forks by itself because kill needs the process id of the tool, with no shell in
    // between.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      const std::string cmd = command;
      // Each subcommand takes its output differently: convert as a second path, repair after
      // --output, and info has none.
      if (cmd == "convert")
        execl(std::getenv("MOX_TOOL"), "moxmesh", command, pipe.c_str(), output.c_str(), static_cast<char*>(nullptr));
      else if (cmd == "info")
        execl(std::getenv("MOX_TOOL"), "moxmesh", command, pipe.c_str(), static_cast<char*>(nullptr));
      else
        execl(std::getenv("MOX_TOOL"), "moxmesh", command, pipe.c_str(), "--output", output.c_str(),
              static_cast<char*>(nullptr));
      // Reached only if execl failed. _exit ends the child without running the exit handlers or
      // flushing the buffers it copied from the test program.
      _exit(127);
    }
    // The pipe opens once the tool opens its end, after it set up Ctrl-C; a
    // tool that ended before (a refused command line) fails the test.
    int writer = -1;
    int status = 0;
    // Opening a pipe for writing with O_NONBLOCK fails with ENXIO while nobody reads it, so the
    // loop can poll. A blocking open would hang for ever if the tool ended early.
    while ((writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
      ASSERT_EQ(errno, ENXIO);
      // With WNOHANG, waitpid returns 0 as long as the child is still running.
      ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the tool ended before reading";
      usleep(1000);
    }
    // Clears O_NONBLOCK again, which was needed only for the open.
    fcntl(writer, F_SETFL, 0);
    // The header stops before end_header and the pipe stays open, so the reader meets neither a
    // complete file nor an end of file and has to wait.
    const char start[] = "ply\nformat ascii 1.0\n";
    ASSERT_EQ(write(writer, start, sizeof start - 1), static_cast<ssize_t>(sizeof start - 1));
    kill(child, SIGINT);
    // The wait comes before the close: closing first would give the tool an end of file, and it
    // could end on that instead of the interrupt.
    waitpid(child, &status, 0);
    close(writer);
    ASSERT_TRUE(WIFEXITED(status));
    // 128 plus 2, the number of SIGINT. The tool has to exit by itself with this status, as
    // WIFEXITED is false for a process that the signal killed.
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_TRUE(Written().empty());
  }
}

TEST_F(MoxToolCommonTest, AFailedWriteLeavesNoTemporaryFile) {
  // A file size limit of one block: the write fails instead of the process
  // being killed, and the temporary file goes.
  const std::string output = folder + "/big.ply";
  // The limit is set inside the inner shell, so it does not touch the test program. The grid's
  // 1800 triangles written as text take far more than one block.
  const std::string command = std::string("ulimit -f 1; '") + std::getenv("MOX_TOOL") + "' convert '" + mesh + "' '" +
                              output + "' --ascii 2>/dev/null";
  const int status = std::system(("sh -c \"" + command + "\"").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  // The shell hands on the status of its last command, the tool; death by the size signal would
  // not show as 1.
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(Written().empty());
}

TEST_F(MoxToolCommonTest, MaxBytesLimitsWhatAGzippedInputMayInflateTo) {
  const std::string gz = folder + "/grid.ply.gz";
  ASSERT_EQ(MoxRunTool("convert '" + mesh + "' '" + gz + "'").status, 0);
  // The same file passes under a generous limit, so the failure below comes from the limit and not
  // from the file.
  EXPECT_EQ(MoxRunTool("info '" + gz + "' --max-bytes 100000000").status, 0);
  const MoxToolResult r = MoxRunTool("info '" + gz + "' --max-bytes 1000", true);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("inflates to more than 1000 bytes"), std::string::npos) << r.out;
  // A limit that is no number is a command line error, 2, while an input over the limit is a
  // failed read, 1.
  EXPECT_EQ(MoxRunTool("info '" + gz + "' --max-bytes lots").status, 2);
}

TEST_F(MoxToolCommonTest, InfoNamesTheElementsTheReaderSkipped) {
  const std::string ply = folder + "/notes.ply";
  FILE* f = std::fopen(ply.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
             "element camera 1\nproperty float view_px\nelement face 1\nproperty list uchar int vertex_indices\n"
             "end_header\n0 0 0\n1 0 0\n0 1 0\n2.5\n3 0 1 2\n",
             f);
  std::fclose(f);
  const MoxToolResult r = MoxRunTool("info '" + ply + "' --json");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("element camera (1 records)"), std::string::npos) << r.out;
}
