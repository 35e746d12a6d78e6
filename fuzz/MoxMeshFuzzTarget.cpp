// libFuzzer target for one format (MOX_FUZZ_FORMAT, set by the build): the
// bytes through the reader, the mesh, the writer and the reader again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MoxMeshFuzzRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  std::string why;
  if (!MoxMeshFuzzRoundTrip(reinterpret_cast<const char*>(iData), iSize, MOX_FUZZ_FORMAT, "/tmp", why)) {
    std::fprintf(stderr, "moxmesh fuzz: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}
