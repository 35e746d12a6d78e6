// moxmesh regularize: picked vertices or points of a mesh joined, pair by
// pair, into curves that follow the mesh triangle by triangle (within a
// triangle, along a hole, along a planar section or by the shortest vertex
// path). Reports how each pair was joined and its length; --output writes
// the curves as polylines.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "MoxCldGeometryUtil.h"
#include "MoxCldPolygon.h"
#include "MoxRef.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolCurves.h"
#include "MoxToolMesh.h"
#include "MoxToolRegularizeRun.h"
#include "MoxToolReport.h"
#include "MoxToolTerminal.h"

namespace {
const char* const kName = "regularize";

// The options as typed. The vertex and point lists stay text because they can only be checked
// against the loaded mesh.
struct Request {
  std::string path, output, vertices, points, direction;
  bool json = false, closed = false;
};

bool ParseRequest(MoxToolArgs& ioArgs, Request& oRequest) {
  oRequest.json = ioArgs.Has("json");
  oRequest.closed = ioArgs.Has("closed");
  // --out is a second name for --output and counts only when --output is not given.
  oRequest.output = ioArgs.Get("output", ioArgs.Get("out"));
  oRequest.vertices = ioArgs.Get("vertices");
  oRequest.points = ioArgs.Get("points");
  oRequest.direction = ioArgs.Get("direction");
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return false;
  // The comma operator prints the message, drops the status and returns false; RunRegularize turns
  // that false into status 2.
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2), false;
  if (!oRequest.vertices.empty() && !oRequest.points.empty())
    return MoxToolFail(kName, "give --vertices or --points, not both", 2), false;
  oRequest.path = ioArgs.Positional()[0];
  return true;
}

// "V1,V2,...": vertex numbers of the mesh.
bool ParseVertices(const MoxCldPolygon& iMesh, const std::string& iText, std::vector<MoxCldMeshPoint>& oPoints,
                   std::string& oError) {
  std::stringstream fields(iText);
  // An empty field between commas, as in "3,,5", is an error, while a comma at the very end, as in
  // "3,5,", adds no field and is accepted.
  for (std::string field; std::getline(fields, field, ',');) {
    char* rest = nullptr;
    const long v = std::strtol(field.c_str(), &rest, 10);
    // The whole field must be a number, so "12a" is refused at the a. The range is tested on the
    // long before the cast to int, which keeps an oversized number from wrapping onto a real
    // vertex. IsAVertex comes last because it needs a number in range, and not every number in
    // range belongs to a vertex.
    if (field.empty() || *rest != '\0' || v < 1 || v > iMesh.GetNbPoints(TRUE) || !iMesh.IsAVertex(static_cast<int>(v))) {
      oError = "--vertices: '" + field + "' is not a vertex number of the mesh";
      return false;
    }
    oPoints.push_back(MoxToolVertexPoint(iMesh, static_cast<int>(v)));
  }
  if (oPoints.empty()) oError = "--vertices lists no vertex";
  return !oPoints.empty();
}

// "X,Y,Z;X,Y,Z;...": each placed on the nearest mesh point.
bool ParsePoints(MoxCldPolygon* iMesh, const std::string& iText, std::vector<MoxCldMeshPoint>& oPoints,
                 std::string& oError) {
  MoxRef<MoxCldGeometryUtil> geometry(new MoxCldGeometryUtil(iMesh));
  // The projection is prepared once for the mesh, ahead of the loop, and not again for each point.
  iMesh->PrepareProjection(TRUE);
  std::stringstream fields(iText);
  // Semicolons separate the points and commas the coordinates: "0,0,0;1,0,0" gives two points. In
  // a shell the text needs quotes, since a bare semicolon ends the command.
  for (std::string field; std::getline(fields, field, ';');) {
    std::vector<double> xyz;
    MoxCldMeshPoint point;
    // The coordinates are read only after ParseNumbers has accepted three of them. Both failures
    // share one message, which quotes the field at fault.
    if (!MoxToolArgs::ParseNumbers(field, ',', 3, xyz) ||
        !geometry->ProjectPoint(MoxMathPoint(xyz[0], xyz[1], xyz[2]), point)) {
      oError = "--points: '" + field + "' is not X,Y,Z or cannot be placed on the mesh";
      return false;
    }
    oPoints.push_back(point);
  }
  if (oPoints.empty()) oError = "--points lists no point";
  return !oPoints.empty();
}

// Chooses the source of the points: the vertex list, the coordinate list, or the spread vertices.
// ParseRequest has ruled out both lists together. The default may give fewer than four points, and
// none for a mesh without vertices, yet still returns true.
bool InputPoints(MoxCldPolygon* iMesh, const Request& iRequest, std::vector<MoxCldMeshPoint>& oPoints,
                 std::string& oError) {
  if (!iRequest.vertices.empty()) return ParseVertices(*iMesh, iRequest.vertices, oPoints, oError);
  if (!iRequest.points.empty()) return ParsePoints(iMesh, iRequest.points, oPoints, oError);
  for (int v : MoxToolSpreadVertices(*iMesh)) oPoints.push_back(MoxToolVertexPoint(*iMesh, v));
  return true;
}

// Prints the summary and one entry per pair. joins and lengths run in parallel, so one index
// serves both, and pairs are numbered from 1 for the reader.
void Report(const Request& iRequest, size_t iNbPoints, const MoxToolRegularizeResult& iResult,
            const std::string& iWritten) {
  MoxToolReport report;
  report.Add("file", iRequest.path);
  report.Add("points", static_cast<long long>(iNbPoints));
  report.Add("pairs", static_cast<long long>(iResult.joins.size()));
  report.Add("curves", static_cast<long long>(iResult.curves.Size()));
  report.Add("total length", iResult.totalLength);
  report.Add("seconds", iResult.seconds);
  if (!iWritten.empty()) report.Add("written", iWritten);
  if (iRequest.json) {
    std::vector<std::string> items;
    // Lengths keep six decimals here but six significant digits in the table: 1234.56789 is
    // 1234.567890 in the JSON and 1234.57 in the table.
    for (size_t i = 0; i < iResult.joins.size(); ++i)
      items.push_back("{\"pair\": " + std::to_string(i + 1) + ", \"join\": " +
                      MoxToolReport::Quote(MoxToolJoinName(iResult.joins[i])) +
                      ", \"length\": " + std::to_string(iResult.lengths[i]) + "}");
    report.AddJsonArray("pair list", items);
  }
  report.Print(iRequest.json);
  if (!iRequest.json && !iResult.joins.empty()) {
    std::printf("\n%5s %-14s %14s\n", "pair", "join", "length");
    for (size_t i = 0; i < iResult.joins.size(); ++i)
      std::printf("%5zu %-14s %14.6g\n", i + 1, MoxToolJoinName(iResult.joins[i]), iResult.lengths[i]);
  }
}

// Ends with 2 for bad options or points, 1 when loading, joining or writing fails, and 130 when
// interrupted.
int RunRegularize(MoxToolArgs& ioArgs) {
  Request request;
  if (!ParseRequest(ioArgs, request)) return 2;
  std::vector<double> direction;
  // Parsed before the mesh is loaded, so a malformed direction fails without the cost of reading
  // the file.
  if (!request.direction.empty() && !MoxToolArgs::ParseNumbers(request.direction, ',', 3, direction))
    return MoxToolFail(kName, "--direction expects X,Y,Z, got '" + request.direction + "'", 2);
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, request.path));
  if (!mesh) return 1;
  std::vector<MoxCldMeshPoint> points;
  std::string error;
  if (!InputPoints(mesh.Get(), request, points, error)) return MoxToolFail(kName, error, 2);

  // The result owns its curves and releases them in its destructor, so the early returns below
  // need no clean-up.
  MoxToolRegularizeResult result;
  MoxRef<MoxToolProgressBar> bar(new MoxToolProgressBar(kName));
  // A null direction leaves the operator to its own choice of second plane. Otherwise data()
  // points at the three parsed numbers, and the vector lives until after the call.
  MoxToolRegularize(mesh.Get(), points, request.closed, direction.empty() ? nullptr : direction.data(), bar.Get(),
                    result);
  bar->Finish();
  // A stop request also leaves done false, so it is tested first to be told apart from points that
  // cannot be joined. If the run finished before the request, its curves are still written and
  // reported.
  if (!result.done && MoxToolTerminal::InterruptRequested()) return MoxToolFail(kName, "interrupted", 130);
  if (!result.done)
    return MoxToolFail(kName, "the points could not be joined (different pieces of the mesh, a point on no "
                              "triangle, a pair no way joins, or a stop request)");
  std::string written;
  // Writing comes before the report, so that the report can name what was written; a failed write
  // ends the command without a report.
  if (!request.output.empty() &&
      !MoxToolWriteCurves(kName, request.path, kName, result.curves, request.output, &written))
    return 1;
  Report(request, points.size(), result, written);
  return 0;
}
}  // namespace

MOX_TOOL_COMMAND(Regularize, "regularize", "picked points joined into curves that follow the mesh (--json)",
                 "  moxmesh regularize MESH (--vertices V1,V2,... | --points X,Y,Z;X,Y,Z;...) [--closed]\n"
                 "                 [--direction X,Y,Z] [--json] [--output CURVES.obj|.ply]\n"
                 "  Joins each pair of consecutive points by a path on the mesh: directly within a\n"
                 "  triangle, along a hole when both lie on one, along the planar section through both\n"
                 "  and the mean normal (or --direction; without it a second, perpendicular plane is\n"
                 "  tried), else by the shortest vertex path. --points are placed on the nearest mesh\n"
                 "  point; without points, four vertices spread over the mesh. --closed joins the last\n"
                 "  point back to the first. Lists how each pair was joined and its length, the number\n"
                 "  of curves and the total length; --output (or --out) writes the curves as polylines.\n"
                 "  Exit status 1 when a pair cannot be joined (points on different pieces, say).",
                 "json closed", RunRegularize, 45);
