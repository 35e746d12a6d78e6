// sculpt_push, sculpt_area, sculpt_drag: the sculpting runs of `moxmesh
// sculpt` on vertex rows, in place, answering the tool's report.
#include <string>
#include <vector>

#include <pybind11/stl.h>

#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyRun.h"
#include "MoxToolSculpting.h"

namespace py = pybind11;

namespace {

MoxMathVector Vector(const py::object& iValue, const char* iWhat) {
  const std::vector<double> xyz = iValue.cast<std::vector<double>>();
  if (xyz.size() != 3) MoxPyRaiseValueError(std::string(iWhat) + " is (x, y, z)");
  return MoxMathVector(xyz[0], xyz[1], xyz[2]);
}

// Vertex rows as a vertex path: two or more, each pair sharing an edge.
MoxRawCollint Path(const MoxCldPolygon& iMesh, const MoxPyNumbering& iRows, const py::handle& iPath,
                   const char* iWhat) {
  MoxRawCollint path;
  for (int r : MoxPyCheckRows(iPath, iRows.NbVertexRows(), iWhat)) path.Append(iRows.VertexOfRow(r));
  if (path.Size() < 2) MoxPyRaiseValueError(std::string(iWhat) + " needs two rows or more");
  for (int i = 1; i < path.Size(); ++i) {
    int t0 = 0, t1 = 0;
    if (!iMesh.GetEdgeTriangles(path[i], path[i + 1], t0, t1))
      MoxPyRaiseValueError(std::string(iWhat) + ": consecutive rows share no edge");
  }
  return path;
}

py::dict Run(MoxCldPolygon* iMesh, MoxToolSculptRequest& ioRequest, int iProfile, bool iRefine) {
  if (iProfile < 0 || iProfile > 2) MoxPyRaiseValueError("profile is 0, 1 or 2");
  ioRequest.profile = iProfile;
  ioRequest.refine = iRefine;
  MoxToolSculptOutcome outcome;
  std::string error;
  bool done = false;
  MoxPyRunWithoutGil(false, [&] { done = MoxToolSculpt(iMesh, ioRequest, outcome, error); });
  if (!done) MoxPyRaiseValueError(error);
  py::dict report;
  report["mode"] = ioRequest.mode;
  report["profile"] = iProfile;
  report["region_vertices"] = outcome.region;
  report["moved_vertices"] = outcome.moved;
  report["max_move"] = outcome.largestMove;
  report["weights_ms"] = outcome.weightsMs;
  report["apply_ms"] = outcome.applyMs;
  return report;
}

void Common(MoxToolSculptRequest& ioRequest, double iHeight, double iRadius, const py::object& iDirection) {
  ioRequest.height = iHeight;
  ioRequest.radius = iRadius;
  ioRequest.hasDirection = !iDirection.is_none();
  if (ioRequest.hasDirection) ioRequest.direction = Vector(iDirection, "direction");
}

py::dict Push(MoxPyMesh& ioMesh, const py::object& iAt, double iHeight, const py::object& iDirection, double iRadius,
              const py::object& iBoundedBy, int iProfile, bool iRefine) {
  MoxPyMesh::Use mesh(ioMesh);
  const MoxPyNumbering rows(mesh.Get(), false);
  MoxToolSculptRequest request;
  request.mode = "push";
  Common(request, iHeight, iRadius, iDirection);
  request.hasAt = !iAt.is_none();
  if (request.hasAt) {
    const MoxMathVector at = Vector(iAt, "at");
    request.at = MoxMathPoint(at.GetX(), at.GetY(), at.GetZ());
  }
  if (!iBoundedBy.is_none()) {
    if (iRadius > 0.0) MoxPyRaiseValueError("give radius or bounded_by, not both");
    for (const py::handle path : iBoundedBy) request.walls.push_back(Path(*mesh.Get(), rows, path, "bounded_by"));
  }
  return Run(mesh.Get(), request, iProfile, iRefine);
}

py::dict Area(MoxPyMesh& ioMesh, const py::object& iPath, int iSeed, const py::object& iInner, double iHeight,
              double iRadius, const py::object& iDirection, bool iUnbounded, int iProfile, bool iRefine) {
  MoxPyMesh::Use mesh(ioMesh);
  const MoxPyNumbering rows(mesh.Get(), false);
  MoxToolSculptRequest request;
  request.mode = "area";
  Common(request, iHeight, iRadius, iDirection);
  request.path = Path(*mesh.Get(), rows, iPath, "path");
  if (!iInner.is_none())
    for (const py::handle path : iInner) request.inner.push_back(Path(*mesh.Get(), rows, path, "inner"));
  if (iSeed < 0 || iSeed >= rows.NbVertexRows()) MoxPyRaiseValueError("seed is not a vertex row");
  request.seed = rows.VertexOfRow(iSeed);
  request.unbounded = iUnbounded;
  return Run(mesh.Get(), request, iProfile, iRefine);
}

py::dict Drag(MoxPyMesh& ioMesh, const py::object& iPath, const py::object& iOffset, const py::object& iTarget,
              double iRadius, int iProfile, bool iRefine) {
  if (iOffset.is_none() == iTarget.is_none()) MoxPyRaiseValueError("give offset or target (one of them)");
  MoxPyMesh::Use mesh(ioMesh);
  const MoxPyNumbering rows(mesh.Get(), false);
  MoxToolSculptRequest request;
  request.mode = "drag";
  request.radius = iRadius;
  request.path = Path(*mesh.Get(), rows, iPath, "path");
  request.hasTarget = !iTarget.is_none();
  if (request.hasTarget) {
    for (const std::vector<double>& p : iTarget.cast<std::vector<std::vector<double>>>()) {
      if (p.size() != 3) MoxPyRaiseValueError("target is an (n, 3) array of points");
      request.target.Append(MoxMathPoint(p[0], p[1], p[2]));
    }
  } else {
    request.offset = Vector(iOffset, "offset");
  }
  return Run(mesh.Get(), request, iProfile, iRefine);
}

void DefineSculpt(py::module_& ioModule) {
  ioModule.def("sculpt_push", &Push, py::arg("mesh"), py::kw_only(), py::arg("at") = py::none(),
               py::arg("height") = 0.0, py::arg("direction") = py::none(), py::arg("radius") = 0.0,
               py::arg("bounded_by") = py::none(), py::arg("profile") = 1, py::arg("refine") = false,
               "In place: pushes the region around the mesh point nearest to `at` (default: the box\n"
               "centre) by `height` (default 5% of the box diagonal) along `direction` (default: the\n"
               "normal there), within `radius` (default 20% of the diagonal) or bounded by the vertex\n"
               "paths `bounded_by` (lists of rows). Answers the report of `moxmesh sculpt push --json`.");
  ioModule.def("sculpt_area", &Area, py::arg("mesh"), py::arg("path"), py::arg("seed"), py::kw_only(),
               py::arg("inner") = py::none(), py::arg("height") = 0.0, py::arg("radius") = 0.0,
               py::arg("direction") = py::none(), py::arg("unbounded") = false, py::arg("profile") = 1,
               py::arg("refine") = false,
               "In place: raises the area around vertex row `seed` enclosed by the closed vertex path\n"
               "`path` (and the `inner` paths) by `height`, fading to 0 at the paths over `radius`\n"
               "(default 5% of the box diagonal). As `moxmesh sculpt area --json`.");
  ioModule.def("sculpt_drag", &Drag, py::arg("mesh"), py::arg("path"), py::kw_only(), py::arg("offset") = py::none(),
               py::arg("target") = py::none(), py::arg("radius") = 0.0, py::arg("profile") = 1,
               py::arg("refine") = false,
               "In place: drags the vertex path `path` by `offset` or onto `target` (one point per row),\n"
               "the vertices within `radius` (default 10% of the box diagonal) following. As `moxmesh\n"
               "sculpt drag --json`.");
}
}  // namespace

MOX_PY_DEFINITIONS(Sculpt, 54, DefineSculpt);
