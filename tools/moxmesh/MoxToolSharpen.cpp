// moxmesh sharpen: drags a vertex path onto a target curve (a curve file,
// or the path shifted by a vector) and lets the surface within a radius of
// the path follow by implicit smoothing. Writes the mesh and, beside it, the
// source and target curves.
#include <cmath>
#include <string>
#include <vector>

#include "MoxCldPolygon.h"
#include "MoxCldSharpEdgeViaSmoothOper.h"
#include "MoxMathBox.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMeshArrays.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolPolylineInput.h"
#include "MoxToolReport.h"

namespace {
const char* kName = "sharpen";

// "<output without extension>.curves.obj": the source and target polylines.
std::string CurvesPath(const std::string& iOutput) {
  // Each extension is tried once, in list order, so .gz has to come first: 'part.ply.gz' becomes
  // 'part.ply', then 'part', and the result is 'part.curves.obj'. The strict size test keeps an
  // iOutput that is nothing but an extension as it is.
  std::string stem = iOutput;
  for (const char* ext : {".gz", ".ply", ".obj", ".off", ".stl"}) {
    const std::string e(ext);
    if (stem.size() > e.size() && stem.compare(stem.size() - e.size(), e.size(), e) == 0)
      stem.resize(stem.size() - e.size());
  }
  return stem + ".curves.obj";
}

bool WriteCurves(const std::string& iPath, const MoxMathSetOfPoints& iSource, const MoxMathSetOfPoints& iTarget) {
  MoxMeshArrays arrays;
  for (const MoxMathSetOfPoints* curve : {&iSource, &iTarget}) {
    std::vector<int> line;
    for (int i = 0; i < curve->GetNumberOfPoints(); ++i) {
      const MoxMathPoint& p = curve->GetPoint(i);
      arrays.xyz.insert(arrays.xyz.end(), {p.GetX(), p.GetY(), p.GetZ()});
      line.push_back(arrays.GetNbPoints());
    }
    arrays.polylines.push_back(line);
  }
  return MoxToolSaveArrays(kName, iPath, arrays);
}

// iBefore holds the position of vertex v at index v - 1, so it must have been filled from the same
// mesh with the same numbering.
double LargestMove(MoxCldPolygon* iMesh, const std::vector<MoxMathPoint>& iBefore) {
  double largest = 0.0;
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    largest = std::max(largest, p.DistanceTo(iBefore[v - 1]));
  }
  return largest;
}

int RunSharpen(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output");
  const std::string pathText = ioArgs.Get("path"), targetPath = ioArgs.Get("target"), shiftText = ioArgs.Get("shift");
  double radius = 0.0;
  std::string error;
  // Here 0 means not given: it is the default, and an explicit --radius of 0 or less is refused
  // further down.
  if (!ioArgs.GetDouble("radius", 0.0, radius, error)) return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  if (!targetPath.empty() && !shiftText.empty()) return MoxToolFail(kName, "give --target or --shift, not both", 2);
  std::vector<double> shift;
  if (!shiftText.empty() && (!MoxToolParseNumbers(shiftText, shift) || shift.size() != 3))
    return MoxToolFail(kName, "--shift expects X,Y,Z", 2);
  // Written as a negation so that a NaN radius is refused too.
  if (ioArgs.Has("radius") && !(radius > 0.0)) return MoxToolFail(kName, "--radius must be above 0", 2);

  const std::string meshPath = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, meshPath));
  if (!mesh) return 1;
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  const double diagonal = box.GetDiagonal();
  MoxRawCollint path;
  if (pathText.empty()) {
    path = MoxToolLongPath(*mesh, 20);  // the demo's feature line
    if (path.Size() < 2) return MoxToolFail(kName, "the mesh has no edge to drag");
  } else if (!MoxToolParseVertexPath(pathText, *mesh, path, error)) {
    return MoxToolFail(kName, "--path: " + error, 2);
  }
  // The default radius needs the size of the mesh, so it is filled in only after loading: a
  // diagonal of 50 gives a radius of 5.
  if (!(radius > 0.0)) radius = 0.1 * diagonal;
  MoxMathSetOfPoints source, target;
  for (int v : path) {
    MoxMathPoint p;
    mesh->GetPoint(v, p);
    source.Append(p);
  }
  if (!targetPath.empty()) {
    if (!MoxToolReadPolyline(targetPath, target, error)) return MoxToolFail(kName, error);
    // Source and target are paired point by point, as in the shifted case below, so the counts
    // must agree.
    if (target.GetNumberOfPoints() != path.Size())
      return MoxToolFail(kName, "--target has " + std::to_string(target.GetNumberOfPoints()) +
                                    " points; the path has " + std::to_string(path.Size()), 2);
  } else {
    // Without a shift: along the normal at the path's middle, 2% of the diagonal.
    MoxMathVector move(0, 0, 0);
    if (shift.size() == 3) {
      move = MoxMathVector(shift[0], shift[1], shift[2]);
    } else {
      mesh->GetVertexNormal(path[(path.Size() + 1) / 2], move);
      move = move * (0.02 * diagonal);
    }
    // The same vector is added to every point, so the target keeps the path's shape.
    for (int i = 0; i < source.GetNumberOfPoints(); ++i) target.Append(source[i] + move);
  }

  // The operator works on this same mesh, so the positions must be saved before it runs for
  // max_move to have something to compare with.
  std::vector<MoxMathPoint> before(static_cast<size_t>(mesh->GetNbPoints(TRUE)));
  for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) mesh->GetPoint(v, before[v - 1]);
  MoxRawCollPV paths, sources, targets;
  // One path is dragged, so each collection gets one entry, the address of a local object that
  // stays in scope until the command returns.
  paths.Append(&path);
  sources.Append(&source);
  targets.Append(&target);
  MoxRef<MoxCldSharpEdgeViaSmoothOper> oper(new MoxCldSharpEdgeViaSmoothOper(mesh.Get()));
  MoxTimer timer;
  timer.Start();
  oper->SetInfluenceRadius(radius);
  // The curves are set before the run, and if they are refused Run is not called; either failure
  // ends the command before any file is written.
  const bool done = oper->SetSharpEdgeCurves(paths, sources, targets) && oper->Run();
  timer.Stop();
  if (!done) return MoxToolFail(kName, "the region around the path could not be smoothed; nothing written");

  bool saved = true;
  std::string curvesPath;
  if (!output.empty()) {
    // The curves are written only once the mesh has been saved, and the report names the two files
    // only when both succeeded.
    saved = MoxToolSaveMesh(kName, output, mesh.Get());
    curvesPath = CurvesPath(output);
    saved = saved && WriteCurves(curvesPath, source, target);
  }
  MoxToolReport report;
  report.Add("file", meshPath);
  report.Add("path_vertices", static_cast<long long>(path.Size()));
  report.Add("radius", radius);
  report.Add("region_vertices", static_cast<long long>(oper->GetInfluenceVertices().Size()));
  // Measured at the first point only: with a shift this is the distance for every point, with
  // --target just that of the first.
  report.Add("target_offset", source[0].DistanceTo(target[0]));
  report.Add("max_move", LargestMove(mesh.Get(), before));
  report.Add("box_diagonal", diagonal);
  report.Add("time_ms", timer.GetElapsed());
  if (!output.empty() && saved) {
    report.Add("output", output);
    report.Add("curves", curvesPath);
  }
  report.Print(json);
  return saved ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(Sharpen, "sharpen", "drags a vertex path onto a target curve; the surface around follows",
                 "  moxmesh sharpen MESH [--path V1,V2,...] [--target CURVE.obj | --shift X,Y,Z] [--radius R]\n"
                 "                 [--output FILE] [--json]\n"
                 "  defaults: a path of up to 20 vertices across the mesh, shifted along the normal at its\n"
                 "  middle by 2% of the box diagonal, radius 10% of it; the source and target curves are\n"
                 "  written beside the output as <output>.curves.obj",
                 "json", RunSharpen, 44);
