// fill(mesh, curves, ...): the vertex rows on one side of vertex-path curves,
// with the counts of `moxmesh fill --json`.
#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "MoxCldMeshCurve.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyRun.h"
#include "MoxToolCurveFill.h"

namespace py = pybind11;

namespace {
// The curves, released with the holder.
struct Curves {
  MoxListPtrMoxCldMeshCurve list;
  ~Curves() { MoxCldUtil::ReleaseObjects(list); }
};

// One curve per path of vertex rows, each consecutive pair joined by an edge.
void CheckCurves(MoxCldPolygon* iMesh, const MoxPyNumbering& iRows, const py::object& iPaths, Curves& oCurves) {
  if (!py::isinstance<py::sequence>(iPaths) || py::len(iPaths) == 0)
    MoxPyRaiseValueError("curves is a list of vertex-row paths");
  for (const py::handle& path : iPaths.cast<py::sequence>()) {
    MoxRawCollint vertices;
    for (int r : MoxPyCheckRows(path, iRows.NbVertexRows(), "curves")) vertices.Append(iRows.VertexOfRow(r));
    if (vertices.Size() < 2) MoxPyRaiseValueError("each curve needs two vertex rows or more");
    for (int i = 1; i < vertices.Size(); ++i) {
      int t0 = 0, t1 = 0;
      if (!iMesh->GetEdgeTriangles(vertices[i], vertices[i + 1], t0, t1))
        MoxPyRaiseValueError("curves: consecutive rows " + std::to_string(iRows.RowOfVertex(vertices[i])) + " and " +
                             std::to_string(iRows.RowOfVertex(vertices[i + 1])) + " share no edge");
    }
    oCurves.list.Append(MoxToolVertexCurve(iMesh, vertices));
  }
}

py::array_t<int64_t> Rows(const MoxPyNumbering& iRows, const MoxRawCollint& iVertices) {
  std::vector<int> rows;
  for (int v : iVertices) rows.push_back(iRows.RowOfVertex(v));
  return MoxPyRows(rows);
}

py::dict Fill(MoxPyMesh& ioMesh, const py::object& iCurves, const py::object& iSeeds, const std::string& iSide) {
  if (iSide != "left" && iSide != "right") MoxPyRaiseValueError("side is 'left' or 'right'");
  MoxPyMesh::Use mesh(ioMesh);
  const MoxPyNumbering rows(mesh.Get(), false);
  Curves curves;
  CheckCurves(mesh.Get(), rows, iCurves, curves);
  MoxRawCollint seeds;
  if (!iSeeds.is_none())
    for (int r : MoxPyCheckRows(iSeeds, rows.NbVertexRows(), "seeds")) seeds.Append(rows.VertexOfRow(r));
  if (!iSeeds.is_none() && seeds.Size() == 0) MoxPyRaiseValueError("seeds lists no row");
  MoxToolCurveFill fill;
  const bool done = MoxPyRunWithoutGil(false,
                                       [&] { return MoxToolRunCurveFill(curves.list, seeds, iSide == "left", fill); });
  if (!done) MoxPyRaiseValueError("the fill failed: a seed is no vertex, or memory ran out");
  py::dict report;
  report["grouped curves"] = fill.groupedCurves;
  report["selected vertices"] = fill.selected.Size();
  report["curve vertices met"] = fill.curveVerticesMet;
  report["rejected vertices"] = fill.rejected.Size();
  report["selected"] = Rows(rows, fill.selected);
  report["seeds"] = Rows(rows, fill.seeds);
  report["rejected"] = Rows(rows, fill.rejected);
  return report;
}

void DefineFill(py::module_& ioModule) {
  ioModule.def("fill", &Fill, py::arg("mesh"), py::arg("curves"), py::kw_only(), py::arg("seeds") = py::none(),
               py::arg("side") = "left",
               "The vertex rows on one side of curves: each curve is a path of vertex rows joined by\n"
               "edges (closed when it ends with its first row). The fill floods along edges from the\n"
               "seed rows, or from one seed per curve found on its 'left' or 'right' (the left of a\n"
               "loop running counter-clockwise seen from outside is its inside), and stops at the\n"
               "curves; curve vertices are taken but not flooded from. Answers selected (seeds first,\n"
               "then in flood order), seeds, rejected (rows met across a curve) and the counts of\n"
               "`moxmesh fill --json`. ValueError for a bad row or side.");
}
}  // namespace

MOX_PY_DEFINITIONS(Fill, 53, DefineFill);
