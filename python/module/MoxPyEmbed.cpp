// embed(mesh, polylines, ...): 3D polylines made into regular curves on the
// mesh, optionally with the mesh refined along them, as `moxmesh embed
// --json` reports it, with the curves as arrays.
#include <chrono>
#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "MoxMathSetOfPoints.h"
#include "MoxPyArguments.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyReport.h"
#include "MoxPyRun.h"
#include "MoxToolCurves.h"
#include "MoxToolEmbed.h"

namespace py = pybind11;

namespace {
// One (n, 3) array, or a list of them.
std::vector<MoxMathSetOfPoints> Polylines(const py::object& iPolylines) {
  // Tells one polyline from several by the number of dimensions, then leaves the real validation
  // of each to MoxPyPointsArgument.
  std::vector<MoxMathSetOfPoints> polylines;
  // ensure gives a null array instead of raising when the conversion fails, so a list of polylines
  // of unequal length simply falls through to the sequence branch. Two polylines of equal length
  // convert to three dimensions and go the same way, while [[0,0,0],[1,0,0]] has two and is a
  // single polyline.
  const auto single = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(iPolylines);
  if (single && single.ndim() == 2) {
    polylines.push_back(MoxPyPointsArgument(iPolylines, "polylines", 2));
    return polylines;
  }
  if (!py::isinstance<py::sequence>(iPolylines)) MoxPyRaiseValueError("polylines must be n x 3 arrays of points");
  // The vector's size before the push is the index of the item at hand, so an error in the third
  // polyline names polylines[2].
  for (const py::handle& item : iPolylines.cast<py::sequence>())
    polylines.push_back(MoxPyPointsArgument(item, "polylines[" + std::to_string(polylines.size()) + "]", 2));
  // Reached by an empty list: it converts to a one-dimensional array, is still a sequence, and the
  // loop adds nothing.
  if (polylines.empty()) MoxPyRaiseValueError("polylines holds no polyline");
  return polylines;
}

// Arguments are checked and copied into C++ data first, the embedding then runs with the GIL
// released, and the curves become numpy arrays only after it is held again.
py::dict Embed(MoxPyMesh& ioMesh, const py::object& iPolylines, const py::object& iDirection, double iStep,
               double iSag, bool iClosed, bool iRefine) {
  MoxToolEmbedOptions options;
  options.step = iStep;
  options.sag = iSag;
  options.closed = iClosed;
  options.refine = iRefine;
  // Zero is let through because it is the default, standing for no resampling.
  if (iStep < 0.0) MoxPyRaiseValueError("step must be positive");
  if (!iDirection.is_none()) {
    const std::vector<double> d = iDirection.cast<std::vector<double>>();
    // The size is tested first, and the short circuit keeps d[0] to d[2] from being read in a
    // shorter list. A zero vector is refused because it points nowhere.
    if (d.size() != 3 || (d[0] == 0.0 && d[1] == 0.0 && d[2] == 0.0))
      MoxPyRaiseValueError("direction must be three numbers, not all zero");
    // Set only when a direction was given; otherwise the points go to their closest place on the
    // mesh.
    options.alongDirection = true;
    options.direction = MoxMathVector(d[0], d[1], d[2]);
  }
  // Converted before the run because reading the Python arrays needs the GIL, which the embedding
  // works without.
  const std::vector<MoxMathSetOfPoints> polylines = Polylines(iPolylines);
  MoxPyMesh::Use mesh(ioMesh);
  // Set before the embedding starts; the value it returns goes into the report.
  const double resolution = MoxToolSetCurveResolution(mesh.Get(), 0.0);
  const auto start = std::chrono::steady_clock::now();
  MoxToolEmbedResult result;
  std::string error;
  // result and error are filled through references. error is read only when the call answers
  // false, and becomes the text of the ValueError.
  const bool ok = MoxPyRunWithoutGil(
      false, [&] { return MoxToolEmbedPolylines(mesh.Get(), polylines, options, result, error); });
  if (!ok) MoxPyRaiseValueError(error);
  py::list curves;
  for (const MoxMathSetOfPoints& curve : result.curves) curves.append(MoxPyPointArray(curve));
  double total = 0.0;
  for (double length : result.lengths) total += length;
  py::dict report;
  report["resolution"] = resolution;
  report["samples"] = result.samples;
  report["samples mapped"] = result.mapped;
  report["points filtered out"] = result.filtered;
  report["curves"] = result.curves.size();
  report["curve length"] = total;
  report["curve lengths"] = result.lengths;
  // Without refinement these two figures would mean nothing, so callers find the keys only when
  // refine was asked for.
  if (iRefine) {
    report["passes"] = result.passes;
    report["triangles added"] = result.trianglesAdded;
  }
  // Measured at this point, so it also covers turning the curves into arrays.
  report["seconds"] = MoxPySecondsSince(start);
  report["curve list"] = curves;
  return report;
}

void DefineEmbed(py::module_& ioModule) {
  ioModule.def("embed", &Embed, py::arg("mesh"), py::arg("polylines"), py::kw_only(),
               py::arg("direction") = py::none(), py::arg("step") = 0.0, py::arg("sag") = -1.0,
               py::arg("closed") = false, py::arg("refine") = false,
               "3D polylines (an n x 3 array, or a list of them) made into regular curves on the mesh:\n"
               "each point mapped to its closest mesh point, or along `direction` (points that miss\n"
               "are dropped), back-and-forth points removed, the rest joined by paths on the mesh. A\n"
               "positive `step` resamples each polyline (with `sag`), `closed` closes it. With\n"
               "`refine` the mesh is refined until no triangle holds two face points of the curves.\n"
               "The report of `moxmesh embed --json` plus 'curve list', the curves as arrays.\n"
               "ValueError when a polyline maps to fewer than two points or cannot be joined.");
}
}  // namespace

MOX_PY_DEFINITIONS(Embed, 96, DefineEmbed);
