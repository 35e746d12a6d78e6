// moxmesh imprint: makes the mesh follow the section curve of a plane
// through a point (new vertices and edges along it) and with --slice cuts
// it open there (MoxToolImprintPlane, shared with the Python module).
// Reports the vertices and triangles added, the triangles replaced and the
// path; with --slice the components and holes before and after.
#include <chrono>
#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathBox.h"
#include "MoxRef.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolCurves.h"
#include "MoxToolImprintPlane.h"
#include "MoxToolMesh.h"
#include "MoxToolPolylineInput.h"
#include "MoxToolReport.h"

namespace {
const char* const kName = "imprint";

struct Options {
  std::string mesh, output, curves;
  bool hasPlane = false;  // without: the demo's form
  MoxToolImprintOptions imprint;
  bool json = false;
};

int ParseOptions(MoxToolArgs& ioArgs, Options& oOptions) {
  oOptions.json = ioArgs.Has("json");
  oOptions.imprint.slice = ioArgs.Has("slice");
  oOptions.imprint.keepSlivers = ioArgs.Has("keep-slivers");
  oOptions.imprint.repair = ioArgs.Has("repair");
  oOptions.output = ioArgs.Get("output", ioArgs.Get("out"));
  oOptions.curves = ioArgs.Get("curves");
  oOptions.hasPlane = ioArgs.Has("plane");
  const std::string plane = ioArgs.Get("plane");
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  oOptions.mesh = ioArgs.Positional()[0];
  if (!oOptions.hasPlane) {
    // The demo's form: the plane through the box centre across y, cut open.
    oOptions.imprint.repair = oOptions.imprint.slice = true;
    return 0;
  }
  std::vector<double> numbers;
  if (!MoxToolParseNumbers(plane, numbers) || numbers.size() != 6)
    return MoxToolFail(kName, "--plane expects six numbers PX,PY,PZ,NX,NY,NZ, got '" + plane + "'", 2);
  oOptions.imprint.point = MoxMathPoint(numbers[0], numbers[1], numbers[2]);
  oOptions.imprint.normal = MoxMathVector(numbers[3], numbers[4], numbers[5]);
  if (!(oOptions.imprint.normal.Norm() > 0.0)) return MoxToolFail(kName, "--plane needs a non-zero normal", 2);
  return 0;
}

void Report(const Options& iOptions, const MoxToolImprintResult& iResult, MoxToolReport& ioReport) {
  if (iResult.removedByRepair >= 0) ioReport.Add("triangles removed by the repair", iResult.removedByRepair);
  ioReport.Add("vertices added", iResult.verticesAdded);
  ioReport.Add("triangles added", iResult.trianglesAdded);
  ioReport.Add("triangles replaced", iResult.trianglesReplaced);
  ioReport.Add("path vertices", static_cast<long long>(iResult.path->GetNumPoints()));
  ioReport.Add("path closed", std::string(iResult.path->IsClosedLoop() ? "yes" : "no"));
  ioReport.Add("path length", iResult.path->GetLength());
  if (!iOptions.imprint.slice) return;
  ioReport.Add("components before", iResult.componentsBefore);
  ioReport.Add("components after", iResult.componentsAfter);
  ioReport.Add("holes before", iResult.holesBefore);
  ioReport.Add("holes after", iResult.holesAfter);
}

int Save(const Options& iOptions, MoxCldPolygon* iMesh, MoxCldMeshCurve* iPath, MoxToolReport& ioReport) {
  if (!iOptions.output.empty()) {
    if (!MoxToolSaveMesh(kName, iOptions.output, iMesh)) return 1;
    ioReport.Add("written", iOptions.output);
  }
  if (!iOptions.curves.empty()) {
    MoxListPtrMoxCldMeshCurve paths;
    paths.Append(iPath);
    std::string written;
    if (!MoxToolWriteCurves(kName, iOptions.mesh, "paths", paths, iOptions.curves, &written)) return 1;
    ioReport.Add("path file", written);
  }
  return 0;
}

int RunImprint(MoxToolArgs& ioArgs) {
  Options options;
  if (const int status = ParseOptions(ioArgs, options)) return status;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, options.mesh));
  if (!mesh) return 1;
  MoxToolSetCurveResolution(mesh.Get(), 0.0);
  if (!options.hasPlane) {
    MoxMathBox box;
    mesh->GetBoundingBox(box);
    options.imprint.point = box.GetCenter();
  }
  MoxToolReport report;
  report.Add("file", options.mesh);
  const auto start = std::chrono::steady_clock::now();
  const MoxToolImprintResult result = MoxToolImprintPlane(mesh.Get(), options.imprint);
  if (!result.error.empty()) return MoxToolFail(kName, result.error);
  Report(options, result, report);
  report.Add("seconds", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  const int saved = Save(options, mesh.Get(), result.path.Get(), report);
  report.Print(options.json);
  return saved;
}
}  // namespace

MOX_TOOL_COMMAND(Imprint, "imprint", "makes the mesh follow a section curve, optionally cut open along it",
                 "  moxmesh imprint MESH [--plane PX,PY,PZ,NX,NY,NZ] [--slice] [--keep-slivers] [--repair]\n"
                 "                  [--output MESH] [--curves FILE] [--json]\n"
                 "  The section curve of the plane through P with normal N that passes nearest P gets a\n"
                 "  vertex at each crossing and edges along it, the surface unchanged (slivers next to\n"
                 "  it removed unless --keep-slivers). --slice then cuts the mesh open along it (a loop\n"
                 "  separates a piece: two coinciding holes). --repair first removes the triangles that\n"
                 "  make edges non-manifold, which imprinting refuses. Without --plane: the plane through\n"
                 "  the box centre across y, repaired and sliced (the demo). --output writes the mesh,\n"
                 "  --curves the imprinted path as a polyline.",
                 "json slice keep-slivers repair", RunImprint, 95);
