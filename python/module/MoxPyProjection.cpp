// project(meshes, curve, ...): a polyline projected onto meshes, as
// `moxmesh project --json` reports it, with the projected points and their
// curve parameters; loop(curves, tolerance): polylines chained into a loop.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "MoxGeoFactory.h"
#include "MoxMathBox.h"
#include "MoxPyArguments.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyRun.h"
#include "MoxToolCurveLoop.h"
#include "MoxToolCurveProjection.h"

namespace py = pybind11;

namespace {
py::dict Project(const py::object& iMeshes, const py::object& iCurve, const py::object& iDirection, bool iFurthest,
                 double iStep, double iSag) {
  // A single Mesh is treated as a list of one. It is tested for first because a Mesh cannot be
  // iterated over.
  std::vector<MoxPyMesh*> given;
  if (py::isinstance<MoxPyMesh>(iMeshes)) {
    given.push_back(&iMeshes.cast<MoxPyMesh&>());
  } else {
    for (const py::handle& item : iMeshes) {
      if (!py::isinstance<MoxPyMesh>(item)) MoxPyRaiseValueError("meshes must be a Mesh or a list of Mesh");
      given.push_back(&item.cast<MoxPyMesh&>());
    }
  }
  if (given.empty()) MoxPyRaiseValueError("meshes must hold at least one Mesh");
  const MoxMathSetOfPoints curve = MoxPyPointsArgument(iCurve, "curve", 2);
  MoxToolProjectionMode mode;
  mode.furthest = iFurthest;
  if (!iDirection.is_none()) {
    const std::vector<double> d = iDirection.cast<std::vector<double>>();
    // The count is tested first, so that d[0] to d[2] exist when Set reads them. Set's refusal
    // covers the zero vector, which has no direction.
    if (d.size() != 3 || !mode.direction.Set(MoxMathVector(d[0], d[1], d[2])))
      MoxPyRaiseValueError("direction must be three numbers, not all zero");
    mode.alongDirection = true;
  } else if (iFurthest) {
    // Furthest is measured along a direction, so asking for it without one is refused, not
    // ignored.
    MoxPyRaiseValueError("furthest needs a direction");
  }
  // The claims last until the function returns or throws. They sit behind pointers because a Use
  // can be neither copied nor moved into a vector. A mesh listed twice is refused with a
  // RuntimeError, as its second claim finds it busy.
  std::vector<std::unique_ptr<MoxPyMesh::Use>> uses;
  std::vector<MoxCldPolygon*> meshes;
  MoxMathBox box;
  for (MoxPyMesh* mesh : given) {
    uses.emplace_back(new MoxPyMesh::Use(*mesh));
    meshes.push_back(mesh->Get());
    MoxMathBox meshBox;
    mesh->Get()->GetBoundingBox(meshBox);
    box.AddInside(meshBox);
  }
  // The value given to the factory follows the size of the meshes together: a diagonal of 2000
  // gives 0.002. An empty box, or a diagonal that is not above zero, falls back to 0.001. Written
  // as a negated comparison, the test catches NaN as well.
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory(box.IsEmpty() || !(box.GetDiagonal() > 0) ? 0.001 : 1e-6 * box.GetDiagonal()));
  // The projection fills a plain C++ result without the GIL, and the Python lists and dicts are
  // made from it afterwards.
  const MoxToolCurveProjection result = MoxPyRunWithoutGil(false, [&] {
    return MoxToolProjectCurve(factory.Get(), mode, meshes, curve, iStep, iSag);
  });
  py::list runs;
  for (const MoxToolProjectionRun& run : result.runs) {
    py::dict entry;
    // Support, first and last go out just as the tool counts them, whereas Loop shifts its indices
    // to start from 0.
    entry["support"] = run.support;
    entry["first"] = run.first;
    entry["last"] = run.last;
    runs.append(entry);
  }
  py::dict report;
  report["mode"] = result.mode;
  report["samples"] = result.points.GetNumberOfPoints();
  report["unsupported"] = result.unsupported;
  report["trials"] = result.trials;
  report["runs"] = runs;
  report["points"] = MoxPyPointArray(result.points);
  // With no owner object given, the array copies the parameters, so it stays valid after result is
  // gone.
  report["params"] = py::array_t<double>(static_cast<py::ssize_t>(result.params.size()), result.params.data());
  return report;
}

py::dict Loop(const py::list& iCurves, double iTolerance) {
  // The negated comparison refuses NaN along with zero and negative values.
  if (!(iTolerance > 0.0)) MoxPyRaiseValueError("tolerance must be positive");
  std::vector<MoxMathSetOfPoints> curves;
  // The index goes into the name, so an error can point at the polyline concerned, for instance
  // curves[2].
  for (size_t c = 0; c < iCurves.size(); ++c) curves.push_back(MoxPyPointsArgument(iCurves[c], "curves[" + std::to_string(c) + "]", 2));
  const MoxToolCurveLoop loop = MoxToolChainLoop(curves, iTolerance);
  std::vector<int> order, rest;
  // The tool counts curves from 1 and Python from 0: curve 3 of the tool is index 2 of the list
  // passed in. The curves left out are shifted in the same way.
  for (int c : loop.curves) order.push_back(c - 1);
  for (int c : loop.rest) rest.push_back(c - 1);
  py::dict report;
  report["loop"] = order;
  report["orientations"] = loop.orientations;
  report["left out"] = rest;
  report["closed"] = loop.closed;
  report["points"] = MoxPyPointArray(loop.polyline);
  return report;
}

void DefineProjection(py::module_& ioModule) {
  ioModule.def("project", &Project, py::arg("meshes"), py::arg("curve"), py::arg("direction") = py::none(),
               py::arg("furthest") = false, py::arg("step") = 0.0, py::arg("sag") = -1.0,
               "Projects the polyline `curve` (n x 3) onto a Mesh or a list of them (supports 1, 2, ...):\n"
               "by closest point, or along `direction` (the hit nearest to each sample, or with `furthest`\n"
               "the one furthest along it). step 0 samples every 5 % of the curve's length. The report of\n"
               "`moxmesh project --json` for one curve (mode, samples, unsupported, trials, runs with\n"
               "support, first and last point) plus 'points' (n x 3, zeros where no mesh took the sample)\n"
               "and 'params' (the curve parameter of each point).");
  ioModule.def("loop", &Loop, py::arg("curves"), py::arg("tolerance"),
               "Chains polylines (a list of n x 3 arrays) into one loop as `moxmesh loop` does: 'loop'\n"
               "(indices into curves, in loop order), 'orientations' (1 or -1), 'left out' (dangling\n"
               "curves), 'closed' and 'points', the loop as one polyline.");
}
}  // namespace

MOX_PY_DEFINITIONS(Projection, 90, DefineProjection);
