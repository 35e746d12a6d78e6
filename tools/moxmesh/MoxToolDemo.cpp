// moxmesh demo: the main job. Builds the scan-like sample mesh (or takes a
// given one) and runs every operator subcommand of the demo on it, writing
// the results into an output folder.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MoxCldPolygon.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolDemoIndex.h"
#include "MoxToolMesh.h"
#include "MoxToolSampleMesh.h"
#include "MoxToolTerminal.h"

namespace {
// An existing path is accepted too, since mkdir fails with EEXIST on a second run. That path may
// be a plain file, so stat has the last word and only a directory passes. mkdir makes one level,
// so a missing parent folder gives false.
bool MakeFolder(const std::string& iPath) {
  if (mkdir(iPath.c_str(), 0755) == 0 || errno == EEXIST) {
    struct stat info {};
    return stat(iPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }
  return false;
}

int RunDemo(MoxToolArgs& ioArgs) {
  // --out wins over --output, and demo-output in the current folder is used when neither is given.
  const std::string folder = ioArgs.Get("out", ioArgs.Get("output", "demo-output"));
  int size = 0;
  std::string error;
  if (!ioArgs.GetInt("size", 120, size, error)) return MoxToolFail("demo", error, 2);
  if (!MoxToolCheckUnknownOptions("demo", ioArgs)) return 2;
  if (ioArgs.Positional().size() > 1) return MoxToolFail("demo", "expects at most one mesh file", 2);
  if (!MakeFolder(folder)) return MoxToolFail("demo", "cannot create the output folder '" + folder + "'");

  std::string input;
  if (ioArgs.Positional().empty()) {
    // The sample goes through a file so that the steps load it by path, just as they would a given
    // MESH. With a MESH, size is parsed but has no effect.
    MoxRef<MoxCldPolygon> sample(MoxToolBuildSampleMesh(size));
    input = folder + "/sample.ply";
    const bool saved = MoxToolSaveMesh("demo", input, sample.Get());
    if (!saved) return 1;
    std::printf("demo: sample mesh written to %s\n", input.c_str());
  } else {
    input = ioArgs.Positional()[0];
  }

  std::vector<const MoxToolCommand*> steps;
  // Commands with a demoOrder of 0 or less stay out of the run. The stable sort below keeps
  // commands of equal order in the sequence All() gave them.
  for (const MoxToolCommand* command : MoxToolCommands::All())
    if (command->demoOrder > 0) steps.push_back(command);
  std::stable_sort(steps.begin(), steps.end(),
                   [](const MoxToolCommand* a, const MoxToolCommand* b) { return a->demoOrder < b->demoOrder; });
  int failures = 0;
  std::vector<std::string> results;
  for (const MoxToolCommand* command : steps) {
    // Interruption is looked at between steps; 130 is the shell's usual code for Ctrl-C (128 + 2).
    // Returning here leaves out the index and the summary.
    if (MoxToolTerminal::InterruptRequested()) return MoxToolFail("demo", "interrupted", 130);
    const std::string output = folder + "/" + command->name + ".ply";
    std::printf("\n== moxmesh %s %s%s%s\n", command->name, input.c_str(),
                MoxToolCommands::WritesFiles(*command) ? " --output " : "",
                MoxToolCommands::WritesFiles(*command) ? output.c_str() : "");
    // Flushed so that the heading comes before anything the step writes to another stream such as
    // stderr.
    std::fflush(stdout);
    std::vector<std::string> words = {"moxmesh", command->name, input};
    if (MoxToolCommands::WritesFiles(*command)) {
      words.push_back("--output");
      words.push_back(output);
    }
    // The pointers lead into the strings of words, so words must be complete before this loop and
    // stay alive while the command runs.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    MoxToolArgs args;
    std::string parseError;
    args.Parse(static_cast<int>(argv.size()), argv.data(), 2, {}, parseError);
    // A failing step is counted and the run goes on; one failure is enough for exit code 1 at the
    // end.
    if (command->run(args) != 0) ++failures;
    // The name is kept even if the step failed, because the index writer checks for the result
    // file itself.
    if (MoxToolCommands::WritesFiles(*command)) results.push_back(command->name);
  }
  std::printf("\n");
  if (!MoxToolWriteDemoIndex(folder, input, results)) ++failures;
  std::printf("\ndemo: %zu steps, %d failed; results in %s/\n", steps.size(), failures, folder.c_str());
  return failures ? 1 : 0;
}
}  // namespace

MOX_TOOL_COMMAND(Demo, "demo", "runs the operators on the built-in sample mesh (or MESH), results in --out",
                 "  moxmesh demo [MESH] [--out FOLDER] [--size N]", "", RunDemo, 0);
