// sculpt_push, sculpt_area, sculpt_drag: the sculpting runs of `moxmesh
// sculpt` on paths of vertex rows or on polylines imprinted into the mesh
// first (as the tool's curve-file PATHs), in place, answering the tool's
// report.
#include <string>
#include <vector>

#include <pybind11/stl.h>

#include "MoxPyArguments.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyPolylineArgument.h"
#include "MoxPyRun.h"
#include "MoxToolSculpting.h"

namespace py = pybind11;

namespace {

// Reads exactly three numbers. iWhat is the argument's name as the user knows it and opens the
// error message.
MoxMathVector Vector(const py::object& iValue, const char* iWhat) {
  const std::vector<double> xyz = iValue.cast<std::vector<double>>();
  if (xyz.size() != 3) MoxPyRaiseValueError(std::string(iWhat) + " is (x, y, z)");
  return MoxMathVector(xyz[0], xyz[1], xyz[2]);
}

// The paths of a request: vertex rows checked at once (two or more, each
// pair sharing an edge), polylines kept to be imprinted at Imprint().
class Paths {
 public:
  // Keeps references to the mesh and the numbering, so both must outlive this object. The callers
  // declare them first.
  Paths(MoxCldPolygon* iMesh, const MoxPyNumbering& iRows) : _mesh(*iMesh), _rows(iRows), _polylines(iMesh) {}

  // oPath must stay where it is until Imprint().
  void Add(const py::handle& iPath, const std::string& iWhat, MoxRawCollint& oPath) {
    // A polyline has no vertices in the mesh yet, so only its points and the address of oPath are
    // kept. oPath stays empty until Imprint().
    if (MoxPyIsPolyline(iPath)) {
      _polylines.Add(MoxPyPointsArgument(iPath, iWhat, 2), &oPath);
      return;
    }
    for (int r : MoxPyCheckRows(iPath, _rows.NbVertexRows(), iWhat.c_str())) oPath.Append(_rows.VertexOfRow(r));
    if (oPath.Size() < 2) MoxPyRaiseValueError(iWhat + " needs two rows or more");
    // The collection is indexed from 1, so a path of three vertices is checked as pairs (1, 2) and
    // (2, 3), and i + 1 never passes Size(). The triangle numbers are received only because the
    // call needs somewhere to put them.
    for (int i = 1; i < oPath.Size(); ++i) {
      int t0 = 0, t1 = 0;
      if (!_mesh.GetEdgeTriangles(oPath[i], oPath[i + 1], t0, t1))
        MoxPyRaiseValueError(iWhat + ": consecutive rows share no edge");
    }
  }
  void AddAll(const py::object& iPaths, const char* iWhat, std::vector<MoxRawCollint>& oPaths) {
    // A single polyline is itself a sequence, so it is refused by name. Otherwise each of its
    // points would be taken for a path.
    if (!py::isinstance<py::sequence>(iPaths) || MoxPyIsPolyline(iPaths))
      MoxPyRaiseValueError(std::string(iWhat) + " is a list of paths");
    const py::sequence paths = iPaths.cast<py::sequence>();
    // Sized once, before the first Add: polylines keep the addresses of these elements, and
    // growing the vector inside the loop could move them.
    oPaths.resize(py::len(paths));
    // The index goes into the name, so an error points at the path concerned, as in "inner[0]
    // needs two rows or more".
    for (size_t k = 0; k < oPaths.size(); ++k)
      Add(paths[k], std::string(iWhat) + "[" + std::to_string(k) + "]", oPaths[k]);
  }
  // The polylines mapped and imprinted in one run; the mesh then changes.
  bool Imprint(std::string& oError) {
    // Run calls this even when the paths were all given as rows. The prefix added on failure tells
    // the user that the sculpt itself had not begun.
    if (_polylines.Imprint(oError)) return true;
    oError = "imprinting the paths: " + oError;
    return false;
  }

 private:
  const MoxCldPolygon& _mesh;
  const MoxPyNumbering& _rows;
  MoxToolSculptPolylines _polylines;
};

// Imprints the polyline paths, then sculpts. RuntimeError when the imprint
// fails, ValueError when the sculpt does.
py::dict Run(MoxCldPolygon* iMesh, Paths& ioPaths, MoxToolSculptRequest& ioRequest, int iProfile, bool iRefine) {
  // Tested before the imprint, so a bad profile raises while the mesh is still unchanged.
  if (iProfile < 0 || iProfile > 2) MoxPyRaiseValueError("profile is 0, 1 or 2");
  ioRequest.profile = iProfile;
  ioRequest.refine = iRefine;
  MoxToolSculptOutcome outcome;
  std::string error;
  // Two flags are kept because the exception type depends on which step failed.
  bool imprinted = false, done = false;
  // Both steps share one stretch without the GIL. Failures are only recorded inside and raised
  // after it, since setting a Python error needs the GIL.
  MoxPyRunWithoutGil(false, [&] {
    imprinted = ioPaths.Imprint(error);
    // The && skips the sculpt after a failed imprint, so error still holds the imprint's message.
    done = imprinted && MoxToolSculpt(iMesh, ioRequest, outcome, error);
  });
  // Must be tested first: done is false after a failed imprint too, and would turn it into a
  // ValueError.
  if (!imprinted) MoxPyRaiseRuntimeError(error);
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

// Fills the fields shared by push and area. Drag sets its radius itself and takes neither height
// nor direction.
void Common(MoxToolSculptRequest& ioRequest, double iHeight, double iRadius, const py::object& iDirection) {
  ioRequest.height = iHeight;
  ioRequest.radius = iRadius;
  // When no direction is given, the flag says so and the direction field is left alone. A given
  // (0, 0, 0) still counts as given.
  ioRequest.hasDirection = !iDirection.is_none();
  if (ioRequest.hasDirection) ioRequest.direction = Vector(iDirection, "direction");
}

py::dict Push(MoxPyMesh& ioMesh, const py::object& iAt, double iHeight, const py::object& iDirection, double iRadius,
              const py::object& iBoundedBy, int iProfile, bool iRefine) {
  MoxPyMesh::Use mesh(ioMesh);
  const MoxPyNumbering rows(mesh.Get(), false);
  Paths paths(mesh.Get(), rows);
  MoxToolSculptRequest request;
  request.mode = "push";
  Common(request, iHeight, iRadius, iDirection);
  request.hasAt = !iAt.is_none();
  // The point is read through Vector to get the same check of three numbers, then rebuilt as the
  // point type the request wants.
  if (request.hasAt) {
    const MoxMathVector at = Vector(iAt, "at");
    request.at = MoxMathPoint(at.GetX(), at.GetY(), at.GetZ());
  }
  if (!iBoundedBy.is_none()) {
    // Only a positive radius conflicts with bounded_by, because 0 is the default and cannot be
    // told from an argument left out.
    if (iRadius > 0.0) MoxPyRaiseValueError("give radius or bounded_by, not both");
    // The walls live in the request, which stays in place until Run has returned, so the addresses
    // kept for polylines remain good through the imprint.
    paths.AddAll(iBoundedBy, "bounded_by", request.walls);
  }
  return Run(mesh.Get(), paths, request, iProfile, iRefine);
}

py::dict Area(MoxPyMesh& ioMesh, const py::object& iPath, int iSeed, const py::object& iInner, double iHeight,
              double iRadius, const py::object& iDirection, bool iUnbounded, int iProfile, bool iRefine) {
  MoxPyMesh::Use mesh(ioMesh);
  const MoxPyNumbering rows(mesh.Get(), false);
  Paths paths(mesh.Get(), rows);
  MoxToolSculptRequest request;
  request.mode = "area";
  Common(request, iHeight, iRadius, iDirection);
  // The outline and the inner paths are gathered in the same Paths object, so polylines among them
  // are imprinted in one run.
  paths.Add(iPath, "path", request.path);
  if (!iInner.is_none()) paths.AddAll(iInner, "inner", request.inner);
  // The range is tested before the lookup below. With 100 vertex rows, 0 to 99 pass and 100 is
  // refused.
  if (iSeed < 0 || iSeed >= rows.NbVertexRows()) MoxPyRaiseValueError("seed is not a vertex row");
  request.seed = rows.VertexOfRow(iSeed);
  request.unbounded = iUnbounded;
  return Run(mesh.Get(), paths, request, iProfile, iRefine);
}

py::dict Drag(MoxPyMesh& ioMesh, const py::object& iPath, const py::object& iOffset, const py::object& iTarget,
              double iRadius, int iProfile, bool iRefine) {
  // Equal answers mean that both or neither were given, so this one test refuses both mistakes,
  // and does so before the mesh is taken into use.
  if (iOffset.is_none() == iTarget.is_none()) MoxPyRaiseValueError("give offset or target (one of them)");
  MoxPyMesh::Use mesh(ioMesh);
  const MoxPyNumbering rows(mesh.Get(), false);
  Paths paths(mesh.Get(), rows);
  MoxToolSculptRequest request;
  request.mode = "drag";
  request.radius = iRadius;
  paths.Add(iPath, "path", request.path);
  // The flag records which of the two was given. Only that field is filled, so the sculpt has to
  // look at the flag first.
  request.hasTarget = !iTarget.is_none();
  if (request.hasTarget) {
    for (const std::vector<double>& p : iTarget.cast<std::vector<std::vector<double>>>()) {
      if (p.size() != 3) MoxPyRaiseValueError("target is an (n, 3) array of points");
      request.target.Append(MoxMathPoint(p[0], p[1], p[2]));
    }
  } else {
    request.offset = Vector(iOffset, "offset");
  }
  return Run(mesh.Get(), paths, request, iProfile, iRefine);
}

// The zero defaults for height and radius go into the request unchanged. No sizes are worked out
// in these bindings.
void DefineSculpt(py::module_& ioModule) {
  ioModule.def("sculpt_push", &Push, py::arg("mesh"), py::kw_only(), py::arg("at") = py::none(),
               py::arg("height") = 0.0, py::arg("direction") = py::none(), py::arg("radius") = 0.0,
               py::arg("bounded_by") = py::none(), py::arg("profile") = 1, py::arg("refine") = false,
               "In place: pushes the region around the mesh point nearest to `at` (default: the box\n"
               "centre) by `height` (default 5% of the box diagonal) along `direction` (default: the\n"
               "normal there), within `radius` (default 20% of the diagonal) or bounded by the paths\n"
               "`bounded_by`. Answers the report of `moxmesh sculpt push --json`.\n\n"
               "A path (here and in sculpt_area, sculpt_drag) is a list of vertex rows, each pair\n"
               "sharing an edge, or an n x 3 polyline: all polylines of a call are mapped onto the mesh\n"
               "and imprinted into it first, as the tool's curve-file PATHs, so the mesh gains their\n"
               "vertices and keeps them when the sculpt then fails. ValueError for bad input or a\n"
               "sculpt that finds nothing to move; RuntimeError when a polyline cannot be imprinted.");
  ioModule.def("sculpt_area", &Area, py::arg("mesh"), py::arg("path"), py::arg("seed"), py::kw_only(),
               py::arg("inner") = py::none(), py::arg("height") = 0.0, py::arg("radius") = 0.0,
               py::arg("direction") = py::none(), py::arg("unbounded") = false, py::arg("profile") = 1,
               py::arg("refine") = false,
               "In place: raises the area around vertex row `seed` enclosed by the closed path `path`\n"
               "(and the `inner` paths; paths as in sculpt_push) by `height`, fading to 0 at the paths\n"
               "over `radius` (default 5% of the box diagonal). As `moxmesh sculpt area --json`.");
  ioModule.def("sculpt_drag", &Drag, py::arg("mesh"), py::arg("path"), py::kw_only(), py::arg("offset") = py::none(),
               py::arg("target") = py::none(), py::arg("radius") = 0.0, py::arg("profile") = 1,
               py::arg("refine") = false,
               "In place: drags the path `path` (as in sculpt_push) by `offset` or onto `target` (one\n"
               "point per path vertex), the vertices within `radius` (default 10% of the box diagonal)\n"
               "following. As `moxmesh sculpt drag --json`.");
}
}  // namespace

MOX_PY_DEFINITIONS(Sculpt, 54, DefineSculpt);
