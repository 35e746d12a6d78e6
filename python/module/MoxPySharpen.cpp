// sharpen(mesh, path, ...): drags a path of vertex rows onto a target curve
// (points, or the path shifted) and lets the surface around follow, as
// `moxmesh sharpen`.
#include <cmath>
#include <vector>

#include <pybind11/stl.h>

#include "MoxCldSharpEdgeViaSmoothOper.h"
#include "MoxMathBox.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyRun.h"
#include "MoxRef.h"

namespace py = pybind11;

namespace {

// Checks the Python arguments, turns the path rows into vertex numbers, and builds two equally
// long point lists: where the path vertices are and where they should go. Target points come from
// the caller, or from the source points plus one common shift. An operator then works on the mesh
// in place, and a dict reports the values used. Argument checks come before the operator runs, so
// a bad argument stops the call before any smoothing.
py::dict Sharpen(MoxPyMesh& ioMesh, const py::object& iPath, const py::object& iTarget, const py::object& iShift,
                 double iRadius) {
  if (!iTarget.is_none() && !iShift.is_none()) MoxPyRaiseValueError("give target or shift, not both");
  MoxPyMesh::Use mesh(ioMesh);
  const MoxPyNumbering rows(mesh.Get(), false);
  MoxRawCollint path;
  for (int r : MoxPyCheckRows(iPath, rows.NbVertexRows(), "path")) path.Append(rows.VertexOfRow(r));
  if (path.Size() < 2) MoxPyRaiseValueError("path needs two rows or more");
  // The vertex collection counts from 1, so the last pair is Size() - 1 and Size(). Four rows give
  // three edge checks; t0 and t1 are not used afterwards.
  for (int i = 1; i < path.Size(); ++i) {
    int t0 = 0, t1 = 0;
    if (!mesh->GetEdgeTriangles(path[i], path[i + 1], t0, t1)) MoxPyRaiseValueError("path: consecutive rows share no edge");
  }
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  // Zero, a negative number and NaN all fail the comparison and select a tenth of the box
  // diagonal: a diagonal of 50 gives a radius of 5.
  const double radius = iRadius > 0.0 ? iRadius : 0.1 * box.GetDiagonal();
  MoxMathSetOfPoints source, target;
  for (int v : path) {
    MoxMathPoint p;
    mesh->GetPoint(v, p);
    source.Append(p);
  }
  if (!iTarget.is_none()) {
    const std::vector<std::vector<double>> points = iTarget.cast<std::vector<std::vector<double>>>();
    if (static_cast<int>(points.size()) != path.Size()) MoxPyRaiseValueError("target needs one point per path row");
    for (const std::vector<double>& p : points) {
      if (p.size() != 3) MoxPyRaiseValueError("target is an (n, 3) array of points");
      target.Append(MoxMathPoint(p[0], p[1], p[2]));
    }
  } else {
    std::vector<double> shift = iShift.is_none() ? std::vector<double>() : iShift.cast<std::vector<double>>();
    if (!iShift.is_none() && shift.size() != 3) MoxPyRaiseValueError("shift is (x, y, z)");
    MoxMathVector move(0, 0, 0);
    if (shift.size() == 3) {
      move = MoxMathVector(shift[0], shift[1], shift[2]);
    } else {
      // Middle of a list counted from 1: five rows pick entry 3, four rows pick entry 2.
      mesh->GetVertexNormal(path[(path.Size() + 1) / 2], move);
      move = move * (0.02 * box.GetDiagonal());
    }
    for (int i = 0; i < source.GetNumberOfPoints(); ++i) target.Append(source[i] + move);
  }
  MoxRawCollPV paths, sources, targets;
  // These lists take the addresses of locals, so path, source and target must stay alive while the
  // operator uses them.
  paths.Append(&path);
  sources.Append(&source);
  targets.Append(&target);
  MoxRef<MoxCldSharpEdgeViaSmoothOper> oper(new MoxCldSharpEdgeViaSmoothOper(mesh.Get()));
  bool done = false;
  MoxPyRunWithoutGil(false, [&] {
    oper->SetInfluenceRadius(radius);
    done = oper->SetSharpEdgeCurves(paths, sources, targets) && oper->Run();
  });
  if (!done) MoxPyRaiseValueError("the region around the path could not be smoothed");
  py::dict report;
  report["path_vertices"] = path.Size();
  report["radius"] = radius;
  report["region_vertices"] = oper->GetInfluenceVertices().Size();
  // Distance between the two input lists at the first path point: the move asked for, not one
  // measured on the mesh afterwards.
  report["target_offset"] = source[0].DistanceTo(target[0]);
  report["box_diagonal"] = box.GetDiagonal();
  return report;
}

void DefineSharpen(py::module_& ioModule) {
  ioModule.def("sharpen", &Sharpen, py::arg("mesh"), py::arg("path"), py::kw_only(), py::arg("target") = py::none(),
               py::arg("shift") = py::none(), py::arg("radius") = 0.0,
               "In place: the vertex rows of `path` move exactly onto `target` (one point per row) or\n"
               "by `shift` (default: 2% of the box diagonal along the normal at the path's middle), and\n"
               "the vertices within `radius` (default 10% of the diagonal) of the path follow by\n"
               "implicit smoothing. Answers the report of `moxmesh sharpen --json`.");
}
}  // namespace

MOX_PY_DEFINITIONS(Sharpen, 53, DefineSharpen);
