// fill(mesh, curves, ...): the vertex rows on one side of curves given as
// vertex-row paths or as polylines mapped onto the mesh (as `moxmesh fill
// --polyline`), with the counts of `moxmesh fill --json`.
#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "MoxCldMeshCurve.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxPyArguments.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyPolylineArgument.h"
#include "MoxPyRun.h"
#include "MoxToolCurveFill.h"
#include "MoxToolCurves.h"
#include "MoxToolImprintPlane.h"

namespace py = pybind11;

namespace {
// The curves, released with the holder.
struct Curves {
  MoxListPtrMoxCldMeshCurve list;
  // Runs on every way out, so the curves already built are released even when a later entry of the
  // argument raises.
  ~Curves() { MoxCldUtil::ReleaseObjects(list); }
};

// One curve per path of vertex rows, each consecutive pair joined by an edge.
void AddVertexPath(MoxCldPolygon* iMesh, const MoxPyNumbering& iRows, const py::handle& iPath, Curves& oCurves) {
  // Positions in this collection start at 1, which is why the loop below runs from 1 and reads i +
  // 1: three rows give the pairs (1, 2) and (2, 3).
  MoxRawCollint vertices;
  for (int r : MoxPyCheckRows(iPath, iRows.NbVertexRows(), "curves")) vertices.Append(iRows.VertexOfRow(r));
  if (vertices.Size() < 2) MoxPyRaiseValueError("each curve needs two vertex rows or more");
  for (int i = 1; i < vertices.Size(); ++i) {
    int t0 = 0, t1 = 0;
    // Asked only whether the edge exists; the triangles it returns are not used. The message
    // translates the vertices back into the rows the caller wrote.
    if (!iMesh->GetEdgeTriangles(vertices[i], vertices[i + 1], t0, t1))
      MoxPyRaiseValueError("curves: consecutive rows " + std::to_string(iRows.RowOfVertex(vertices[i])) + " and " +
                           std::to_string(iRows.RowOfVertex(vertices[i + 1])) + " share no edge");
  }
  // From here on the curve belongs to the holder, which releases it.
  oCurves.list.Append(MoxToolVertexCurve(iMesh, vertices));
}

// The vertex paths as curves, or the polylines (checked, not yet mapped):
// one kind or the other, as the tool takes.
void CheckCurves(MoxCldPolygon* iMesh, const MoxPyNumbering& iRows, const py::object& iCurves, Curves& oCurves,
                 std::vector<MoxMathSetOfPoints>& oPolylines) {
  // The sequence test comes first because asking an object without a length for one raises a
  // TypeError in place of this message.
  if (!py::isinstance<py::sequence>(iCurves) || py::len(iCurves) == 0)
    MoxPyRaiseValueError("curves is a list of vertex-row paths or of n x 3 polylines");
  // Counts the entries of both kinds, so the index in a message matches the caller's list.
  size_t k = 0;
  for (const py::handle& curve : iCurves.cast<py::sequence>()) {
    // Vertex paths become curves at once, while polylines are only copied: mapping them is left to
    // the part of Fill that runs without the GIL.
    if (MoxPyIsPolyline(curve))
      oPolylines.push_back(MoxPyPointsArgument(curve, "curves[" + std::to_string(k) + "]", 2));
    else
      AddVertexPath(iMesh, iRows, curve, oCurves);
    ++k;
  }
  // Can be decided only after the whole list is read, since the odd entry may be the last.
  if (!oPolylines.empty() && oCurves.list.Size() > 0)
    MoxPyRaiseValueError("curves are vertex-row paths or polylines, not both");
}

// Keeps the order of the vertices it is given, so the flood order of the selection survives into
// the Python array.
py::array_t<int64_t> Rows(const MoxPyNumbering& iRows, const MoxRawCollint& iVertices) {
  std::vector<int> rows;
  for (int v : iVertices) rows.push_back(iRows.RowOfVertex(v));
  return MoxPyRows(rows);
}

py::dict Fill(MoxPyMesh& ioMesh, const py::object& iCurves, const py::object& iSeeds, const std::string& iSide) {
  // Checked up front because the run only compares the side with 'left', and a misspelt word would
  // count as right.
  if (iSide != "left" && iSide != "right") MoxPyRaiseValueError("side is 'left' or 'right'");
  MoxPyMesh::Use mesh(ioMesh);
  // One numbering serves both ways: rows of curves and seeds into vertices before the run, and
  // vertices back into rows for the report.
  const MoxPyNumbering rows(mesh.Get(), false);
  // Declared after mesh and therefore destroyed before it, so the curves are released while the
  // mesh is still held.
  Curves curves;
  std::vector<MoxMathSetOfPoints> polylines;
  CheckCurves(mesh.Get(), rows, iCurves, curves, polylines);
  MoxRawCollint seeds;
  if (!iSeeds.is_none())
    for (int r : MoxPyCheckRows(iSeeds, rows.NbVertexRows(), "seeds")) seeds.Append(rows.VertexOfRow(r));
  // None asks for seeds found from the curves. An empty list would reach the fill looking just the
  // same, so it is refused here.
  if (!iSeeds.is_none() && seeds.Size() == 0) MoxPyRaiseValueError("seeds lists no row");
  MoxToolCurveFill fill;
  std::string error;
  const bool done = MoxPyRunWithoutGil(false, [&] {
    // Polylines still have to become curves: the resolution is set first, then the mapping adds to
    // the same list that vertex paths would have filled. The fill after it sees no difference
    // between the two kinds.
    if (!polylines.empty()) {
      MoxToolSetCurveResolution(mesh.Get(), 0.0);
      if (!MoxToolMapPolylines(mesh.Get(), polylines, nullptr, curves.list, error)) return false;
    }
    return MoxToolRunCurveFill(curves.list, seeds, iSide == "left", fill);
  });
  // Only the mapping is given error to write to, so a text in it means a polyline did not map; a
  // failure without text gets the general message below.
  if (!done && !error.empty()) MoxPyRaiseValueError("curves: " + error);
  if (!done) MoxPyRaiseValueError("the fill failed: a seed is no vertex, or memory ran out");
  py::dict report;
  // Read after the run, so for polylines it counts the curves the mapping made, not the entries of
  // the argument.
  report["input curves"] = curves.list.Size();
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
               "edges (closed when it ends with its first row), or each an n x 3 polyline mapped to its\n"
               "closest points on the mesh and joined along it into curves (as `moxmesh fill\n"
               "--polyline`; 'input curves' counts them). The fill floods along edges from the\n"
               "seed rows, or from one seed per curve found on its 'left' or 'right' (the left of a\n"
               "loop running counter-clockwise seen from outside is its inside), and stops at the\n"
               "curves; curve vertices are taken but not flooded from. Answers selected (seeds first,\n"
               "then in flood order), seeds, rejected (rows met across a curve) and the counts of\n"
               "`moxmesh fill --json`. ValueError for a bad row, side or\n"
               "polyline, one that does not map onto the mesh, or paths and polylines mixed.");
}
}  // namespace

MOX_PY_DEFINITIONS(Fill, 53, DefineFill);
