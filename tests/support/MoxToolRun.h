#pragma once
// Running the command-line tool from tests: the tool's path comes from the
// MOX_TOOL environment variable that ctest sets.

#include <set>
#include <string>
#include <vector>

struct MoxToolResult {
  int status = -1;  // exit status, -1 when the tool could not run
  std::string out;  // standard output
};

// Whether MOX_TOOL names the tool (tests skip otherwise).
bool MoxToolAvailable();
// Runs the tool with iArguments (shell words, quote paths), stdout captured,
// stderr dropped unless iKeepStderr.
MoxToolResult MoxRunTool(const std::string& iArguments, bool iKeepStderr = false);
// A new empty folder under /tmp, "" on failure; and its removal.
std::string MoxMakeTempFolder(const char* iPrefix);
void MoxRemoveFolder(const std::string& iFolder);
// The names in a folder, without the hidden ones ("." and "..").
std::set<std::string> MoxFolderEntries(const std::string& iFolder);
// The whole text of a file, "" when it cannot be read.
std::string MoxReadTextFile(const std::string& iPath);
// The value of a "key": number entry of a JSON report, or -1.
long long MoxJsonNumber(const std::string& iJson, const std::string& iKey);
// The same as a double, NaN when the key is missing.
double MoxJsonDouble(const std::string& iJson, const std::string& iKey);
