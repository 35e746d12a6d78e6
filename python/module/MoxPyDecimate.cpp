// decimate(mesh, ...): edge collapse with the options of `moxmesh decimate`,
// in place, on the whole mesh or on a selection of face rows.
#include <chrono>
#include <string>
#include <vector>

#include "MoxCldDecimateOper.h"
#include "MoxPyArguments.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyProgress.h"
#include "MoxPyReport.h"
#include "MoxPyRun.h"

namespace py = pybind11;

namespace {
// Arguments after checking, in the operator's own terms. The initial values describe a call that
// names no stopping value: quadric cost, stopping at 50 percent. Check fills in what the caller
// gave, MakeOperator copies it all to the operator, and Decimate reads it again to choose which
// report entries apply.
struct Options {
  MoxCldDecimateOper::DecimationType type = MoxCldDecimateOper::ChordalDeviationDecimationType;
  MoxCldDecimateOper::StoppingCriterion criterion = MoxCldDecimateOper::PercentageCriterion;
  double percent = 50.0, deviation = 0.0, edgeLength = 0.0, minAngle = 0.0;
  int triangles = 0;
  bool freezeBoundary = false, outside = false, boundaryQuadrics = true;
};

// The tool's checks, made before anything runs.
Options Check(const py::object& iPercent, const py::object& iTriangles, const py::object& iDeviation,
              const py::object& iEdgeLength, const std::string& iType, bool iFreezeBoundary, bool iOutside,
              bool iBoundaryQuadrics, double iMinAngle) {
  // Comes first because the choice of o.type further down treats whatever is not 'length' as
  // quadric, so a misspelt type must be stopped here.
  if (iType != "quadric" && iType != "length") MoxPyRaiseValueError("type is 'quadric' or 'length', not '" + iType + "'");
  // Each negated is_none() counts as 0 or 1. percent=30 with triangles=1000 gives 2 and is
  // refused; none at all gives 0, which passes and leaves the 50 percent default in force.
  const int given = !iPercent.is_none() + !iTriangles.is_none() + !iDeviation.is_none() + !iEdgeLength.is_none();
  if (given > 1) MoxPyRaiseValueError("give one of percent, triangles, deviation, edge_length");
  Options o;
  o.type = iType == "length" ? MoxCldDecimateOper::EdgeLengthDecimationType
                             : MoxCldDecimateOper::ChordalDeviationDecimationType;
  o.freezeBoundary = iFreezeBoundary;
  o.outside = iOutside;
  o.boundaryQuadrics = iBoundaryQuadrics;
  // Written as a negated range so that NaN, which fails both comparisons, is refused as well. The
  // upper bound is open because the smallest angle of a triangle never exceeds 60 degrees.
  if (!(iMinAngle >= 0.0 && iMinAngle < 60.0)) MoxPyRaiseValueError("min_angle is in degrees, from 0 to under 60");
  o.minAngle = iMinAngle;
  // The criterion needs no change here, as Options already starts with PercentageCriterion; the
  // three other values each switch it.
  if (!iPercent.is_none()) o.percent = MoxPyFloatArgument(iPercent, "percent");
  if (!iTriangles.is_none()) {
    o.criterion = MoxCldDecimateOper::TriangleCountCriterion;
    o.triangles = MoxPyIntArgument(iTriangles, "triangles");
  }
  if (!iDeviation.is_none()) {
    // A deviation limit is accepted with the quadric cost only, just as edge_length is accepted
    // with type 'length' only; type='length' with deviation=0.1 ends here.
    if (iType != "quadric") MoxPyRaiseValueError("deviation needs type 'quadric'");
    o.criterion = MoxCldDecimateOper::ChordalDeviationCriterion;
    o.deviation = MoxPyFloatArgument(iDeviation, "deviation");
  }
  if (!iEdgeLength.is_none()) {
    if (iType != "length") MoxPyRaiseValueError("edge_length needs type 'length'");
    o.criterion = MoxCldDecimateOper::EdgeLengthCriterion;
    o.edgeLength = MoxPyFloatArgument(iEdgeLength, "edge_length");
  }
  // The range checks look at every value, given or not. The ones left alone still hold their
  // defaults, which pass.
  if (!(o.percent >= 0.0 && o.percent <= 100.0)) MoxPyRaiseValueError("percent is between 0 and 100");
  // The integer can be compared directly, but the two doubles are tested as not >= 0 so that NaN
  // is refused along with negative numbers.
  if (o.triangles < 0 || !(o.deviation >= 0.0) || !(o.edgeLength >= 0.0))
    MoxPyRaiseValueError("values must not be negative (nor NaN)");
  return o;
}

// Builds an operator ready to run. All four stopping values are handed over, and the criterion
// tells which one was asked for. iProgress is passed as a bare pointer, so the caller keeps that
// object alive for the run and clears the callback afterwards.
MoxRef<MoxCldDecimateOper> MakeOperator(const Options& iOptions, MoxQalProgressBar* iProgress) {
  MoxRef<MoxCldDecimateOper> op(new MoxCldDecimateOper);
  op->SetDecimationType(iOptions.type);
  op->SetStoppingCriterion(iOptions.criterion);
  op->SetPercentage(iOptions.percent);
  op->SetTriangleCount(iOptions.triangles);
  op->SetChordalDeviation(iOptions.deviation);
  op->SetEdgeLength(iOptions.edgeLength);
  op->SetFreezeBoundary(iOptions.freezeBoundary ? TRUE : FALSE);
  op->SetBoundaryQuadrics(iOptions.boundaryQuadrics ? TRUE : FALSE);
  // The operator takes radians while the Python argument is in degrees: 30 becomes about 0.5236,
  // and the default 0 stays 0.
  op->SetMinimumFanAngle(iOptions.minAngle * 3.14159265358979323846 / 180.0);
  op->SetQalDecimation(iOptions.outside ? TRUE : FALSE);
  op->SetCallback(iProgress);
  return op;
}

// Runs in three stages: arguments and selection are turned into C++ data, the operator works on
// the mesh with the GIL released, then the report is built from the changed mesh. Python objects
// belong to the first and last stages only.
py::dict Decimate(MoxPyMesh& ioMesh, const py::object& iPercent, const py::object& iTriangles,
                  const py::object& iDeviation, const py::object& iEdgeLength, const std::string& iType,
                  bool iFreezeBoundary, const py::object& iSelection, bool iOutside, const py::object& iProgress,
                  bool iBoundaryQuadrics, double iMinAngle) {
  // Done before the mesh is touched, so a bad option raises with the mesh as it was.
  const Options options =
      Check(iPercent, iTriangles, iDeviation, iEdgeLength, iType, iFreezeBoundary, iOutside, iBoundaryQuadrics,
            iMinAngle);
  MoxPyMesh::Use mesh(ioMesh);
  // Has to be taken before the run, while the original triangles are still there. It translates
  // the selected rows into triangle numbers now and serves as the left side of the triangle map at
  // the end.
  const MoxPyNumbering before(mesh.Get(), false);
  const bool selected = !iSelection.is_none();
  // selection goes in as mesh triangle numbers, not rows; left is filled by the run with the
  // selected triangles that remain.
  MoxRawCollint selection, left;
  if (selected)
    for (int r : MoxPyCheckRows(iSelection, before.NbTriangleRows(), "selection")) selection.Append(before.TriangleOfRow(r));

  py::dict report;
  // The mesh is changed in place, so the counts before must be read now.
  report["triangles before"] = mesh->GetNbTriangles(FALSE);
  report["vertices before"] = mesh->GetNbVertices();
  MoxRef<MoxPyProgress> progress(new MoxPyProgress(iProgress));
  MoxRef<MoxCldDecimateOper> op = MakeOperator(options, progress.Get());
  const auto start = std::chrono::steady_clock::now();
  // The callable must not touch Python objects here; it uses only the operator, the mesh and the
  // two number lists prepared above.
  const bool done = MoxPyRunWithoutGil(false, [&] {
    return (selected ? op->RunOnSelectedTriangles(mesh.Get(), selection, left) : op->Run(mesh.Get())) != FALSE;
  });
  // Read straight after the run, so the time leaves out the second numbering and the building of
  // the report.
  const double seconds = MoxPySecondsSince(start);
  // The operator lets go of the progress object before Raise gets the chance to leave this
  // function by an exception.
  op->SetCallback(nullptr);
  // Goes before the test of done, so that a run stopped by the caller surfaces as the caller's own
  // exception and not as a failed decimation.
  progress->Raise();  // Ctrl-C or the callback's exception; the collapses made so far stay
  if (!done) MoxPyRaiseRuntimeError("the decimation failed");

  // Rows are counted anew on the reduced mesh; a row number from before the run need not name the
  // same face now.
  const MoxPyNumbering after(mesh.Get(), false);
  report["decimator"] = options.outside ? "outside (polyhedral library)" : "edge collapse";
  report["triangles after"] = mesh->GetNbTriangles(FALSE);
  report["vertices after"] = mesh->GetNbVertices();
  // This entry, the minimum angle and the triangle map describe the edge collapse, so they are
  // absent from the report when outside is set.
  if (!options.outside) report["collapses"] = op->GetNbContractions();
  // Boundary quadrics are part of the quadric cost, so the entry is left out for type 'length',
  // where the setting has no bearing.
  if (!options.outside && options.type == MoxCldDecimateOper::ChordalDeviationDecimationType)
    report["boundary quadrics"] = options.boundaryQuadrics ? "on" : "off";
  if (!options.outside) report["minimum angle (degrees)"] = options.minAngle;
  if (selected) {
    std::vector<int> rows;
    // left holds mesh numbers of the reduced mesh, so they are turned into rows with the new
    // numbering, never with the one from before.
    for (int t : left) rows.push_back(after.RowOfTriangle(t));
    report["selected triangles left"] = left.Size();
    report["selection after"] = MoxPyRows(rows);
  }
  report["seconds"] = seconds;
  if (!options.outside) report["triangle map"] = MoxPyTriangleMap(before, after);
  return report;
}

void DefineDecimate(py::module_& ioModule) {
  // Everything after mesh is keyword only. The stopping values default to None and not to numbers,
  // which lets Check tell a value that was given from one that was not.
  ioModule.def("decimate", &Decimate, py::arg("mesh"), py::kw_only(), py::arg("percent") = py::none(),
               py::arg("triangles") = py::none(), py::arg("deviation") = py::none(),
               py::arg("edge_length") = py::none(), py::arg("type") = "quadric", py::arg("freeze_boundary") = false,
               py::arg("selection") = py::none(), py::arg("outside") = false, py::arg("progress") = py::none(),
               py::arg("boundary_quadrics") = true, py::arg("min_angle") = 0.0,
               "Contracts edges cheapest first (quadric error, or edge length with type='length') until\n"
               "`percent` of the vertices are gone (default 50), `triangles` are left, the next contraction\n"
               "would move the surface by more than `deviation`, or every edge left is longer than\n"
               "`edge_length`. The quadric cost adds each hole rim's constraint planes unless\n"
               "boundary_quadrics=False; a contraction bringing the sharpest angle around it under\n"
               "min_angle degrees (default 0: no such test) from above is refused. freeze_boundary keeps every boundary vertex; `selection` (face rows)\n"
               "decimates those faces only; outside=True hands the job to the polyhedral library's\n"
               "decimator. progress(fraction, text) is called as it runs; Ctrl-C or an exception from it\n"
               "stops the run, keeping the contractions made, and is raised. Answers the report of\n"
               "`moxmesh decimate --json` plus 'triangle map' (face row before -> row after, -1 when\n"
               "gone) and, with a selection, 'selection after' (rows of the selected faces left).");
}
}  // namespace

MOX_PY_DEFINITIONS(Decimate, 40, DefineDecimate);
