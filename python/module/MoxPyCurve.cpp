// curve(mesh, vertices): a mesh curve through given vertex rows, with what
// `moxmesh curve --json` says about it, and its positions.
#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxMathSetOfPoints.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyRun.h"

namespace py = pybind11;

namespace {
// Checks every row before the curve is made, then appends one point per row in the order given, so
// that repeating the first row at the end closes the curve. The figures in the report are asked of
// the finished curve.
py::dict Curve(MoxPyMesh& ioMesh, const py::object& iVertices, bool iKeepNumbering) {
  MoxPyMesh::Use mesh(ioMesh);
  const MoxPyNumbering rows(mesh.Get(), iKeepNumbering);
  std::vector<int> listed = MoxPyCheckRows(iVertices, rows.NbVertexRows(), "vertices");
  if (listed.empty()) MoxPyRaiseValueError("vertices must list at least one vertex row");
  // Only needed with keep_numbering, where a row may be an unused point; compact rows hold nothing
  // but vertices.
  for (int r : listed)
    if (!mesh->IsAVertex(rows.VertexOfRow(r)))
      MoxPyRaiseValueError("vertices: row " + std::to_string(r) + " is a point no face uses, not a vertex");
  // Declared after mesh, so the curve is released first, while the mesh is still held.
  MoxRef<MoxCldMeshCurve> curve(new MoxCldMeshCurve(mesh.Get()));
  for (int r : listed) {
    MoxCldMeshPoint point;
    MoxMathPoint position;
    mesh->GetPoint(rows.VertexOfRow(r), position);
    // The point carries both the vertex number, which ties it to the mesh, and the position, which
    // is set separately from it.
    point.SetVertex(rows.VertexOfRow(r));
    point.SetPosition(position);
    curve->AppendPoint(point);
  }
  MoxRawCollint triangles;
  // Besides the yes or no answer, this fills triangles, where a 0 is counted below as a pair
  // without a common triangle.
  const bool regular = MoxPyRunWithoutGil(false, [&] { return curve->IsRegular(&triangles) != FALSE; });
  int gaps = 0;
  for (int i = 1; i < triangles.Size(); ++i)
    if (triangles[i] == 0) ++gaps;
  py::array_t<double> positions({static_cast<py::ssize_t>(curve->GetNumPoints()), static_cast<py::ssize_t>(3)});
  for (int i = 1; i <= curve->GetNumPoints(); ++i) {
    MoxMathPoint p;
    curve->GetPoint(i, p);
    // Point 2 fills entries 3 to 5. Writing by offset relies on the new array being contiguous and
    // row by row, which is the default for a fresh array_t.
    p.GetCoord(positions.mutable_data() + 3 * (i - 1));
  }
  py::dict report;
  report["points"] = curve->GetNumPoints();
  report["length"] = curve->GetLength();
  report["closed"] = curve->IsClosedLoop() ? "yes" : "no";
  report["regular"] = regular ? "yes" : "no";
  report["pairs without a common triangle"] = gaps;
  report["positions"] = positions;
  return report;
}

void DefineCurve(py::module_& ioModule) {
  ioModule.def("curve", &Curve, py::arg("mesh"), py::arg("vertices"), py::arg("keep_numbering") = false,
               "A curve on the mesh through the given vertex rows, in order (repeat the first at the end\n"
               "for a closed one): the report of `moxmesh curve --json` (points, length, closed, regular,\n"
               "pairs without a common triangle) plus 'positions', its n x 3 points. ValueError for a row\n"
               "that is no vertex.");
}
}  // namespace

MOX_PY_DEFINITIONS(Curve, 80, DefineCurve);
