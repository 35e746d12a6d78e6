// repair(mesh): non-manifold edges, then bow-tie vertices on holes, with the
// same report as `moxmesh repair --json` and the map from the face rows
// before to the rows after.
#include <array>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "MoxCldFixNonManifoldEdgesOper.h"
#include "MoxCldFixNonManifoldVerticesOper.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyReport.h"
#include "MoxPyRun.h"
#include "MoxToolMeasures.h"

namespace py = pybind11;

namespace {
typedef MoxToolRepairDefects Defects;

// Adds the counts of one census, with iWhen as the start of each key: "left:" gives "left:
// non-manifold edges". Repair calls it three times on the same dict, so the prefixes must differ
// or later counts would overwrite earlier ones.
void AddDefects(py::dict& ioReport, const std::string& iWhen, const Defects& iDefects) {
  ioReport[py::str(iWhen + " non-manifold edges")] = iDefects.nonManifoldEdges;
  // This key is present only when there are non-manifold edges, so a reader of the report must
  // allow for its absence.
  if (iDefects.nonManifoldEdges > 0)
    ioReport[py::str(iWhen + " vertices on non-manifold edges")] = iDefects.edgeEnds;
  ioReport[py::str(iWhen + " non-manifold vertices on holes")] = iDefects.holeVertices;
  ioReport[py::str(iWhen + " other vertices with several fans")] = iDefects.otherVertices;
}

// The x, y, z of three corners in corner order. std::array compares element by element, which lets
// it serve as a map key.
typedef std::array<double, 9> CornerPositions;

// The key is exact, with no tolerance, and depends on corner order: corners a, b, c and b, c, a
// give different keys. That suits Replacements, where a re-created triangle keeps both its order
// and its positions.
CornerPositions PositionsOf(MoxCldPolygon* iMesh, int iTriangle) {
  int corners[3];
  iMesh->GetTriangle(iTriangle, corners);
  CornerPositions key;
  for (int k = 0; k < 3; ++k) {
    MoxMathPoint p;
    iMesh->GetPoint(corners[k], p);
    // Corner k fills entries 3k to 3k + 2, so the last corner fills 6 to 8.
    p.GetCoord(&key[3 * k]);
  }
  return key;
}

// The vertices repair re-creates each triangle of a split fan under a new
// number, same corner order, the split corner replaced by a new vertex at
// the same position. For each triangle it removed, the final triangle that
// replaced it, found by its corner positions (ties in ascending order).
std::vector<int> Replacements(MoxCldPolygon* iMesh, int iHighestBefore, const std::vector<CornerPositions>& iBefore,
                              const std::vector<char>& iValidBefore) {
  // Several removed triangles may share the same positions, so each key holds a queue. The
  // ascending loop below puts the lowest number first.
  std::map<CornerPositions, std::deque<int>> removed;
  for (int t = 1; t <= iHighestBefore; ++t)
    if (iValidBefore[t] && !iMesh->IsTriangleValid(t)) removed[iBefore[t]].push_back(t);
  // Indexed by triangle number, with entry 0 unused because numbers start at 1. A value of 0 means
  // no replacement, which MoxPyTriangleMap relies on.
  std::vector<int> replaced(static_cast<size_t>(iHighestBefore) + 1, 0);
  // Only numbers above the old highest can be re-created triangles. If the highest was 10 and
  // triangles 4 and 7, at equal positions, were removed, new triangles 11 and 12 replace 4 and 7
  // in that order.
  for (int t = iHighestBefore + 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    if (!iMesh->IsTriangleValid(t)) continue;
    auto found = removed.find(PositionsOf(iMesh, t));
    // An emptied queue stays in the map, so finding the key is not enough: front() on an empty
    // deque is undefined.
    if (found == removed.end() || found->second.empty()) continue;
    replaced[found->second.front()] = t;
    found->second.pop_front();
  }
  return replaced;
}

// What one repair did, gathered without the GIL.
struct RepairRun {
  // The same census at three moments: before any repair, between the two repairs, and at the end.
  Defects found, afterEdges, left;
  // A false value does not end RunRepair. Repair looks at it only after both repairs have run.
  bool edgesOk = false;
  int deletedTriangles = 0, splitVertices = 0, newVertices = 0;
  double edgesSeconds = 0.0, verticesSeconds = 0.0;
  std::vector<int> replaced;
};

void RepairEdges(MoxCldPolygon* iMesh, RepairRun& ioRun) {
  const auto start = std::chrono::steady_clock::now();
  MoxRef<MoxCldFixNonManifoldEdgesOper> edges(new MoxCldFixNonManifoldEdgesOper);
  ioRun.edgesOk = edges->Run(iMesh, nullptr) != FALSE;
  ioRun.deletedTriangles = edges->GetNbDeletedTriangles();
  ioRun.edgesSeconds = MoxPySecondsSince(start);
}

// Records which triangles exist and where their corners lie before the operator runs, because
// Replacements needs the positions of triangles that are then gone.
void RepairVertices(MoxCldPolygon* iMesh, RepairRun& ioRun) {
  // With TRUE the count serves as the highest triangle number, deleted ones included, so the
  // tables can be indexed by number. Hence also the extra entry and the validity test in the loop.
  const int highest = iMesh->GetNbTriangles(TRUE);
  std::vector<char> valid(static_cast<size_t>(highest) + 1, 0);
  std::vector<CornerPositions> positions(static_cast<size_t>(highest) + 1);
  for (int t = 1; t <= highest; ++t)
    if ((valid[t] = iMesh->IsTriangleValid(t) ? 1 : 0)) positions[t] = PositionsOf(iMesh, t);
  // The clock starts after the snapshot and is read before Replacements, so the seconds cover the
  // operator's work and not the bookkeeping for the map.
  const auto start = std::chrono::steady_clock::now();
  MoxRef<MoxCldFixNonManifoldVerticesOper> vertices(new MoxCldFixNonManifoldVerticesOper);
  vertices->Run(iMesh);
  ioRun.splitVertices = vertices->GetNbSplitVertices();
  ioRun.newVertices = vertices->GetNbNewVertices();
  ioRun.verticesSeconds = MoxPySecondsSince(start);
  ioRun.replaced = Replacements(iMesh, highest, positions, valid);
}

// Runs with the GIL released, so nothing in here or in what it calls may touch a Python object.
// Results go into the plain RepairRun, and Repair builds the dict from it.
RepairRun RunRepair(MoxCldPolygon* iMesh) {
  RepairRun run;
  run.found = MoxToolRepairCensus(iMesh);
  RepairEdges(iMesh, run);
  // Deleting triangles can leave new bow-ties: count what the vertices repair faces.
  run.afterEdges = MoxToolRepairCensus(iMesh);
  RepairVertices(iMesh, run);
  run.left = MoxToolRepairCensus(iMesh);
  return run;
}

py::dict Repair(MoxPyMesh& ioMesh) {
  MoxPyMesh::Use mesh(ioMesh);
  py::dict report;
  report["triangles"] = mesh->GetNbTriangles(FALSE);
  report["vertices"] = mesh->GetNbVertices();
  // Taken before both repairs, so the map spans them together. The replacements concern the
  // vertices repair only: a triangle deleted by the edges repair has none and maps to -1.
  const MoxPyNumbering before(mesh.Get(), false);
  const RepairRun run = MoxPyRunWithoutGil(false, [&] { return RunRepair(mesh.Get()); });
  AddDefects(report, "found:", run.found);
  report["edges repair: triangles deleted"] = run.deletedTriangles;
  report["edges repair: seconds"] = run.edgesSeconds;
  AddDefects(report, "after edges repair:", run.afterEdges);
  report["vertices repair: vertices split"] = run.splitVertices;
  report["vertices repair: vertices added"] = run.newVertices;
  report["vertices repair: seconds"] = run.verticesSeconds;
  AddDefects(report, "left:", run.left);
  report["triangle map"] = MoxPyTriangleMap(before, MoxPyNumbering(mesh.Get(), false), run.replaced);
  // Raised only after both repairs, so the caller gets no report although the mesh may already
  // have been changed in place.
  if (!run.edgesOk) MoxPyRaiseRuntimeError("the edges repair stopped on a broken neighbour relation");
  return report;
}

void DefineRepair(py::module_& ioModule) {
  ioModule.def("repair", &Repair, py::arg("mesh"),
               "Removes the non-manifold edges (deleting every triangle of an edge beyond its first two\n"
               "non-degenerate ones) and gives each fan of triangles touching at a hole vertex its own\n"
               "copy of the vertex, in place. Answers the report of `moxmesh repair --json` plus\n"
               "'triangle map': for each face row before, its row after (-1 when deleted).");
}
}  // namespace

MOX_PY_DEFINITIONS(Repair, 20, DefineRepair);
