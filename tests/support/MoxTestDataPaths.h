#pragma once
// Where the real scans of scripts/fetch-test-data.sh are: the cache folder is
// $MOX_TEST_DATA_DIR, else $XDG_CACHE_HOME/moxmesh-testdata, else
// $HOME/.cache/moxmesh-testdata. Free of GoogleTest, so that the benchmarks
// find the scans without the test build.

#include <string>

// The cache folder (whether or not it exists).
std::string MoxTestDataDir();

// Full path of iName inside the cache, or "" when the file is not there.
std::string MoxTestDataPath(const char* iName);
