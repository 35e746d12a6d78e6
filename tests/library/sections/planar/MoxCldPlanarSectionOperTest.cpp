// The planar section on small meshes: arcs through vertices and edges, the
// shortcuts, the failures, and sections that run into holes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPlanarSectionHolesOper.h"
#include "MoxCldPlanarSectionOper.h"
#include "MoxCldPlanarSectionUtil.h"
#include "MoxCldTraces.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxTestPlanarSection.h"
#include "MoxTrace.h"

namespace {
using CurvePtr = MoxRef<MoxCldMeshCurve>;

std::vector<int> Vertices(const MoxCldMeshCurve& iCurve) {
  std::vector<int> vertices;
  for (int i = 1; i <= iCurve.GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    iCurve.GetMeshPoint(i, point);
    int v = 0;
    vertices.push_back(point.GetVertex(v) ? v : 0);
  }
  return vertices;
}

MoxCldMeshPoint EdgePoint(int iA, int iB, const MoxMathPoint& iPosition) {
  MoxCldMeshPoint point;
  point.SetEdge(iA, iB);
  point.SetPosition(iPosition);
  return point;
}

// A section on iMesh with iPlane; Run's answer.
struct Section {
  MoxRef<MoxCldPlanarSectionOper> oper;
  CurvePtr arc0, arc1;
  Section(MoxCldPolygon* iMesh, const MoxMathPlane* iPlane)
      : oper(new MoxCldPlanarSectionOper(iMesh)), arc0(new MoxCldMeshCurve(iMesh)), arc1(new MoxCldMeshCurve(iMesh)) {
    if (iPlane) oper->SetPlane(*iPlane);
  }
  MoxBoolean Run(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd) {
    return oper->Run(iStart, iEnd, arc0.Get(), arc1.Get());
  }
};

// Runs with the operators' trace captured; answers the trace.
std::string RunTraced(Section& ioSection, const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd,
                      MoxBoolean& oDone) {
  MoxTrace& trace = MoxCldTraces::Operators();
  trace.SetActive(true);
  trace.StartCapture();
  oDone = ioSection.Run(iStart, iEnd);
  std::string text = trace.TakeCapture();
  trace.SetActive(false);
  return text;
}

// The section of the frame with a hole between two points of one row of
// squares, the plane holding the frame's normal; expects TRUE with arcs
// that run on the plane or along the holes, and a trace line saying iHow.
// Answers the loop's length.
double ExpectFrameSection(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd, const char* iHow) {
  MoxMeshPtr mesh(MoxMakeStripWithHole());
  const MoxMathPlane plane(iStart.GetPosition(), iEnd.GetPosition() - iStart.GetPosition(), MoxMathVector(0, 0, 1));
  Section section(mesh.Get(), &plane);
  MoxBoolean done = FALSE;
  const std::string trace = RunTraced(section, iStart, iEnd, done);
  EXPECT_TRUE(done) << trace;
  EXPECT_NE(trace.find(iHow), std::string::npos) << trace;
  const std::vector<char> holes = MoxTestHoleVertexFlags(mesh.Get());
  return MoxExpectSectionArcs(*section.arc0, *section.arc1, iStart, iEnd, plane, &holes);
}
}  // namespace

TEST(MoxCldPlanarSectionOper, EquatorOfTheOctahedronRunsThroughItsVertices) {
  MoxMeshPtr mesh(MoxMakeOctahedron());
  const MoxCldMeshPoint start = MoxTestVertexPoint(mesh.Get(), 1), end = MoxTestVertexPoint(mesh.Get(), 2);
  const MoxMathPlane plane(start.GetPosition(), end.GetPosition() - start.GetPosition(), MoxMathVector(0, 1, 0));
  Section section(mesh.Get(), &plane);
  ASSERT_TRUE(section.Run(start, end));
  std::vector<std::vector<int>> arcs = {Vertices(*section.arc0), Vertices(*section.arc1)};
  std::sort(arcs.begin(), arcs.end());
  EXPECT_EQ(arcs, (std::vector<std::vector<int>>{{1, 3, 2}, {1, 4, 2}}));
  EXPECT_NEAR(MoxExpectSectionArcs(*section.arc0, *section.arc1, start, end, plane), 4 * std::sqrt(2.0), 1e-12);
}

TEST(MoxCldPlanarSectionOper, SectionThroughAVertexContinuesThroughIt) {
  // The plane x = y holds both poles and crosses edges 1-3 and 2-4: each
  // arc leaves pole 5, crosses an edge and goes on through pole 6.
  MoxMeshPtr mesh(MoxMakeOctahedron());
  const MoxCldMeshPoint start = MoxTestVertexPoint(mesh.Get(), 5), end = MoxTestVertexPoint(mesh.Get(), 6);
  const MoxMathPlane plane(start.GetPosition(), end.GetPosition() - start.GetPosition(), MoxMathVector(1, 1, 0));
  Section section(mesh.Get(), &plane);
  ASSERT_TRUE(section.Run(start, end));
  for (const CurvePtr* arc : {&section.arc0, &section.arc1}) {
    ASSERT_EQ((*arc)->GetNumPoints(), 3);
    MoxCldMeshPoint middle;
    (*arc)->GetMeshPoint(2, middle);
    EXPECT_TRUE(middle == EdgePoint(1, 3, MoxMathPoint(0.5, 0.5, 0)) || middle == EdgePoint(2, 4, MoxMathPoint(-0.5, -0.5, 0)));
  }
  EXPECT_NEAR(MoxExpectSectionArcs(*section.arc0, *section.arc1, start, end, plane), 4 * std::sqrt(1.5), 1e-12);
}

TEST(MoxCldPlanarSectionOper, EqualPointsAndPointsOnOneTriangleNeedNoWalk) {
  MoxMeshPtr mesh(MoxMakeOctahedron());
  const MoxCldMeshPoint v1 = MoxTestVertexPoint(mesh.Get(), 1), v3 = MoxTestVertexPoint(mesh.Get(), 3);
  // The plane misses both points: no walk may start.
  const MoxMathPlane far(MoxMathPoint(0, 0, 5), MoxMathVector(1, 0, 0), MoxMathVector(0, 1, 0));
  Section same(mesh.Get(), &far);
  ASSERT_TRUE(same.Run(v1, v1));
  EXPECT_EQ(Vertices(*same.arc0), (std::vector<int>{1}));
  EXPECT_EQ(same.arc1->GetNumPoints(), 0);
  Section neighbours(mesh.Get(), &far);
  ASSERT_TRUE(neighbours.Run(v1, v3));
  EXPECT_EQ(Vertices(*neighbours.arc0), (std::vector<int>{1, 3}));
  EXPECT_EQ(neighbours.arc1->GetNumPoints(), 0);
}

TEST(MoxCldPlanarSectionOper, NoPlaneOrADegenerateOneGivesFalseAndLeavesTheCurves) {
  MoxMeshPtr mesh(MoxMakeOctahedron());
  const MoxCldMeshPoint start = MoxTestVertexPoint(mesh.Get(), 1), end = MoxTestVertexPoint(mesh.Get(), 2);
  // The normals at two opposite corners cancel: the plane built from them
  // has no normal, and every point would lie in it.
  MoxRef<MoxCldPlanarSectionUtil> util(new MoxCldPlanarSectionUtil(mesh.Get()));
  const MoxMathPlane degenerate = util->GetSectionPlane(start, end);
  ASSERT_TRUE(degenerate.IsDegenerate());
  for (const MoxMathPlane* plane : {static_cast<const MoxMathPlane*>(nullptr), &degenerate}) {
    Section section(mesh.Get(), plane);
    section.arc0->AppendPoint(MoxTestVertexPoint(mesh.Get(), 5));
    EXPECT_FALSE(section.Run(start, end));
    EXPECT_EQ(Vertices(*section.arc0), (std::vector<int>{5}));
    EXPECT_EQ(section.arc1->GetNumPoints(), 0);
  }
}

TEST(MoxCldPlanarSectionOper, EndOnAnotherLoopGivesTrueWithoutArcs) {
  // Two octahedra, one above the other: the plane y = 0 cuts each in a loop.
  MoxMeshPtr mesh(MoxMakeOctahedron());
  MoxMeshPtr upper(MoxMakeOctahedron());
  MoxAppendCopy(*mesh.Get(), *upper.Get(), 3.0);
  const MoxCldMeshPoint start = MoxTestVertexPoint(mesh.Get(), 5), end = MoxTestVertexPoint(mesh.Get(), 12);
  const MoxMathPlane plane(start.GetPosition(), end.GetPosition() - start.GetPosition(), MoxMathVector(1, 0, 0));
  Section section(mesh.Get(), &plane);
  EXPECT_TRUE(section.Run(start, end));
  EXPECT_EQ(section.arc0->GetNumPoints(), 0);
  EXPECT_EQ(section.arc1->GetNumPoints(), 0);
}

TEST(MoxCldPlanarSectionOperDeathTest, NullCurvesAndANullMeshAreFatal) {
  MoxMeshPtr mesh(MoxMakeOctahedron());
  const MoxCldMeshPoint start = MoxTestVertexPoint(mesh.Get(), 1), end = MoxTestVertexPoint(mesh.Get(), 2);
  Section section(mesh.Get(), nullptr);
  EXPECT_DEATH(section.oper->Run(start, end, nullptr, section.arc1.Get()), "AssertionFailed:meshCurve0");
  EXPECT_DEATH(section.oper->Run(start, end, section.arc0.Get(), nullptr), "AssertionFailed:meshCurve1");
  MoxRef<MoxCldPlanarSectionOper> empty(new MoxCldPlanarSectionOper(nullptr));
  EXPECT_DEATH(empty->Run(start, end, section.arc0.Get(), section.arc1.Get()), "AssertionFailed:_topologyUtil");
  const MoxMathPlane plane(start.GetPosition(), MoxMathVector(1, 0, 0), MoxMathVector(0, 1, 0));
  MoxRef<MoxCldPlanarSectionHolesOper> holes(new MoxCldPlanarSectionHolesOper(nullptr, plane));
  EXPECT_DEATH(holes->Run(start, end, section.arc0.Get(), section.arc1.Get()), "AssertionFailed:_regularizeHoleOper");
}

// The 3 x 3 grid without its middle square: vertex (i, j) is 1 + i + 4 j.
TEST(MoxCldPlanarSectionOper, OneInternalPieceIsClosedByTheShorterBoundaryStretch) {
  // y = 0.5 runs below the hole from the left border to the right one: one
  // piece with both ends on the outer loop, closed along the bottom.
  const double length = ExpectFrameSection(EdgePoint(1, 6, MoxMathPoint(0.5, 0.5, 0)),
                                           EdgePoint(3, 8, MoxMathPoint(2.5, 0.5, 0)), "by internal piece");
  EXPECT_NEAR(length, 7.0, 1e-12);
}

TEST(MoxCldPlanarSectionOper, TwoExternalPiecesAreJoinedAcrossBothHoles) {
  // y = 1.5 crosses the hole: a piece on each side, from the outer loop to
  // the hole; the loop runs along both.
  ExpectFrameSection(EdgePoint(5, 10, MoxMathPoint(0.5, 1.5, 0)), EdgePoint(7, 12, MoxMathPoint(2.5, 1.5, 0)),
                     "hole 1 gives a candidate by two external pieces");
}

TEST(MoxCldPlanarSectionOper, NoPieceThroughTheStartGivesFalse) {
  // The start is a face point inside the top right square, off the plane
  // y = 0.5: the loop that plane closes does not hold it, and the search
  // finds no piece to begin with.
  MoxMeshPtr mesh(MoxMakeStripWithHole());
  MoxCldMeshPoint start;
  for (int t = 1; t <= mesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (mesh->GetTriangle(t, c) && c[0] == 11 && c[1] == 16 && c[2] == 15) start.SetTriangle(t);
  }
  ASSERT_EQ(start.GetType(), MoxCldMeshPoint::eFacePoint);
  start.SetPosition(MoxMathPoint(7.0 / 3, 8.0 / 3, 0));
  const MoxCldMeshPoint end = EdgePoint(3, 8, MoxMathPoint(2.5, 0.5, 0));
  const MoxMathPlane plane(MoxMathPoint(0, 0.5, 0), MoxMathVector(1, 0, 0), MoxMathVector(0, 0, 1));
  Section section(mesh.Get(), &plane);
  MoxBoolean done = TRUE;
  const std::string trace = RunTraced(section, start, end, done);
  EXPECT_FALSE(done);
  EXPECT_NE(trace.find("no loop"), std::string::npos) << trace;
  EXPECT_EQ(section.arc0->GetNumPoints(), 0);
  EXPECT_EQ(section.arc1->GetNumPoints(), 0);
}

TEST(MoxCldPlanarSectionOper, NonManifoldEdgesAndVerticesEndEveryWalk) {
  // Three triangles on one edge, and a bow-tie: every pair of vertices,
  // with planes in the mesh's own plane and across it, gives an answer;
  // arcs that come out begin at the start and end at the end.
  for (MoxCldPolygonQal* made : {MoxMakeThreeTrianglesOnEdge(), MoxMakeBowTie()}) {
    MoxMeshPtr mesh(made);
    const std::vector<char> holes = MoxTestHoleVertexFlags(mesh.Get());
    const int n = mesh->GetNbPoints(TRUE);
    for (int p = 1; p <= n; ++p)
      for (int q = 1; q <= n; ++q)
        for (const MoxMathVector& direction : {MoxMathVector(1, 0, 0), MoxMathVector(0, 1, 0), MoxMathVector(0, 0, 1)}) {
          const MoxCldMeshPoint start = MoxTestVertexPoint(mesh.Get(), p), end = MoxTestVertexPoint(mesh.Get(), q);
          const MoxMathPlane plane(start.GetPosition(), end.GetPosition() - start.GetPosition(), direction);
          if (p == q || plane.IsDegenerate()) continue;
          Section section(mesh.Get(), &plane);
          if (!section.Run(start, end) || section.arc1->GetNumPoints() == 0) continue;
          SCOPED_TRACE(testing::Message() << "from " << p << " to " << q);
          MoxExpectSectionArcs(*section.arc0, *section.arc1, start, end, plane, &holes);
        }
  }
}
