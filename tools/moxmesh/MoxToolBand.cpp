// moxmesh band: the part of a mesh within a distance of a polyline (a curve
// file) or of a path of mesh vertices, grown from the polyline's start;
// writes each vertex's distance as a PLY property and as a colour.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "MoxCldCurveNBSelectionOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldVertexPathNBSelectionOper.h"
#include "MoxMathBox.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMeshWriteOptions.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolCommand.h"
#include "MoxToolPolylineInput.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"

namespace {
const char* kName = "band";

// The triangles around the vertex nearest to iPoint.
MoxRawCollint SeedsNear(MoxCldPolygon* iMesh, const MoxMathPoint& iPoint) {
  // Vertex numbers start at 1, so 0 can stand for "none found yet"; it also makes the first vertex
  // win whatever its distance.
  int nearest = 0;
  double best = 0.0;
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    if (!iMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    const double d2 = p.SquareDistanceTo(iPoint);
    // The strict comparison keeps the lowest-numbered vertex when several are equally near.
    if (!nearest || d2 < best) nearest = v, best = d2;
  }
  MoxRawCollint seeds;
  if (nearest) iMesh->GetVertexTriangles(nearest, seeds);
  return seeds;
}

// What either selection operator returns. Entry i of d2 is the squared distance of entry i of
// vertices, so the two must stay in step; WriteBand and the report take the square root
// themselves. The triangles of inner and boundary are only counted.
struct Band {
  MoxRawCollint vertices, segments, inner, boundary, corners;
  MoxRawColldouble d2, t;
};

// Red on the polyline to yellow at the radius; grey outside the band.
void BandColour(double iFraction, uint8_t oRgb[3]) {
  // A negative fraction is the mark for a vertex outside the band, which WriteBand passes as -1.
  if (iFraction < 0.0) {
    oRgb[0] = oRgb[1] = oRgb[2] = 160;
    return;
  }
  oRgb[0] = 255;
  // Green alone carries the distance: a fraction of 0.5 gives 127.5, rounded to 128, an orange.
  // The clamp to 1 keeps the value within a byte when a distance comes out slightly above the
  // radius.
  oRgb[1] = static_cast<uint8_t>(std::lround(255.0 * std::min(1.0, iFraction)));
  oRgb[2] = 0;
}

// Spreads the band's sparse results over every point of the mesh, since both the property and the
// colours need one entry per point. iRadius is the distance drawn as full yellow.
bool WriteBand(const std::string& iOutput, MoxCldPolygon* iMesh, const Band& iBand, double iRadius) {
  const int nbPoints = iMesh->GetNbPoints(TRUE);
  MoxMeshWriteOptions options;
  MoxMeshVertexProperty distance;
  distance.name = "band_distance";
  // Every point starts at -1, which no real distance can be, so the points the band doesn't reach
  // keep that mark in the file.
  distance.values.assign(static_cast<size_t>(nbPoints), -1.0f);
  // The band's lists and the vertex numbers in them count from 1, while values counts from 0:
  // vertex 7 goes to values[6].
  for (int i = 1; i <= iBand.vertices.Size(); ++i)
    distance.values[iBand.vertices[i] - 1] = static_cast<float>(std::sqrt(iBand.d2[i]));
  options.rgb.resize(3 * static_cast<size_t>(nbPoints));
  // The colour is taken from the stored distance. With a radius of 4, a vertex at distance 1 has
  // fraction 0.25 and gets green 64.
  for (int v = 0; v < nbPoints; ++v)
    BandColour(distance.values[v] < 0.0f ? -1.0 : distance.values[v] / iRadius, &options.rgb[3 * v]);
  options.properties.push_back(distance);
  return MoxToolSaveMesh(kName, iOutput, iMesh, &options);
}

// Checks the command line first, then loads the mesh, settles the path and radii, runs one of two
// operators and reports. Code 2 goes with mistakes in the command line, 1 with a mesh that doesn't
// load or an output that isn't written.
int RunBand(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output");
  const std::string vertexText = ioArgs.Get("vertices"), polylinePath = ioArgs.Get("polyline");
  const std::string radiiText = ioArgs.Get("radii");
  double radius = 0.0;
  std::string error;
  if (!ioArgs.GetDouble("radius", 0.0, radius, error)) return MoxToolFail(kName, error, 2);
  // Stands after the option queries because an option counts as known once it has been read; one
  // first read below this line would be rejected as unknown.
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  if (!vertexText.empty() && !polylinePath.empty()) return MoxToolFail(kName, "give --vertices or --polyline", 2);
  std::vector<double> radii;
  if (!radiiText.empty() && !MoxToolParseNumbers(radiiText, radii))
    return MoxToolFail(kName, "--radii expects numbers separated by commas", 2);
  // Has tells an explicit "--radius 0", which is refused, from an absent option, whose default of
  // 0 is replaced once the mesh's box is known.
  if (radiiText.empty() && ioArgs.Has("radius") && !(radius > 0.0))
    return MoxToolFail(kName, "--radius must be above 0", 2);

  const std::string meshPath = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, meshPath));
  if (!mesh) return 1;
  MoxMathSetOfPoints points;
  MoxRawCollint vertexPath;
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  // A box diagonal of 40 gives a default radius of 2. With --radii the radius may stay 0, as the
  // list supplies the distances.
  if (radiiText.empty() && !(radius > 0.0)) radius = 0.05 * box.GetDiagonal();
  if (vertexText.empty() && polylinePath.empty()) {
    // Neither given: a path of up to 50 vertices across the mesh.
    vertexPath = MoxToolLongPath(*mesh, 50);
    if (vertexPath.Size() < 2) return MoxToolFail(kName, "the mesh has no edge to grow a band from");
  }
  if (!polylinePath.empty()) {
    if (!MoxToolReadPolyline(polylinePath, points, error)) return MoxToolFail(kName, error);
  } else {
    if (!vertexText.empty() && !MoxToolParseVertexPath(vertexText, *mesh, vertexPath, error))
      return MoxToolFail(kName, "--vertices: " + error, 2);
    // The path's positions are copied to points as well, so that the radius count check and the
    // report work alike for both kinds of input.
    for (int v : vertexPath) {
      MoxMathPoint p;
      mesh->GetPoint(v, p);
      points.Append(p);
    }
  }
  if (!radii.empty() && static_cast<int>(radii.size()) != points.GetNumberOfPoints())
    return MoxToolFail(kName, "--radii needs one radius per polyline point (" +
                                  std::to_string(points.GetNumberOfPoints()) + ")", 2);
  // With --radii 1,3,2 alone this is 3. If --radius 5 is given too it is 5, as the search starts
  // from radius.
  double largest = radius;
  for (double r : radii) largest = std::max(largest, r);

  Band band;
  MoxTimer timer;
  timer.Start();
  // An empty vertexPath means the line came from a curve file: the other ways in either fill it or
  // have returned by now.
  if (!vertexPath.Size()) {
    MoxRef<MoxCldCurveNBSelectionOper> oper(new MoxCldCurveNBSelectionOper(mesh.Get()));
    oper->SetPolyLine(points);
    MoxRawColldouble list;
    for (double r : radii) list.Append(r);
    oper->SetRadius(radii.empty() ? nullptr : &list, radius);
    // A free polyline has no vertices on the mesh to start from, so the growth is seeded with the
    // triangles around the vertex nearest to its first point.
    oper->SetTriangleSeed(SeedsNear(mesh.Get(), points[0]));
    oper->Run();
    oper->GetResults(band.vertices, band.segments, band.d2, band.t);
    oper->GetResults(band.inner, band.boundary, band.corners);
  } else {
    // Without per-point radii the pointer is null and largest equals radius, so the last argument
    // is then the constant radius.
    MoxRef<MoxCldVertexPathNBSelectionOper> oper(new MoxCldVertexPathNBSelectionOper(
        mesh.Get(), &vertexPath, radii.empty() ? nullptr : radii.data(), largest));
    oper->Run();
    oper->GetResults(band.vertices, band.segments, band.d2, band.t);
    oper->GetResults(band.inner, band.boundary, band.corners);
  }
  timer.Stop();

  double farthest = 0.0;
  for (double d2 : band.d2) farthest = std::max(farthest, std::sqrt(d2));
  // With no output asked for, the run counts as saved. The colours are scaled by the largest
  // radius even when the radii differ from point to point.
  const bool saved = output.empty() || WriteBand(output, mesh.Get(), band, largest);
  MoxToolReport report;
  report.Add("file", meshPath);
  report.Add("polyline", polylinePath.empty() ? "vertex path" : polylinePath);
  report.Add("polyline_points", static_cast<long long>(points.GetNumberOfPoints()));
  report.Add("radius", radii.empty() ? "constant" : "per point");
  report.Add("largest_radius", largest);
  report.Add("vertices_selected", static_cast<long long>(band.vertices.Size()));
  report.Add("inner_triangles", static_cast<long long>(band.inner.Size()));
  report.Add("boundary_triangles", static_cast<long long>(band.boundary.Size()));
  report.Add("farthest_selected", farthest);
  report.Add("box_diagonal", box.GetDiagonal());
  report.Add("time_ms", timer.GetElapsed());
  if (!output.empty() && saved) report.Add("output", output);
  report.Print(json);
  return saved ? 0 : 1;
}
}  // namespace

// Only json is listed as a flag, so each other option takes the argument after it as its value.
MOX_TOOL_COMMAND(Band, "band", "vertices within a distance of a polyline or a vertex path, with their distances",
                 "  moxmesh band MESH [--polyline CURVES.obj | --vertices V1,V2,...] [--radius R | --radii R1,R2,...]\n"
                 "               [--output FILE.ply] [--json]\n"
                 "  defaults: a path of up to 50 vertices across the mesh, radius 5% of the box diagonal;\n"
                 "  the band grows from the polyline's start across edges with an end inside; the PLY\n"
                 "  gets a band_distance property (-1 outside) and colours, red on the line to yellow at\n"
                 "  the radius, grey outside",
                 "json", RunBand, 43);
