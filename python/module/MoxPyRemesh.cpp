// remesh(mesh, ...): uniform edge lengths by collapse, split and flip, with
// the options of `moxmesh remesh`, in place, on the whole mesh or on a
// selection of face rows; no input vertex moves.
#include <chrono>
#include <string>
#include <vector>

#include "MoxCldMeshOptimizeOper.h"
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
// Holds the limits after Check has settled them, so Remesh has no need to know whether edge_length
// or the pair was given. Lengths are in mesh units and flipAngle in degrees.
struct Options {
  double minimum = 0, maximum = 0, flipAngle = 10;
  int passes = 10;
};

// The tool's checks, made before anything runs: edge_length L gives
// [4/5 L, 4/3 L]; one of edge_length and (minimum, maximum) is needed.
Options Check(const py::object& iEdgeLength, const py::object& iMinimum, const py::object& iMaximum,
              double iFlipAngle, int iPasses) {
  Options o;
  // The three tests up to the branch leave two cases: edge_length alone, or both bounds without
  // it. Giving edge_length with even one bound is refused here.
  if (!iEdgeLength.is_none() && (!iMinimum.is_none() || !iMaximum.is_none()))
    MoxPyRaiseValueError("give edge_length or minimum and maximum");
  // Once this has passed, both bounds are given or both are None, so the next test need only look
  // at minimum.
  if (iMinimum.is_none() != iMaximum.is_none()) MoxPyRaiseValueError("minimum and maximum go together");
  if (iEdgeLength.is_none() && iMinimum.is_none()) MoxPyRaiseValueError("give edge_length or minimum and maximum");
  if (!iEdgeLength.is_none()) {
    const double length = MoxPyFloatArgument(iEdgeLength, "edge_length");
    // The comparison is negated so that NaN is refused along with zero and negative lengths.
    if (!(length > 0.0)) MoxPyRaiseValueError("edge_length must be positive");
    // An edge_length of 1.5 gives a minimum of 1.2 and a maximum of 2.0.
    o.minimum = 0.8 * length;
    o.maximum = 4.0 / 3.0 * length;
  } else {
    o.minimum = MoxPyFloatArgument(iMinimum, "minimum");
    o.maximum = MoxPyFloatArgument(iMaximum, "maximum");
    // A minimum of 0 is accepted, but equal bounds are refused. As above, the negated form also
    // turns away NaN, which fails each comparison.
    if (!(o.minimum >= 0.0) || !(o.maximum > o.minimum))
      MoxPyRaiseValueError("0 <= minimum < maximum is needed");
  }
  if (!(iFlipAngle >= 0.0 && iFlipAngle <= 180.0)) MoxPyRaiseValueError("flip_angle is between 0 and 180 degrees");
  if (iPasses < 1) MoxPyRaiseValueError("passes is at least 1");
  o.flipAngle = iFlipAngle;
  o.passes = iPasses;
  return o;
}

// Turns the operator's pass records into a list of dicts, in the order the operator kept them. It
// builds Python objects, so it must be called with the GIL held.
py::list PassList(const MoxCldMeshOptimizeOper& iOper) {
  py::list passes;
  for (const MoxCldMeshOptimizePass& p : iOper.GetPasses()) {
    py::dict d;
    d["collapses"] = p.collapses;
    d["splits"] = p.splits;
    d["flips"] = p.flips;
    // The cast comes before the division, which would otherwise drop the fraction: 45 edges within
    // the limits out of 60 give 0.75. A pass that counted no edges reports 0.0 instead of dividing
    // by zero.
    d["edges within"] = p.edges ? static_cast<double>(p.edgesWithin) / p.edges : 0.0;
    passes.append(d);
  }
  return passes;
}

py::dict Remesh(MoxPyMesh& ioMesh, const py::object& iEdgeLength, const py::object& iMinimum,
                const py::object& iMaximum, double iFlipAngle, int iPasses, const py::object& iSelection,
                const py::object& iProgress) {
  // Checked before the mesh is taken into use, so a bad option raises with the mesh untouched.
  const Options options = Check(iEdgeLength, iMinimum, iMaximum, iFlipAngle, iPasses);
  MoxPyMesh::Use mesh(ioMesh);
  // The selection's rows refer to this numbering, taken before the run changes the triangles. A
  // second numbering is needed afterwards.
  const MoxPyNumbering before(mesh.Get(), false);
  const bool selected = !iSelection.is_none();
  MoxRawCollint selection, region;
  // The operator works on triangle numbers, so each checked face row is translated before it is
  // appended.
  if (selected)
    for (int r : MoxPyCheckRows(iSelection, before.NbTriangleRows(), "selection")) selection.Append(before.TriangleOfRow(r));

  py::dict report;
  // Must be read before the run, since the mesh is edited in place.
  report["triangles before"] = mesh->GetNbTriangles(FALSE);
  report["minimum edge length"] = options.minimum;
  report["maximum edge length"] = options.maximum;
  MoxRef<MoxPyProgress> progress(new MoxPyProgress(iProgress));
  MoxRef<MoxCldMeshOptimizeOper> op(new MoxCldMeshOptimizeOper);
  op->SetPolyMesh(mesh.Get());
  op->SetParameters(options.minimum, options.maximum, options.flipAngle);
  op->SetPassLimit(options.passes);
  op->SetCallback(progress.Get());
  const auto start = std::chrono::steady_clock::now();
  // Passing false means the run takes no curve-sort lock, so remeshing distinct meshes can
  // overlap. With a selection, the operator also fills region, which is read again after the run.
  const bool done = MoxPyRunWithoutGil(false, [&] {
    return (selected ? op->Run(selection, region) : op->Run()) != FALSE;
  });
  const double seconds = MoxPySecondsSince(start);
  // The callback is detached before Raise, which may leave this function by an exception.
  op->SetCallback(nullptr);
  // This must precede the test of done: a run stopped by the user or by the callback should raise
  // that exception, not the general RuntimeError below.
  progress->Raise();  // Ctrl-C or the callback's exception; the mesh stays valid
  if (!done) MoxPyRaiseRuntimeError("the remeshing failed (an empty mesh or selection)");

  const MoxPyNumbering after(mesh.Get(), false);
  report["pass list"] = PassList(*op);
  report["triangles after"] = mesh->GetNbTriangles(FALSE);
  if (selected) {
    std::vector<int> rows;
    // The region holds triangle numbers as they are after the run, so they are translated with the
    // new numbering. The old one knows nothing of triangles made by the run.
    for (int t : region) rows.push_back(after.RowOfTriangle(t));
    report["selection after"] = MoxPyRows(rows);
  }
  report["seconds"] = seconds;
  return report;
}

void DefineRemesh(py::module_& ioModule) {
  ioModule.def("remesh", &Remesh, py::arg("mesh"), py::kw_only(), py::arg("edge_length") = py::none(),
               py::arg("minimum") = py::none(), py::arg("maximum") = py::none(), py::arg("flip_angle") = 10.0,
               py::arg("passes") = 10, py::arg("selection") = py::none(), py::arg("progress") = py::none(),
               "Makes edge lengths uniform without moving a vertex: collapses edges shorter than\n"
               "`minimum`, splits edges longer than `maximum` at their midpoint and flips edges of pairs\n"
               "at most `flip_angle` degrees apart when that raises their smallest angle, for up to\n"
               "`passes` rounds. edge_length=L means minimum 4/5 L and maximum 4/3 L. `selection` (face\n"
               "rows) remeshes those faces only, their border kept. progress(fraction, text) is called as\n"
               "it runs; Ctrl-C or an exception from it stops the run after the current edge, the mesh\n"
               "valid, and is raised. Answers the counts before and after, 'pass list' (collapses, splits,\n"
               "flips, share of edges within [minimum, maximum] per round) and, with a selection,\n"
               "'selection after' (rows of the region's faces).");
}
}  // namespace

MOX_PY_DEFINITIONS(Remesh, 45, DefineRemesh);
