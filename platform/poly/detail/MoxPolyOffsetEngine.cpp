#include "MoxPolyOffsetEngine.h"

#include <string>

#if MOX_HAVE_OFFSET_ENGINE
#include <dlfcn.h>
#endif

namespace {
using EngineRun = decltype(&MoxPolyOffsetVdbRun);

#if MOX_HAVE_OFFSET_ENGINE
// The module sits in the folder of the platform's own library, found from
// the address of this code: never from a search path or the environment, so
// nothing outside decides which code is loaded.
std::string ModulePath() {
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&MoxPolyOffsetEngineAvailable), &info) || !info.dli_fname) return std::string();
  const std::string library(info.dli_fname);
  const size_t slash = library.rfind('/');
  if (slash == std::string::npos) return std::string();
  return library.substr(0, slash + 1) + MOX_OFFSET_ENGINE_FILE;
}

EngineRun OpenEngine() {
  const std::string path = ModulePath();
  if (path.empty()) return nullptr;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return nullptr;
  return reinterpret_cast<EngineRun>(dlsym(module, "MoxPolyOffsetVdbRun"));
}
#else
EngineRun OpenEngine() { return nullptr; }
#endif

// Opened once and kept for the life of the process.
EngineRun Engine() {
  static const EngineRun run = OpenEngine();
  return run;
}
}  // namespace

bool MoxPolyOffsetEngineAvailable() { return Engine() != nullptr; }

MoxFuzError::ErrorCode MoxPolyOffsetEngineRun(const MoxPolyOffsetMesh& iInput, const MoxPolyOffsetRequest& iRequest,
                                              MoxPolyOffsetProgress& ioProgress, MoxPolyOffsetMesh& oSurface) {
  oSurface = MoxPolyOffsetMesh();
  const EngineRun run = Engine();
  return run ? run(iInput, iRequest, ioProgress, oSurface) : MoxFuzError::eEngineFailure;
}
