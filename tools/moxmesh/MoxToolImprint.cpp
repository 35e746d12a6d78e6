// moxmesh imprint: makes the mesh follow the section curve of a plane
// through a point (new vertices and edges along it, MoxCldMeshSectionOper),
// and with --slice cuts it open there (MoxCldMeshSliceOper). Reports the
// vertices and triangles added, the triangles replaced and the path; with
// --slice the components and holes before and after.
#include <chrono>
#include <string>
#include <vector>

#include "MoxCldFixNonManifoldEdgesOper.h"
#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshComponentSplitOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshSectionOper.h"
#include "MoxCldMeshSliceOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldTriangleMap.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathBox.h"
#include "MoxRef.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolCurves.h"
#include "MoxToolMesh.h"
#include "MoxToolPlaneLoop.h"
#include "MoxToolPolylineInput.h"
#include "MoxToolReport.h"

namespace {
const char* const kName = "imprint";

struct Options {
  std::string mesh, output, curves;
  bool hasPlane = false;  // without: the demo's form
  MoxMathPoint point;
  MoxMathVector normal{0, 1, 0};
  bool slice = false, keepSlivers = false, repair = false, json = false;
};

// Components and holes, for the report of a slice.
struct Shape {
  long long components = 0, holes = 0;
};

Shape MeasureShape(MoxCldPolygon* iMesh) {
  Shape shape;
  MoxRef<MoxCldMeshComponentSplitOper> split(new MoxCldMeshComponentSplitOper);
  if (split->Run(iMesh)) shape.components = split->GetNumComponents();
  MoxListPtrMoxCldMeshCurve holes;
  MoxRef<MoxCldHolesExtractOper> extract(new MoxCldHolesExtractOper);
  extract->Run(iMesh, holes);
  shape.holes = holes.Size();
  MoxCldUtil::ReleaseObjects(holes);
  return shape;
}

int ParseOptions(MoxToolArgs& ioArgs, Options& oOptions) {
  oOptions.json = ioArgs.Has("json");
  oOptions.slice = ioArgs.Has("slice");
  oOptions.keepSlivers = ioArgs.Has("keep-slivers");
  oOptions.repair = ioArgs.Has("repair");
  oOptions.output = ioArgs.Get("output", ioArgs.Get("out"));
  oOptions.curves = ioArgs.Get("curves");
  oOptions.hasPlane = ioArgs.Has("plane");
  const std::string plane = ioArgs.Get("plane");
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  oOptions.mesh = ioArgs.Positional()[0];
  if (!oOptions.hasPlane) {
    // The demo's form: the plane through the box centre across y, cut open.
    oOptions.repair = oOptions.slice = true;
    return 0;
  }
  std::vector<double> numbers;
  if (!MoxToolParseNumbers(plane, numbers) || numbers.size() != 6)
    return MoxToolFail(kName, "--plane expects six numbers PX,PY,PZ,NX,NY,NZ, got '" + plane + "'", 2);
  oOptions.point = MoxMathPoint(numbers[0], numbers[1], numbers[2]);
  oOptions.normal = MoxMathVector(numbers[3], numbers[4], numbers[5]);
  if (!(oOptions.normal.Norm() > 0.0)) return MoxToolFail(kName, "--plane needs a non-zero normal", 2);
  return 0;
}

int Repair(MoxCldPolygon* iMesh, MoxToolReport& ioReport) {
  MoxRef<MoxCldFixNonManifoldEdgesOper> fix(new MoxCldFixNonManifoldEdgesOper);
  if (!fix->HasNonManifoldEdges(iMesh)) return 0;
  if (!fix->Run(iMesh, nullptr)) return MoxToolFail(kName, "cannot repair the non-manifold edges");
  ioReport.Add("triangles removed by the repair", static_cast<long long>(fix->GetNbDeletedTriangles()));
  return 0;
}

int Imprint(const Options& iOptions, MoxCldPolygon* iMesh, MoxCldMeshCurve* iCurve, MoxToolReport& ioReport) {
  const long long vertices = iMesh->GetNbVertices(), triangles = iMesh->GetNbTriangles(FALSE);
  MoxRef<MoxCldMeshSectionOper> imprint(new MoxCldMeshSectionOper(iMesh));
  imprint->RemoveSlivers(!iOptions.keepSlivers);
  MoxCldTriangleMap map;
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(iCurve);
  if (!imprint->Run(curves, &map))
    return MoxToolFail(kName, iMesh->IsManifold() ? "the imprint failed"
                                                  : "the mesh has edges with more than two triangles (repair it first)");
  MoxRawCollint replaced;
  map.GetRefinedTriangles(replaced);
  ioReport.Add("vertices added", iMesh->GetNbVertices() - vertices);
  ioReport.Add("triangles added", iMesh->GetNbTriangles(FALSE) - triangles);
  ioReport.Add("triangles replaced", static_cast<long long>(replaced.Size()));
  ioReport.Add("path vertices", static_cast<long long>(iCurve->GetNumPoints()));
  ioReport.Add("path closed", std::string(iCurve->IsClosedLoop() ? "yes" : "no"));
  ioReport.Add("path length", iCurve->GetLength());
  return 0;
}

int Slice(MoxCldPolygon* iMesh, MoxCldMeshCurve* iCurve, MoxToolReport& ioReport) {
  const Shape before = MeasureShape(iMesh);
  MoxRef<MoxCldMeshSliceOper> slice(new MoxCldMeshSliceOper(iMesh));
  if (!slice->Run(iCurve)) return MoxToolFail(kName, "the slice failed");
  const Shape after = MeasureShape(iMesh);
  ioReport.Add("components before", before.components);
  ioReport.Add("components after", after.components);
  ioReport.Add("holes before", before.holes);
  ioReport.Add("holes after", after.holes);
  return 0;
}

int Save(const Options& iOptions, MoxCldPolygon* iMesh, MoxCldMeshCurve* iCurve, MoxToolReport& ioReport) {
  if (!iOptions.output.empty()) {
    if (!MoxToolSaveMesh(kName, iOptions.output, iMesh)) return 1;
    ioReport.Add("written", iOptions.output);
  }
  if (!iOptions.curves.empty()) {
    MoxListPtrMoxCldMeshCurve paths;
    paths.Append(iCurve);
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
    options.point = box.GetCenter();
  }
  MoxToolReport report;
  report.Add("file", options.mesh);
  const auto start = std::chrono::steady_clock::now();
  if (options.repair)
    if (const int status = Repair(mesh.Get(), report)) return status;
  MoxRef<MoxCldMeshCurve> curve(MoxToolSectionCurveThrough(mesh.Get(), options.point, options.normal));
  if (!curve) return MoxToolFail(kName, "the plane misses the mesh");
  if (const int status = Imprint(options, mesh.Get(), curve.Get(), report)) return status;
  if (options.slice)
    if (const int status = Slice(mesh.Get(), curve.Get(), report)) return status;
  report.Add("seconds", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  const int saved = Save(options, mesh.Get(), curve.Get(), report);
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
