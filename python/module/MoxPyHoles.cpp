// holes(mesh): every closed chain of free edges, as the report of
// `moxmesh holes --json` whose "hole list" entries also carry the loop's
// vertex rows.
#include <chrono>
#include <vector>

#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathBox.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyReport.h"
#include "MoxPyRun.h"

namespace py = pybind11;

namespace {
// Plain C++ data with no Python object inside, so it can be filled while the GIL is released and
// turned into a dict later.
struct Hole {
  std::vector<int> vertices;  // mesh numbers, the closing repeat left out
  double perimeter = 0.0;
  MoxMathBox box;
};

Hole Describe(const MoxCldMeshCurve& iCurve) {
  Hole hole;
  hole.perimeter = iCurve.GetLength();
  iCurve.GetBox(hole.box);
  // Points are numbered from 1, and the loop stops short of the last, which repeats the first on a
  // closed curve. A triangular hole has four points and gives three vertices.
  for (int i = 1; i < iCurve.GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    int vertex = 0;
    iCurve.GetMeshPoint(i, point);
    point.GetVertex(vertex);
    hole.vertices.push_back(vertex);
  }
  return hole;
}

// Copies what the report needs out of each curve, so nothing returned here depends on the operator
// or its curves.
std::vector<Hole> FindHoles(MoxCldPolygon* iMesh) {
  MoxListPtrMoxCldMeshCurve curves;
  MoxRef<MoxCldHolesExtractOper> extract(new MoxCldHolesExtractOper);
  extract->Run(iMesh, curves);
  std::vector<Hole> holes;
  for (MoxCldMeshCurve* curve : curves) {
    holes.push_back(Describe(*curve));
    // The list holds bare pointers that must be released by this function. It comes after
    // Describe, which has copied the length, box and vertices by then.
    curve->Release();
  }
  return holes;
}

// A fresh numpy array of three values, written through its raw buffer; creating it needs the GIL.
py::array_t<double> Triple(double iX, double iY, double iZ) {
  py::array_t<double> triple(3);
  double* out = triple.mutable_data();
  out[0] = iX;
  out[1] = iY;
  out[2] = iZ;
  return triple;
}

py::dict Entry(int iNumber, const Hole& iHole, const MoxPyNumbering& iNumbering) {
  std::vector<int> rows;
  rows.reserve(iHole.vertices.size());
  for (int v : iHole.vertices) rows.push_back(iNumbering.RowOfVertex(v));
  py::dict entry;
  entry["hole"] = iNumber;
  // A closed loop has as many edges as distinct passages through a vertex, so the vertex count
  // serves for both.
  entry["edges"] = static_cast<int>(iHole.vertices.size());
  entry["perimeter"] = iHole.perimeter;
  entry["box min"] = Triple(iHole.box.GetXMin(), iHole.box.GetYMin(), iHole.box.GetZMin());
  entry["box max"] = Triple(iHole.box.GetXMax(), iHole.box.GetYMax(), iHole.box.GetZMax());
  entry["vertices"] = MoxPyRows(rows);
  return entry;
}

// The search runs without the GIL and yields mesh numbers; rows and Python objects are made
// afterwards. A mesh without holes gives an empty list and zero counts.
py::dict Holes(MoxPyMesh& ioMesh, bool iKeepNumbering) {
  MoxPyMesh::Use mesh(ioMesh);
  const auto start = std::chrono::steady_clock::now();
  const std::vector<Hole> holes = MoxPyRunWithoutGil(false, [&] { return FindHoles(mesh.Get()); });
  // Stops the clock before the numbering and the entries are built, so it measures the search
  // alone.
  const double seconds = MoxPySecondsSince(start);
  // The caller's flag decides how vertices map to rows. The same numbering serves all entries, so
  // rows can be compared between holes.
  const MoxPyNumbering numbering(mesh.Get(), iKeepNumbering);
  py::list list;
  // Sums the loop sizes: holes of 3 and 5 edges report 8.
  long long edges = 0;
  for (size_t i = 0; i < holes.size(); ++i) {
    // Holes are numbered from 1 in the report, so index 0 becomes hole 1.
    list.append(Entry(static_cast<int>(i) + 1, holes[i], numbering));
    edges += static_cast<long long>(holes[i].vertices.size());
  }
  py::dict report;
  report["triangles"] = mesh->GetNbTriangles(FALSE);
  report["holes"] = holes.size();
  report["free edges on holes"] = edges;
  report["seconds"] = seconds;
  report["hole list"] = list;
  return report;
}

void DefineHoles(py::module_& ioModule) {
  ioModule.def("holes", &Holes, py::arg("mesh"), py::arg("keep_numbering") = false,
               "The holes (closed chains of free edges), walked from the lowest triangle on each in the\n"
               "direction the edges have in their triangles. The report of `moxmesh holes --json`; each\n"
               "entry of 'hole list' has 'edges', 'perimeter', 'box min', 'box max' and 'vertices', the\n"
               "loop's vertex rows in order (the first not repeated at the end). A vertex where several\n"
               "fans meet appears once per passage.");
}
}  // namespace

MOX_PY_DEFINITIONS(Holes, 30, DefineHoles);
