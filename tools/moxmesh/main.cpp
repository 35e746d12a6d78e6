// moxmesh: runs the library's operators on mesh files.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MoxPolyMeshOperatorsBaseVersion.h"
#include "MoxToolCommand.h"
#include "MoxToolTerminal.h"
#include "MoxTrace.h"

namespace {
void PrintUsage(std::FILE* iOut) {
  std::fprintf(iOut, "moxmesh %s: operators for scanned triangle meshes\n\n", MoxPolyMeshOperatorsBaseVersion::GetVersion());
  std::fprintf(iOut, "usage: moxmesh [--trace] <command> [arguments]\n\ncommands:\n");
  for (const MoxToolCommand* command : MoxToolCommands::All())
    std::fprintf(iOut, "  %-14s %s\n", command->name, command->summary);
  std::fprintf(iOut, "\n'moxmesh help <command>' shows a command's options.\n");
}

int Help(const char* iName) {
  const MoxToolCommand* command = MoxToolCommands::Find(iName);
  if (!command) {
    std::fprintf(stderr, "moxmesh: unknown command '%s'\n", iName);
    return 2;
  }
  std::printf("moxmesh %s: %s\n%s\n", command->name, command->summary, command->usage);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  if (first < argc && std::strcmp(argv[first], "--trace") == 0) {
    // The library's trace channels, on stderr.
    MoxTrace::SetAllActive(true);
    ++first;
  }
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
  MoxToolTerminal::InstallInterruptHandler();
  MoxToolArgs args;
  std::string error;
  std::vector<std::string> flags;
  for (const char* f = command->flags; f && *f;) {
    const char* end = std::strchr(f, ' ');
    flags.emplace_back(f, end ? end - f : std::strlen(f));
    f = end ? end + 1 : f + std::strlen(f);
  }
  if (!args.Parse(argc, argv, first + 1, flags, error)) {
    std::fprintf(stderr, "moxmesh %s: %s\n", command->name, error.c_str());
    return 2;
  }
  return command->run(args);
}
