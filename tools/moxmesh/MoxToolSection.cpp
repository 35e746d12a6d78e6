// moxmesh section: the planar section between two points of a mesh, as the
// two arcs of the section loop (one each way round), also where the plane
// runs into holes. The plane holds both points and a direction, by default
// the sum of the mesh normals at them. Reports each arc's points, length and
// the holes it runs along; --output writes the arcs as polylines.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "MoxCldGeometryUtil.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPlanarSectionOper.h"
#include "MoxCldPlanarSectionUtil.h"
#include "MoxCldPolygon.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRef.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolCurves.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"

namespace {
const char* const kName = "section";

// The points and the direction stay text here, because a vertex number can't be checked until the
// mesh is loaded.
struct SectionRequest {
  std::string path, output, from, to, direction;
  bool json = false;
};

// One line of the result, shared by the printed table and the JSON list.
struct ArcRow {
  int points = 0;
  double length = 0.0;
  int holes = 0;
};

// A vertex number, or X,Y,Z mapped to the nearest mesh point.
bool ParsePoint(MoxCldPolygon* iMesh, MoxCldGeometryUtil& iGeometry, const std::string& iOption,
                const std::string& iText, MoxCldMeshPoint& oPoint, std::string& oError) {
  std::vector<double> xyz;
  // Coordinates are tried first; a text such as 12 isn't three numbers and goes on to be read as a
  // vertex number.
  if (MoxToolArgs::ParseNumbers(iText, ',', 3, xyz)) {
    iMesh->PrepareProjection(TRUE);
    if (iGeometry.ProjectPoint(MoxMathPoint(xyz[0], xyz[1], xyz[2]), oPoint)) return true;
    oError = "--" + iOption + " " + iText + " cannot be placed on the mesh";
    return false;
  }
  char* rest = nullptr;
  const long vertex = std::strtol(iText.c_str(), &rest, 10);
  // The range is tested on the long before the casts to int, so a huge number, which strtol
  // clamps, is refused rather than wrapped. A text like 12a is refused because rest stops at the
  // a.
  if (iText.empty() || *rest != '\0' || vertex < 1 || vertex > iMesh->GetNbPoints(TRUE) ||
      !iMesh->IsAVertex(static_cast<int>(vertex))) {
    oError = "--" + iOption + " expects a vertex number of the mesh or X,Y,Z, got '" + iText + "'";
    return false;
  }
  MoxMathPoint position;
  iMesh->GetPoint(static_cast<int>(vertex), position);
  oPoint.SetVertex(static_cast<int>(vertex));
  // The vertex number alone is not enough: the plane built from --direction and the report both
  // read the position from the point.
  oPoint.SetPosition(position);
  return true;
}

// "vertex N" or the kind of point and its position.
std::string Describe(const MoxCldMeshPoint& iPoint) {
  int a = 0, b = 0;
  const MoxMathPoint p = iPoint.GetPosition();
  char xyz[96];
  std::snprintf(xyz, sizeof xyz, "%.6g %.6g %.6g", p.GetX(), p.GetY(), p.GetZ());
  // The first kind that answers decides the wording; a point that is none of the three is
  // described by its bare position.
  if (iPoint.GetVertex(a)) return "vertex " + std::to_string(a) + " at " + xyz;
  if (iPoint.GetEdge(a, b)) return "edge " + std::to_string(a) + "-" + std::to_string(b) + " at " + xyz;
  if (iPoint.GetTriangle(a)) return "triangle " + std::to_string(a) + " at " + xyz;
  return xyz;
}

// The vertices of lowest and highest x: the default pair.
void ExtremeVertices(MoxCldPolygon* iMesh, MoxCldMeshPoint& oLow, MoxCldMeshPoint& oHigh) {
  // Zero means nothing found yet, which works because vertex numbers start at 1. The first vertex
  // therefore sets both ends, whatever its x.
  int low = 0, high = 0;
  double xLow = 0.0, xHigh = 0.0;
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    if (!iMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    // The strict comparisons keep the lowest number on a tie: with x of 2, -1, -1 and 5 for
    // vertices 1 to 4, low becomes 2 and high 4.
    if (!low || p.GetX() < xLow) low = v, xLow = p.GetX();
    if (!high || p.GetX() > xHigh) high = v, xHigh = p.GetX();
  }
  for (MoxCldMeshPoint* point : {&oLow, &oHigh}) {
    const int v = point == &oLow ? low : high;
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    point->SetVertex(v);
    point->SetPosition(p);
  }
}

// The holes an arc runs along: two consecutive points on the same hole.
int HolesAlong(const MoxCldMeshCurve& iArc, const MoxListPtrMoxCldMeshCurve& iHoles) {
  // Indexed by vertex number and grown on demand, so it reaches just to the highest vertex met on
  // a hole. A vertex may belong to several holes, hence a set for each.
  std::vector<std::set<int>> holesOfVertex;
  for (int h = 1; h <= iHoles.Size(); ++h) {
    if (!iHoles[h]) continue;
    for (int i = 1; i <= iHoles[h]->GetNumPoints(); ++i) {
      MoxCldMeshPoint point;
      int v = 0;
      iHoles[h]->GetMeshPoint(i, point);
      if (!point.GetVertex(v)) continue;
      if (static_cast<size_t>(v) >= holesOfVertex.size()) holesOfVertex.resize(static_cast<size_t>(v) + 1);
      holesOfVertex[static_cast<size_t>(v)].insert(h);
    }
  }
  auto holesAt = [&](const MoxCldMeshPoint& iPoint) {
    std::set<int> holes;
    int a = 0, b = 0;
    // A vertex is treated as an edge from itself to itself, so the test of both ends below serves
    // both kinds of point. A point inside a triangle lies on no hole.
    if (iPoint.GetVertex(a)) b = a;
    else if (!iPoint.GetEdge(a, b)) return holes;
    // A number past the end of the table was never met on a hole.
    if (static_cast<size_t>(a) >= holesOfVertex.size() || static_cast<size_t>(b) >= holesOfVertex.size()) return holes;
    for (int h : holesOfVertex[static_cast<size_t>(a)])
      if (holesOfVertex[static_cast<size_t>(b)].count(h)) holes.insert(h);
    return holes;
  };
  std::set<int> along, previous;
  for (int i = 1; i <= iArc.GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    iArc.GetMeshPoint(i, point);
    const std::set<int> current = holesAt(point);
    // A hole counts when two neighbouring points share it. Points on holes {1}, {1,2}, {2}, {}
    // give a count of 2, while {}, {3}, {} gives 0, since the arc merely touches hole 3. Being a
    // set, along counts a hole once even if the arc returns to it.
    for (int h : current)
      if (previous.count(h)) along.insert(h);
    previous = current;
  }
  return static_cast<int>(along.size());
}

bool ParseRequest(MoxToolArgs& ioArgs, SectionRequest& oRequest) {
  oRequest.json = ioArgs.Has("json");
  // --out is the fallback for --output.
  oRequest.output = ioArgs.Get("output", ioArgs.Get("out"));
  oRequest.from = ioArgs.Get("from");
  oRequest.to = ioArgs.Get("to");
  oRequest.direction = ioArgs.Get("direction");
  // Has to follow the reads above, because an option counts as known once it has been read.
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return false;
  // The comma drops the status of MoxToolFail and returns false; RunSection turns that into exit
  // status 2.
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2), false;
  if (oRequest.from.empty() != oRequest.to.empty()) return MoxToolFail(kName, "give both --from and --to, or neither", 2), false;
  oRequest.path = ioArgs.Positional()[0];
  return true;
}

// Wrong usage, including a point that can't be placed, ends with status 2. A mesh that doesn't
// load, a plane that can't be formed, a failed section or a failed write ends with 1.
int RunSection(MoxToolArgs& ioArgs) {
  SectionRequest request;
  if (!ParseRequest(ioArgs, request)) return 2;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, request.path));
  if (!mesh) return 1;
  MoxToolSetCurveResolution(mesh.Get(), 0.0);
  MoxRef<MoxCldGeometryUtil> geometry(new MoxCldGeometryUtil(mesh.Get()));

  MoxCldMeshPoint start, end;
  std::string error;
  // ParseRequest has refused one point without the other, so testing from covers both.
  if (request.from.empty()) {
    ExtremeVertices(mesh.Get(), start, end);
  } else if (!ParsePoint(mesh.Get(), *geometry, "from", request.from, start, error) ||
             !ParsePoint(mesh.Get(), *geometry, "to", request.to, end, error)) {
    return MoxToolFail(kName, error, 2);
  }
  MoxRef<MoxCldPlanarSectionUtil> util(new MoxCldPlanarSectionUtil(mesh.Get()));
  MoxMathPlane plane = util->GetSectionPlane(start, end);
  if (!request.direction.empty()) {
    std::vector<double> d;
    if (!MoxToolArgs::ParseNumbers(request.direction, ',', 3, d))
      return MoxToolFail(kName, "--direction expects X,Y,Z, got '" + request.direction + "'", 2);
    // Replaces the default plane with one through start, spanned by the line to end and the given
    // direction. From (0,0,0) to (10,0,0) with direction 0,0,1 this is the plane y = 0.
    plane = MoxMathPlane(start.GetPosition(), end.GetPosition() - start.GetPosition(), MoxMathVector(d[0], d[1], d[2]));
  }
  // Covers the default plane as well as the given one. For the points (0,0,0) and (10,0,0), the
  // direction 2,0,0 ends here, as it is parallel to the line between them.
  if (plane.IsDegenerate())
    return MoxToolFail(kName, "no plane: the direction is zero or lies along the line through both points "
                              "(give --direction)", 1);

  const auto started = std::chrono::steady_clock::now();
  MoxRef<MoxCldPlanarSectionOper> oper(new MoxCldPlanarSectionOper(mesh.Get()));
  // Times the constructor alone; the run is timed separately below, so the cost of preparing the
  // mesh doesn't hide in it.
  const double setupSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  oper->SetPlane(plane);
  MoxListPtrMoxCldMeshCurve arcs;
  MoxRef<MoxCldMeshCurve> arc0(new MoxCldMeshCurve(mesh.Get())), arc1(new MoxCldMeshCurve(mesh.Get()));
  const auto running = std::chrono::steady_clock::now();
  const MoxBoolean done = oper->Run(start, end, arc0.Get(), arc1.Get());
  const double runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - running).count();
  // Empty arcs are left out, so the list can be empty although Run succeeded. The report below
  // takes that case to mean that the end lies on another loop.
  if (arc0->GetNumPoints() > 0) arcs.Append(arc0.Get());
  if (arc1->GetNumPoints() > 0) arcs.Append(arc1.Get());

  std::string written;
  // Starts from the result of Run, and a failed write can only make it worse. The report is
  // printed in either case. A successful run without arcs ends with 0 and writes no curves.
  int status = done ? 0 : 1;
  if (!request.output.empty() && arcs.Size() > 0 &&
      !MoxToolWriteCurves(kName, request.path, kName, arcs, request.output, &written))
    status = 1;

  std::vector<ArcRow> rows;
  // The holes are taken from the operator after its run, and the rows keep the order of arcs, so
  // row 1 is the first arc that isn't empty.
  for (MoxCldMeshCurve* arc : arcs)
    rows.push_back(ArcRow{arc->GetNumPoints(), arc->GetLength(), HolesAlong(*arc, oper->GetHoles())});
  MoxToolReport report;
  report.Add("file", request.path);
  report.Add("from", Describe(start));
  report.Add("to", Describe(end));
  report.Add("plane normal", std::to_string(plane.GetNormal().GetX()) + " " + std::to_string(plane.GetNormal().GetY()) +
                                 " " + std::to_string(plane.GetNormal().GetZ()));
  report.Add("holes", static_cast<long long>(oper->GetHoles().Size()));
  report.Add("section", std::string(!done ? "failed" : (arcs.Size() == 0 ? "the end lies on another loop" : "found")));
  report.Add("arcs", static_cast<long long>(rows.size()));
  report.Add("setup seconds", setupSeconds);
  report.Add("section seconds", runSeconds);
  if (!written.empty()) report.Add("curves", written);
  if (request.json) {
    std::vector<std::string> items;
    for (size_t i = 0; i < rows.size(); ++i)
      items.push_back("{\"arc\": " + std::to_string(i + 1) + ", \"points\": " + std::to_string(rows[i].points) +
                      ", \"length\": " + std::to_string(rows[i].length) + ", \"holes crossed\": " +
                      std::to_string(rows[i].holes) + "}");
    report.AddJsonArray("arc list", items);
  }
  report.Print(request.json);
  // The table is plain text and would spoil the JSON output, so it is left out there.
  if (!request.json && !rows.empty()) {
    std::printf("\n%4s %8s %14s %14s\n", "arc", "points", "length", "holes crossed");
    for (size_t i = 0; i < rows.size(); ++i)
      std::printf("%4zu %8d %14.6g %14d\n", i + 1, rows[i].points, rows[i].length, rows[i].holes);
  }
  return status;
}
}  // namespace

// The help text repeats the defaults and exit statuses that RunSection implements; change them
// together.
MOX_TOOL_COMMAND(Section, "section", "the planar section between two points: its two arcs, also across holes (--json)",
                 "  moxmesh section MESH [--from P --to Q] [--direction X,Y,Z] [--json] [--output CURVES.obj|.ply]\n"
                 "  P and Q are vertex numbers or X,Y,Z points (placed on the nearest mesh point); without\n"
                 "  them the vertices of lowest and highest x. The plane holds P, Q and the direction,\n"
                 "  by default the sum of the mesh normals at P and Q. The section loop through P is cut\n"
                 "  at P and Q into two arcs, one each way round; where the plane runs into holes, the\n"
                 "  loop is closed along their boundaries. Lists each arc's points, length and the holes\n"
                 "  it runs along, and writes the arcs as polylines to --output (or --out). No arcs when\n"
                 "  Q lies on another loop of the section; exit status 1 when no loop can be formed.",
                 "json", RunSection, 13);
