// moxmesh: runs the library's operators on mesh files.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MoxPolyMeshOperatorsBaseVersion.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolTerminal.h"
#include "MoxTrace.h"

namespace {
// The caller picks the stream: stdout when help was asked for, stderr when the usage follows a
// mistake, so that piped output stays free of it.
void PrintUsage(std::FILE* iOut) {
  std::fprintf(iOut, "moxmesh %s: operators for scanned triangle meshes\n\n", MoxPolyMeshOperatorsBaseVersion::GetVersion());
  std::fprintf(iOut, "usage: moxmesh [--trace] <command> [arguments]\n\ncommands:\n");
  // Names are padded to 14 columns; a longer name still prints whole but pushes its summary out of
  // line.
  for (const MoxToolCommand* command : MoxToolCommands::All())
    std::fprintf(iOut, "  %-14s %s\n", command->name, command->summary);
  std::fprintf(iOut, "\n'moxmesh help <command>' shows a command's options.\n");
}

// Serves both "help NAME" and "NAME --help", and its return value is the exit status: 0, or 2 for
// a name that is not registered.
int Help(const char* iName) {
  const MoxToolCommand* command = MoxToolCommands::Find(iName);
  if (!command) {
    std::fprintf(stderr, "moxmesh: unknown command '%s'\n", iName);
    return 2;
  }
  std::printf("moxmesh %s: %s\n%s\n", command->name, command->summary, command->usage);
  // This must stay the same condition as in FlagsOf, so that the two options are described just
  // for the commands that accept them.
  if (MoxToolCommands::WritesFiles(*command))
    std::printf("  --keep-numbering writes every vertex number the mesh has had (unused ones included);\n"
                "  --double writes PLY positions in double precision when the input has floats.\n");
  std::printf("  --max-bytes N stops reading a gzipped input that inflates past N bytes (default: 64\n"
              "  times its size, at least 64 MiB).\n"
              "  Vertex and triangle numbers are 1-based. Ctrl-C stops (exit 130); nothing is written\n"
              "  except where --output or --out says.\n");
  return 0;
}

// Looks at the raw arguments before any parsing, so help is shown even when the rest of the line
// is wrong. An option value that is exactly "-h" counts too.
bool AsksForHelp(int argc, char** argv, int iFirst) {
  for (int i = iFirst; i < argc; ++i)
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) return true;
  return false;
}

// Splits the command's flag list at single spaces: "json holes intersections" gives three names. A
// null or empty list gives none, and a doubled space would give an empty name.
std::vector<std::string> FlagsOf(const MoxToolCommand& iCommand) {
  std::vector<std::string> flags;
  for (const char* f = iCommand.flags; f && *f;) {
    const char* end = std::strchr(f, ' ');
    flags.emplace_back(f, end ? static_cast<size_t>(end - f) : std::strlen(f));
    // Without a further space, f moves to the terminating zero, which ends the loop.
    f = end ? end + 1 : f + std::strlen(f);
  }
  if (MoxToolCommands::WritesFiles(iCommand)) {
    flags.push_back("keep-numbering");
    flags.push_back("double");
  }
  return flags;
}

// What every subcommand shares: --help, option parsing, the output choices,
// and Ctrl-C ending in exit status 130 whatever the command answered.
int RunCommand(const MoxToolCommand& iCommand, int argc, char** argv, int iFirst) {
  if (AsksForHelp(argc, argv, iFirst)) return Help(iCommand.name);
  // Installed before the command runs, so that a Ctrl-C during the work is noted and can be seen
  // by the test after run.
  MoxToolTerminal::InstallInterruptHandler();
  MoxToolArgs args;
  std::string error;
  if (!args.Parse(argc, argv, iFirst, FlagsOf(iCommand), error)) {
    std::fprintf(stderr, "moxmesh %s: %s\n", iCommand.name, error.c_str());
    return 2;
  }
  // The output choices and the input limit below are set before run, because the command reads and
  // writes its files inside that call.
  if (MoxToolCommands::WritesFiles(iCommand)) MoxToolSetOutputChoices(args.Has("keep-numbering"), args.Has("double"));
  // Every subcommand that reads a mesh takes --max-bytes.
  double maxBytes = 0;
  // Two failures share this branch: an unreadable value, which fills error, and a negative one,
  // which leaves it empty and gets its own text. An absent option gives 0.
  if (!args.GetDouble("max-bytes", 0, maxBytes, error) || maxBytes < 0) {
    std::fprintf(stderr, "moxmesh %s: %s\n", iCommand.name,
                 error.empty() ? "--max-bytes cannot be negative" : error.c_str());
    return 2;
  }
  // Converting a double that size_t cannot hold is undefined, so large values are capped first:
  // 1e30 becomes 1e18. Fractions are dropped, 2.9 becoming 2.
  MoxToolSetInputLimit(maxBytes < 1e18 ? static_cast<size_t>(maxBytes) : static_cast<size_t>(1e18));
  const int status = iCommand.run(args);
  // 130 is the shell convention of 128 plus the signal number, 2 for SIGINT.
  if (MoxToolTerminal::InterruptRequested()) {
    std::fprintf(stderr, "moxmesh %s: interrupted\n", iCommand.name);
    return 130;
  }
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  // Index of the command word. --trace is recognised only as the very first argument and moves it
  // from 1 to 2; placed after the command, it goes to that command's option parser.
  int first = 1;
  if (first < argc && std::strcmp(argv[first], "--trace") == 0) {
    // The library's trace channels, on stderr.
    MoxTrace::SetAllActive(true);
    ++first;
  }
  // A missing command is a usage error, with status 2 and the text on stderr; an explicit request
  // gives 0 and stdout.
  if (first >= argc || !std::strcmp(argv[first], "--help") || !std::strcmp(argv[first], "-h")) {
    PrintUsage(first >= argc ? stderr : stdout);
    return first >= argc ? 2 : 0;
  }
  if (!std::strcmp(argv[first], "--version")) {
    std::printf("moxmesh %s\n", MoxPolyMeshOperatorsBaseVersion::GetVersion());
    return 0;
  }
  if (!std::strcmp(argv[first], "help")) {
    if (first + 1 >= argc) {
      PrintUsage(stdout);
      return 0;
    }
    return Help(argv[first + 1]);
  }
  const MoxToolCommand* command = MoxToolCommands::Find(argv[first]);
  if (!command) {
    std::fprintf(stderr, "moxmesh: unknown command '%s'\n", argv[first]);
    PrintUsage(stderr);
    return 2;
  }
  return RunCommand(*command, argc, argv, first + 1);
}
