// Which curve points touch each listed triangle, as runs of consecutive
// point numbers: a hand-made curve on two triangles and walks on a scan.
#include "MoxCldMeshCurveSegmentOper.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxMeshFixtures.h"
#include "MoxPiecesTestCurves.h"
#include "MoxRawCollPV.h"
#include "MoxTestData.h"

namespace {

using Runs = std::vector<std::vector<int>>;

// The runs of iTriangle, freeing them; FALSE answers are reported as {{-1}}.
Runs RunsOf(const MoxCldMeshCurveSegmentOper& iOper, int iTriangle) {
  // The caller owns the runs it is handed, so they are copied out and deleted here. The {{-1}}
  // answer cannot be mistaken for a real run, since point numbers start at 1, and it differs from
  // an empty result, which means the triangle is listed but no point touches it.
  MoxRawCollPV runs;
  if (!iOper.GetMeshPointIndices(iTriangle, runs)) return {{-1}};
  Runs out;
  for (void* entry : runs) {
    MoxRawCollint* run = static_cast<MoxRawCollint*>(entry);
    out.emplace_back(run->begin(), run->end());
    delete run;
  }
  return out;
}

MoxCldMeshPoint Face(int t, double x, double y) {
  MoxCldMeshPoint p;
  p.SetTriangle(t);
  p.SetPosition(MoxMathPoint(x, y, 0));
  return p;
}

// Edge 1-4 goes from (0, 0) to (1, 1), so equal coordinates put the point on it.
MoxCldMeshPoint Diagonal(double s) {
  MoxCldMeshPoint p;
  p.SetEdge(1, 4);
  p.SetPosition(MoxMathPoint(s, s, 0));
  return p;
}

}  // namespace

// Unit square: triangle 1 = (1, 2, 4) below the diagonal 1-4, triangle 2 =
// (1, 4, 3) above it. The curve goes 2 points above, across the diagonal,
// 1 below, back, 3 above, across, 1 below.
TEST(MoxCldMeshCurveSegmentOperTest, EntriesAreCutIntoRunsOfConsecutivePoints) {
  MoxMeshPtr mesh(MoxMakeGrid(1, 1));
  MoxRef<MoxCldMeshCurve> curve(new MoxCldMeshCurve(mesh.Get()));
  // The points are numbered 1 to 10 in this order, with the diagonal points at 3, 5 and 9. These
  // lie on both triangles and so are expected in the runs of both.
  for (const MoxCldMeshPoint& p : {Face(2, 0.2, 0.6), Face(2, 0.3, 0.6), Diagonal(0.4), Face(1, 0.6, 0.3),
                                   Diagonal(0.5), Face(2, 0.3, 0.7), Face(2, 0.2, 0.7), Face(2, 0.1, 0.7),
                                   Diagonal(0.6), Face(1, 0.8, 0.2)})
    curve->AppendPoint(p);
  MoxRef<MoxCldMeshCurveSegmentOper> oper(new MoxCldMeshCurveSegmentOper(mesh.Get()));
  MoxRawCollint triangles;
  for (int t : {1, 2, 1}) triangles.Append(t);  // listed twice: one entry, no leak
  ASSERT_TRUE(oper->Run(triangles, curve.Get()));
  // Triangle 1 is touched by points 3, 4, 5, 9, 10; the jump from 5 to 9 starts a new run.
  // Triangle 2 has 1, 2, 3 and then 5 to 9, cut because point 4 lies only in triangle 1.
  EXPECT_EQ(RunsOf(*oper, 1), (Runs{{3, 4, 5}, {9, 10}}));
  EXPECT_EQ(RunsOf(*oper, 2), (Runs{{1, 2, 3}, {5, 6, 7, 8, 9}}));

  // A vertex point goes to every listed triangle around it.
  MoxRef<MoxCldMeshCurve> corner(MoxPiecesVertexPath(mesh.Get(), {1}));
  // The same operator runs again, and the answers must come from the new curve alone.
  ASSERT_TRUE(oper->Run(triangles, corner.Get()));
  EXPECT_EQ(RunsOf(*oper, 1), (Runs{{1}}));
  EXPECT_EQ(RunsOf(*oper, 2), (Runs{{1}}));
}

TEST(MoxCldMeshCurveSegmentOperTest, RefusalsAndUnlistedTriangles) {
  MoxMeshPtr mesh(MoxMakeGrid(3, 3));
  MoxRef<MoxCldMeshCurveSegmentOper> oper(new MoxCldMeshCurveSegmentOper(mesh.Get()));
  MoxRawCollint triangles;
  triangles.Append(1);
  EXPECT_EQ(RunsOf(*oper, 1), (Runs{{-1}})) << "no table before the first Run";
  MoxRef<MoxCldMeshCurve> path(MoxPiecesVertexPath(mesh.Get(), {1, 2, 3}));
  ASSERT_TRUE(oper->Run(triangles, path.Get()));
  // Vertices 1 and 2 are corners of triangle 1 and vertex 3 is not, so the run stops at point 2.
  EXPECT_EQ(RunsOf(*oper, 1), (Runs{{1, 2}}));
  EXPECT_EQ(RunsOf(*oper, 3), (Runs{{-1}})) << "not listed";
  MoxRef<MoxCldMeshCurve> jump(MoxPiecesVertexPath(mesh.Get(), {1, 16}));
  EXPECT_FALSE(oper->Run(triangles, jump.Get()));
  EXPECT_EQ(RunsOf(*oper, 1), (Runs{{-1}})) << "a refused Run leaves no stale table";
  EXPECT_FALSE(oper->Run(triangles, nullptr));
  MoxRef<MoxCldMeshCurve> empty(new MoxCldMeshCurve(mesh.Get()));
  // An empty curve is accepted, unlike a null one: the listed triangle then answers successfully
  // with no runs.
  EXPECT_TRUE(oper->Run(triangles, empty.Get()));
  EXPECT_EQ(RunsOf(*oper, 1), Runs{});
}

TEST(MoxCldMeshCurveSegmentOperTest, RunsOfEveryCrossedTriangleCoverTheCurveOnAScan) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/elephant-with-holes.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/elephant-with-holes.off"));
  ASSERT_TRUE(mesh);
  std::mt19937 random(32);
  // Vertex numbers start at 1, hence the added 1; the remainder alone would give 0 to n - 1.
  std::vector<int> walk{1 + static_cast<int>(random() % static_cast<unsigned>(mesh->GetNbPoints()))};
  MoxPiecesRandomWalk(mesh.Get(), 400, random, walk);
  MoxRef<MoxCldMeshCurve> curve(MoxPiecesVertexPath(mesh.Get(), walk));
  std::set<int> crossed;
  MoxRawCollint fan;
  for (int v : walk) {
    mesh->GetVertexTriangles(v, fan);
    // The set keeps each triangle around the walk once, although neighbouring vertices share
    // triangles.
    crossed.insert(fan.begin(), fan.end());
  }
  MoxRawCollint triangles;
  for (int t : crossed) triangles.Append(t);
  MoxRef<MoxCldMeshCurveSegmentOper> oper(new MoxCldMeshCurveSegmentOper(mesh.Get()));
  ASSERT_TRUE(oper->Run(triangles, curve.Get()));
  std::set<int> covered;
  for (int t : crossed)
    for (const std::vector<int>& run : RunsOf(*oper, t)) {
      for (size_t i = 1; i < run.size(); ++i) EXPECT_EQ(run[i], run[i - 1] + 1);
      for (int j : run) {
        // Point j of the curve was built from walk[j - 1], so the triangles around that vertex
        // must include t.
        mesh->GetVertexTriangles(walk[j - 1], fan);
        EXPECT_TRUE(fan.Locate(t)) << "point " << j << " is not on triangle " << t;
        covered.insert(j);
      }
    }
  // Several triangles report the same point; the set counts it once, so equal sizes mean that no
  // point of the curve was left out.
  EXPECT_EQ(static_cast<int>(covered.size()), curve->GetNumPoints());
}
