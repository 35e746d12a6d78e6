// Stretches of a curve along hole boundaries: hand-made meshes with the
// interior edge between two hole vertices, and every hole of two scans.
#include "MoxCldMeshCurveHoleSegmentOper.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "MoxCldUtil.h"
#include "MoxMeshFixtures.h"
#include "MoxPiecesTestCurves.h"
#include "MoxRawCollPV.h"
#include "MoxTestData.h"

namespace {

using Runs = std::vector<std::vector<int>>;

// Each entry is a MoxRawCollint that the operator allocated and stored as a bare pointer, so the
// caller has to cast it back, copy its numbers and delete it. Works for either output list of the
// operator.
Runs Take(MoxRawCollPV& ioRuns) {
  Runs out;
  for (void* entry : ioRuns) {
    MoxRawCollint* run = static_cast<MoxRawCollint*>(entry);
    out.emplace_back(run->begin(), run->end());
    delete run;
  }
  // The entries now point to deleted runs, so the list is emptied before anyone can read it again.
  ioRuns.Size(0);
  return out;
}

// Runs a fresh operator and replaces both outputs, so a test can pass the same two vectors again
// and again without clearing them. Run has to answer TRUE here even when the mesh or the curve is
// null; unusable input shows up as empty lists, not as a failure.
void Pieces(MoxCldPolygon* iMesh, MoxCldMeshCurve* iCurve, Runs& oHole, Runs& oOther) {
  MoxRef<MoxCldMeshCurveHoleSegmentOper> oper(new MoxCldMeshCurveHoleSegmentOper(iMesh));
  MoxRawCollPV hole, other;
  EXPECT_TRUE(oper->Run(iCurve, hole, other));
  oHole = Take(hole);
  oOther = Take(other);
}

// Three triangles in a strip, (1, 2, 4), (2, 5, 4), (2, 3, 5): every vertex
// on the one boundary, edges 2-4 and 2-5 inside.
MoxCldPolygonQal* MakeStrip() {
  // Points 1, 2, 3 form the lower row at x = 0, 1, 2, and points 4, 5 the upper row at x = 0.5,
  // 1.5. The boundary is therefore 1-2-3-5-4, and both ends of each interior edge lie on it.
  const double xyz[] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 0.5, 1, 0, 1.5, 1, 0};
  const int corners[] = {1, 2, 4, 2, 5, 4, 2, 3, 5};
  return MoxCldPolygonQal::CreateFromArrays(5, xyz, 3, corners);
}

}  // namespace

TEST(MoxCldMeshCurveHoleSegmentOperTest, PiecesOnSmallMeshes) {
  struct Case {
    const char* what;
    MoxCldPolygonQal* (*make)();
    std::vector<int> path;
    Runs hole, other;
  };
  // Expected runs hold 1-based positions in the path, not vertex numbers, and neighbouring pieces
  // share the point where they meet. In the first row the steps 6-7 and 7-11 follow the hole,
  // which gives points 2, 3, 4; step 1-6 before them gives {1, 2} and step 11-15 after them gives
  // {4, 5}.
  const Case cases[] = {
      // Hole of the strip-with-hole grid: 6-7-11-10.
      {"across, along the hole, across", MoxMakeStripWithHole, {1, 6, 7, 11, 15}, {{2, 3, 4}}, {{1, 2}, {4, 5}}},
      {"only along the hole", MoxMakeStripWithHole, {6, 7, 11, 10}, {{1, 2, 3, 4}}, {}},
      {"outer rim then inner hole are different holes", MoxMakeStripWithHole, {2, 6, 7}, {{2, 3}}, {{1, 2}}},
      {"an interior edge between hole vertices", MakeStrip, {1, 2, 4, 5}, {{1, 2}, {3, 4}}, {{2, 3}}},
      {"interior edges only", MakeStrip, {4, 2, 5}, {}, {{1, 2, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoxMeshPtr mesh(c.make());
    MoxRef<MoxCldMeshCurve> curve(MoxPiecesVertexPath(mesh.Get(), c.path));
    Runs hole, other;
    Pieces(mesh.Get(), curve.Get(), hole, other);
    EXPECT_EQ(hole, c.hole);
    EXPECT_EQ(other, c.other);
  }
}

// Four inputs without a usable step: a null curve, a curve of one point, a curve whose two
// vertices share no edge, and a null mesh. Pieces still checks that Run returns TRUE for each of
// them.
TEST(MoxCldMeshCurveHoleSegmentOperTest, UnusableInputYieldsNothing) {
  MoxMeshPtr mesh(MoxMakeStripWithHole());
  Runs hole, other;
  MoxRef<MoxCldMeshCurve> single(MoxPiecesVertexPath(mesh.Get(), {6}));
  MoxRef<MoxCldMeshCurve> jump(MoxPiecesVertexPath(mesh.Get(), {1, 16}));
  // The cast gives the list's null the same pointer type as the other two entries; without it the
  // element type could not be deduced.
  for (MoxCldMeshCurve* curve : {static_cast<MoxCldMeshCurve*>(nullptr), single.Get(), jump.Get()}) {
    Pieces(mesh.Get(), curve, hole, other);
    EXPECT_TRUE(hole.empty() && other.empty());
  }
  Pieces(nullptr, single.Get(), hole, other);
  EXPECT_TRUE(hole.empty() && other.empty());
}

TEST(MoxCldMeshCurveHoleSegmentOperTest, CurveFormsCopyTheRunsPoints) {
  MoxMeshPtr mesh(MoxMakeStripWithHole());
  MoxRef<MoxCldMeshCurve> curve(MoxPiecesVertexPath(mesh.Get(), {1, 6, 7, 11, 15}));
  MoxRef<MoxCldMeshCurveHoleSegmentOper> oper(new MoxCldMeshCurveHoleSegmentOper(mesh.Get()));
  // The operator also has forms that give new curves in place of point numbers: with two lists it
  // separates hole and other pieces, with one it gives the other pieces alone.
  MoxListPtrMoxCldMeshCurve holePieces, otherPieces, onlyOther;
  ASSERT_TRUE(oper->Run(curve.Get(), holePieces, otherPieces));
  ASSERT_TRUE(oper->Run(curve.Get(), onlyOther));
  ASSERT_EQ(holePieces.Size(), 1);
  ASSERT_EQ(otherPieces.Size(), 2);
  ASSERT_EQ(onlyOther.Size(), 2);
  MoxRef<MoxCldMeshCurve> along(MoxPiecesVertexPath(mesh.Get(), {6, 7, 11}));
  MoxRef<MoxCldMeshCurve> last(MoxPiecesVertexPath(mesh.Get(), {11, 15}));
  // The lists are 1-based. Points 2 to 4 of the path are vertices 6, 7, 11, and its last piece,
  // points 4 to 5, is 11, 15.
  EXPECT_TRUE(*holePieces[1] == *along);
  EXPECT_TRUE(*otherPieces[2] == *last);
  EXPECT_TRUE(*onlyOther[2] == *last);
  // The pieces belong to the caller, and the lists hold plain pointers, so each list is released
  // by hand.
  MoxCldUtil::ReleaseObjects(holePieces);
  MoxCldUtil::ReleaseObjects(otherPieces);
  MoxCldUtil::ReleaseObjects(onlyOther);
}

// Each hole: a boundary path of k steps, continued by a walk across the mesh.
TEST(MoxCldMeshCurveHoleSegmentOperTest, EveryHoleOfTwoScans) {
  for (const char* name : {"cgal/data/meshes/elephant-with-holes.off", "cgal/data/meshes/mech-holes-shark.off"}) {
    SCOPED_TRACE(name);
    MOX_REQUIRE_TEST_FILE(path, name);
    MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(name));
    ASSERT_TRUE(mesh);
    MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(mesh.Get()));
    // A fixed seed gives the same walks in each test run, so a failure can be repeated.
    std::mt19937 random(7);
    const std::vector<std::pair<int, int>> holes = MoxPiecesOneEdgePerHole(mesh.Get(), *topology);
    ASSERT_FALSE(holes.empty());
    for (const auto& hole : holes) {
      std::vector<int> walk{hole.first, hole.second};
      for (int k = 0; k < 6; ++k) {
        // Takes the current and the previous vertex, so the path keeps its direction around the
        // hole. Zero means there is no next vertex, and meeting the first vertex again stops the
        // path before it closes: on a hole with three edges it ends as a, b, c. At most seven hole
        // edges come from this part.
        const int next = topology->GetNextHoleVertex(walk.back(), walk[walk.size() - 2]);
        if (!next || next == walk.front()) break;
        walk.push_back(next);
      }
      // The walk may return to a boundary and follow it for a while, so further hole runs can
      // appear after the first.
      MoxPiecesRandomWalk(mesh.Get(), 15, random, walk);
      MoxRef<MoxCldMeshCurve> curve(MoxPiecesVertexPath(mesh.Get(), walk));
      Runs holeRuns, otherRuns;
      Pieces(mesh.Get(), curve.Get(), holeRuns, otherRuns);
      // The path begins with a hole edge by construction, so there must be a hole run and the
      // first one must start at point 1.
      ASSERT_FALSE(holeRuns.empty());
      EXPECT_EQ(holeRuns.front().front(), 1);
      // Concatenated in point order, shared points once: 1..n.
      Runs all = holeRuns;
      // Sorting puts the runs of both kinds in order of their first point. Skipping a number equal
      // to the last one kept removes the shared ends: {1, 2, 3} and {3, 4} join to 1, 2, 3, 4. A
      // gap or a longer overlap, such as {1, 2, 3} with {2, 3, 4}, breaks the size or the counting
      // check below.
      all.insert(all.end(), otherRuns.begin(), otherRuns.end());
      std::sort(all.begin(), all.end());
      std::vector<int> joined;
      for (const std::vector<int>& run : all)
        for (int j : run)
          if (joined.empty() || joined.back() != j) joined.push_back(j);
      ASSERT_EQ(static_cast<int>(joined.size()), curve->GetNumPoints());
      for (size_t j = 0; j < joined.size(); ++j) EXPECT_EQ(joined[j], static_cast<int>(j) + 1);
      std::set<int> holeSteps;  // k of each step (k, k+1) in a hole run
      for (const std::vector<int>& run : holeRuns)
        for (size_t i = 0; i + 1 < run.size(); ++i) holeSteps.insert(run[i]);
      for (int k = 1; k < curve->GetNumPoints(); ++k) {
        // Step k joins points k and k + 1, which are walk[k - 1] and walk[k] because the vector
        // counts from 0. The comparison works both ways: a hole edge missing from the hole runs
        // fails, and so does another edge listed there.
        const bool free = walk[k - 1] != walk[k] && topology->IsHoleEdge(walk[k - 1], walk[k]);
        EXPECT_EQ(free, holeSteps.count(k) == 1) << "step " << k;
      }
    }
  }
}

// Triangles with three corners on one hole: their interior edges never run
// along the hole.
TEST(MoxCldMeshCurveHoleSegmentOperTest, InteriorEdgesOfRimTrianglesOnScans) {
  for (const char* name : {"cgal/data/meshes/elephant-with-holes.off", "cgal/data/meshes/mech-holes-shark.off"}) {
    SCOPED_TRACE(name);
    MOX_REQUIRE_TEST_FILE(path, name);
    MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(name));
    ASSERT_TRUE(mesh);
    MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(mesh.Get()));
    int interior = 0;
    for (int t = 1; t <= mesh->GetNbTriangles(TRUE); ++t) {
      // The loop goes over triangle numbers, and some of these may not stand for a valid triangle.
      if (!mesh->IsTriangleValid(t)) continue;
      int c[3];
      topology->GetVertices(t, c);
      if (!topology->IsHoleVertex(c[0]) || !topology->IsHoleVertex(c[1]) || !topology->IsHoleVertex(c[2])) continue;
      for (int k = 0; k < 3; ++k) {
        // The remainder wraps the last corner to the first, giving the pairs 0-1, 1-2 and 2-0.
        const int a = c[k], b = c[(k + 1) % 3];
        if (topology->IsHoleEdge(a, b)) continue;
        // Counts the edges tested, so that the final check fails if a scan offers none and the
        // loop has proved nothing. An edge between two such triangles counts twice.
        ++interior;
        MoxRef<MoxCldMeshCurve> step(MoxPiecesVertexPath(mesh.Get(), {a, b}));
        Runs holeRuns, otherRuns;
        Pieces(mesh.Get(), step.Get(), holeRuns, otherRuns);
        EXPECT_TRUE(holeRuns.empty()) << "edge " << a << "-" << b;
        EXPECT_EQ(otherRuns, (Runs{{1, 2}}));
      }
    }
    EXPECT_GT(interior, 0);
  }
}
