#include "MoxBenchInputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "MoxTestDataPaths.h"

namespace {

const char* const kSubdivider = "OpenMesh-commandlineSubdivider";

bool IsFile(const std::string& iPath) {
  struct stat info;
  return stat(iPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Runs the subdivider with its output out of the way; true when it exits 0.
bool RunSubdivider(int iRounds, const std::string& iSource, const std::string& iTarget) {
  const std::string rounds = std::to_string(iRounds);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execlp(kSubdivider, kSubdivider, "-l", rounds.c_str(), iSource.c_str(), iTarget.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string MoxBenchTestDataPath(const char* iName) { return MoxTestDataPath(iName); }

std::string MoxBenchLoopSubdivided(const std::string& iSource, int iRounds, std::string& oProblem) {
  oProblem.clear();
  if (!IsFile(iSource)) {
    oProblem = "no source mesh " + iSource;
    return std::string();
  }
  // bunny00.off -> <bench build>/bunny00-loop2.ply, binary PLY of floats as
  // the subdivider writes it (its binary OFF is not one our reader takes).
  // Generated inputs stay in the benchmark's build folder, out of the cache.
  const size_t slash = iSource.rfind('/');
  const std::string name = slash == std::string::npos ? iSource : iSource.substr(slash + 1);
  const size_t dot = name.rfind('.');
  const std::string stem = std::string(MOX_BENCH_OUTPUT_DIR) + "/" + (dot == std::string::npos ? name : name.substr(0, dot));
  const std::string cached = stem + "-loop" + std::to_string(iRounds) + ".ply";
  if (IsFile(cached)) return cached;
  // Written under a temporary name, so that an interrupted
  // run leaves no partial mesh behind.
  const std::string partial = stem + "-loop" + std::to_string(iRounds) + ".partial-" + std::to_string(getpid()) + ".ply";
  std::fprintf(stderr, "making %s with %s -l %d ...\n", cached.c_str(), kSubdivider, iRounds);
  if (!RunSubdivider(iRounds, iSource, partial) || !IsFile(partial)) {
    std::remove(partial.c_str());
    oProblem = std::string(kSubdivider) + " failed or is missing (apt-get install libopenmesh-apps)";
    return std::string();
  }
  if (std::rename(partial.c_str(), cached.c_str()) != 0) {
    oProblem = "cannot rename " + partial;
    std::remove(partial.c_str());
    return std::string();
  }
  return cached;
}
