/*
 * Keeps the table of subcommands by name, filled by the static registrations and then searched or
 * listed in name order.
 */
#include "MoxToolCommand.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {
std::map<std::string, MoxToolCommand>& Commands() {
  // Built on first use, so a registration works whichever source file is initialised first.
  static std::map<std::string, MoxToolCommand> commands;
  return commands;
}
}  // namespace

bool MoxToolCommands::Register(const MoxToolCommand& iCommand) {
  // A second command of the same name replaces the first.
  Commands()[iCommand.name] = iCommand;
  return true;
}

const MoxToolCommand* MoxToolCommands::Find(const std::string& iName) {
  auto it = Commands().find(iName);
  return it == Commands().end() ? nullptr : &it->second;
}

bool MoxToolCommands::WritesFiles(const MoxToolCommand& iCommand) {
  // The usage text itself decides, so rewording it can change the answer.
  const std::string usage = iCommand.usage ? iCommand.usage : "";
  return usage.find("--output") != std::string::npos || usage.find("OUTPUT") != std::string::npos ||
         usage.find("--out ") != std::string::npos;
}

std::vector<const MoxToolCommand*> MoxToolCommands::All() {
  std::vector<const MoxToolCommand*> all;
  for (const auto& entry : Commands()) all.push_back(&entry.second);
  return all;
}
