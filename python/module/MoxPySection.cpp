// section(mesh, start, end, direction=None): the planar section between two
// points, as the report of `moxmesh section --json` whose "arc list"
// entries also carry each arc's points and vertex rows.
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "MoxCldGeometryUtil.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPlanarSectionOper.h"
#include "MoxCldPlanarSectionUtil.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyReport.h"
#include "MoxPyRun.h"
#include "MoxToolCurves.h"

namespace py = pybind11;

namespace {
// Three finite numbers, or FALSE.
bool Triple(const py::handle& iValue, double oXyz[3]) {
  // A str is a Python sequence too, so it is turned away before the sequence test can accept it.
  if (py::isinstance<py::str>(iValue) || !py::isinstance<py::sequence>(iValue)) return false;
  const py::sequence values = py::reinterpret_borrow<py::sequence>(iValue);
  if (values.size() != 3) return false;
  for (size_t k = 0; k < 3; ++k) {
    if (!py::isinstance<py::float_>(values[k]) && !py::isinstance<py::int_>(values[k])) return false;
    oXyz[k] = values[k].cast<double>();
    // On failure oXyz may already be partly or wholly written: (1.0, 2.0, inf) fills all three
    // entries before the answer is false. Callers must not use it then.
    if (!std::isfinite(oXyz[k])) return false;
  }
  return true;
}

// A vertex row, or a point placed on the nearest mesh point.
MoxCldMeshPoint SectionPoint(MoxCldPolygon* iMesh, const MoxPyNumbering& iNumbering, const py::handle& iValue,
                             const char* iName) {
  MoxCldMeshPoint point;
  double xyz[3];
  // The point form is tried first. Whatever is not a good triple falls through to the row test, so
  // a triple holding NaN ends with the message that names both accepted forms.
  if (Triple(iValue, xyz)) {
    iMesh->PrepareProjection(TRUE);
    MoxRef<MoxCldGeometryUtil> geometry(new MoxCldGeometryUtil(iMesh));
    if (!geometry->ProjectPoint(MoxMathPoint(xyz), point))
      MoxPyRaiseValueError(std::string(iName) + " cannot be placed on the mesh");
    return point;
  }
  if (!py::isinstance<py::int_>(iValue))
    MoxPyRaiseValueError(std::string(iName) + " must be a vertex row or a point (x, y, z)");
  // Read as long long and range-checked before it is narrowed to int. A row such as 4294967296 is
  // refused here, whereas narrowing it first could turn it into a small, valid-looking row.
  const long long row = iValue.cast<long long>();
  if (row < 0 || row >= iNumbering.NbVertexRows())
    MoxPyRaiseValueError(std::string(iName) + " " + std::to_string(row) + " is not a vertex row");
  const int vertex = iNumbering.VertexOfRow(static_cast<int>(row));
  MoxMathPoint position;
  iMesh->GetPoint(vertex, position);
  // Both are set because both are used: Section takes the positions for its plane, and the vertex
  // ties the point to the mesh.
  point.SetVertex(vertex);
  point.SetPosition(position);
  return point;
}

// Copies one arc into Python objects, so it needs the GIL. The points and the vertex rows have the
// same length and order.
py::dict Arc(const MoxCldMeshCurve& iArc, const MoxPyNumbering& iNumbering) {
  const int n = iArc.GetNumPoints();
  py::array_t<double> points({static_cast<py::ssize_t>(n), static_cast<py::ssize_t>(3)});
  std::vector<int> rows;
  for (int i = 1; i <= n; ++i) {
    MoxCldMeshPoint point;
    iArc.GetMeshPoint(i, point);
    // Curve points are counted from 1 and array rows from 0, so point 2 is written to doubles 3 to
    // 5.
    point.GetPosition().GetCoord(points.mutable_data() + 3 * (i - 1));
    int vertex = 0;
    // GetVertex answers whether the point lies on a vertex and sets the number only for use in
    // that case. Other points get -1, which keeps the two lists aligned.
    rows.push_back(point.GetVertex(vertex) ? iNumbering.RowOfVertex(vertex) : -1);
  }
  py::dict entry;
  entry["points"] = points;
  entry["length"] = iArc.GetLength();
  entry["vertices"] = MoxPyRows(rows);
  return entry;
}

py::dict Section(MoxPyMesh& ioMesh, const py::handle& iStart, const py::handle& iEnd, const py::object& iDirection,
                 bool iKeepNumbering) {
  double direction[3] = {0.0, 0.0, 0.0};
  // Checked before the mesh is taken into use. When direction is None the zeros stay but are not
  // read, because the plane then comes from GetSectionPlane.
  if (!iDirection.is_none() && !Triple(iDirection, direction)) MoxPyRaiseValueError("direction must be (x, y, z)");
  MoxPyMesh::Use mesh(ioMesh);
  MoxToolSetCurveResolution(mesh.Get(), 0.0);
  const MoxPyNumbering numbering(mesh.Get(), iKeepNumbering);
  const MoxCldMeshPoint start = SectionPoint(mesh.Get(), numbering, iStart, "start");
  const MoxCldMeshPoint end = SectionPoint(mesh.Get(), numbering, iEnd, "end");
  MoxRef<MoxCldPlanarSectionUtil> util(new MoxCldPlanarSectionUtil(mesh.Get()));
  // With a direction, the plane passes through start and is spanned by the vector from start to
  // end and by that direction.
  const MoxMathPlane plane = iDirection.is_none()
                                 ? util->GetSectionPlane(start, end)
                                 : MoxMathPlane(start.GetPosition(), end.GetPosition() - start.GetPosition(),
                                                MoxMathVector(direction[0], direction[1], direction[2]));
  // With start (0, 0, 0), end (2, 0, 0) and direction (1, 0, 0) the two vectors are parallel and
  // span no plane. The run needs a proper plane, so this is refused before it starts.
  if (plane.IsDegenerate())
    MoxPyRaiseValueError("no plane: the direction is zero or lies along the line through both points");

  // Created empty for the operator to fill. An arc that still has no points afterwards is left out
  // of the report.
  MoxRef<MoxCldMeshCurve> arc0(new MoxCldMeshCurve(mesh.Get())), arc1(new MoxCldMeshCurve(mesh.Get()));
  int nbHoles = 0;
  const auto started = std::chrono::steady_clock::now();
  // Passing true makes this work hold the curve-sort lock, so sections on distinct meshes run one
  // after another. The GIL is released before the lock is awaited, so other Python threads can go
  // on meanwhile.
  const MoxBoolean done = MoxPyRunWithoutGil(true, [&] {
    MoxRef<MoxCldPlanarSectionOper> oper(new MoxCldPlanarSectionOper(mesh.Get()));
    // Read before the run, so the number of holes is reported even when the section fails.
    nbHoles = oper->GetHoles().Size();
    oper->SetPlane(plane);
    return oper->Run(start, end, arc0.Get(), arc1.Get());
  });
  // The clock started before the lock was requested, so time spent waiting for another section is
  // included.
  const double seconds = MoxPySecondsSince(started);
  py::list arcs;
  for (const MoxRef<MoxCldMeshCurve>* arc : {&arc0, &arc1})
    if ((*arc)->GetNumPoints() > 0) arcs.append(Arc(*arc->Get(), numbering));
  py::dict report;
  report["holes"] = nbHoles;
  // Failure is tested first, because a failed run may have no arcs either and must not be reported
  // as an end on another loop.
  report["section"] = !done ? "failed" : (arcs.size() == 0 ? "the end lies on another loop" : "found");
  report["arcs"] = arcs.size();
  report["seconds"] = seconds;
  report["arc list"] = arcs;
  return report;
}

void DefineSection(py::module_& ioModule) {
  ioModule.def("section", &Section, py::arg("mesh"), py::arg("start"), py::arg("end"),
               py::arg("direction") = py::none(), py::arg("keep_numbering") = false,
               "The planar section between two points, each a vertex row or a point (x, y, z) placed on\n"
               "the nearest mesh point. The plane holds both points and direction, by default the sum of\n"
               "the mesh normals there. The section loop through start is cut at both points into two\n"
               "arcs, one each way round, closed along the hole boundaries where the plane runs into\n"
               "holes. A report like `moxmesh section --json`: 'section' is 'found', 'the end lies on\n"
               "another loop' (no arcs) or 'failed'; each entry of 'arc list' has 'points' (n x 3),\n"
               "'length' and 'vertices' (the rows of vertex points, -1 for points inside edges or faces).");
}
}  // namespace

MOX_PY_DEFINITIONS(Section, 34, DefineSection);
