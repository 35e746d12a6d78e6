/*
 * Runs the tool through a shell, collecting its output and exit status, and offers helpers for
 * temporary folders, text files and JSON reports. These functions report trouble through their
 * return values, not as test failures, so the calling test decides what counts as an error.
 */
#include "MoxToolRun.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

bool MoxToolAvailable() { return std::getenv("MOX_TOOL") != nullptr; }

MoxToolResult MoxRunTool(const std::string& iArguments, bool iKeepStderr) {
  MoxToolResult r;
  const char* tool = std::getenv("MOX_TOOL");
  if (!tool) return r;
  // With iKeepStderr both streams share the pipe, so messages and normal output end up mixed in
  // r.out.
  const std::string command = std::string("'") + tool + "' " + iArguments + (iKeepStderr ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  const int status = pclose(pipe);
  // This is how the shell ended: a tool path that does not exist shows up as 127, not -1.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string MoxMakeTempFolder(const char* iPrefix) {
  std::string pattern = std::string("/tmp/") + iPrefix + "XXXXXX";
  // mkdtemp replaces the six X in place, so it needs a writable string; the result points into
  // pattern and is copied on return.
  const char* made = mkdtemp(&pattern[0]);
  return made ? made : "";
}

void MoxRemoveFolder(const std::string& iFolder) {
  // A single quote in the name would end the quoting below and change what rm removes.
  if (iFolder.empty() || iFolder.find('\'') != std::string::npos) return;
  std::system(("rm -rf '" + iFolder + "'").c_str());
}

std::set<std::string> MoxFolderEntries(const std::string& iFolder) {
  std::set<std::string> names;
  if (DIR* dir = opendir(iFolder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') names.insert(entry->d_name);
    closedir(dir);
  }
  return names;
}

std::string MoxReadTextFile(const std::string& iPath) {
  std::ifstream in(iPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {
// The text after "key": , or null.
const char* JsonValue(const std::string& iJson, const std::string& iKey) {
  // Plain text search: it needs exactly one space after the colon and finds the first match at any
  // depth. The answer points into iJson, which must outlive it.
  const std::string key = "\"" + iKey + "\": ";
  const size_t at = iJson.find(key);
  return at == std::string::npos ? nullptr : iJson.c_str() + at + key.size();
}
}  // namespace

long long MoxJsonNumber(const std::string& iJson, const std::string& iKey) {
  const char* value = JsonValue(iJson, iKey);
  // A missing key looks the same as a stored -1, and a fraction is cut off: 12.7 reads as 12.
  return value ? std::atoll(value) : -1;
}

double MoxJsonDouble(const std::string& iJson, const std::string& iKey) {
  const char* value = JsonValue(iJson, iKey);
  return value ? std::strtod(value, nullptr) : std::nan("");
}
