// moxmesh info: counts and defects of a mesh file.
#include <string>

#include "MoxCldPolygon.h"
#include "MoxToolCommand.h"
#include "MoxToolInfoExtras.h"
#include "MoxToolMesh.h"
#include "MoxToolMeshStats.h"
#include "MoxToolReport.h"

namespace {
int RunInfo(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  ioArgs.Has("intersections");  // read by the self-intersection extra
  ioArgs.Get("output");  // accepted for the demo, nothing is written
  if (!MoxToolCheckUnknownOptions("info", ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail("info", "expects one mesh file", 2);
  const std::string path = ioArgs.Positional()[0];
  MoxCldPolygon* mesh = MoxToolLoadMesh("info", path);
  if (!mesh) return 1;
  MoxToolReport report;
  report.Add("file", path);
  MoxToolMeshStats::Compute(mesh).AddTo(report);
  MoxToolAddInfoExtras(mesh, ioArgs, report);
  report.Print(json);
  mesh->Release();
  return 0;
}
}  // namespace

MOX_TOOL_COMMAND(Info, "info", "counts, bounding box and defects of a mesh (--json, --intersections)",
                 "  moxmesh info MESH [--json] [--intersections]", "json intersections", RunInfo, 1);
