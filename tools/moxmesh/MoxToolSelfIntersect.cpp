// moxmesh selfintersect: the pairs of triangles of a mesh that intersect and
// share no vertex, as a count, as JSON, and as a mesh of the offending
// triangles for viewing. Also the "self-intersecting pairs" line of
// `info --intersections`.
#include "MoxToolSelfIntersect.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <unordered_map>

#include "MoxCldAABoundingBoxFactory.h"
#include "MoxCldBoundingVolumeTree.h"
#include "MoxCldBoundingVolumeTreeIntersector.h"
#include "MoxCldPolygon.h"
#include "MoxCldTriangleIntersector.h"
#include "MoxMeshArrays.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxRef.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolInfoExtras.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"

namespace {
// For each vertex, the first vertex at the same position (itself when none).
std::vector<int> SamePositionRepresentatives(const std::vector<double>& iXyz, int iNbPoints) {
  struct Key {
    double x, y, z;
    bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct Hash {
    // Equal keys must hash alike, and this hashes the raw bits: 0.0 and -0.0 compare equal but
    // differ in their sign bit, which is why the keys built below never hold -0.0.
    size_t operator()(const Key& k) const {
      uint64_t bits[3];
      std::memcpy(&bits[0], &k.x, 8);
      std::memcpy(&bits[1], &k.y, 8);
      std::memcpy(&bits[2], &k.z, 8);
      return static_cast<size_t>((bits[0] * 0x9E3779B97F4A7C15ull) ^ (bits[1] * 0xC2B2AE3D27D4EB4Full) ^
                                 (bits[2] * 0x165667B19E3779F9ull));
    }
  };
  std::vector<int> representative(static_cast<size_t>(iNbPoints) + 1, 0);
  std::unordered_map<Key, int, Hash> first;
  first.reserve(static_cast<size_t>(iNbPoints));
  for (int v = 1; v <= iNbPoints; ++v) {
    // -0.0 and 0.0 are one position.
    const Key key{iXyz[3 * v] + 0.0, iXyz[3 * v + 1] + 0.0, iXyz[3 * v + 2] + 0.0};
    // emplace leaves an existing entry alone, so the lowest vertex number at a position stands for
    // all of them: with vertices 2 and 7 at one point, both slots get 2.
    representative[v] = first.emplace(key, v).first->second;
  }
  return representative;
}
}  // namespace

// Works in two stages: the box tree walked against itself gives candidate pairs, then each is
// filtered by order, by shared corners and by the triangle test. A null mesh or a tree that cannot
// be built gives an empty list.
std::vector<std::pair<int, int>> MoxToolFindSelfIntersections(MoxCldPolygon* iMesh) {
  std::vector<std::pair<int, int>> pairs;
  if (!iMesh) return pairs;
  const MoxCldAABoundingBoxFactory factory;
  MoxCldBoundingVolumeTree tree(iMesh);
  if (!tree.CreateTree(&factory)) return pairs;
  MoxCldBoundingVolumeTreeIntersector intersector;
  intersector.Intersect(tree, tree);

  // Flat copies for the hot loop: positions by vertex, corners by triangle.
  const int nbPoints = iMesh->GetNbPoints(TRUE);
  const int nbTriangles = iMesh->GetNbTriangles(TRUE);
  // One spare block of three lets the 1-based vertex v start at 3 * v; corners below is laid out
  // the same way by triangle.
  std::vector<double> xyz(3 * (static_cast<size_t>(nbPoints) + 1));
  for (int v = 1; v <= nbPoints; ++v) {
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    p.GetCoord(&xyz[3 * static_cast<size_t>(v)]);
  }
  const std::vector<int> same = SamePositionRepresentatives(xyz, nbPoints);
  std::vector<int> corners(3 * (static_cast<size_t>(nbTriangles) + 1), 0);
  for (int t = 1; t <= nbTriangles; ++t) iMesh->GetTriangle(t, &corners[3 * static_cast<size_t>(t)]);

  const MoxRawCollint& set1 = intersector.GetTriangleSet1();
  const MoxRawCollint& set2 = intersector.GetTriangleSet2();
  const int* a = set1.Data();
  const int* b = set2.Data();
  double start[3][3], end[3][3];
  // The two sets run in parallel: a[k] and b[k] form candidate k. The strict test also drops a
  // triangle paired with itself; of (3, 5) and (5, 3) only (3, 5) goes on.
  for (int k = 0; k < set1.Size(); ++k) {
    // The walk of a tree against itself lists each pair both ways.
    if (a[k] >= b[k]) continue;
    const int* ca = &corners[3 * static_cast<size_t>(a[k])];
    const int* cb = &corners[3 * static_cast<size_t>(b[k])];
    // Neighbours always meet at their common corner or edge, so they are taken out before the
    // test. Comparing representatives instead of vertex numbers also catches neighbours across a
    // seam whose vertices are repeated.
    bool shared = false;
    for (int i = 0; i < 3 && !shared; ++i)
      for (int j = 0; j < 3; ++j)
        if (same[ca[i]] == same[cb[j]]) {
          shared = true;
          break;
        }
    if (shared) continue;
    // Only the return value of the test decides; coplanar, count and the two segment arrays are
    // there because the call takes them.
    unsigned char coplanar = 0;
    int count = 0;
    if (MoxCldTriangleIntersector::TriangleIntersect(&xyz[3 * ca[0]], &xyz[3 * ca[1]], &xyz[3 * ca[2]],
                                                     &xyz[3 * cb[0]], &xyz[3 * cb[1]], &xyz[3 * cb[2]], coplanar,
                                                     start, end, count))
      pairs.emplace_back(a[k], b[k]);
  }
  // Candidates arrive in the order of the tree walk; the sort gives the order by a, then b, that
  // callers are promised.
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

int MoxToolCountSelfIntersections(MoxCldPolygon* iMesh) {
  return static_cast<int>(MoxToolFindSelfIntersections(iMesh).size());
}

namespace {
// The offending triangles with their own vertices, numbered in order.
MoxMeshArrays OffendingTriangles(MoxCldPolygon* iMesh, const std::vector<std::pair<int, int>>& iPairs) {
  // A triangle can be in several pairs, so it is kept once: (2, 9) and (4, 9) give 2, 4, 9. The
  // sort has to precede unique, which drops only adjacent repeats.
  std::vector<int> triangles;
  for (const auto& p : iPairs) {
    triangles.push_back(p.first);
    triangles.push_back(p.second);
  }
  std::sort(triangles.begin(), triangles.end());
  triangles.erase(std::unique(triangles.begin(), triangles.end()), triangles.end());
  MoxMeshArrays arrays;
  std::unordered_map<int, int> renumbered;
  for (int t : triangles) {
    int corners[3];
    iMesh->GetTriangle(t, corners);
    for (int c : corners) {
      // The new number is worked out from the map's size before the insertion, so the first vertex
      // gets 1; for a vertex already present emplace ignores it and hands back the old entry.
      auto inserted = renumbered.emplace(c, static_cast<int>(renumbered.size()) + 1);
      if (inserted.second) {
        MoxMathPoint p;
        iMesh->GetPoint(c, p);
        arrays.xyz.insert(arrays.xyz.end(), {p.GetX(), p.GetY(), p.GetZ()});
      }
      arrays.corners.push_back(inserted.first->second);
    }
  }
  return arrays;
}

int RunSelfIntersect(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output");
  if (!MoxToolCheckUnknownOptions("selfintersect", ioArgs)) return 2;
  // Status 2 marks a wrong command line, 1 a mesh that cannot be loaded or written; finding pairs
  // does not change the status.
  if (ioArgs.Positional().size() != 1) return MoxToolFail("selfintersect", "expects one mesh file", 2);
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh("selfintersect", path));
  if (!mesh) return 1;

  // The time covers the search alone, including the building of the tree but not the loading or
  // writing of meshes.
  const auto started = std::chrono::steady_clock::now();
  const std::vector<std::pair<int, int>> pairs = MoxToolFindSelfIntersections(mesh.Get());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const MoxMeshArrays offending = OffendingTriangles(mesh.Get(), pairs);

  MoxToolReport report;
  report.Add("file", path);
  report.Add("triangles", static_cast<long long>(mesh->GetNbTriangles(FALSE)));
  report.Add("self-intersecting pairs", static_cast<long long>(pairs.size()));
  report.Add("triangles involved", static_cast<long long>(offending.GetNbTriangles()));
  report.Add("seconds", seconds);
  // Stays true when no file is asked for or there is nothing to write, so only a failed write
  // turns it false; the report is printed even then.
  bool written = true;
  if (!output.empty() && offending.GetNbTriangles() == 0) {
    // Mesh files cannot be empty: nothing to write for a clean mesh.
    report.Add("written", std::string("nothing (no offending triangle)"));
  } else if (!output.empty()) {
    MoxMeshIOError error;
    written = MoxMeshWriter::Write(output.c_str(), offending, MoxMeshWriteOptions(), error) == TRUE;
    if (written)
      report.Add("written", output);
    else
      MoxToolFail("selfintersect", error.ToString());
  }
  if (json) {
    std::vector<std::string> items;
    items.reserve(pairs.size());
    for (const auto& p : pairs) items.push_back("[" + std::to_string(p.first) + ", " + std::to_string(p.second) + "]");
    report.AddJsonArray("pairs", items);
  }
  report.Print(json);
  return written ? 0 : 1;
}

void AddIntersectionsToInfo(MoxCldPolygon* iMesh, const MoxToolArgs& iArgs, MoxToolReport& ioReport) {
  // The search goes over the whole mesh, so info pays for it only on request.
  if (!iArgs.Has("intersections")) return;
  ioReport.Add("self-intersecting pairs", static_cast<long long>(MoxToolCountSelfIntersections(iMesh)));
}
}  // namespace

MOX_TOOL_COMMAND(SelfIntersect, "selfintersect",
                 "pairs of triangles that intersect and share no vertex (--json, --output)",
                 "  moxmesh selfintersect MESH [--json] [--output FILE]\n"
                 "  Finds the pairs of triangles that meet (touching included) without sharing a vertex;\n"
                 "  corners at the same position count as shared. Candidates come from a box tree of the\n"
                 "  mesh walked against itself, each decided by a triangle test that snaps distances\n"
                 "  below 1e-6 of a unit to 0 (not an exact test: near-touching pairs count as touching).\n"
                 "  --json adds the pairs as [a, b] triangle numbers (1-based); --output writes the\n"
                 "  offending triangles as a mesh (nothing when there is none).",
                 "json", RunSelfIntersect, 12);
// Ties the function above to the info command; it uses the same search as the subcommand, so both
// give the same number of pairs for a mesh.
MOX_TOOL_INFO_EXTRA(SelfIntersections, 70, AddIntersectionsToInfo);
