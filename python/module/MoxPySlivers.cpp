// slivers(mesh, ...): caps split and needles collapsed with the options of
// `moxmesh slivers`, in place, on the whole mesh or on a selection of face rows.
#include <chrono>

#include "MoxCldRemoveSliverTrianglesOper.h"
#include "MoxPyArguments.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyReport.h"
#include "MoxPyRun.h"
#include "MoxToolCurves.h"

namespace py = pybind11;

namespace {
// Validates the angle and resolution before touching the mesh, then runs one sliver removal over
// all triangles or the selected ones and reports counts from before and after. Face rows are
// translated to triangle numbers through a numbering taken before the operator changes the mesh.
// The resolution is set on the mesh first; the operator, built on that same mesh, then receives
// the cap angle.
py::dict Slivers(MoxPyMesh& ioMesh, double iCapAngle, const py::object& iResolution, const py::object& iSelection) {
  // Written as a negated range so that NaN, which fails the comparisons, is refused too; 0 and 180
  // themselves pass.
  if (!(iCapAngle >= 0.0 && iCapAngle <= 180.0)) MoxPyRaiseValueError("cap_angle is 0 to 180 degrees");
  double asked = 0.0;
  if (!iResolution.is_none()) {
    asked = MoxPyFloatArgument(iResolution, "resolution");
    if (!(asked > 0.0)) MoxPyRaiseValueError("resolution is a positive length");
  }
  MoxPyMesh::Use mesh(ioMesh);
  const MoxPyNumbering before(mesh.Get(), false);
  MoxRawCollint selection;
  const bool selected = !iSelection.is_none();
  if (selected)
    for (int r : MoxPyCheckRows(iSelection, before.NbTriangleRows(), "selection")) selection.Append(before.TriangleOfRow(r));
  py::dict report;
  // asked is still 0 when the caller gave no resolution; the report takes the value this call
  // returns, not the argument.
  report["resolution"] = MoxToolSetCurveResolution(mesh.Get(), asked);
  report["cap angle (deg)"] = iCapAngle;
  report["triangles before"] = mesh->GetNbTriangles(FALSE);
  MoxRef<MoxCldRemoveSliverTrianglesOper> op(new MoxCldRemoveSliverTrianglesOper(mesh.Get()));
  op->SetCapAngle(iCapAngle);
  const auto start = std::chrono::steady_clock::now();
  const bool done = MoxPyRunWithoutGil(false, [&] {
    // The choice depends on whether the argument was given, not on its size, so an empty selection
    // does not turn into a run over the whole mesh.
    return (selected ? op->RunOnSelectedTriangles(selection, nullptr) : op->Run(nullptr)) != FALSE;
  });
  if (!done) MoxPyRaiseRuntimeError("the sliver removal failed");
  report["caps split"] = op->GetNbCapsSplit();
  report["needles collapsed"] = op->GetNbCollapses();
  report["iterations"] = op->GetNbIterations();
  report["triangles after"] = mesh->GetNbTriangles(FALSE);
  report["seconds"] = MoxPySecondsSince(start);
  return report;
}

void DefineSlivers(py::module_& ioModule) {
  ioModule.def("slivers", &Slivers, py::arg("mesh"), py::kw_only(), py::arg("cap_angle") = 170.0,
               py::arg("resolution") = py::none(), py::arg("selection") = py::none(),
               "Splits caps (an angle above cap_angle degrees, the apex nearer than the resolution to the\n"
               "opposite edge) and collapses edges shorter than the resolution (default 1e-6 of the\n"
               "box diagonal, in model units), on all faces or the face rows of `selection`. Answers\n"
               "the counts of `moxmesh slivers --json`: caps split, needles collapsed, iterations.");
}
}  // namespace

MOX_PY_DEFINITIONS(Slivers, 47, DefineSlivers);
