// moxmesh geodesic: the shortest vertex path between two vertices (along
// mesh edges, shortest in summed edge length) and its length; --output
// writes it as a polyline to view with the mesh.
#include <chrono>
#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPolygon.h"
#include "MoxIPolyMesh.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxPolyMeshGeodesicOperator.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolCurves.h"
#include "MoxToolMesh.h"
#include "MoxToolRegularizeRun.h"
#include "MoxToolReport.h"

namespace {
// Finds the shortest path along mesh edges between two given vertices and reports its vertices and
// length. RunGeodesic checks the options, hands the operator a polyhedral view of the loaded mesh
// and either turns its result code into a message through Refusal or reads the path back. The path
// is then listed in the report and, on request, rebuilt by PathCurve as a curve on the same mesh
// for writing.
const char* const kName = "geodesic";

// When both ends are invalid the message names iFrom, since iTo is chosen only if iFrom is a
// vertex. A code other than the two tested falls through to the last message, so a new operator
// code needs its own branch here.
std::string Refusal(const MoxCldPolygon& iMesh, int iFrom, int iTo, int iCode) {
  if (iCode == MoxPolyMeshGeodesicOperator::eInvalidExtremity)
    return std::to_string(iMesh.IsAVertex(iFrom) ? iTo : iFrom) + " is not a vertex of the mesh";
  if (iCode == MoxPolyMeshGeodesicOperator::eUnreachable)
    return "vertices " + std::to_string(iFrom) + " and " + std::to_string(iTo) +
           " lie on different pieces of the mesh: no path";
  return "out of memory";
}

MoxRef<MoxCldMeshCurve> PathCurve(MoxCldPolygon* iMesh, const MoxRawCollint& iPath) {
  MoxRef<MoxCldMeshCurve> curve(new MoxCldMeshCurve(iMesh));
  // Points are appended in path order, from the start vertex to the end vertex, so consecutive
  // points are joined by one mesh edge.
  for (int v : iPath) curve->AppendPoint(MoxToolVertexPoint(*iMesh, v));
  return curve;
}

int RunGeodesic(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  // --out is accepted as a second spelling; --output wins when both are given.
  const std::string output = ioArgs.Get("output", ioArgs.Get("out"));
  int from = 0, to = 0;
  std::string error;
  if (!ioArgs.GetInt("from", 0, from, error) || !ioArgs.GetInt("to", 0, to, error))
    return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  // Vertices are numbered from 1, so the default 0 can stand for a missing option; an explicit 0
  // gets the same message.
  if (from == 0 || to == 0) return MoxToolFail(kName, "needs --from V and --to W", 2);
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, path));
  if (!mesh) return 1;

  MoxRef<MoxIPolyMesh> view;
  if (mesh->GetPolyMesh(view.Out()) != S_OK) return MoxToolFail(kName, "no polyhedral view of the mesh");
  MoxRef<MoxPolyMeshGeodesicOperator> geodesic(new MoxPolyMeshGeodesicOperator(view.Get()));
  geodesic->SetStartExtremity(from);
  geodesic->SetEndExtremity(to);
  // Times the search alone; building the view and the operator is left out.
  const auto start = std::chrono::steady_clock::now();
  const int code = geodesic->Run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (code != MoxPolyMeshGeodesicOperator::eFound) return MoxToolFail(kName, Refusal(*mesh, from, to, code));
  MoxRawCollint vertices;
  double length = 0.0;
  geodesic->GetShortestPath(vertices, &length);

  MoxToolReport report;
  report.Add("file", path);
  report.Add("from", static_cast<long long>(from));
  report.Add("to", static_cast<long long>(to));
  report.Add("vertices", static_cast<long long>(vertices.Size()));
  // A path has one edge fewer than vertices: 5 vertices make 4 edges.
  report.Add("edges", static_cast<long long>(vertices.Size() - 1));
  report.Add("length", length);
  std::string text;
  std::vector<std::string> numbers;
  for (int v : vertices) {
    // The comma goes in front of each number but the first, so 4, 9, 12 becomes "4,9,12". The same
    // loop fills the list for JSON, where the path is an array and not one string.
    text += (text.empty() ? "" : ",") + std::to_string(v);
    numbers.push_back(std::to_string(v));
  }
  if (json) report.AddJsonArray("path", numbers);
  else report.Add("path", text);
  report.Add("seconds", seconds);
  bool saved = true;
  if (!output.empty()) {
    MoxListPtrMoxCldMeshCurve curves;
    // This reference must last until the curves are written, as the list is handed a plain
    // pointer.
    MoxRef<MoxCldMeshCurve> curve = PathCurve(mesh.Get(), vertices);
    curves.Append(curve.Get());
    saved = MoxToolWriteCurves(kName, path, kName, curves, output);
    if (saved) report.Add("written", output);
  }
  // Comes after the writing so that the report can include the file name; it is printed even if
  // the writing failed.
  report.Print(json);
  return saved ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(Geodesic, "geodesic", "shortest vertex path between two vertices, and its length",
                 "  moxmesh geodesic MESH --from V --to W [--output FILE] [--json]\n"
                 "  The path along mesh edges from vertex V to vertex W (file numbering, from 1) that\n"
                 "  is shortest in summed edge length, and that length. Fails when an end is not a\n"
                 "  vertex or the two lie on different pieces. --output writes the path as a polyline.",
                 "json", RunGeodesic, 0);
