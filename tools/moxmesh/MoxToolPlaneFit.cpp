// moxmesh planefit: the least-squares plane of a mesh's vertices, or of the
// corners of a triangle selection: origin, normal and the largest distance
// of a point to it. --output writes the plane as a rectangle covering the
// points, to view beside the mesh.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "MoxCldPlaneFitOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldSelectionUtilities.h"
#include "MoxMeshArrays.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolSelectionFiles.h"

namespace {
const char* const kName = "planefit";

// Copies the coordinates in the order of iVertices, so point i of the result belongs to entry i of
// the list; a vertex listed twice would weigh twice in the fit.
MoxMathSetOfPoints PointsOf(const MoxCldPolygon& iMesh, const MoxRawCollint& iVertices) {
  MoxMathSetOfPoints points;
  points.Reserve(iVertices.Size());
  for (int v : iVertices) {
    MoxMathPoint p;
    iMesh.GetPoint(v, p);
    points.Append(p);
  }
  return points;
}

// The rectangle of the plane that covers the points' projections.
MoxMeshArrays Rectangle(const MoxMathPlane& iPlane, const MoxMathSetOfPoints& iPoints) {
  // Scaled to unit length so that the dot products below are distances along the plane. With a
  // unit normal, u, w and the normal form a right-handed frame, which the corner order at the end
  // relies on.
  const MoxMathVector u = iPlane.GetFirstDirection() * (1.0 / iPlane.GetFirstDirection().Norm());
  const MoxMathVector w = iPlane.GetNormal().Cross(u);
  // The bounds start at the origin's own coordinates, so the rectangle contains the plane's origin
  // whatever the points are.
  double low[2] = {0, 0}, high[2] = {0, 0};
  for (int i = 0; i < iPoints.GetNumberOfPoints(); ++i) {
    const MoxMathVector d = iPoints[i] - iPlane.GetOrigin();
    const double x = d.Dot(u), y = d.Dot(w);
    low[0] = std::min(low[0], x);
    high[0] = std::max(high[0], x);
    low[1] = std::min(low[1], y);
    high[1] = std::max(high[1], y);
  }
  MoxMeshArrays arrays;
  // Corners come out as (low x, low y), (low x, high y), (high x, low y), (high x, high y). With x
  // from -1 to 3 and y from -2 to 2 they are 1 = (-1, -2), 2 = (-1, 2), 3 = (3, -2) and 4 = (3,
  // 2), so triangles 1 3 4 and 1 4 2 share the diagonal 1-4.
  for (const double* corner : {low, high})
    for (double y : {low[1], high[1]}) {
      const MoxMathPoint p = iPlane.GetOrigin() + u * corner[0] + w * y;
      arrays.xyz.insert(arrays.xyz.end(), {p.GetX(), p.GetY(), p.GetZ()});
    }
  arrays.corners = {1, 3, 4, 1, 4, 2};  // counter-clockwise seen along the normal
  return arrays;
}

// Collects the points, fits the plane, then reports it and saves the rectangle on request. Bad
// arguments and an unreadable selection are failures with code 2; a mesh that does not load or an
// output that is not saved gives 1.
int RunPlaneFit(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output"), selectionPath = ioArgs.Get("selection");
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, path));
  if (!mesh) return 1;

  MoxRawCollint vertices;
  std::string error;
  if (selectionPath.empty()) {
    // Vertex numbers start at 1, and the range up to GetNbPoints(TRUE) may hold numbers that are
    // no vertex, so each is tested before its point is used.
    for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v)
      if (mesh->IsAVertex(v)) vertices.Append(v);
  } else {
    MoxRawCollint triangles;
    if (!MoxToolReadTriangleSelection(selectionPath, *mesh, triangles, error)) return MoxToolFail(kName, error, 2);
    MoxCldSelectionUtilities::GetSelectedVertices(mesh.Get(), triangles, vertices);
  }
  const MoxMathSetOfPoints points = PointsOf(*mesh, vertices);
  MoxRef<MoxCldPlaneFitOper> fit(new MoxCldPlaneFitOper(points));
  // Only the fit itself is timed; loading the mesh and collecting the points stay out of the
  // reported seconds.
  const auto start = std::chrono::steady_clock::now();
  const MoxBoolean fitted = fit->Run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // GetResults answers TRUE even without a fit: only Run tells.
  if (!fitted)
    return MoxToolFail(kName, std::to_string(points.GetNumberOfPoints()) +
                                  " points: fewer than three, or all on one line; no plane");
  MoxMathPlane plane;
  double largest = 0.0;
  fit->GetResults(plane, largest);

  MoxToolReport report;
  report.Add("file", path);
  report.Add("points", static_cast<long long>(points.GetNumberOfPoints()));
  if (!selectionPath.empty()) report.Add("selection", selectionPath);
  const MoxMathPoint& o = plane.GetOrigin();
  const MoxMathVector& n = plane.GetNormal();
  report.Add("origin x", o.GetX());
  report.Add("origin y", o.GetY());
  report.Add("origin z", o.GetZ());
  report.Add("normal x", n.GetX());
  report.Add("normal y", n.GetY());
  report.Add("normal z", n.GetZ());
  report.Add("largest distance", largest);
  report.Add("seconds", seconds);
  // A failed save does not suppress the report: the plane is still printed, without the "written"
  // entry, and the failure shows in the return value.
  bool saved = true;
  if (!output.empty()) {
    saved = MoxToolSaveArrays(kName, output, Rectangle(plane, points));
    if (saved) report.Add("written", output);
  }
  report.Print(json);
  return saved ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(PlaneFit, "planefit", "least-squares plane of the vertices (or of a selection)",
                 "  moxmesh planefit MESH [--selection FILE] [--output FILE] [--json]\n"
                 "  Fits a plane through the mean of the points along their direction of least spread;\n"
                 "  the points are the mesh's vertices, or the corners of the triangles listed in the\n"
                 "  --selection file. Fails when there are fewer than three points or all lie on one\n"
                 "  line (within 1e-5). --output writes the plane as a rectangle covering the points.",
                 "json", RunPlaneFit, 7);
