// crossings(mesh, curves): curves given as point arrays, placed on the mesh
// and broken at their crossings, as `moxmesh crossings --json` reports it,
// with the pieces as arrays.
#include <chrono>
#include <string>
#include <vector>

#include "MoxMathSetOfPoints.h"
#include "MoxPyArguments.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyReport.h"
#include "MoxPyRun.h"
#include "MoxToolCrossings.h"
#include "MoxToolCurves.h"

namespace py = pybind11;

namespace {
// Accepts any iterable, a generator included, and reads it once. A curve is added only after it
// has been read, so the size is the index of the current one: a bad third curve is reported as
// curves[2]. No minimum is passed, so an array of 0 or 1 rows gets through this step.
std::vector<MoxMathSetOfPoints> Polylines(const py::iterable& iCurves) {
  std::vector<MoxMathSetOfPoints> polylines;
  for (const py::handle& item : iCurves)
    polylines.push_back(MoxPyPointsArgument(item, "curves[" + std::to_string(polylines.size()) + "]"));
  return polylines;
}

// The arguments are read before the mesh is taken, so a badly formed curve or resolution raises
// without changing the mesh. The resolution is set before the curves are broken, so it remains in
// place even when that step then fails.
py::dict Crossings(MoxPyMesh& ioMesh, const py::iterable& iCurves, bool iRelax, const py::object& iResolution) {
  const std::vector<MoxMathSetOfPoints> polylines = Polylines(iCurves);
  // 0.0 stands for a resolution that was not given.
  const double asked = iResolution.is_none() ? 0.0 : MoxPyFloatArgument(iResolution, "resolution");
  if (asked < 0.0) MoxPyRaiseValueError("resolution must be positive");
  MoxPyMesh::Use mesh(ioMesh);
  // The value handed back, not the one asked for, is used for the breaking and reported, so the
  // caller sees what was applied.
  const double resolution = MoxToolSetCurveResolution(mesh.Get(), asked);
  const auto start = std::chrono::steady_clock::now();
  MoxToolCrossingsResult result;
  std::string error;
  // The lambda works on C++ data alone: the curves were copied out of their Python arrays
  // beforehand, and the pieces become arrays only afterwards.
  const bool ok = MoxPyRunWithoutGil(
      false, [&] { return MoxToolBreakAtCrossings(mesh.Get(), polylines, iRelax, resolution, result, error); });
  if (!ok) MoxPyRaiseValueError(error);
  py::list pieces;
  for (const MoxMathSetOfPoints& piece : result.pieces) pieces.append(MoxPyPointArray(piece));
  py::dict report;
  report["resolution"] = resolution;
  report["curves"] = result.curves;
  report["pieces"] = result.pieces.size();
  report["crossings"] = result.crossings;
  report["points snapped"] = result.snapped;
  // The clock started after the curves were read and the resolution set, so this covers the
  // breaking and the building of the piece arrays.
  report["seconds"] = MoxPySecondsSince(start);
  report["piece list"] = pieces;
  return report;
}

void DefineCrossings(py::module_& ioModule) {
  ioModule.def("crossings", &Crossings, py::arg("mesh"), py::arg("curves"), py::arg("relax") = false,
               py::arg("resolution") = py::none(),
               "Curves drawn on the mesh, each an n x 3 array of points, broken where they cross: the\n"
               "report of `moxmesh crossings --json` (curves, pieces, crossings: the points at which a\n"
               "curve was cut, points snapped) plus 'piece list', the pieces as arrays. Each point goes\n"
               "to the nearest vertex, edge or triangle; relax=True first snaps edge points next to a\n"
               "vertex onto it. resolution is the mesh's TolG0 (default 1e-6 of its box diagonal) and\n"
               "stays set on the mesh. ValueError for a curve of fewer than two distinct points.");
}
}  // namespace

MOX_PY_DEFINITIONS(Crossings, 90, DefineCrossings);
