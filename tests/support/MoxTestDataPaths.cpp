/*
 * Resolves the cache folder from the environment and names inside it to full paths; a variable set
 * to an empty string counts as unset.
 */
#include "MoxTestDataPaths.h"

#include <sys/stat.h>

#include <cstdlib>

std::string MoxTestDataDir() {
  const char* dir = std::getenv("MOX_TEST_DATA_DIR");
  if (dir && *dir) return dir;
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && *cache) return std::string(cache) + "/moxmesh-testdata";
  const char* home = std::getenv("HOME");
  // Without a home folder the path is relative to the working directory.
  return std::string(home && *home ? home : ".") + "/.cache/moxmesh-testdata";
}

std::string MoxTestDataPath(const char* iName) {
  if (!iName || !*iName) return std::string();
  const std::string path = MoxTestDataDir() + "/" + iName;
  struct stat info;
  // A folder of that name is refused too.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::string();
  return path;
}
