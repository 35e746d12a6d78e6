// band(mesh, ...): the vertices within a distance of a polyline of points
// or of a path of vertex rows, with their distances, as `moxmesh band`.
#include <cmath>
#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "MoxCldCurveNBSelectionOper.h"
#include "MoxCldVertexPathNBSelectionOper.h"
#include "MoxMathBox.h"
#include "MoxMathSetOfPoints.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxRef.h"

namespace py = pybind11;

namespace {

// Converts to nested vectors first and tests the rows afterwards, so that rows of unequal length,
// such as [[0, 0, 0], [1, 1]], get through the conversion and are refused by the size test.
MoxMathSetOfPoints CheckPoints(const py::object& iPoints) {
  std::vector<std::vector<double>> rows;
  try {
    rows = iPoints.cast<std::vector<std::vector<double>>>();
  } catch (const py::cast_error&) {
    MoxPyRaiseValueError("polyline is an (n, 3) array of points");
  }
  MoxMathSetOfPoints points;
  for (const std::vector<double>& r : rows) {
    if (r.size() != 3 || !std::isfinite(r[0]) || !std::isfinite(r[1]) || !std::isfinite(r[2]))
      MoxPyRaiseValueError("polyline is an (n, 3) array of finite points");
    points.Append(MoxMathPoint(r[0], r[1], r[2]));
  }
  // A polyline needs at least one segment to measure distances to.
  if (points.GetNumberOfPoints() < 2) MoxPyRaiseValueError("polyline needs two points or more");
  return points;
}

// Two routes lead to one report. A polyline goes to the curve operator with seed triangles found
// here; a vertex path goes to the path operator, which is given no seeds. Both fill the same four
// parallel lists, so the code after the branch need not know which one ran.
py::dict Band(MoxPyMesh& ioMesh, const py::object& iPolyline, const py::object& iVertices, double iRadius,
              const py::object& iRadii) {
  // The two flags are equal when both arguments are given and when neither is, so this one test
  // refuses both cases.
  if (iPolyline.is_none() == iVertices.is_none()) MoxPyRaiseValueError("give polyline or vertices");
  MoxPyMesh::Use mesh(ioMesh);
  // Compact rows: points that no triangle uses have no row, neither in the vertices read here nor
  // in those reported.
  const MoxPyNumbering rows(mesh.Get(), false);
  MoxMathSetOfPoints points;
  MoxRawCollint path;
  if (!iPolyline.is_none()) {
    points = CheckPoints(iPolyline);
  } else {
    for (int r : MoxPyCheckRows(iVertices, rows.NbVertexRows(), "vertices")) path.Append(rows.VertexOfRow(r));
    if (path.Size() < 2) MoxPyRaiseValueError("vertices needs two rows or more");
    // The collection counts from 1, so these are the first two vertices of the path. They must
    // share an edge because the band grows from it.
    int t0 = 0, t1 = 0;
    if (!mesh->GetEdgeTriangles(path[1], path[2], t0, t1))
      MoxPyRaiseValueError("the first two vertices share no edge");
    // The path operator is not given these positions. They are collected so that the check on
    // radii and the reported point count work the same on both routes.
    for (int v : path) {
      MoxMathPoint p;
      mesh->GetPoint(v, p);
      points.Append(p);
    }
  }
  std::vector<double> radii;
  if (!iRadii.is_none()) radii = iRadii.cast<std::vector<double>>();
  if (!radii.empty() && static_cast<int>(radii.size()) != points.GetNumberOfPoints())
    MoxPyRaiseValueError("radii needs one radius per polyline point");
  // Written as a negation so that a NaN radius is refused too; a test for <= 0 would let it
  // through.
  if (radii.empty() && !(iRadius > 0.0)) MoxPyRaiseValueError("radius must be above 0 (or give radii)");
  // Radii, when given, replace the single radius: radii 1, 3, 2 with radius 5 give 3, not 5.
  double largest = radii.empty() ? iRadius : 0.0;
  for (double r : radii) largest = std::max(largest, r);

  MoxRawCollint vertices, segments;
  MoxRawColldouble d2, t;
  // An empty path means the polyline route, since the other one has already refused fewer than two
  // vertices.
  if (path.Size() == 0) {
    MoxRef<MoxCldCurveNBSelectionOper> oper(new MoxCldCurveNBSelectionOper(mesh.Get()));
    oper->SetPolyLine(points);
    MoxRawColldouble list;
    for (double r : radii) list.Append(r);
    oper->SetRadius(radii.empty() ? nullptr : &list, iRadius);
    // Seeds: the triangles of the vertex nearest to the first point.
    int nearest = rows.VertexOfRow(0);
    // Squared distances order the vertices as distances would, without a root. The strict
    // comparison keeps the lowest row on a tie.
    double best = 1e300;
    for (int r = 0; r < rows.NbVertexRows(); ++r) {
      MoxMathPoint p;
      mesh->GetPoint(rows.VertexOfRow(r), p);
      if (p.SquareDistanceTo(points[0]) < best) best = p.SquareDistanceTo(points[0]), nearest = rows.VertexOfRow(r);
    }
    MoxRawCollint seeds;
    mesh->GetVertexTriangles(nearest, seeds);
    oper->SetTriangleSeed(seeds);
    oper->Run();
    oper->GetResults(vertices, segments, d2, t);
  } else {
    // The path and the radii are passed by address; both are locals of the whole function and so
    // outlive this block. Without radii, largest equals the single radius.
    MoxRef<MoxCldVertexPathNBSelectionOper> oper(
        new MoxCldVertexPathNBSelectionOper(mesh.Get(), &path, radii.empty() ? nullptr : radii.data(), largest));
    oper->Run();
    oper->GetResults(vertices, segments, d2, t);
  }
  py::array_t<long long> outRows(vertices.Size());
  py::array_t<double> distances(vertices.Size()), parameters(vertices.Size());
  py::array_t<int> outSegments(vertices.Size());
  for (int i = 1; i <= vertices.Size(); ++i) {
    // The result collections count from 1 and the arrays from 0, hence i - 1. Vertex numbers also
    // have to be turned back into rows.
    outRows.mutable_at(i - 1) = rows.RowOfVertex(vertices[i]);
    distances.mutable_at(i - 1) = std::sqrt(d2[i]);
    // Segments are shifted to count from 0: the stretch between the first two points is 0.
    outSegments.mutable_at(i - 1) = segments[i] - 1;
    parameters.mutable_at(i - 1) = t[i];
  }
  py::dict report;
  report["polyline_points"] = points.GetNumberOfPoints();
  report["largest_radius"] = largest;
  report["vertices_selected"] = vertices.Size();
  report["vertices"] = outRows;
  report["distances"] = distances;
  report["segments"] = outSegments;
  report["parameters"] = parameters;
  return report;
}

void DefineBand(py::module_& ioModule) {
  // Everything after mesh is keyword-only, so a call has to say whether it gives points or rows.
  // The default radius of 0 fails the check in Band, which forces the caller to give radius or
  // radii.
  ioModule.def("band", &Band, py::arg("mesh"), py::kw_only(), py::arg("polyline") = py::none(),
               py::arg("vertices") = py::none(), py::arg("radius") = 0.0, py::arg("radii") = py::none(),
               "The vertices within `radius` (or within `radii`, one per polyline point, interpolated\n"
               "along each segment) of a polyline: an (n, 3) array of points (the band grows from the\n"
               "vertex nearest its first point) or a path of vertex rows (grown from its first edge).\n"
               "Answers vertices (rows, in the order found), distances, segments (0-based) and the\n"
               "parameters along them, with the counts of `moxmesh band --json`.");
}
}  // namespace

MOX_PY_DEFINITIONS(Band, 52, DefineBand);
