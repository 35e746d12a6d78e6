// The curve-bounded seed fill on real scans, bounded by axis-plane section
// loops (edge points only, computed independently of the library): the
// selection stays on the seed's side of the plane, the two sides found from
// the loop's orientation split the mesh, and two crossing loops split it
// into four.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveSeedFillOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxTestPlaneCut.h"

namespace {
// The axis is 0 for x, 1 for y and 2 for z, as Coordinate reads it. The ratio goes to
// MoxTestContours, which hands back the plane's coordinate on that axis as value.
struct Plane {
  const char* file;
  int axis;
  double ratio;
};

// Planes that cut each scan in a single closed loop.
const Plane kSingleLoopPlanes[] = {
    {"cgal/data/meshes/bunny00.off", 1, 0.5},
    {"cgal/data/meshes/armadillo.off", 1, 0.5},
    {"cgal/data/meshes/refined_elephant.off", 0, 0.3},
};

double Coordinate(MoxCldPolygon* iMesh, int iVertex, int iAxis) {
  MoxMathPoint p;
  iMesh->GetPoint(iVertex, p);
  return iAxis == 0 ? p.GetX() : iAxis == 1 ? p.GetY() : p.GetZ();
}

std::vector<int> Vertices(MoxCldPolygon* iMesh) {
  std::vector<int> vertices;
  // Vertex numbers start at 1, and some numbers in the range may not be vertices, so each is asked
  // for.
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v)
    if (iMesh->IsAVertex(v)) vertices.push_back(v);
  return vertices;
}

// The vertex farthest from the plane on side iSign (+1 above, -1 below).
int FarthestVertex(MoxCldPolygon* iMesh, int iAxis, double iValue, int iSign) {
  // Stays 0, which is no vertex number, when nothing lies strictly on the wanted side. With iSign
  // = -1 and a plane at 2, a vertex at 0.5 scores -1 * (0.5 - 2) = 1.5.
  int best = 0;
  double farthest = 0.0;
  for (int v : Vertices(iMesh)) {
    const double d = iSign * (Coordinate(iMesh, v, iAxis) - iValue);
    if (d > farthest) best = v, farthest = d;
  }
  return best;
}

using Edge = std::pair<int, int>;
// Puts the smaller number first, so that (7, 3) and (3, 7) name the same edge whichever way it is
// walked.
Edge Key(int iA, int iB) { return iA < iB ? Edge(iA, iB) : Edge(iB, iA); }

// How many points of the curves lie on each edge, counted from the curves
// themselves.
std::map<Edge, int> EdgePointCounts(const MoxListPtrMoxCldMeshCurve& iCurves) {
  std::map<Edge, int> counts;
  for (const MoxCldMeshCurve* curve : iCurves)
    for (int i = 1; i < curve->GetNumPoints(); ++i) {  // the closing point once
      MoxCldMeshPoint point;
      int a = 0, b = 0;
      curve->GetMeshPoint(i, point);
      // Points that do not lie on an edge are left out of the counts.
      if (point.GetEdge(a, b)) ++counts[Key(a, b)];
    }
  return counts;
}

// No edge between two selected vertices carries an odd number of curve
// points.
void ExpectNoSelectedEdgeCrossedOddly(MoxCldPolygon* iMesh, const std::set<int>& iSelected,
                                      const std::map<Edge, int>& iCounts) {
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(iMesh));
  MoxRawCollint ring;
  int oddEdges = 0;
  for (int v : iSelected) {
    topology->GetNeighborVertices(v, ring);
    for (int w : ring) {
      const auto found = iCounts.find(Key(v, w));
      // An odd count puts the two ends of an edge on opposite sides of the curves, while an even
      // count brings the path back to its own side. An edge inside the selection is met from both
      // ends and counted twice, which is harmless as only zero passes.
      if (iSelected.count(w) && found != iCounts.end() && found->second % 2) ++oddEdges;
    }
  }
  EXPECT_EQ(oddEdges, 0);
}

// Drops the order and any repeats, so that selections can be compared by content alone.
std::set<int> AsSet(const MoxRawCollint& iList) { return std::set<int>(iList.begin(), iList.end()); }

size_t CommonVertices(const std::set<int>& iA, const std::set<int>& iB) {
  return static_cast<size_t>(std::count_if(iA.begin(), iA.end(), [&](int v) { return iB.count(v) > 0; }));
}

class MoxCldMeshCurveSeedFillOperScan : public testing::TestWithParam<Plane> {};

// Fills once from a given seed and twice by side of the loop, then compares the three selections.
// The seeded fill is checked against the plane's coordinate, which the fill is never given.
TEST_P(MoxCldMeshCurveSeedFillOperScan, ASectionLoopSplitsTheScanIntoItsTwoSides) {
  const Plane plane = GetParam();
  MOX_REQUIRE_TEST_FILE(path, plane.file);
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(plane.file));
  ASSERT_TRUE(mesh);
  MoxTestSetScanResolution(mesh.Get());
  MoxListPtrMoxCldMeshCurve loops;
  const MoxTestPlaneCut cut = MoxTestContours(mesh.Get(), plane.axis, plane.ratio, loops);
  ASSERT_EQ(loops.Size(), 1);
  // The list counts from 1, so this is its single loop.
  ASSERT_TRUE(loops[1]->IsClosedLoop());

  MoxRef<MoxCldMeshCurveSeedFillOper> fill(new MoxCldMeshCurveSeedFillOper);
  MoxRawCollint above, left, right;
  // The farthest vertex above the plane is a seed whose side is beyond doubt.
  const int seed = FarthestVertex(mesh.Get(), plane.axis, cut.value, +1);
  ASSERT_TRUE(fill->Run(loops, seed, above));
  EXPECT_EQ(fill->GetCurveVertices().Size(), 0) << "a section loop of edge points meets no vertex";
  int farSide = 0;
  for (int v : above) farSide += Coordinate(mesh.Get(), v, plane.axis) < cut.value ? 1 : 0;
  EXPECT_EQ(farSide, 0);
  // Guards against a fill that stops near its seed, which would pass the side check with almost
  // nothing selected.
  EXPECT_GT(above.Size(), mesh->GetNbVertices() / 10);
  const std::map<Edge, int> counts = EdgePointCounts(loops);
  ExpectNoSelectedEdgeCrossedOddly(mesh.Get(), AsSet(above), counts);

  // No seed vertex is passed here: TRUE and FALSE ask for the left and right of the loop's
  // direction. Which of them lies above the plane depends on that direction, so either may match
  // the seeded side below.
  ASSERT_TRUE(fill->Run(loops, left, TRUE));
  ASSERT_TRUE(fill->Run(loops, right, FALSE));
  const std::set<int> leftSet = AsSet(left), rightSet = AsSet(right);
  EXPECT_EQ(CommonVertices(leftSet, rightSet), 0u);
  // With no vertex in common, the two sizes can add up to the vertex count only if no vertex was
  // missed.
  EXPECT_EQ(leftSet.size() + rightSet.size(), Vertices(mesh.Get()).size()) << "the two sides cover the mesh";
  EXPECT_TRUE(leftSet == AsSet(above) || rightSet == AsSet(above)) << "one side is the seeded side";
  ExpectNoSelectedEdgeCrossedOddly(mesh.Get(), rightSet, counts);
  // The list holds plain pointers, so the loops are released once the last run and check are done
  // with them.
  MoxCldUtil::ReleaseObjects(loops);
}

INSTANTIATE_TEST_SUITE_P(SingleLoopPlanes, MoxCldMeshCurveSeedFillOperScan, testing::ValuesIn(kSingleLoopPlanes));

TEST(MoxCldMeshCurveSeedFillOperScanQuadrants, TwoCrossingLoopsSplitTheBunnyIntoFour) {
  const char* file = "cgal/data/meshes/bunny00.off";
  MOX_REQUIRE_TEST_FILE(path, file);
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(file));
  ASSERT_TRUE(mesh);
  MoxTestSetScanResolution(mesh.Get());
  MoxListPtrMoxCldMeshCurve loops;
  // Both calls add to the same list, so the fills below are bounded by the y loop and the x loop
  // together.
  const double y = MoxTestContours(mesh.Get(), 1, 0.5, loops).value;
  const double x = MoxTestContours(mesh.Get(), 0, 0.7, loops).value;
  ASSERT_EQ(loops.Size(), 2);

  MoxRef<MoxCldMeshCurveSeedFillOper> fill(new MoxCldMeshCurveSeedFillOper);
  std::vector<std::set<int>> quadrants;
  size_t total = 0;
  // The signs pick a quadrant: sx = -1 is below the x plane and sx = 1 above it, and sy does the
  // same for y.
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) {
      // The vertex deepest inside the quadrant.
      int seed = 0;
      double deepest = 0.0;
      for (int v : Vertices(mesh.Get())) {
        // The smaller of the two signed distances is positive only strictly inside the quadrant.
        // With planes at x = 0.2 and y = 0.5, signs -1 and 1, a vertex at (0.1, 0.9) scores
        // min(0.1, 0.4) = 0.1.
        const double depth = std::min(sx * (Coordinate(mesh.Get(), v, 0) - x), sy * (Coordinate(mesh.Get(), v, 1) - y));
        if (depth > deepest) seed = v, deepest = depth;
      }
      ASSERT_NE(seed, 0);
      MoxRawCollint selected;
      ASSERT_TRUE(fill->Run(loops, seed, selected));
      int outside = 0;
      // A vertex exactly on a plane is not counted as outside, since only negative distances are.
      for (int v : selected)
        outside += (sx * (Coordinate(mesh.Get(), v, 0) - x) < 0 || sy * (Coordinate(mesh.Get(), v, 1) - y) < 0) ? 1 : 0;
      EXPECT_EQ(outside, 0) << "quadrant " << sx << ", " << sy;
      quadrants.push_back(AsSet(selected));
      total += quadrants.back().size();
    }
  // No two quadrants may share a vertex; only then does the total below prove that each vertex was
  // reached exactly once.
  for (size_t i = 0; i < quadrants.size(); ++i)
    for (size_t j = i + 1; j < quadrants.size(); ++j) EXPECT_EQ(CommonVertices(quadrants[i], quadrants[j]), 0u);
  EXPECT_EQ(total, Vertices(mesh.Get()).size()) << "the four quadrants cover the mesh";
  MoxCldUtil::ReleaseObjects(loops);
}
}  // namespace
