#include "MoxPolyMeshOperatorsBaseVersion.h"

const char* MoxPolyMeshOperatorsBaseVersion::GetVersion() { return "0.1.0"; }
