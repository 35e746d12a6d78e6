#include "MoxPolyMeshOperatorsBaseVersion.h"

// MOX_PROJECT_VERSION comes from the build (the CMake project version).
const char* MoxPolyMeshOperatorsBaseVersion::GetVersion() { return MOX_PROJECT_VERSION; }
