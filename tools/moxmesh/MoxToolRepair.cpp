// moxmesh repair: removes the non-manifold edges and the bow-tie vertices on
// holes of a mesh, reporting the defects before and after.
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "MoxCldFixNonManifoldEdgesOper.h"
#include "MoxCldFixNonManifoldVerticesOper.h"
#include "MoxCldPolygon.h"
#include "MoxMeshFileFormat.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolMeasures.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"

namespace {
// Repairs a mesh in two steps, first its non-manifold edges and then its bow-tie vertices on
// holes, and saves the result. RunRepair loads the mesh and counts its defects, Repair edits it in
// place and counts again after each step, and all the counts go into one report. The report is
// printed before the exit status is decided, so the figures appear even when a step or the saving
// fails.
typedef MoxToolRepairDefects Defects;

// iWhen starts each key and keeps the three counts of a run apart, as in "found: non-manifold
// edges" and "left: non-manifold edges".
void AddDefects(MoxToolReport& ioReport, const std::string& iWhen, const Defects& iDefects) {
  ioReport.Add(iWhen + " non-manifold edges", static_cast<long long>(iDefects.nonManifoldEdges));
  // This row is present only when there are such edges, so a reader of the JSON must accept that
  // the key is missing.
  if (iDefects.nonManifoldEdges > 0)
    ioReport.Add(iWhen + " vertices on non-manifold edges", static_cast<long long>(iDefects.edgeEnds));
  ioReport.Add(iWhen + " non-manifold vertices on holes", static_cast<long long>(iDefects.holeVertices));
  ioReport.Add(iWhen + " other vertices with several fans", static_cast<long long>(iDefects.otherVertices));
}

// The steady clock does not jump when the system time is set, so the difference is never negative.
double SecondsSince(std::chrono::steady_clock::time_point iStart) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - iStart).count();
}

// STL stores corners: its reader welds coincident corners, which merges
// the copies the vertices repair made.
bool KeepsSplitVertices(const std::string& iPath) {
  // Filled by the call and not used: whether the file is compressed does not change how its format
  // stores vertices. Each format other than STL counts as keeping the split.
  bool gzip = false;
  return MoxMeshFileFormatOfPath(iPath.c_str(), gzip) != eMoxMeshStl;
}

// The two repairs in turn, with the defects after each.
bool Repair(MoxCldPolygon* ioMesh, MoxToolReport& ioReport) {
  // The return value speaks for the edges repair alone. The vertices repair runs in either case,
  // and its effect shows in the counts.
  auto start = std::chrono::steady_clock::now();
  MoxRef<MoxCldFixNonManifoldEdgesOper> edges(new MoxCldFixNonManifoldEdgesOper);
  const MoxBoolean edgesOk = edges->Run(ioMesh, nullptr);
  ioReport.Add("edges repair: triangles deleted", static_cast<long long>(edges->GetNbDeletedTriangles()));
  ioReport.Add("edges repair: seconds", SecondsSince(start));
  // Deleting triangles can leave new bow-ties: count what the vertices repair faces.
  AddDefects(ioReport, "after edges repair:", MoxToolRepairCensus(ioMesh));

  // Restarted so that the second time leaves out the edges repair and the count after it.
  start = std::chrono::steady_clock::now();
  MoxRef<MoxCldFixNonManifoldVerticesOper> vertices(new MoxCldFixNonManifoldVerticesOper);
  vertices->Run(ioMesh);
  ioReport.Add("vertices repair: vertices split", static_cast<long long>(vertices->GetNbSplitVertices()));
  ioReport.Add("vertices repair: vertices added", static_cast<long long>(vertices->GetNbNewVertices()));
  ioReport.Add("vertices repair: seconds", SecondsSince(start));
  // Other vertices with several fans may well remain here, since the vertices repair deals with
  // those on holes.
  AddDefects(ioReport, "left:", MoxToolRepairCensus(ioMesh));
  return edgesOk != FALSE;
}

int RunRepair(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output");
  if (!MoxToolCheckUnknownOptions("repair", ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail("repair", "expects one mesh file", 2);
  // Asked for before loading, so a forgotten option does not cost the reading of a large mesh.
  if (output.empty()) return MoxToolFail("repair", "needs --output FILE", 2);
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh("repair", path));
  if (!mesh) return 1;

  MoxToolReport report;
  report.Add("file", path);
  report.Add("triangles", static_cast<long long>(mesh->GetNbTriangles(FALSE)));
  report.Add("vertices", static_cast<long long>(mesh->GetNbVertices()));
  // Must come before Repair, which changes the mesh in place.
  AddDefects(report, "found:", MoxToolRepairCensus(mesh.Get()));
  const bool edgesOk = Repair(mesh.Get(), report);

  const bool saved = MoxToolSaveMesh("repair", output, mesh.Get());
  if (saved) report.Add("written", output);
  // Warns only about a file that was really written; the mesh in memory keeps its split vertices
  // whatever the format.
  if (saved && !KeepsSplitVertices(output))
    report.Add("warning", std::string("STL stores corners, not vertices: reading it back merges the split vertices "
                                      "again; write PLY or OBJ to keep the repair"));
  report.Print(json);
  // A stopped edges repair takes precedence over the saving result in the exit status.
  if (!edgesOk) return MoxToolFail("repair", "the edges repair stopped on a broken neighbour relation");
  return saved ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(Repair, "repair", "removes non-manifold edges and the bow-tie vertices on holes (--json)",
                 "  moxmesh repair MESH --output FILE [--json]\n"
                 "  Deletes the surplus triangles of every edge with more than two, then gives each fan\n"
                 "  of triangles touching at a boundary vertex its own copy of the vertex. Reports the\n"
                 "  defects found, what changed, and the defects left (vertices with several fans that\n"
                 "  are not on a hole, such as interior pinches, are reported but left alone). Write PLY\n"
                 "  or OBJ: STL stores corners, and reading it back merges the split vertices again.",
                 "json", RunRepair, 2);
