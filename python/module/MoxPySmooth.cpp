// smooth(mesh, ...): explicit smoothing, Laplacian or Coons, passes of the
// local smoothing driver over the whole mesh, a ball of it or given vertex
// rows, in place, with the report of `moxmesh smooth --json`.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <pybind11/stl.h>

#include "MoxCldCoonsSmoothOper.h"
#include "MoxCldLaplacianSmoothOper.h"
#include "MoxMathBox.h"
#include "MoxPyArguments.h"
#include "MoxPyErrors.h"
#include "MoxToolMeasures.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyProgress.h"
#include "MoxPyRun.h"
#include "MoxRawCollint.h"
#include "MoxTimer.h"

namespace py = pybind11;

namespace {
// Runs a chosen smoothing operator for a number of passes over a fixed list of vertices and
// measures how far they went. The ball, if any, is checked first and then used to pick vertices
// from the mesh's rows; a selection replaces that search. Positions are copied before the passes,
// because the mesh is changed in place and the moves are found afterwards by comparing with that
// copy. The vertex list and the copy must keep the same order, the list counting from 1 and the
// copy from 0.
struct Ball {
  bool given = false;
  double x = 0, y = 0, z = 0, radius = 0;
};

// None gives a Ball whose given flag is false. A failed conversion and bad numbers both end in a
// ValueError; a radius of 0 is allowed.
Ball CheckBall(const py::object& iBall) {
  Ball ball;
  if (iBall.is_none()) return ball;
  std::vector<double> values;
  try {
    values = iBall.cast<std::vector<double>>();
  } catch (const py::cast_error&) {
    MoxPyRaiseValueError("ball is (x, y, z, radius)");
  }
  // The size test comes first, so values[3] is read only when there are four entries.
  if (values.size() != 4 || !std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }) ||
      values[3] < 0.0)
    MoxPyRaiseValueError("ball is (x, y, z, radius): four finite numbers, the radius not negative");
  ball = {true, values[0], values[1], values[2], values[3]};
  return ball;
}

// The vertices to smooth: the rows given, or those in the ball, or all.
MoxRawCollint SelectVertices(MoxCldPolygon* iMesh, const MoxPyNumbering& iRows, const py::object& iSelection,
                             const Ball& iBall) {
  MoxRawCollint vertices;
  if (!iSelection.is_none()) {
    for (int r : MoxPyCheckRows(iSelection, iRows.NbVertexRows(), "selection")) vertices.Append(iRows.VertexOfRow(r));
    return vertices;
  }
  const MoxMathPoint centre(iBall.x, iBall.y, iBall.z);
  for (int r = 0; r < iRows.NbVertexRows(); ++r) {
    MoxMathPoint p;
    iMesh->GetPoint(iRows.VertexOfRow(r), p);
    // Comparing squares avoids a root per vertex, and the border counts as inside: with radius 2 a
    // vertex at squared distance 4 is taken. Without a ball the test passes for every row.
    if (!iBall.given || p.SquareDistanceTo(centre) <= iBall.radius * iBall.radius) vertices.Append(iRows.VertexOfRow(r));
  }
  return vertices;
}

struct Moves {
  int moved = 0;
  double mean = 0.0, max = 0.0;
};

// Pairs vertex i of the list with iBefore[i - 1]. The mean is over every listed vertex, still ones
// included: distances 0, 0 and 3 give moved 1, mean 1 and max 3. An empty list leaves all three at
// zero.
Moves MeasureMoves(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices, const std::vector<MoxMathPoint>& iBefore) {
  Moves m;
  for (int i = 1; i <= iVertices.Size(); ++i) {
    MoxMathPoint p;
    iMesh->GetPoint(iVertices[i], p);
    const double d = p.DistanceTo(iBefore[i - 1]);
    if (d > 0.0) ++m.moved;
    m.mean += d;
    m.max = std::max(m.max, d);
  }
  if (iVertices.Size() > 0) m.mean /= iVertices.Size();
  return m;
}

// The passes; answers how many ran (fewer when the progress bar stopped them).
int RunPasses(MoxCldLocalSmoothOper& ioOper, MoxCldPolygon* iMesh, const MoxRawCollint& iVertices, int iPasses,
              MoxPyProgress& ioProgress) {
  int done = 0;
  for (; done < iPasses; ++done) {
    // Asked before each pass, so a stop here does not cut a pass short and done counts just those
    // completed: a refusal at done = 2 leaves two passes made.
    if (!ioProgress.Step(done, iPasses)) break;
    ioOper.RunOnSelectedVertices(iMesh, iVertices);
  }
  // Sent once after the loop, also when it stopped early or iPasses was 0.
  iMesh->NotifyChanged();
  return done;
}

py::dict Smooth(MoxPyMesh& ioMesh, const std::string& iOperator, double iIntensity, int iPasses,
                const py::object& iBoundary, const py::object& iBall, const py::object& iSelection,
                const py::object& iProgress) {
  if (iOperator != "laplacian" && iOperator != "coons")
    MoxPyRaiseValueError("operator is 'laplacian' or 'coons', not '" + iOperator + "'");
  // The negated form refuses NaN as well as values outside the range.
  if (!(iIntensity >= 0.0 && iIntensity <= 100.0)) MoxPyRaiseValueError("intensity is a percentage, 0 to 100");
  if (iPasses < 0) MoxPyRaiseValueError("passes cannot be negative");
  const bool boundary = MoxPyOnOffArgument(iBoundary, "boundary");
  const Ball ball = CheckBall(iBall);
  if (ball.given && !iSelection.is_none()) MoxPyRaiseValueError("give a ball or a selection, not both");
  MoxPyMesh::Use mesh(ioMesh);
  // The numbering is a temporary that is gone after this statement; what follows works with vertex
  // numbers, not rows.
  const MoxRawCollint vertices = SelectVertices(mesh.Get(), MoxPyNumbering(mesh.Get(), false), iSelection, ball);
  if (vertices.Size() == 0)
    MoxPyRaiseValueError(ball.given || !iSelection.is_none() ? "the selection holds no vertex" : "the mesh has no vertex");

  std::vector<MoxMathPoint> before(static_cast<size_t>(vertices.Size()));
  for (int i = 1; i <= vertices.Size(); ++i) mesh->GetPoint(vertices[i], before[i - 1]);
  // Both branches are cast to the base pointer because the conditional operator needs one common
  // type.
  MoxRef<MoxCldLocalSmoothOper> oper(iOperator == "coons"
                                         ? static_cast<MoxCldLocalSmoothOper*>(new MoxCldCoonsSmoothOper())
                                         : static_cast<MoxCldLocalSmoothOper*>(new MoxCldLaplacianSmoothOper()));
  oper->SetIntensity(iIntensity);
  oper->SetSmoothBoundary(boundary ? TRUE : FALSE);
  MoxRef<MoxPyProgress> progress(new MoxPyProgress(iProgress));
  double roughnessBefore = 0.0, roughnessAfter = 0.0;
  MoxTimer timer;
  // Roughness is measured on either side of the timer, so time_ms covers the passes alone.
  MoxPyRunWithoutGil(false, [&] {
    roughnessBefore = MoxToolRoughness(mesh.Get());
    timer.Start();
    RunPasses(*oper, mesh.Get(), vertices, iPasses, *progress);
    timer.Stop();
    roughnessAfter = MoxToolRoughness(mesh.Get());
  });
  progress->Raise();  // Ctrl-C or the callback's exception; the passes made stay

  const Moves moves = MeasureMoves(mesh.Get(), vertices, before);
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  py::dict report;
  report["operator"] = iOperator;
  report["intensity_percent"] = iIntensity;
  report["passes"] = iPasses;
  report["boundary"] = boundary ? "on" : "off";
  if (ball.given) report["selection"] = py::make_tuple(ball.x, ball.y, ball.z, ball.radius);
  report["vertices_listed"] = vertices.Size();
  report["vertices_moved"] = moves.moved;
  report["mean_move"] = moves.mean;
  report["max_move"] = moves.max;
  report["box_diagonal"] = box.GetDiagonal();
  report["roughness_before"] = roughnessBefore;
  report["roughness_after"] = roughnessAfter;
  report["time_ms"] = timer.GetElapsed();
  // With zero passes the key is left out rather than dividing by zero.
  if (iPasses > 0) report["ms_per_pass"] = timer.GetElapsed() / iPasses;
  return report;
}

void DefineSmooth(py::module_& ioModule) {
  ioModule.def("smooth", &Smooth, py::arg("mesh"), py::kw_only(), py::arg("operator") = "laplacian",
               py::arg("intensity") = 50.0, py::arg("passes") = 5, py::arg("boundary") = false,
               py::arg("ball") = py::none(), py::arg("selection") = py::none(), py::arg("progress") = py::none(),
               "Explicit smoothing in place: `passes` passes of the Laplacian or Coons rule, each vertex\n"
               "moving `intensity` percent of the way to its target, over every vertex, those inside\n"
               "ball=(x, y, z, radius) (the tool's --selection), or the vertex rows in `selection`.\n"
               "boundary=False keeps vertices on free edges where they are. progress(fraction, text) is\n"
               "called between passes; Ctrl-C or an exception from it stops after the current pass,\n"
               "keeping the passes made, and is raised. Answers the report of `moxmesh smooth --json`.");
}
}  // namespace

MOX_PY_DEFINITIONS(Smooth, 50, DefineSmooth);
