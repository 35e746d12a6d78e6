// The update on real scans: hole curves across bisections of every hole
// edge, and plane sections across random splits and bisections of the
// triangles they cross.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveUpdateOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldTriangleMap.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRef.h"
#include "MoxTestCurveChecks.h"
#include "MoxTestData.h"
#include "MoxTestEdits.h"
#include "MoxTestPlaneCut.h"

namespace {
// A closed vertex path as a loop: its vertices without the closing repeat,
// rotated to start at the smallest.
std::vector<int> Loop(const MoxCldMeshCurve& iCurve) {
  // The failed expectation does not stop the helper: an empty path passes through the steps below
  // unharmed and comes back as an empty loop.
  MoxRawCollint vertices;
  EXPECT_TRUE(iCurve.GetVertexPath(vertices));
  std::vector<int> loop(vertices.begin(), vertices.end());
  // The size test keeps a path of one vertex, whose front and back are the same element, from
  // being emptied.
  if (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
  // Two extractions may start the same hole at different vertices, so the start is normalised: 5 9
  // 2 5 becomes 5 9 2 and then 2 5 9. The direction is kept, so a loop walked the other way round
  // compares as different.
  std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
  return loop;
}

// Collecting the loops in a set makes the comparison independent of the order in which the curves
// are listed.
std::set<std::vector<int>> Loops(const MoxListPtrMoxCldMeshCurve& iCurves) {
  std::set<std::vector<int>> loops;
  for (const MoxCldMeshCurve* curve : iCurves) loops.insert(Loop(*curve));
  return loops;
}

// The operator lives just for this call, while the curves in oHoles outlive it; the caller gives
// them back with ReleaseObjects.
MoxBoolean ExtractHoles(MoxCldPolygon* iMesh, MoxListPtrMoxCldMeshCurve& oHoles) {
  MoxRef<MoxCldHolesExtractOper> oper(new MoxCldHolesExtractOper);
  return oper->Run(iMesh, oHoles);
}

TEST(MoxCldMeshCurveUpdateOperScan, HoleCurvesFollowBisectedHoleEdges) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/elephant-with-holes.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/elephant-with-holes.off"));
  ASSERT_TRUE(mesh);
  MoxTestSetScanResolution(mesh.Get());
  MoxListPtrMoxCldMeshCurve holes;
  ASSERT_TRUE(ExtractHoles(mesh.Get(), holes));
  ASSERT_EQ(holes.Size(), 106);
  MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
  // Binding comes before the first bisection, while the curves still match the mesh.
  ASSERT_TRUE(update->SetPolyMeshCurves(holes));
  MoxCldTriangleMap map;
  int bisected = 0;
  for (const MoxCldMeshCurve* hole : holes) {
    MoxRawCollint vertices;
    // The hole curves are not updated until Run, so this path still names the original vertices
    // while the mesh is being changed. Positions count from 1, hence the pairs (k, k + 1) up to
    // the last vertex.
    hole->GetVertexPath(vertices);
    for (int k = 1; k < vertices.Size(); ++k)
      bisected += MoxTestBisectEdge(mesh.Get(), vertices[k], vertices[k + 1], map) != 0;
  }
  ASSERT_GT(bisected, 106);
  EXPECT_TRUE(update->Run(&map));
  MoxListPtrMoxCldMeshCurve edited;
  // A fresh extraction from the edited mesh is the reference: the carried curves must name the
  // same vertices, the new midpoints included.
  ASSERT_TRUE(ExtractHoles(mesh.Get(), edited));
  EXPECT_EQ(Loops(holes), Loops(edited));
  int points = 0;
  // A closed curve repeats its first point at the end, so points minus one is its number of edges.
  // A hole of 3 edges has 4 points; with all three bisected it has 7, and 7 - 1 = 2 * 3. The sum
  // therefore matches just when no hole edge was left whole.
  for (const MoxCldMeshCurve* hole : holes) points += hole->GetNumPoints() - 1;
  EXPECT_EQ(points, 2 * bisected);
  MoxCldUtil::ReleaseObjects(holes);
  MoxCldUtil::ReleaseObjects(edited);
}

// One plane section: axis is 0, 1 or 2 for x, y or z, ratio goes to MoxTestContours to place the
// plane, and seed fixes the sequence of random edits.
struct Section {
  int axis;
  double ratio;
  unsigned seed;
};

class MoxCldMeshCurveUpdateOperSections : public ::testing::TestWithParam<Section> {};

TEST_P(MoxCldMeshCurveUpdateOperSections, SectionsStayOnTheirPlane) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/bunny00.off"));
  ASSERT_TRUE(mesh);
  const double tol = MoxTestSetScanResolution(mesh.Get());
  MoxListPtrMoxCldMeshCurve curves;
  const MoxTestPlaneCut cut = MoxTestContours(mesh.Get(), GetParam().axis, GetParam().ratio, curves);
  ASSERT_GT(curves.Size(), 0);
  // Run changes the bound curves in place, so copies are needed for the comparison. These
  // references own the copies; the curves in the list are released by hand at the end.
  std::vector<MoxRef<MoxCldMeshCurve>> before;
  for (MoxCldMeshCurve* curve : curves) {
    ASSERT_TRUE(curve->IsRegular());
    before.emplace_back(new MoxCldMeshCurve(*curve));
  }
  MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
  ASSERT_TRUE(update->SetPolyMeshCurves(curves));
  MoxCldTriangleMap map;
  // A fixed seed makes each run choose the same edits, so that a failure can be repeated.
  std::mt19937 random(GetParam().seed);
  // The remainder is nonzero for two values out of three, so about a third of the crossed
  // triangles are passed over and the curves run through both edited and unedited parts.
  for (int t : cut.triangles)
    if (random() % 3) MoxTestRandomEdit(mesh.Get(), t, random, map);
  EXPECT_TRUE(update->Run(&map));
  // The list counts from 1 and the vector from 0, hence before[i - 1].
  for (int i = 1; i <= curves.Size(); ++i) {
    const MoxCldMeshCurve& curve = *curves[i];
    EXPECT_TRUE(curve.IsRegular()) << "curve " << i;
    MoxExpectLiveMeshPoints(curve, mesh.Get());
    // Strictly more points: each curve has to gain at least one crossing with a new edge, so a
    // contour that no edit reached would fail here.
    EXPECT_GT(curve.GetNumPoints(), before[i - 1]->GetNumPoints());
    double worst = 0.0;
    for (int k = 1; k <= curve.GetNumPoints(); ++k) {
      MoxMathPoint p;
      curve.GetPoint(k, p);
      // The coordinate along the normal of the cutting plane; its distance from cut.value is how
      // far the point has left the plane.
      const double coordinate = GetParam().axis == 0 ? p.GetX() : GetParam().axis == 1 ? p.GetY() : p.GetZ();
      worst = std::max(worst, std::fabs(coordinate - cut.value));
    }
    EXPECT_LE(worst, 2 * tol) << "curve " << i;
    // The deviation is taken both ways round, so the check does not depend on the measure being
    // symmetric: neither polyline may stray from the other.
    EXPECT_LE(MoxPolylineDeviation(curve, *before[i - 1]), 2 * tol);
    EXPECT_LE(MoxPolylineDeviation(*before[i - 1], curve), 2 * tol);
  }
  MoxCldUtil::ReleaseObjects(curves);
}

// One section for each axis, with its own ratio and seed.
INSTANTIATE_TEST_SUITE_P(Bunny, MoxCldMeshCurveUpdateOperSections,
                         ::testing::Values(Section{0, 0.5, 1}, Section{1, 0.37, 2}, Section{2, 0.61, 3}));
}  // namespace
