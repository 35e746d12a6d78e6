// curvature(mesh): mean and Gaussian curvature per vertex row, computed by
// the curvature operator into the mesh's vertex attributes 1 and 2, with the
// figures `moxmesh curvature --json` reports about them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MoxCldCurvatureOper.h"
#include "MoxICldMesh.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyRun.h"
#include "MoxTimer.h"

namespace py = pybind11;

namespace {
// Plain copies of the operator's figures, which let them outlive the operator and become Python
// objects later. Test computed first: the other fields are filled in even when the computation
// failed.
struct Curvatures {
  bool computed = false;
  float meanPosition = 0, meanRange = 0, gaussianPosition = 0, gaussianRange = 0;
  double milliseconds = 0.0;
};

// Runs without the GIL, so it must not touch a Python object. The values per vertex are not
// returned: the operator leaves them in the mesh's attributes, where Values picks them up.
Curvatures Compute(MoxICldMesh* iExtension) {
  Curvatures c;
  MoxRef<MoxCldCurvatureOper> oper(new MoxCldCurvatureOper());
  MoxTimer timer;
  timer.Start();
  c.computed = oper->ComputeCurvatures(iExtension) != FALSE;
  // Stopped before the focus figures are fetched, so the time covers the computation alone.
  timer.Stop();
  c.milliseconds = timer.GetElapsed();
  c.meanPosition = oper->GetMeanFocusPosition();
  c.meanRange = oper->GetMeanFocusRange();
  c.gaussianPosition = oper->GetGaussianFocusPosition();
  c.gaussianRange = oper->GetGaussianFocusRange();
  return c;
}

// Attribute iAttribute of every row; NaN for rows that are no vertex.
py::array_t<double> Values(MoxCldPolygon* iMesh, MoxICldMesh* iExtension, const MoxPyNumbering& iRows, int iAttribute) {
  py::array_t<double> values(static_cast<py::ssize_t>(iRows.NbVertexRows()));
  double* out = values.mutable_data();
  for (int r = 0; r < iRows.NbVertexRows(); ++r) {
    // The attribute is copied as raw bytes into a float, so iAttribute must be one stored as a
    // float. Starting from NaN gives rows without a vertex their mark.
    float value = NAN;
    if (iMesh->IsAVertex(iRows.VertexOfRow(r)))
      iExtension->GetVertexAttribute(iRows.VertexOfRow(r), iAttribute, reinterpret_cast<char*>(&value));
    out[r] = value;
  }
  return values;
}

// Minimum, maximum and median (the upper one for an even count, as the tool).
void AddSummary(py::dict& ioReport, const std::string& iName, const py::array_t<double>& iValues) {
  // NaN has to be dropped before sorting: it compares false with everything, which breaks the
  // ordering std::sort relies on.
  std::vector<double> live;
  for (py::ssize_t i = 0; i < iValues.size(); ++i)
    if (!std::isnan(iValues.data()[i])) live.push_back(iValues.data()[i]);
  // With no value left the three keys are absent from the report, so a reader must not count on
  // them.
  if (live.empty()) return;
  std::sort(live.begin(), live.end());
  ioReport[py::str(iName + "_min")] = live.front();
  ioReport[py::str(iName + "_max")] = live.back();
  // With the four values 1, 2, 3, 4 the index is 2 and the median 3.
  ioReport[py::str(iName + "_median")] = live[live.size() / 2];
}

// The order of steps matters: the computation has to finish before Values reads the attributes,
// since these are the only link between the two. The numbering made here gives both arrays the
// same rows, so entry r of each belongs to the same vertex.
py::dict Curvature(MoxPyMesh& ioMesh, bool iKeepNumbering) {
  MoxPyMesh::Use mesh(ioMesh);
  void* out = nullptr;
  // The pointer is cast only after S_OK; a mesh without this extension has nowhere to keep the
  // results.
  if (mesh->QueryInterface(IID_MoxICldMesh, &out) != S_OK)
    MoxPyRaiseRuntimeError("the mesh offers no extension for vertex attributes");
  MoxRef<MoxICldMesh> extension(static_cast<MoxICldMesh*>(out));
  const Curvatures c = MoxPyRunWithoutGil(false, [&] { return Compute(extension.Get()); });
  if (!c.computed) MoxPyRaiseRuntimeError("the curvature could not be computed");
  const MoxPyNumbering rows(mesh.Get(), iKeepNumbering);
  py::dict report;
  // This can be less than the length of the arrays. With keep_numbering, 5 points of which 4 are
  // used give 4 here and arrays of 5 entries, one of them NaN.
  report["vertices"] = mesh->GetNbVertices();
  // The attribute numbers must match where the operator writes: 1 for the mean, 2 for the
  // Gaussian.
  const py::array_t<double> mean = Values(mesh.Get(), extension.Get(), rows, 1);
  const py::array_t<double> gaussian = Values(mesh.Get(), extension.Get(), rows, 2);
  report["mean"] = mean;
  report["gaussian"] = gaussian;
  AddSummary(report, "mean", mean);
  report["mean_focus_position"] = static_cast<double>(c.meanPosition);
  report["mean_focus_range"] = static_cast<double>(c.meanRange);
  AddSummary(report, "gaussian", gaussian);
  report["gaussian_focus_position"] = static_cast<double>(c.gaussianPosition);
  report["gaussian_focus_range"] = static_cast<double>(c.gaussianRange);
  report["time_ms"] = c.milliseconds;
  return report;
}

void DefineCurvature(py::module_& ioModule) {
  ioModule.def("curvature", &Curvature, py::arg("mesh"), py::arg("keep_numbering") = false,
               "Mean and Gaussian curvature per vertex: 'mean' and 'gaussian' are float64 arrays, one\n"
               "value per vertex row (NaN for rows that are no vertex with keep_numbering=True), with\n"
               "their minimum, maximum, median and focus (the most populated value range, as a position\n"
               "and a width in [0, 1] of the value range) under the keys of `moxmesh curvature --json`.");
}
}  // namespace

MOX_PY_DEFINITIONS(Curvature, 60, DefineCurvature);
