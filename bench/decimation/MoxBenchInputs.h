#pragma once
// The meshes of the decimation benchmark: the range-scan dragon of the test
// data, and bunny00 refined by rounds of Loop subdivision with the
// command-line subdivider of OpenMesh's applications (Debian
// libopenmesh-apps), made once and cached beside bunny00 in the test data.

#include <string>

// The path of a mesh of the test data, or "" when it is not there (or when
// this program was built without the test-data locator).
std::string MoxBenchTestDataPath(const char* iName);

// The subdivision of iSource by iRounds Loop rounds, kept in the benchmark's build folder (made when
// missing), or "" with oProblem saying why it could not be made.
std::string MoxBenchLoopSubdivided(const std::string& iSource, int iRounds, std::string& oProblem);
