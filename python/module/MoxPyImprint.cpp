// imprint(mesh, point, normal, ...) / imprint(mesh, polylines=...): the
// section curve of the plane through `point`, or polylines mapped onto the
// mesh, imprinted into the mesh in place, optionally cut open along them,
// with the figures of `moxmesh imprint --json` (MoxToolImprintCurves).
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <pybind11/stl.h>

#include "MoxCldMeshCurve.h"
#include "MoxPyArguments.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyPolylineArgument.h"
#include "MoxPyReport.h"
#include "MoxPyRun.h"
#include "MoxToolCurves.h"
#include "MoxToolImprintPlane.h"

namespace py = pybind11;

namespace {
// Insists on exactly three values before reading them by index; iName is the argument's name as
// the caller knows it, for the message.
MoxMathPoint Triple(const std::vector<double>& iValues, const char* iName) {
  if (iValues.size() != 3) MoxPyRaiseValueError(std::string(iName) + " has three coordinates");
  return MoxMathPoint(iValues[0], iValues[1], iValues[2]);
}

// Used for the plane's normal and the mapping direction. The vector keeps the length it was given
// and is not scaled to one: (0, 0, 2) stays (0, 0, 2).
MoxMathVector NonZero(const std::vector<double>& iValues, const char* iName) {
  const MoxMathPoint p = Triple(iValues, iName);
  const MoxMathVector v(p.GetX(), p.GetY(), p.GetZ());
  // Asking for not > 0 refuses a NaN component too, since the norm is then NaN and the comparison
  // false.
  if (!(v.Norm() > 0.0)) MoxPyRaiseValueError(std::string(iName) + " must not be zero");
  return v;
}

// One n x 3 array, or a sequence of them.
std::vector<MoxMathSetOfPoints> Polylines(const py::object& iPolylines) {
  // A single array is recognised first and wrapped as a list of one; otherwise its rows would be
  // taken for separate polylines below.
  if (MoxPyIsPolyline(iPolylines)) return {MoxPyPointsArgument(iPolylines, "polylines", 2)};
  // The order matters: the length is asked for only once the object is known to be a sequence.
  if (!py::isinstance<py::sequence>(iPolylines) || py::len(iPolylines) == 0)
    MoxPyRaiseValueError("polylines is an n x 3 array of points or a list of them");
  std::vector<MoxMathSetOfPoints> polylines;
  for (const py::handle& polyline : iPolylines.cast<py::sequence>())
    polylines.push_back(MoxPyPointsArgument(polyline, "polylines[" + std::to_string(polylines.size()) + "]", 2));
  return polylines;
}

// The plane, or the polylines with their direction: one or the other.
void Curves(const std::optional<std::vector<double>>& iPoint, const std::optional<std::vector<double>>& iNormal,
            const py::object& iPolylines, const std::optional<std::vector<double>>& iDirection,
            MoxToolImprintOptions& oOptions) {
  // True when either half of the plane is given, so a lone point or a lone normal next to
  // polylines is refused as well.
  const bool plane = iPoint || iNormal;
  if (iPolylines.is_none()) {
    // Without polylines both halves are needed: a point alone or a normal alone does not fix a
    // plane.
    if (!iPoint || !iNormal) MoxPyRaiseValueError("give point and normal, or polylines");
    // A direction has no use for a plane, so it is refused and not silently ignored.
    if (iDirection) MoxPyRaiseValueError("direction goes with polylines");
    oOptions.point = Triple(*iPoint, "point");
    oOptions.normal = NonZero(*iNormal, "normal");
    return;
  }
  if (plane) MoxPyRaiseValueError("give polylines or point and normal, not both");
  oOptions.polylines = Polylines(iPolylines);
  // Tells the two mappings apart, since the vector itself is set only when one was given; false
  // means closest points.
  oOptions.alongDirection = iDirection.has_value();
  if (iDirection) oOptions.direction = NonZero(*iDirection, "direction");
}

// The options are completed before the mesh is taken, so bad arguments raise with the mesh
// untouched. The run then works on C++ data without the GIL, and the report is drawn from the
// result it filled.
py::dict Imprint(MoxPyMesh& ioMesh, const std::optional<std::vector<double>>& iPoint,
                 const std::optional<std::vector<double>>& iNormal, const py::object& iPolylines,
                 const std::optional<std::vector<double>>& iDirection, bool iSlice, bool iKeepSlivers, bool iRepair) {
  MoxToolImprintOptions options;
  Curves(iPoint, iNormal, iPolylines, iDirection, options);
  options.slice = iSlice;
  options.keepSlivers = iKeepSlivers;
  options.repair = iRepair;
  MoxPyMesh::Use mesh(ioMesh);
  // Set before the imprint, which works with curves on this mesh.
  MoxToolSetCurveResolution(mesh.Get(), 0.0);
  const auto start = std::chrono::steady_clock::now();
  MoxToolImprintResult result;
  // Success is judged by an empty error text. The answer of the call is not used, because the same
  // text is tested again just below, where the GIL is held and an exception can be raised.
  MoxPyRunWithoutGil(false, [&] {
    MoxToolImprintCurves(mesh.Get(), options, result);
    return result.error.empty();
  });
  // The arguments have passed their checks by now, so what fails here is the operation on this
  // mesh, hence a RuntimeError and not a ValueError.
  if (!result.error.empty()) MoxPyRaiseRuntimeError(result.error);
  py::dict report;
  // A negative count means there is no repair figure to give, and the key is left out; a repair
  // that removed nothing still reports 0.
  if (result.removedByRepair >= 0) report["triangles removed by the repair"] = result.removedByRepair;
  report["vertices added"] = result.verticesAdded;
  report["triangles added"] = result.trianglesAdded;
  report["triangles replaced"] = result.trianglesReplaced;
  report["paths"] = result.paths.Size();
  report["path vertices"] = result.pathVertices;
  report["path length"] = result.pathLength;
  // These comparisons belong to the cut, so the keys appear only with slice=True.
  if (iSlice) {
    report["components before"] = result.componentsBefore;
    report["components after"] = result.componentsAfter;
    report["holes before"] = result.holesBefore;
    report["holes after"] = result.holesAfter;
  }
  // Read last, so the time covers the imprint and the filling of the entries above.
  report["seconds"] = MoxPySecondsSince(start);
  return report;
}

void DefineImprint(py::module_& ioModule) {
  // point and normal may be passed by position, as in imprint(mesh, p, n), and the rest by keyword
  // only. None becomes an empty optional, which is how Curves sees what was left out.
  ioModule.def("imprint", &Imprint, py::arg("mesh"), py::arg("point") = py::none(), py::arg("normal") = py::none(),
               py::kw_only(), py::arg("polylines") = py::none(), py::arg("direction") = py::none(),
               py::arg("slice") = false, py::arg("keep_slivers") = false, py::arg("repair") = false,
               "Imprints the section curve of the plane through `point` with `normal` that passes\n"
               "nearest `point`, or else `polylines` (an n x 3 array or a list of them) mapped onto the\n"
               "mesh along `direction` or, without one, to their closest points (a vertex at each\n"
               "crossing, edges along the curves, the surface unchanged), in place; with slice=True\n"
               "also cuts the mesh open along them. Answers the figures of `moxmesh imprint --json`.\n"
               "ValueError for a bad point, vector or polyline, or for both or neither of the plane\n"
               "and polylines; RuntimeError when the plane misses the mesh, a polyline does not map\n"
               "onto it or the mesh has edges with more than two triangles (repair=True removes them\n"
               "first).");
}
}  // namespace

MOX_PY_DEFINITIONS(Imprint, 91, DefineImprint);
