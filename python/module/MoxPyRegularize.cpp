// regularize(mesh, vertices, ...): picked vertex rows joined, pair by pair,
// into curves that follow the mesh, with the report of `moxmesh regularize
// --json` and each curve's positions.
#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyProgress.h"
#include "MoxPyRun.h"
#include "MoxToolRegularizeRun.h"

namespace py = pybind11;

namespace {
py::array_t<double> Positions(const MoxCldMeshCurve& iCurve) {
  py::array_t<double> positions({static_cast<py::ssize_t>(iCurve.GetNumPoints()), static_cast<py::ssize_t>(3)});
  // Curve points are numbered from 1 and array rows from 0, hence the i - 1 in the offset: point 1
  // is written at element 0, point 2 at element 3.
  for (int i = 1; i <= iCurve.GetNumPoints(); ++i) {
    MoxMathPoint p;
    iCurve.GetPoint(i, p);
    p.GetCoord(positions.mutable_data() + 3 * (i - 1));
  }
  return positions;
}

py::dict Regularize(MoxPyMesh& ioMesh, const py::object& iVertices, bool iClosed, const py::object& iDirection,
                    bool iKeepNumbering, const py::object& iProgress) {
  MoxPyMesh::Use mesh(ioMesh);
  // The vertex rows are read in the numbering the caller names. keep_numbering must therefore
  // match the way the arrays they were picked from were obtained, or other vertices are meant.
  const MoxPyNumbering rows(mesh.Get(), iKeepNumbering);
  std::vector<MoxCldMeshPoint> points;
  for (int r : MoxPyCheckRows(iVertices, rows.NbVertexRows(), "vertices")) {
    // Kept numbering has rows for points no face uses, and no path on the mesh can start from one.
    // Such a row passes the range check, so it needs this test of its own.
    if (!mesh->IsAVertex(rows.VertexOfRow(r)))
      MoxPyRaiseValueError("vertices: row " + std::to_string(r) + " is a point no face uses, not a vertex");
    points.push_back(MoxToolVertexPoint(*mesh.Get(), rows.VertexOfRow(r)));
  }
  std::vector<double> direction;
  // The vector stays empty when no direction is given, and the run then receives a null pointer in
  // its place.
  if (!iDirection.is_none()) {
    direction = iDirection.cast<std::vector<double>>();
    // The run gets a bare pointer without a length, so the three values must be assured here.
    if (direction.size() != 3) MoxPyRaiseValueError("direction is three numbers");
  }
  MoxRef<MoxPyProgress> progress(new MoxPyProgress(iProgress));
  MoxToolRegularizeResult result;
  MoxPyRunWithoutGil(false, [&] {
    // Runs without the GIL and leaves its outcome in result, which is read further down once the
    // GIL is back.
    MoxToolRegularize(mesh.Get(), points, iClosed, direction.empty() ? nullptr : direction.data(), progress.Get(),
                      result);
    return result.done;
  });
  // Comes before the test of done, so that Ctrl-C or an error in the callback surfaces as itself
  // and is not reported as points that could not be joined.
  progress->Raise();
  if (!result.done)
    MoxPyRaiseRuntimeError("the points could not be joined (different pieces of the mesh, or a pair no way joins)");
  py::list pairs, curves;
  for (size_t i = 0; i < result.joins.size(); ++i) {
    py::dict pair;
    // Pairs are numbered from 1 in the report, so entry 0 of joins is pair 1. The lengths are read
    // with the same index and must run parallel to the joins.
    pair["pair"] = i + 1;
    pair["join"] = MoxToolJoinName(result.joins[i]);
    pair["length"] = result.lengths[i];
    pairs.append(pair);
  }
  // Positions copies the points into new arrays, so what Python receives does not depend on the
  // curves once this call has ended.
  for (MoxCldMeshCurve* curve : result.curves) curves.append(Positions(*curve));
  py::dict report;
  report["points"] = points.size();
  // This key holds the number of pairs, while their details are under "pair list". In the same way
  // "curves" is a count and "curve positions" holds the arrays.
  report["pairs"] = result.joins.size();
  report["curves"] = result.curves.Size();
  report["total length"] = result.totalLength;
  report["seconds"] = result.seconds;
  report["pair list"] = pairs;
  report["curve positions"] = curves;
  return report;
}

void DefineRegularize(py::module_& ioModule) {
  ioModule.def("regularize", &Regularize, py::arg("mesh"), py::arg("vertices"), py::kw_only(),
               py::arg("closed") = false, py::arg("direction") = py::none(), py::arg("keep_numbering") = false,
               py::arg("progress") = py::none(),
               "Joins the given vertex rows, pair by pair, by paths on the mesh (within a triangle, along a\n"
               "hole, along a planar section through both and the mean normal or `direction`, else the\n"
               "shortest vertex path); `closed` joins the last back to the first. Answers the report of\n"
               "`moxmesh regularize --json` plus 'curve positions', an n x 3 array per curve. ValueError\n"
               "for a row that is no vertex; RuntimeError when a pair cannot be joined.");
}
}  // namespace

MOX_PY_DEFINITIONS(Regularize, 95, DefineRegularize);
