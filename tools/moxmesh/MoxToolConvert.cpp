// moxmesh convert: rewrites a mesh in another format (by extension).
#include <string>

#include "MoxCldPolygon.h"
#include "MoxMeshWriteOptions.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"

namespace {
int RunConvert(MoxToolArgs& ioArgs) {
  MoxMeshWriteOptions options;
  options.binary = ioArgs.Has("ascii") ? FALSE : TRUE;
  if (!MoxToolCheckUnknownOptions("convert", ioArgs)) return 2;
  if (ioArgs.Positional().size() != 2) return MoxToolFail("convert", "expects an input and an output file", 2);
  MoxCldPolygon* mesh = MoxToolLoadMesh("convert", ioArgs.Positional()[0]);
  if (!mesh) return 1;
  const bool ok = MoxToolSaveMesh("convert", ioArgs.Positional()[1], mesh, &options);
  mesh->Release();
  return ok ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(Convert, "convert", "rewrites a mesh as OBJ, PLY, STL or OFF (by extension, .gz compresses)",
                 "  moxmesh convert INPUT OUTPUT [--ascii]", "ascii", RunConvert, 0);
