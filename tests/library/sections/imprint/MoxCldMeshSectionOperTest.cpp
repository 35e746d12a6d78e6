/*
 * Imprints curves into small meshes with known geometry, so that each curve becomes a path along
 * mesh edges while the surface stays the same. Most tests follow one order: make the curves,
 * record the mesh and its area, run the operator, then compare the result with the record through
 * the triangle map. Curves and mesh are both changed by a run, which is why the record and any
 * curve copies come first. The remaining tests cover refused input, an early stop, the sliver pass
 * and the typical segment length.
 */
#include "MoxCldMeshSectionOper.h"

#include <gtest/gtest.h>

#include <memory>

#include "../../meshcurves/pieces/MoxPiecesTestCurves.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxCldTriangleMap.h"
#include "MoxCldUtil.h"
#include "MoxImprintTestChecks.h"
#include "MoxMeshArrays.h"
#include "MoxMathConstants.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshSnapshot.h"
#include "MoxRef.h"
#include "MoxStopAfterReports.h"
#include "MoxTestCurveChecks.h"
#include "MoxTestMeshPoints.h"
#include "MoxTestPlaneCut.h"

// A wavy 8 x 8 grid, two of its contour lines (x = 2.5 and another), and
// the mesh as it was before the test imprints them.
class MoxCldMeshSectionOperOnWavyGrid : public ::testing::Test {
 protected:
  // The first contour is fixed at x = 2.5 and the arguments choose the second. The record is taken
  // here, so a test must call this before it imprints. An ASSERT failing in here returns to the
  // test, not out of it.
  void Contours(int iAxis, double iValue) {
    MoxTestContoursAt(mesh.Get(), 0, 2.5, curves);
    MoxTestContoursAt(mesh.Get(), iAxis, iValue, curves);
    ASSERT_EQ(curves.Size(), 2);
    before = std::make_unique<MoxMeshSnapshot>(*mesh);
    area = MoxTotalArea(mesh.Get());
  }
  // The list holds plain pointers and does not free the curves. TearDown also runs after a failed
  // assertion, and before the mesh member is destroyed.
  void TearDown() override { MoxCldUtil::ReleaseObjects(curves); }

  MoxMeshPtr mesh{MoxMakeWavyGrid(8)};
  MoxListPtrMoxCldMeshCurve curves;
  std::unique_ptr<MoxMeshSnapshot> before;
  double area = 0.0;
  MoxCldTriangleMap map;
};

TEST_F(MoxCldMeshSectionOperOnWavyGrid, CrossingContoursBecomeVertexPathsOnTheSameSurface) {
  Contours(1, 3.4);
  // Copies, because the imprint changes the curves in place and their old course is needed for the
  // comparison.
  MoxCldMeshCurve across(*curves[1]), along(*curves[2]);
  ASSERT_TRUE(MoxTestImprint(mesh.Get(), curves, map));
  MoxExpectVertexPathsOnEdges(mesh.Get(), curves);
  MoxExpectSurfaceKept(*before, area, mesh.Get(), map);
  // Each runs where it ran; the crossing is a vertex of both.
  EXPECT_LT(MoxPolylineDeviation(*curves[1], across), 1e-12);
  EXPECT_LT(MoxPolylineDeviation(*curves[2], along), 1e-12);
  // The curve already had a point at each edge it crossed, so the crossing with the other contour
  // is its one additional point.
  EXPECT_EQ(curves[1]->GetNumPoints(), across.GetNumPoints() + 1);
}

TEST_F(MoxCldMeshSectionOperOnWavyGrid, StopKeepsTheEditsInTheCallersMap) {
  // The lines x = 2.5 and x = 5.5 are parallel. They share no point, so the first can be finished
  // while the second is still unchanged.
  Contours(0, 5.5);
  MoxRef<MoxStopAfterReports> stop(new MoxStopAfterReports(1));
  EXPECT_FALSE(MoxTestImprint(mesh.Get(), curves, map, stop.Get()));
  EXPECT_EQ(stop->calls, 1);
  EXPECT_TRUE(curves[1]->IsAVertexPath());
  EXPECT_FALSE(curves[2]->IsAVertexPath());
  // The curve that was not reached must still be valid on the mesh as edited for the first one.
  EXPECT_TRUE(curves[2]->IsRegular());
  // The map has to describe the edits made up to the stop, otherwise this comparison with the old
  // mesh would not hold.
  MoxExpectSurfaceKept(*before, area, mesh.Get(), map);
}

TEST(MoxCldMeshSectionOper, ClosedLoopReusesItsFirstVertexToClose) {
  const MoxMeshArrays arrays = MoxBumpyGridArrays();
  MoxMeshPtr mesh(MoxCldPolygonQal::CreateFromArrays(arrays.GetNbPoints(), arrays.xyz.data(), arrays.GetNbTriangles(),
                                                     arrays.corners.data()));
  MoxListPtrMoxCldMeshCurve curves;
  MoxTestContoursAt(mesh.Get(), 2, 1.0, curves);
  ASSERT_EQ(curves.Size(), 1);
  ASSERT_TRUE(curves[1]->IsClosedLoop());
  // A closed loop lists its start point again at the end, so the number of distinct points is one
  // less.
  const int distinct = curves[1]->GetNumPoints() - 1;
  const int vertices = mesh->GetNbVertices();
  const MoxMeshSnapshot before(*mesh);
  MoxCldTriangleMap map;
  ASSERT_TRUE(MoxTestImprint(mesh.Get(), curves, map));
  EXPECT_TRUE(curves[1]->IsClosedLoop());
  // Each distinct point adds one vertex. A closing point that made a vertex of its own would give
  // one more than this.
  EXPECT_EQ(mesh->GetNbVertices(), vertices + distinct);
  EXPECT_EQ(MoxMeasureFidelity(before, mesh.Get(), map).unusedNewPoints, 0);
  MoxCldUtil::ReleaseObjects(curves);
}

TEST(MoxCldMeshSectionOper, RefusesBadInputWithoutTouchingTheMesh) {
  MoxMeshPtr grid(MoxMakeGrid(4, 4));
  // The vertices (0, 0) and (3, 3) share no triangle, so the segment between them does not lie on
  // the mesh.
  MoxRef<MoxCldMeshCurve> jump(MoxPiecesVertexPath(grid.Get(), {MoxGridVertex(4, 0, 0), MoxGridVertex(4, 3, 3)}));
  MoxMeshPtr crowded(MoxMakeThreeTrianglesOnEdge());
  MoxRef<MoxCldMeshCurve> edge(MoxPiecesVertexPath(crowded.Get(), {1, 2}));
  // This grid is built exactly like the first, so the vertex numbers fit both. Only the mesh the
  // curve belongs to tells them apart.
  MoxMeshPtr other(MoxMakeGrid(4, 4));
  MoxRef<MoxCldMeshCurve> foreign(MoxPiecesVertexPath(other.Get(), {1, 2}));
  struct Case {
    const char* what;
    MoxCldPolygon* mesh;
    MoxCldMeshCurve* curve;
  } cases[] = {{"irregular curve", grid.Get(), jump.Get()},
               {"null curve", grid.Get(), nullptr},
               {"curve on another mesh", grid.Get(), foreign.Get()},
               {"edge with three triangles", crowded.Get(), edge.Get()}};
  for (const Case& c : cases) {
    // The first three cases share one mesh, so each takes its own snapshot. A change made by one
    // case is then reported under that case.
    const MoxMeshSnapshot before(*c.mesh);
    MoxRef<MoxCldMeshSectionOper> imprint(new MoxCldMeshSectionOper(c.mesh));
    EXPECT_FALSE(imprint->Run(c.curve)) << c.what;
    EXPECT_TRUE(MoxMeshSnapshot(*c.mesh) == before) << c.what;
  }
}

TEST(MoxCldMeshSectionOper, SliverPassKeepsTheCurvesOnTheMesh) {
  MoxMeshPtr mesh(MoxMakeWavyGrid(8));
  MoxListPtrMoxCldMeshCurve curves;
  // Close to the vertices of column 3: thin triangles on one side.
  MoxTestContoursAt(mesh.Get(), 0, 3.0004, curves);
  ASSERT_EQ(curves.Size(), 1);
  const double area = MoxTotalArea(mesh.Get());
  // The operator is used directly because MoxTestImprint switches the sliver pass off, and that
  // pass is what is tested here.
  MoxRef<MoxCldMeshSectionOper> imprint(new MoxCldMeshSectionOper(mesh.Get()));
  ASSERT_TRUE(imprint->Run(curves));
  MoxExpectVertexPathsOnEdges(mesh.Get(), curves);
  // The pass may move vertices, so the area is held only to one part in a thousand instead of the
  // 1e-9 used for a plain imprint.
  EXPECT_NEAR(MoxTotalArea(mesh.Get()), area, 1e-3 * area);
  const MoxClosedness closedness = MoxCheckClosedness(mesh.Get());
  EXPECT_EQ(closedness.nonManifoldEdges, 0);
  EXPECT_EQ(closedness.orientationConflicts, 0);
  MoxCldUtil::ReleaseObjects(curves);
}

TEST(MoxCldMeshSectionOper, TypicalSegmentLengthIsTheMeanBetweenTheDeciles) {
  // The longest row below takes nine steps of 1 and one of 10, so 19 of the 20 squares are enough.
  MoxMeshPtr mesh(MoxMakeGrid(20, 1));
  // Segments of lengths 1..n along the bottom row.
  auto row = [&](std::vector<int> iSteps) {
    std::vector<int> vertices{MoxGridVertex(20, 0, 0)};
    int i = 0;
    // Each step moves i along the row before the vertex is looked up: steps 1 and 2 give the
    // vertices at 0, 1 and 3, hence segments of length 1 and 2.
    for (int step : iSteps) vertices.push_back(MoxGridVertex(20, i += step, 0));
    return MoxPiecesVertexPath(mesh.Get(), vertices);
  };
  struct Case {
    std::vector<std::vector<int>> curves;
    double expected;
  } cases[] = {{{}, 0.0},
               {{{3}}, 3.0},
               // 3 values: ranks 1..2.
               {{{1, 2}, {3}}, 1.5},
               // 10 values: ranks 1..9 count, the longest is left out.
               {{{1, 1, 1, 1, 1, 1, 1, 1, 1, 10}}, 1.0}};
  for (const Case& c : cases) {
    MoxListPtrMoxCldMeshCurve curves;
    for (const auto& steps : c.curves) curves.Append(row(steps));
    // Lengths of all curves are pooled. For {1, 2} and {3} the values are 1, 2, 3, and the mean of
    // the two lowest is 1.5. An empty list gives 0.0.
    EXPECT_DOUBLE_EQ(MoxCldMeshSectionOper::GetTypicalSegmentLength(curves), c.expected);
    MoxCldUtil::ReleaseObjects(curves);
  }
}

TEST(MoxCldMeshSectionOperDeathTest, WithoutAMesh) {
  // Construction with a null mesh is accepted. The assertion comes from Run, even though the list
  // holds nothing to imprint.
  MoxRef<MoxCldMeshSectionOper> imprint(new MoxCldMeshSectionOper(nullptr));
  MoxListPtrMoxCldMeshCurve none;
  EXPECT_DEATH(imprint->Run(none), "AssertionFailed:_polygon");
}

namespace {

// The helper does not check that the position lies inside the given triangle, so the caller has to
// choose matching values.
MoxCldMeshPoint FacePoint(int iTriangle, double iX, double iY) {
  MoxCldMeshPoint point;
  point.SetTriangle(iTriangle);
  point.SetPosition(MoxMathPoint(iX, iY, 0));
  return point;
}

}  // namespace

// A loop around the fan's centre, starting inside triangle 1, and an open
// curve with two face points in triangle 4 (which the refinement separates).
TEST(MoxCldMeshSectionOper, FacePointsAreRefinedAwayAndTheLoopRotated) {
  MoxMeshPtr mesh(MoxMakeFan(6));
  MoxRef<MoxCldMeshCurve> loop(new MoxCldMeshCurve(mesh.Get()));
  for (int k = 1; k <= 6; ++k) {
    // Triangle k spans 60 degrees, and this is the angle of its middle: 30 degrees for k = 1, 90
    // for k = 2.
    const double middle = (k - 0.5) * MoxPI / 3;
    loop->AppendPoint(FacePoint(k, 0.4 * std::cos(middle), 0.4 * std::sin(middle)));
    // Leaves triangle k over the spoke from centre vertex 1 to rim vertex k + 2. Triangle 6 ends
    // at the first rim vertex again, which is 2.
    loop->AppendPoint(MoxTestEdgePoint(mesh.Get(), 1, k == 6 ? 2 : k + 2, 0.45));
  }
  MoxCldMeshPoint start;
  loop->GetStartPoint(start);
  // Repeating the start point closes the loop.
  loop->AppendPoint(start);
  MoxRef<MoxCldMeshCurve> open(new MoxCldMeshCurve(mesh.Get()));
  // Vertices 5 and 6 bound triangle 4 on the rim, so the curve enters from the border.
  open->AppendPoint(MoxTestEdgePoint(mesh.Get(), 5, 6, 0.5));
  // The middle of triangle 4 is at 3.5 * 60 = 210 degrees. The two face points lie 0.2 radians to
  // either side of it, and at 0.75 from the centre they keep clear of the loop at 0.4.
  const double middle = 3.5 * MoxPI / 3;
  open->AppendPoint(FacePoint(4, 0.75 * std::cos(middle - 0.2), 0.75 * std::sin(middle - 0.2)));
  open->AppendPoint(FacePoint(4, 0.75 * std::cos(middle + 0.2), 0.75 * std::sin(middle + 0.2)));
  ASSERT_TRUE(loop->IsRegular() && open->IsRegular());
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(loop.Get());
  curves.Append(open.Get());
  const MoxMeshSnapshot before(*mesh);
  const double area = MoxTotalArea(mesh.Get());
  MoxCldTriangleMap map;
  ASSERT_TRUE(MoxTestImprint(mesh.Get(), curves, map));
  MoxExpectVertexPathsOnEdges(mesh.Get(), curves);
  MoxExpectSurfaceKept(before, area, mesh.Get(), map);
  EXPECT_TRUE(loop->IsClosedLoop());
  MoxCldMeshPoint first;
  loop->GetStartPoint(first);
  int vertex = 0;
  ASSERT_TRUE(first.GetVertex(vertex));
  // The fan has 7 vertices, the centre and six on the rim. A higher number means that the loop now
  // starts at a vertex made by the imprint and no longer at its face point.
  EXPECT_GT(vertex, 7) << "a new vertex";
}
