// moxmesh triangulate: closes each closed polyline of a file (OBJ "l" lines)
// with triangles in its fitted plane, without added points; a file without
// polylines gives its mesh's holes instead. The triangles of every polygon
// are written as one mesh.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "MoxCldHoles.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPlaneFitOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTriangulateOper.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"

namespace {
const char* const kName = "triangulate";

// One polygon and what became of it.
struct Polygon {
  // Corners in order, without a closing repeat of the first point.
  MoxMathSetOfPoints points;
  bool done = false;
  int triangles = 0;
  double flatness = 0.0, smallestAngle = 0.0;  // largest distance to the plane; degrees
  // Three entries per triangle, each an index from 0 into points.
  MoxRawCollint triples;
};

// A closing repeat of the first point is dropped.
MoxMathSetOfPoints Open(MoxMathSetOfPoints iPoints) {
  const int n = iPoints.GetNumberOfPoints();
  // Only an exact repeat is removed: a square given as 5 points keeps 4. The size test protects a
  // single point, which would otherwise match itself and be removed.
  if (n > 1 && iPoints[0].SquareDistanceTo(iPoints[n - 1]) == 0.0) iPoints.RemoveAt(n - 1);
  return iPoints;
}

// The file's polylines, or its mesh's holes; false after the message.
bool ReadPolygons(const std::string& iPath, std::vector<Polygon>& oPolygons, std::string& oSource) {
  MoxMeshArrays arrays;
  MoxMeshIOError error;
  if (!MoxMeshReader::ReadArrays(iPath.c_str(), arrays, error)) {
    MoxToolFail(kName, error.ToString());
    return false;
  }
  for (const std::vector<int>& line : arrays.polylines) {
    Polygon polygon;
    // Polyline entries are point numbers from 1, so point 1 starts at coordinate 0 and point 3 at
    // 6.
    for (int v : line) polygon.points.Append(MoxMathPoint(&arrays.xyz[3 * (v - 1)]));
    polygon.points = Open(polygon.points);
    oPolygons.push_back(polygon);
  }
  oSource = "polylines";
  // Any polyline at all keeps the holes out of the result. A file with neither polylines nor
  // triangles also returns true, with an empty list that RunTriangulate turns into an error.
  if (!oPolygons.empty() || arrays.GetNbTriangles() == 0) return true;
  // The file is read a second time here, now as a mesh, because the hole search works on a
  // MoxCldPolygon and not on arrays.
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, iPath));
  if (!mesh) return false;
  MoxRef<MoxCldHoles> holes(new MoxCldHoles(mesh.Get()));
  // Holes are numbered from 1, up to and including their count.
  for (int h = 1; h <= holes->GetNumberOfHoles(); ++h) {
    Polygon polygon;
    holes->GetHoles()[h]->GetPoints(polygon.points);
    polygon.points = Open(polygon.points);
    oPolygons.push_back(polygon);
  }
  oSource = "holes of the mesh";
  return true;
}

// Smallest corner angle over all triangles, in degrees. A right triangle with two equal legs has
// 90, 45 and 45 and gives 45. An empty list leaves the starting value of 180.
double SmallestAngle(const MoxMathSetOfPoints& iPoints, const MoxRawCollint& iTriples) {
  double smallest = 180.0;
  // The list is indexed from 1, so triangles start at 1, 4, 7 and so on, while the values in it
  // index the points from 0.
  for (int k = 1; k + 2 <= iTriples.Size(); k += 3)
    for (int c = 0; c < 3; ++c) {
      const MoxMathPoint& p = iPoints[iTriples[k + c]];
      // The two sides leaving corner c; the remainder wraps round, so corner 2 looks at corners 0
      // and 1.
      MoxMathVector a = iPoints[iTriples[k + (c + 1) % 3]] - p, b = iPoints[iTriples[k + (c + 2) % 3]] - p;
      // A side without length has no direction; such a degenerate triangle counts as angle 0,
      // which nothing can undercut.
      if (!a.Normalize() || !b.Normalize()) return 0.0;
      // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
      // NaN, hence the clamp.
      smallest = std::min(smallest, std::acos(std::max(-1.0, std::min(1.0, a.Dot(b)))) * 180.0 / M_PI);
    }
  return smallest;
}

// Fills in the result fields of one polygon from its points. The plane fitted here only supplies
// the flatness: the triangulation is given the points alone and is tried even when the fit fails,
// with flatness then left at 0.
void Triangulate(Polygon& ioPolygon) {
  MoxRef<MoxCldPlaneFitOper> fit(new MoxCldPlaneFitOper(ioPolygon.points));
  if (fit->Run()) {
    MoxMathPlane plane;
    fit->GetResults(plane, ioPolygon.flatness);
  }
  ioPolygon.done = MoxCldTriangulateOper().Triangulate(ioPolygon.points, ioPolygon.triples) != FALSE;
  ioPolygon.triangles = ioPolygon.triples.Size() / 3;
  ioPolygon.smallestAngle = SmallestAngle(ioPolygon.points, ioPolygon.triples);
}

// Every polygon's triangles over its own points, as one mesh.
MoxCldPolygon* BuildMesh(const std::vector<Polygon>& iPolygons) {
  std::vector<double> xyz;
  std::vector<int> corners;
  for (const Polygon& polygon : iPolygons) {
    // Number of this polygon's first point in the joint mesh. After a first polygon of 4 points
    // xyz holds 12 values, so the second starts at 5 and its index 0 becomes vertex 5.
    const int first = static_cast<int>(xyz.size() / 3) + 1;
    // Points are copied per polygon, so a corner common to two polygons is entered twice. A
    // polygon without triangles adds its points all the same.
    for (int k = 0; k < polygon.points.GetNumberOfPoints(); ++k)
      xyz.insert(xyz.end(), {polygon.points[k].GetX(), polygon.points[k].GetY(), polygon.points[k].GetZ()});
    for (int t : polygon.triples) corners.push_back(first + t);
  }
  return MoxCldPolygonQal::CreateFromArrays(static_cast<int>(xyz.size() / 3), xyz.data(),
                                             static_cast<int>(corners.size() / 3), corners.data());
}

// One object of the "polygon list" array. The keys are what readers of the JSON output depend on.
std::string PolygonJson(size_t iNumber, const Polygon& iPolygon) {
  return "{\"polygon\": " + std::to_string(iNumber) + ", \"points\": " +
         std::to_string(iPolygon.points.GetNumberOfPoints()) + ", \"triangles\": " +
         std::to_string(iPolygon.triangles) + ", \"done\": " + (iPolygon.done ? "true" : "false") +
         ", \"flatness\": " + std::to_string(iPolygon.flatness) +
         ", \"smallest angle\": " + std::to_string(iPolygon.smallestAngle) + "}";
}

void PrintTable(const std::vector<Polygon>& iPolygons) {
  // The column widths must match those of the row format below.
  std::printf("\n%8s %8s %10s %6s %12s %14s\n", "polygon", "points", "triangles", "done", "flatness", "smallest angle");
  for (size_t i = 0; i < iPolygons.size(); ++i) {
    const Polygon& p = iPolygons[i];
    std::printf("%8zu %8d %10d %6s %12.3g %14.3f\n", i + 1, p.points.GetNumberOfPoints(), p.triangles,
                p.done ? "yes" : "no", p.flatness, p.smallestAngle);
  }
}

// Handles every polygon before judging the run: one that fails is counted, while the report and
// the output file still cover the others. The failure is returned only at the end and takes
// precedence over a failed save.
int RunTriangulate(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output");
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one file of closed polylines", 2);
  const std::string path = ioArgs.Positional()[0];
  std::vector<Polygon> polygons;
  std::string source;
  if (!ReadPolygons(path, polygons, source)) return 1;
  // Reading succeeded here but found nothing to close, which is an error for this command.
  if (polygons.empty()) return MoxToolFail(kName, "'" + path + "' holds no polyline and no hole");

  const auto start = std::chrono::steady_clock::now();
  int failed = 0;
  long long triangles = 0;
  for (Polygon& polygon : polygons) {
    Triangulate(polygon);
    failed += polygon.done ? 0 : 1;
    triangles += polygon.triangles;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  MoxToolReport report;
  report.Add("file", path);
  report.Add("polygons", std::string(source) + ": " + std::to_string(polygons.size()));
  report.Add("triangles", triangles);
  report.Add("not triangulated", static_cast<long long>(failed));
  report.Add("seconds", seconds);
  std::vector<std::string> rows;
  for (size_t i = 0; i < polygons.size(); ++i) rows.push_back(PolygonJson(i + 1, polygons[i]));
  if (json) report.AddJsonArray("polygon list", rows);
  bool saved = true;
  if (!output.empty()) {
    MoxRef<MoxCldPolygon> mesh(BuildMesh(polygons));
    // A mesh that could not be built counts as not saved, and the save is then not attempted.
    saved = mesh && MoxToolSaveMesh(kName, output, mesh.Get());
    if (saved) report.Add("written", output);
  }
  report.Print(json);
  // The table goes to standard output and would break the JSON, which carries the same figures in
  // its polygon list.
  if (!json) PrintTable(polygons);
  if (failed) return MoxToolFail(kName, std::to_string(failed) + " polygon(s) could not be triangulated without added points");
  return saved ? 0 : 1;
}
}  // namespace

// The count quoted in the help means 2 triangles for a square and 4 for a hexagon.
MOX_TOOL_COMMAND(Triangulate, "triangulate", "closes closed polylines (or a mesh's holes) with triangles, no point added",
                 "  moxmesh triangulate FILE [--output MESH] [--json]\n"
                 "  Triangulates every closed polyline of FILE (OBJ 'l' lines) in its least-squares\n"
                 "  plane, without added points (n - 2 triangles for n points); a file without\n"
                 "  polylines gives the holes of its mesh. Reports per polygon its points, triangles,\n"
                 "  largest distance to the plane and smallest angle; --output writes the triangles\n"
                 "  of all polygons as one mesh. Fails when a polygon cannot be triangulated so.",
                 "json", RunTriangulate, 0);
