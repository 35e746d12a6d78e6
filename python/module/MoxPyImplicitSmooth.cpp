// smooth_implicit(mesh, ...): implicit smoothing, umbrella or curvature
// flow, of the whole mesh in place, with the report of
// `moxmesh smooth-implicit --json`.
#include <string>

#include "MoxCldImplicitCurvatureFlowSmoothOper.h"
#include "MoxCldImplicitLaplacianSmoothOper.h"
#include "MoxMathBox.h"
#include "MoxPyArguments.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyProgress.h"
#include "MoxPyRun.h"
#include "MoxRef.h"
#include "MoxTimer.h"

namespace py = pybind11;

namespace {

// Checks the arguments, builds one of two operators behind their common base, runs it without the
// GIL and reports from the operator and the mesh. A stopped or unconverged run raises, so a report
// is returned for finished runs only.
py::dict SmoothImplicit(MoxPyMesh& ioMesh, const std::string& iOperator, int iTimeStep, double iIntensity,
                        const py::object& iBoundary, bool iVolumePreserve, const py::object& iProgress) {
  if (iOperator != "implicit" && iOperator != "curvature-flow")
    MoxPyRaiseValueError("operator is 'implicit' or 'curvature-flow', not '" + iOperator + "'");
  // The negated range also refuses NaN, which fails both comparisons.
  if (!(iIntensity >= 0.0 && iIntensity <= 100.0)) MoxPyRaiseValueError("intensity is a percentage, 0 to 100");
  if (iTimeStep < 0) MoxPyRaiseValueError("time_step cannot be negative");
  // The argument arrives as a bare Python object and is reduced to a bool here, while the GIL is
  // held; the report spells it back as on or off.
  const bool boundary = MoxPyOnOffArgument(iBoundary, "boundary");
  MoxPyMesh::Use mesh(ioMesh);
  // Has to wait until the mesh is held, unlike the checks above, which look at the arguments
  // alone.
  if (mesh->GetNbVertices() == 0) MoxPyRaiseValueError("the mesh has no vertex");
  // The casts give both branches the same pointer type, which the conditional needs. The name was
  // checked above, so the second branch can only mean 'implicit'.
  MoxRef<MoxCldImplicitSmoothOper> oper(iOperator == "curvature-flow"
                                            ? static_cast<MoxCldImplicitSmoothOper*>(new MoxCldImplicitCurvatureFlowSmoothOper())
                                            : static_cast<MoxCldImplicitSmoothOper*>(new MoxCldImplicitLaplacianSmoothOper()));
  // A percentage outside, a fraction inside: 50 becomes 0.5. With the default time step of 10 that
  // makes t = 5.
  oper->SetIntensity(iIntensity / 100.0);
  oper->SetTimeStep(iTimeStep);
  oper->SetSmoothHoles(boundary ? TRUE : FALSE);
  oper->SetVolumePreserve(iVolumePreserve ? TRUE : FALSE);
  MoxRef<MoxPyProgress> progress(new MoxPyProgress(iProgress));
  oper->SetCallback(progress.Get());
  // Declared outside the callable, which returns nothing and leaves its results in these
  // variables.
  double volumeBefore = 0.0, volumeAfter = 0.0;
  bool done = false;
  MoxTimer timer;
  MoxPyRunWithoutGil(false, [&] {
    // Both volumes are computed outside the timed stretch, so time_ms covers the smoothing alone.
    volumeBefore = oper->Volume(mesh.Get());
    timer.Start();
    done = oper->Run(mesh.Get()) == TRUE;
    timer.Stop();
    volumeAfter = oper->Volume(mesh.Get());
  });
  // Detached before Raise can throw, so the operator is not left pointing at the progress object.
  oper->SetCallback(nullptr);
  // Comes before the test of done: a run stopped by the caller also ends without success, and
  // would otherwise be reported as a solver that did not converge.
  progress->Raise();  // Ctrl-C or the callback's exception; the mesh is unmoved
  if (!done) MoxPyRaiseValueError("the solver did not converge within 500 iterations; the mesh is unmoved");

  MoxMathBox box;
  // Taken after the run, so the diagonal is that of the smoothed mesh.
  mesh->GetBoundingBox(box);
  py::dict report;
  report["operator"] = iOperator;
  report["intensity_percent"] = iIntensity;
  report["time_step"] = iTimeStep;
  report["boundary"] = boundary ? "on" : "off";
  report["volume_preserve"] = iVolumePreserve ? "on" : "off";
  // The number of vertices in the solved system, which is not the mesh's own vertex count under
  // another name.
  report["vertices"] = static_cast<long long>(oper->GetSystemVertices().size());
  // There is one solve per coordinate, and the indices 0, 1 and 2 stand for x, y and z.
  report["iterations_x"] = oper->GetIterations(0);
  report["iterations_y"] = oper->GetIterations(1);
  report["iterations_z"] = oper->GetIterations(2);
  report["max_deviation"] = oper->GetMaxDeviation();
  report["box_diagonal"] = box.GetDiagonal();
  report["volume_before"] = volumeBefore;
  report["volume_after"] = volumeAfter;
  report["time_ms"] = timer.GetElapsed();
  return report;
}

void DefineSmoothImplicit(py::module_& ioModule) {
  ioModule.def("smooth_implicit", &SmoothImplicit, py::arg("mesh"), py::kw_only(), py::arg("operator") = "implicit",
               py::arg("time_step") = 10, py::arg("intensity") = 100.0, py::arg("boundary") = false,
               py::arg("volume_preserve") = false, py::arg("progress") = py::none(),
               "Implicit smoothing in place: one sparse solve per coordinate of (I - tK) x = x0, with\n"
               "t = time_step x intensity / 100 and K the umbrella ('implicit') or cotangent\n"
               "('curvature-flow') Laplacian. boundary=False holds the hole vertices; True moves them\n"
               "along their hole loop. volume_preserve scales the moved vertices back to the volume\n"
               "before (closed meshes). progress(fraction, text) is called once per solver iteration;\n"
               "Ctrl-C or an exception from it stops the run with the mesh unmoved, and is raised.\n"
               "Answers the report of `moxmesh smooth-implicit --json`.");
}
}  // namespace

MOX_PY_DEFINITIONS(SmoothImplicit, 51, DefineSmoothImplicit);
