// imprint(mesh, point, normal, ...): the section curve of the plane through
// `point` imprinted into the mesh, in place, optionally cut open along it,
// with the figures of `moxmesh imprint --json` (MoxToolImprintCurves).
#include <chrono>
#include <vector>

#include <pybind11/stl.h>

#include "MoxCldMeshCurve.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyReport.h"
#include "MoxPyRun.h"
#include "MoxToolCurves.h"
#include "MoxToolImprintPlane.h"

namespace py = pybind11;

namespace {
MoxMathPoint Triple(const std::vector<double>& iValues, const char* iName) {
  if (iValues.size() != 3) MoxPyRaiseValueError(std::string(iName) + " has three coordinates");
  return MoxMathPoint(iValues[0], iValues[1], iValues[2]);
}

py::dict Imprint(MoxPyMesh& ioMesh, const std::vector<double>& iPoint, const std::vector<double>& iNormal, bool iSlice,
                 bool iKeepSlivers, bool iRepair) {
  MoxToolImprintOptions options;
  options.point = Triple(iPoint, "point");
  const MoxMathPoint n = Triple(iNormal, "normal");
  options.normal = MoxMathVector(n.GetX(), n.GetY(), n.GetZ());
  if (!(options.normal.Norm() > 0.0)) MoxPyRaiseValueError("normal must not be zero");
  options.slice = iSlice;
  options.keepSlivers = iKeepSlivers;
  options.repair = iRepair;
  MoxPyMesh::Use mesh(ioMesh);
  MoxToolSetCurveResolution(mesh.Get(), 0.0);
  const auto start = std::chrono::steady_clock::now();
  MoxToolImprintResult result;
  MoxPyRunWithoutGil(false, [&] {
    MoxToolImprintCurves(mesh.Get(), options, result);
    return result.error.empty();
  });
  if (!result.error.empty()) MoxPyRaiseRuntimeError(result.error);
  py::dict report;
  if (result.removedByRepair >= 0) report["triangles removed by the repair"] = result.removedByRepair;
  report["vertices added"] = result.verticesAdded;
  report["triangles added"] = result.trianglesAdded;
  report["triangles replaced"] = result.trianglesReplaced;
  report["paths"] = result.paths.Size();
  report["path vertices"] = result.pathVertices;
  report["path length"] = result.pathLength;
  if (iSlice) {
    report["components before"] = result.componentsBefore;
    report["components after"] = result.componentsAfter;
    report["holes before"] = result.holesBefore;
    report["holes after"] = result.holesAfter;
  }
  report["seconds"] = MoxPySecondsSince(start);
  return report;
}

void DefineImprint(py::module_& ioModule) {
  ioModule.def("imprint", &Imprint, py::arg("mesh"), py::arg("point"), py::arg("normal"), py::kw_only(),
               py::arg("slice") = false, py::arg("keep_slivers") = false, py::arg("repair") = false,
               "Imprints the section curve of the plane through `point` with `normal` that passes\n"
               "nearest `point` (a vertex at each crossing, edges along it, the surface unchanged),\n"
               "in place; with slice=True also cuts the mesh open along it. Answers the figures of\n"
               "`moxmesh imprint --json`. RuntimeError when the plane misses the mesh or the mesh has\n"
               "edges with more than two triangles (repair=True removes them first).");
}
}  // namespace

MOX_PY_DEFINITIONS(Imprint, 91, DefineImprint);
