// moxmesh imprint: makes the mesh follow polylines mapped onto it or the
// section curve of a plane through a point (new vertices and edges along
// them) and with --slice cuts it open there (MoxToolImprintPlane, shared
// with the Python module).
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
// Cuts curves into a mesh so that its edges follow them, the curves being given as polylines, as a
// plane, or by default as a plane through the box centre. ParseOptions settles which form applies
// and fills the Options that the rest of the run reads. RunImprint loads the mesh, completes the
// default plane, calls the shared MoxToolImprintCurves and passes its result to Report and Save.
// Steps that can fail on user input return an exit status, with 0 meaning go on.
const char* const kName = "imprint";

// Carries the command line through the run: file names and switches here, the geometry and its
// settings in imprint, which goes to the shared imprinting code as it is.
struct Options {
  std::string mesh, output, curves;
  bool hasPlane = false;  // without: the demo's form
  MoxToolImprintOptions imprint;
  bool json = false;
};

// Reads the files first, then the optional direction. Returns 0 or the status to exit with.
int ParsePolylines(const std::vector<std::string>& iFiles, const std::string& iDirection,
                   MoxToolImprintOptions& oOptions) {
  std::string error;
  if (!MoxToolReadPolylineFiles(iFiles, oOptions.polylines, error)) return MoxToolFail(kName, error, 2);
  // Without a direction alongDirection is left untouched, and the polylines are mapped by closest
  // point.
  if (iDirection.empty()) return 0;
  std::vector<double> d;
  // The count is tested before d is indexed, so a short list never reaches the norm. Comparing in
  // negated form also refuses a NaN length. The vector is passed on with the length the user gave.
  if (!MoxToolParseNumbers(iDirection, d) || d.size() != 3 || !(MoxMathVector(d[0], d[1], d[2]).Norm() > 0.0))
    return MoxToolFail(kName, "--direction expects a non-zero vector X,Y,Z, got '" + iDirection + "'", 2);
  oOptions.alongDirection = true;
  oOptions.direction = MoxMathVector(d[0], d[1], d[2]);
  return 0;
}

int ParseOptions(MoxToolArgs& ioArgs, Options& oOptions) {
  oOptions.json = ioArgs.Has("json");
  oOptions.imprint.slice = ioArgs.Has("slice");
  oOptions.imprint.keepSlivers = ioArgs.Has("keep-slivers");
  oOptions.imprint.repair = ioArgs.Has("repair");
  oOptions.output = ioArgs.Get("output", ioArgs.Get("out"));
  oOptions.curves = ioArgs.Get("curves");
  // Taken from the presence of the option, not from its text, so a malformed --plane ends in an
  // error below and does not slip into the default form.
  oOptions.hasPlane = ioArgs.Has("plane");
  const std::string plane = ioArgs.Get("plane"), direction = ioArgs.Get("direction");
  const std::vector<std::string> polylines = ioArgs.GetAll("polyline");
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  oOptions.mesh = ioArgs.Positional()[0];
  if (oOptions.hasPlane && !polylines.empty()) return MoxToolFail(kName, "give --polyline or --plane, not both", 2);
  // A direction has a meaning just for mapping polylines, so it is refused and not ignored.
  if (!direction.empty() && polylines.empty()) return MoxToolFail(kName, "--direction goes with --polyline", 2);
  if (!polylines.empty()) return ParsePolylines(polylines, direction, oOptions.imprint);
  if (!oOptions.hasPlane) {
    // The demo's form: the plane through the box centre across y, cut open.
    oOptions.imprint.repair = oOptions.imprint.slice = true;
    return 0;
  }
  std::vector<double> numbers;
  // The first three numbers are the point and the last three the normal: 0,0,5,0,0,1 is the plane
  // through (0, 0, 5) facing along z.
  if (!MoxToolParseNumbers(plane, numbers) || numbers.size() != 6)
    return MoxToolFail(kName, "--plane expects six numbers PX,PY,PZ,NX,NY,NZ, got '" + plane + "'", 2);
  oOptions.imprint.point = MoxMathPoint(numbers[0], numbers[1], numbers[2]);
  oOptions.imprint.normal = MoxMathVector(numbers[3], numbers[4], numbers[5]);
  if (!(oOptions.imprint.normal.Norm() > 0.0)) return MoxToolFail(kName, "--plane needs a non-zero normal", 2);
  return 0;
}

void Report(const Options& iOptions, const MoxToolImprintResult& iResult, MoxToolReport& ioReport) {
  // A negative count leaves the line out, whereas a repair that found nothing to remove still
  // shows 0.
  if (iResult.removedByRepair >= 0) ioReport.Add("triangles removed by the repair", iResult.removedByRepair);
  ioReport.Add("vertices added", iResult.verticesAdded);
  ioReport.Add("triangles added", iResult.trianglesAdded);
  ioReport.Add("triangles replaced", iResult.trianglesReplaced);
  ioReport.Add("paths", static_cast<long long>(iResult.paths.Size()));
  ioReport.Add("path vertices", iResult.pathVertices);
  ioReport.Add("path length", iResult.pathLength);
  // Component and hole counts are reported when the mesh was cut open, which includes the default
  // form, as it sets slice.
  if (!iOptions.imprint.slice) return;
  ioReport.Add("components before", iResult.componentsBefore);
  ioReport.Add("components after", iResult.componentsAfter);
  ioReport.Add("holes before", iResult.holesBefore);
  ioReport.Add("holes after", iResult.holesAfter);
}

// Writes the mesh, then the paths, and stops at the first failure, so a failed mesh leaves the
// paths unwritten. Each file is added to the report after it has been written.
int Save(const Options& iOptions, MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iPaths,
         MoxToolReport& ioReport) {
  if (!iOptions.output.empty()) {
    if (!MoxToolSaveMesh(kName, iOptions.output, iMesh)) return 1;
    ioReport.Add("written", iOptions.output);
  }
  if (!iOptions.curves.empty()) {
    std::string written;
    if (!MoxToolWriteCurves(kName, iOptions.mesh, "paths", iPaths, iOptions.curves, &written)) return 1;
    ioReport.Add("path file", written);
  }
  return 0;
}

int RunImprint(MoxToolArgs& ioArgs) {
  Options options;
  // A status other than 0 ends the run here, before a mesh is loaded.
  if (const int status = ParseOptions(ioArgs, options)) return status;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, options.mesh));
  if (!mesh) return 1;
  MoxToolSetCurveResolution(mesh.Get(), 0.0);
  // The box centre is known only after loading, so ParseOptions could not set it. hasPlane is
  // false for polylines as well, so the point is filled in for that form too.
  if (!options.hasPlane) {
    MoxMathBox box;
    mesh->GetBoundingBox(box);
    options.imprint.point = box.GetCenter();
  }
  MoxToolReport report;
  report.Add("file", options.mesh);
  const auto start = std::chrono::steady_clock::now();
  MoxToolImprintResult result;
  MoxToolImprintCurves(mesh.Get(), options.imprint, result);
  // Errors come back as text in the result, and an empty text means success. Returning here, ahead
  // of Save, keeps a failed imprint from being written.
  if (!result.error.empty()) return MoxToolFail(kName, result.error);
  Report(options, result, report);
  report.Add("seconds", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  // Comes before the printing so that the file names get into the report, which is printed whether
  // or not the saving worked.
  const int saved = Save(options, mesh.Get(), result.paths, report);
  report.Print(options.json);
  return saved;
}
}  // namespace

// The four names before RunImprint are the switches read through Has alone; --plane is also tested
// with Has but carries a value, so it is not among them.
MOX_TOOL_COMMAND(Imprint, "imprint", "makes the mesh follow a section curve, optionally cut open along it",
                 "  moxmesh imprint MESH (--polyline FILE ... [--direction X,Y,Z] | --plane PX,PY,PZ,NX,NY,NZ)\n"
                 "                  [--slice] [--keep-slivers] [--repair] [--output MESH] [--curves FILE] [--json]\n"
                 "  The curves (the polylines mapped onto the mesh, by closest point or along the\n"
                 "  direction; or the section curve of the plane through P with normal N that passes\n"
                 "  nearest P) get a vertex at each crossing and edges along them, the surface unchanged\n"
                 "  (slivers next to them removed unless --keep-slivers). --slice then cuts the mesh open\n"
                 "  along them (a loop\n"
                 "  separates a piece: two coinciding holes). --repair first removes the triangles that\n"
                 "  make edges non-manifold, which imprinting refuses. Without --plane: the plane through\n"
                 "  the box centre across y, repaired and sliced (the demo). --output writes the mesh,\n"
                 "  --curves the imprinted paths as polylines.",
                 "json slice keep-slivers repair", RunImprint, 95);
