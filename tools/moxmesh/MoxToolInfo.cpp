// moxmesh info: counts and defects of a mesh file.
#include <string>

#include "MoxCldPolygon.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolInfoExtras.h"
#include "MoxToolMesh.h"
#include "MoxToolMeshStats.h"
#include "MoxToolReport.h"

namespace {
// Returns 2 for a usage error and 1 when the mesh does not load. Defects found in the mesh are
// report content and leave the status at 0.
int RunInfo(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  ioArgs.Has("intersections");  // read by the self-intersection extra
  if (!MoxToolCheckUnknownOptions("info", ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail("info", "expects one mesh file", 2);
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh("info", path));
  if (!mesh) return 1;
  MoxToolReport report;
  report.Add("file", path);
  MoxToolMeshStats::Compute(mesh.Get()).AddTo(report);
  // The extras write into the same report after the basic figures, so their lines follow them.
  // They return nothing and so cannot change the exit status.
  MoxToolAddInfoExtras(mesh.Get(), ioArgs, report);
  // Each skipped element gets its own entry under the same key.
  for (const std::string& element : MoxToolLastInput().skippedElements)
    report.Add("skipped by the reader", "element " + element + " (no geometry)");
  // Printed once at the end, so a mesh that fails to load produces no partial report.
  report.Print(json);
  return 0;
}
}  // namespace

MOX_TOOL_COMMAND(Info, "info", "counts, bounding box and defects of a mesh (--json, --intersections)",
                 "  moxmesh info MESH [--json] [--intersections]\n"
                 "  Two hole counts: \"holes\", the free-edge loops of the file, and the holes the extraction hands\n"
                 "  out, which differ where a vertex has several fans (it is passed once per fan).\n"
                 "  Elements of the file the reader skipped (no vertices or faces in them) are named.",
                 "json intersections", RunInfo, 1);
