#include <cstdio>
#include "MoxPolyMeshOperatorsBaseVersion.h"
int main() { std::printf("moxmesh %s\n", MoxPolyMeshOperatorsBaseVersion::GetVersion()); return 0; }
