// Uses a few public headers by class name through the installed package.
#include <cstdio>

#include "MoxPolyMeshOperatorsBaseVersion.h"
#include "MoxRawCollint.h"

int main() {
  MoxRawCollint list;
  list.Append(3);
  list.Append(4);
  if (list.Size() != 2 || list[2] != 4) return 1;
  std::printf("consumer linked MoxPolyMeshOperatorsBase %s\n", MoxPolyMeshOperatorsBaseVersion::GetVersion());
  return 0;
}
