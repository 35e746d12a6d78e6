// moxmesh select: a region of a mesh, grown from a seed triangle up to walls
// of vertex paths or from a point up to section curves imprinted first,
// or the vertices around a vertex within a radius or a
// number of rings. --output writes the selection as a mesh of its own (for a
// vertex selection: the triangles whose three corners are selected), --list
// the selected triangle numbers for the other subcommands' --selection.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "MoxCldMeshComponentSelectionOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxCldSeedFillOper.h"
#include "MoxCldSelectionOper.h"
#include "MoxCldSelectionUtilities.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolCurves.h"
#include "MoxToolMesh.h"
#include "MoxToolImprintPlane.h"
#include "MoxToolPlaneLoop.h"
#include "MoxToolPolylineInput.h"
#include "MoxToolReport.h"
#include "MoxToolSelectionFiles.h"
#include "MoxToolSubMesh.h"

namespace {
const char* const kName = "select";

// The triangles are what --output and --list write in each mode. The vertices go into the report
// and, for --vertex, are what the triangles are derived from.
struct Selection {
  MoxRawCollint triangles, vertices;
};

int FillFromSeed(MoxToolArgs& ioArgs, MoxCldPolygon* iMesh, MoxToolReport& ioReport, Selection& oSelection) {
  int seed = 0;
  std::string error;
  if (!ioArgs.GetInt("seed", 0, seed, error)) return MoxToolFail(kName, error, 2);
  // Tested before the walls are read and the fill starts, as the fill has to begin on an existing
  // triangle.
  if (!iMesh->IsTriangleValid(seed)) return MoxToolFail(kName, "--seed " + std::to_string(seed) + " is not a triangle of the mesh", 2);
  std::vector<MoxRawCollint> walls;
  const std::string wallsPath = ioArgs.Get("walls");
  // Walls are optional: without a file the list stays empty and no path is given to the operator.
  if (!wallsPath.empty() && !MoxToolReadVertexPaths(wallsPath, *iMesh, walls, error))
    return MoxToolFail(kName, error, 2);
  MoxRef<MoxCldSeedFillOper> fill(new MoxCldSeedFillOper());
  fill->SetPolyMesh(iMesh);
  // The walls have to be known before the run, since they are what stops the growth.
  for (const MoxRawCollint& path : walls) fill->AddVertexPath(path);
  MoxRawCollint seeds;
  seeds.Append(seed);
  fill->RunOnSelectedTriangles(seeds);
  fill->GetSelectedTriangles(oSelection.triangles);
  fill->GetSelectedVertices(oSelection.vertices);
  ioReport.Add("mode", std::string("fill from a triangle"));
  ioReport.Add("seed triangle", static_cast<long long>(seed));
  ioReport.Add("walls", static_cast<long long>(walls.size()));
  ioReport.Add("selected triangles", static_cast<long long>(oSelection.triangles.Size()));
  ioReport.Add("free vertices", static_cast<long long>(oSelection.vertices.Size()));
  // What the fill did not reach: 1000 triangles with 240 selected leave 760.
  ioReport.Add("triangles left out", static_cast<long long>(iMesh->GetNbTriangles(FALSE) - oSelection.triangles.Size()));
  return 0;
}

int AroundVertex(MoxToolArgs& ioArgs, MoxCldPolygon* iMesh, MoxToolReport& ioReport, Selection& oSelection) {
  int vertex = 0, rings = 0;
  double radius = 0.0;
  std::string error;
  // Presence is recorded apart from the value, so --radius 0 is a valid request and not taken for
  // a missing option.
  const bool byRadius = ioArgs.Has("radius"), byRings = ioArgs.Has("rings");
  if (!ioArgs.GetInt("vertex", 0, vertex, error) || !ioArgs.GetInt("rings", 0, rings, error) ||
      !ioArgs.GetDouble("radius", 0.0, radius, error))
    return MoxToolFail(kName, error, 2);
  // Equal flags mean both options or neither, and each case leaves the size of the selection
  // undecided.
  if (byRadius == byRings) return MoxToolFail(kName, "--vertex needs one of --radius R and --rings K", 2);
  if (!iMesh->IsAVertex(vertex)) return MoxToolFail(kName, "--vertex " + std::to_string(vertex) + " is not a vertex of the mesh", 2);
  // Written as a negated >= so that a radius that is not a number is refused too; radius < 0.0
  // would let it pass.
  if ((byRadius && !(radius >= 0.0)) || (byRings && rings < 1))
    return MoxToolFail(kName, "--radius must not be negative, --rings must be at least 1", 2);
  MoxRef<MoxCldSelectionOper> oper(new MoxCldSelectionOper());
  oper->SetPolyMesh(iMesh);
  if (byRadius)
    oper->SelectVertices(vertex, radius, oSelection.vertices);
  else
    oper->SelectVertices(vertex, rings, oSelection.vertices);
  // The triangles follow from the vertices, so a triangle with two selected corners is not among
  // them. A small radius can therefore select vertices and no triangle.
  MoxCldSelectionUtilities::GetSelectedFaces(iMesh, oSelection.vertices.Size(), oSelection.vertices.Data(),
                                             oSelection.triangles);
  ioReport.Add("mode", std::string(byRadius ? "vertices within a radius" : "vertex rings"));
  ioReport.Add("seed vertex", static_cast<long long>(vertex));
  if (byRadius)
    ioReport.Add("radius", radius);
  else
    ioReport.Add("rings", static_cast<long long>(rings));
  ioReport.Add("selected vertices", static_cast<long long>(oSelection.vertices.Size()));
  ioReport.Add("triangles inside", static_cast<long long>(oSelection.triangles.Size()));
  return 0;
}

// The count must match exactly: 1,2 and 1,2,3,4 are both refused where three numbers are expected.
bool ParsePoint(const std::string& iText, int iCount, std::vector<double>& oNumbers) {
  return MoxToolParseNumbers(iText, oNumbers) && static_cast<int>(oNumbers.size()) == iCount;
}

// The curves of the --polyline files mapped onto the mesh, and the section
// curves of the --plane options; false when one is malformed or misses the
// mesh.
bool BoundingCurves(MoxToolArgs& ioArgs, MoxCldPolygon* iMesh, MoxListPtrMoxCldMeshCurve& oCurves,
                    std::string& oError) {
  // Polylines are mapped first and the plane sections appended after them. On failure oCurves may
  // already hold curves, which the caller still has to release.
  MoxToolImprintOptions mapped;
  if (!MoxToolReadPolylineFiles(ioArgs.GetAll("polyline"), mapped.polylines, oError)) return false;
  if (!mapped.polylines.empty() && !MoxToolImprintInput(iMesh, mapped, oCurves, oError)) return false;
  for (const std::string& text : ioArgs.GetAll("plane")) {
    std::vector<double> n;
    if (!ParsePoint(text, 6, n)) {
      oError = "--plane expects six numbers PX,PY,PZ,NX,NY,NZ, got '" + text + "'";
      return false;
    }
    MoxCldMeshCurve* curve =
        MoxToolSectionCurveThrough(iMesh, MoxMathPoint(n[0], n[1], n[2]), MoxMathVector(n[3], n[4], n[5]));
    // Null means that the plane doesn't cut the mesh. The whole call then fails, as a missing
    // boundary would let the region grow further than asked.
    if (!curve) {
      oError = "--plane " + text + " misses the mesh";
      return false;
    }
    // The list doesn't free its curves by itself here; BoundedFromPoint releases them once the
    // operator has run.
    oCurves.Append(curve);
  }
  return true;
}

// The region around a point bounded by the section curves, which are
// imprinted into the mesh first.
int BoundedFromPoint(MoxToolArgs& ioArgs, MoxCldPolygon* iMesh, MoxToolReport& ioReport, Selection& oSelection) {
  std::vector<double> xyz;
  if (!ParsePoint(ioArgs.Get("point"), 3, xyz))
    return MoxToolFail(kName, "--point expects three numbers X,Y,Z, got '" + ioArgs.Get("point") + "'", 2);
  MoxToolSetCurveResolution(iMesh, 0.0);
  MoxListPtrMoxCldMeshCurve curves;
  std::string error;
  // A failure is not returned at once, because the curves made before it must be released first.
  const bool made = BoundingCurves(ioArgs, iMesh, curves, error);
  MoxRef<MoxCldMeshComponentSelectionOper> select(new MoxCldMeshComponentSelectionOper(iMesh));
  // Counted just before Run, which imprints the curves into iMesh, so that the difference further
  // down is what the imprint added: 5000 before and 5120 after give 120.
  const long long vertices = iMesh->GetNbVertices();
  // Run is skipped when a curve is missing, which keeps the mesh from being imprinted with an
  // incomplete boundary.
  const bool selected = made && select->Run(curves, MoxMathPoint(xyz[0], xyz[1], xyz[2]));
  // The report needs the count after the curves have been released, so it is saved here.
  const long long nbCurves = curves.Size();
  // Stands before both error returns so that the curves are released on each way out.
  MoxCldUtil::ReleaseObjects(curves);
  if (!made) return MoxToolFail(kName, error, 2);
  if (!selected) return MoxToolFail(kName, "the curves could not be imprinted");
  // These numbers refer to the mesh as imprinted, not to the one in the input file.
  select->GetSelectedTriangles(oSelection.triangles);
  select->GetSelectedVertices(oSelection.vertices);
  ioReport.Add("mode", std::string("region around a point bounded by curves"));
  ioReport.Add("curves", nbCurves);
  ioReport.Add("vertices added by the imprint", iMesh->GetNbVertices() - vertices);
  ioReport.Add("selected triangles", static_cast<long long>(oSelection.triangles.Size()));
  ioReport.Add("free vertices", static_cast<long long>(oSelection.vertices.Size()));
  ioReport.Add("triangles left out", static_cast<long long>(iMesh->GetNbTriangles(FALSE) - oSelection.triangles.Size()));
  return 0;
}

bool WriteList(const std::string& iPath, const MoxRawCollint& iTriangles) {
  FILE* file = std::fopen(iPath.c_str(), "w");
  // Comparing the failure status with 0 gives false, so the message and the return fit in one
  // statement.
  if (!file) return MoxToolFail(kName, "cannot write '" + iPath + "'") == 0;
  for (int t : iTriangles) std::fprintf(file, "%d\n", t);
  // Buffered output may reach the disk only at fclose, so a full disk can show up here rather than
  // at fprintf. An empty selection gives an empty file, which counts as written.
  const bool written = std::fclose(file) == 0;
  if (!written) MoxToolFail(kName, "cannot write '" + iPath + "'");
  return written;
}

int RunSelect(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output"), list = ioArgs.Get("list");
  const bool bySeed = ioArgs.Has("seed"), byVertex = ioArgs.Has("vertex"), byPoint = ioArgs.Has("point");
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  // The flags add up as 0 or 1, so none gives 0 and two give 2, and both are refused.
  if (bySeed + byVertex + byPoint != 1) return MoxToolFail(kName, "give one of --seed T, --vertex V, --point X,Y,Z", 2);
  // Options of another mode are refused here, before the mesh is loaded, instead of being silently
  // ignored.
  if (!byPoint && (ioArgs.Has("plane") || ioArgs.Has("polyline")))
    return MoxToolFail(kName, "--plane and --polyline go with --point", 2);
  if (bySeed && (ioArgs.Has("radius") || ioArgs.Has("rings")))
    return MoxToolFail(kName, "--radius and --rings go with --vertex", 2);
  if (byVertex && ioArgs.Has("walls")) return MoxToolFail(kName, "--walls goes with --seed", 2);
  // The options of both forms are read below; mark them read for the check.
  for (const char* option : {"walls", "radius", "rings", "plane", "polyline"}) ioArgs.Has(option);
  // Runs before the mesh is loaded, so a mistyped option fails quickly. An option that a mode
  // function starts to read must also be marked above, or it is refused as unknown.
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, path));
  if (!mesh) return 1;

  MoxToolReport report;
  report.Add("file", path);
  Selection selection;
  const auto start = std::chrono::steady_clock::now();
  // Exactly one flag is set, so the last branch needs no test of its own. The mode functions fill
  // the report and the selection, and return nonzero after printing their own message.
  const int status = bySeed   ? FillFromSeed(ioArgs, mesh.Get(), report, selection)
                     : byPoint ? BoundedFromPoint(ioArgs, mesh.Get(), report, selection)
                               : AroundVertex(ioArgs, mesh.Get(), report, selection);
  // A failed mode ends here, before the report is printed or a file is written.
  if (status) return status;
  report.Add("seconds", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  bool saved = true;
  if (!output.empty()) {
    // Cut from the mesh in memory, which for --point already has the curves imprinted, so the
    // written boundary follows them.
    saved = MoxToolSaveArrays(kName, output, MoxToolSubMeshArrays(*mesh, selection.triangles));
    if (saved) report.Add("written", output);
  }
  // The list is skipped when saving the mesh failed, and saved then stays false for the exit
  // status.
  if (!list.empty() && saved) {
    saved = WriteList(list, selection.triangles);
    if (saved) report.Add("triangle list", list);
  }
  // Printed even after a failed save; the report then has no line for the file that wasn't
  // written.
  report.Print(json);
  return saved ? 0 : 1;
}
}  // namespace

// The option rules in this text are enforced by RunSelect and the mode functions, so a change
// there has to be repeated here.
MOX_TOOL_COMMAND(Select, "select", "a region grown from a triangle up to walls, or vertices around a vertex",
                 "  moxmesh select MESH --seed T [--walls FILE] [--output FILE] [--list FILE] [--json]\n"
                 "  moxmesh select MESH --vertex V (--radius R | --rings K) [--output FILE] [--list FILE] [--json]\n"
                 "  moxmesh select MESH --point X,Y,Z [--polyline FILE ...] [--plane PX,PY,PZ,NX,NY,NZ ...] [--output FILE]\n"
                 "                 [--list FILE] [--json]\n"
                 "  --seed grows from triangle T across edges, stopped by the vertex paths of --walls (one\n"
                 "  path per line, vertex numbers; closed when it ends with its first vertex): an edge is a\n"
                 "  wall when its ends stand next to each other on a path. --vertex takes the vertices within\n"
                 "  R of V reachable through such vertices, or its K rings. --output writes the selected\n"
                 "  triangles (for a vertex selection, those with three selected corners) as a mesh; --list\n"
                 "  writes their numbers, one per line, for --selection of the other subcommands. --point\n"
                 "  takes the region around the triangle under X,Y,Z bounded by the polylines mapped onto\n"
                 "  the mesh and the section curves of the planes (each the one passing nearest its P),\n"
                 "  imprinted into the mesh first; the\n"
                 "  triangle numbers of --list are those of the imprinted mesh.",
                 "json", RunSelect, 0);
