#pragma once
// Subcommands of the command-line tool register themselves from their own
// source file, so adding one touches no other file.

#include <string>
#include <vector>

#include "MoxToolArgs.h"

struct MoxToolCommand {
  typedef int (*Function)(MoxToolArgs& ioArgs);
  const char* name;
  const char* summary;
  const char* usage;  // options, one per line
  const char* flags;  // options without a value, space separated ("json binary")
  Function run;
  // Position in the demo run (0 = not part of it). The demo runs commands in
  // ascending order, each as `<name> <sample mesh> --output <folder>/<name>.ply`
  // (without --output when the usage names no output), so a command in the
  // demo accepts that form.
  int demoOrder;
};

class MoxToolCommands {
 public:
  static bool Register(const MoxToolCommand& iCommand);
  static const MoxToolCommand* Find(const std::string& iName);
  static std::vector<const MoxToolCommand*> All();  // sorted by name
  // Whether the command's usage names an output (--output, --out, OUTPUT):
  // such commands take the shared output choices (--keep-numbering,
  // --double) and get --output in the demo.
  static bool WritesFiles(const MoxToolCommand& iCommand);
};

#define MOX_TOOL_COMMAND(ident, name, summary, usage, flags, function, demoOrder)      \
  static const bool gMoxToolCommand_##ident =                                          \
      MoxToolCommands::Register(MoxToolCommand{name, summary, usage, flags, function, demoOrder})
