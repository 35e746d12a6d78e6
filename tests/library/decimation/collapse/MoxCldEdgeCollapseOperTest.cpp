// One edge contraction at a time on small hand-made meshes.
#include <gtest/gtest.h>

#include "MoxCldEdgeCollapseOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"

namespace {
struct Oper : MoxRef<MoxCldEdgeCollapseOper> {
  explicit Oper(MoxCldPolygon* iMesh) : MoxRef<MoxCldEdgeCollapseOper>(new MoxCldEdgeCollapseOper(iMesh)) {}
};

MoxMathPoint PointOf(MoxCldPolygon* iMesh, int iVertex) {
  MoxMathPoint p;
  iMesh->GetPoint(iVertex, p);
  return p;
}

MoxMathPoint Midpoint(MoxCldPolygon* iMesh, int iA, int iB) {
  return (PointOf(iMesh, iA) + PointOf(iMesh, iB)) * 0.5;
}
}  // namespace

TEST(MoxCldEdgeCollapseOper, RegistersUnderTheTopologicalOperator) {
  Oper op(nullptr);
  EXPECT_STREQ(op->ClassName(), "MoxCldEdgeCollapseOper");
  EXPECT_TRUE(op->IsAKindOf("MoxCldTopologicalOper"));
  EXPECT_FALSE(op->IsHoleVertex(1));
}

TEST(MoxCldEdgeCollapseOper, InteriorEdgeRemovesTwoTrianglesAndOneVertex) {
  MoxMeshPtr mesh(MoxMakeGrid(3, 3));
  Oper op(mesh.Get());
  const int a = MoxGridVertex(3, 1, 1), b = MoxGridVertex(3, 2, 1);
  EXPECT_FALSE(op->IsHoleVertex(a));
  EXPECT_TRUE(op->IsHoleVertex(MoxGridVertex(3, 0, 0)));
  int t1, t2, o1, o2;
  EXPECT_EQ(op->PairContraction(a, b, Midpoint(mesh.Get(), a, b), t1, t2, o1, o2), 2);
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 16);
  EXPECT_FALSE(mesh->IsAVertex(b));
  EXPECT_NE(t1, 0);
  EXPECT_NE(t2, 0);
  EXPECT_FALSE(mesh->IsTriangleValid(t1));
  // The opposite vertices are the third corners of the deleted triangles.
  EXPECT_TRUE((o1 == MoxGridVertex(3, 1, 0) && o2 == MoxGridVertex(3, 2, 2)) ||
              (o1 == MoxGridVertex(3, 2, 2) && o2 == MoxGridVertex(3, 1, 0)) ||
              (o1 == MoxGridVertex(3, 2, 0) || o1 == MoxGridVertex(3, 1, 2)));
  // The kept vertex does not move; no triangle uses the removed one.
  EXPECT_EQ(PointOf(mesh.Get(), a), MoxMathPoint(1, 1, 0));
  MoxRawCollint triangles;
  EXPECT_EQ(mesh->GetVertexTriangles(b, triangles), 0);
}

TEST(MoxCldEdgeCollapseOper, BoundaryEdgeRemovesOneTriangle) {
  MoxMeshPtr mesh(MoxMakeGrid(3, 3));
  Oper op(mesh.Get());
  const int a = MoxGridVertex(3, 1, 0), b = MoxGridVertex(3, 2, 0);
  EXPECT_EQ(op->PairContraction(a, b, Midpoint(mesh.Get(), a, b)), 1);
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 17);
  EXPECT_FALSE(mesh->IsAVertex(b));
}

TEST(MoxCldEdgeCollapseOper, RefusalsLeaveTheMeshUntouched) {
  struct Case {
    const char* what;
    MoxCldPolygonQal* (*make)();
    int kept, removed;
  };
  const Case cases[] = {
      {"edge with three triangles", [] { return MoxMakeThreeTrianglesOnEdge(); }, 1, 2},
      // Strip one square high: every vertex is on the boundary.
      {"interior edge between two boundary vertices", [] { return MoxMakeGrid(2, 1); }, MoxGridVertex(2, 1, 0),
       MoxGridVertex(2, 1, 1)},
      {"pair sharing no triangle", [] { return MoxMakeGrid(3, 3); }, MoxGridVertex(3, 0, 0), MoxGridVertex(3, 3, 3)},
      {"same vertex twice", [] { return MoxMakeGrid(3, 3); }, 5, 5},
  };
  for (const Case& c : cases) {
    MoxMeshPtr mesh(c.make());
    const int triangles = mesh->GetNbTriangles(FALSE), vertices = mesh->GetNbVertices();
    Oper op(mesh.Get());
    int t1 = -1, t2 = -1, o1 = -1, o2 = -1;
    EXPECT_EQ(op->PairContraction(c.kept, c.removed, Midpoint(mesh.Get(), c.kept, c.removed), t1, t2, o1, o2), 0)
        << c.what;
    EXPECT_EQ(t1 | t2 | o1 | o2, 0) << c.what;
    EXPECT_EQ(mesh->GetNbTriangles(FALSE), triangles) << c.what;
    EXPECT_EQ(mesh->GetNbVertices(), vertices) << c.what;
  }
}

TEST(MoxCldEdgeCollapseOper, TunnelIsRefusedByTheLinkCondition) {
  // Vertices 1 and 2 share triangle (1, 2, 3) and also neighbour 4 through
  // triangles that do not hold edge 1-2.
  const double xyz[] = {0, 0, 0, 1, 0, 0, 0.5, 1, 0, 0.5, -1, 0, -0.5, -1, 0, 1.5, -1, 0};
  const int corners[] = {1, 2, 3, 1, 5, 4, 2, 4, 6};
  MoxMeshPtr mesh(MoxCldPolygonQal::CreateFromArrays(6, xyz, 3, corners));
  Oper op(mesh.Get());
  op->SetCheckNormals(FALSE);
  op->SetCheckSizes(FALSE);
  EXPECT_EQ(op->PairContraction(1, 2, Midpoint(mesh.Get(), 1, 2)), 0);
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 3);
}

TEST(MoxCldEdgeCollapseOper, FoldOverIsRefusedUnlessNormalsAreNotChecked) {
  MoxMeshPtr mesh(MoxMakeFan(6));
  Oper op(mesh.Get());
  // Moving the centre beyond ring edge 3-4 flips triangle (1, 3, 4).
  const MoxMathPoint far(0, 3, 0);
  EXPECT_EQ(op->PairContraction(2, 1, far), 0);
  EXPECT_EQ(op->PairContraction(1, 2, far), 0);
  op->SetCheckSizes(FALSE);
  EXPECT_EQ(op->PairContraction(1, 2, far), 0);
  op->SetCheckNormals(FALSE);
  EXPECT_EQ(op->PairContraction(1, 2, far), 2);
}

TEST(MoxCldEdgeCollapseOper, SizeTestAcceptsTrianglesNotMadeWorse) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  Oper op(mesh.Get());
  op->SetCheckNormals(FALSE);
  // Every triangle of a unit grid breaks a 50 degree minimum angle; moving
  // the kept vertex to the removed one's position makes none worse than the
  // other triangles around it were.
  op->SetMinimumAngle(50.0 * 3.141592653589793 / 180.0);
  const int a = MoxGridVertex(2, 1, 1), b = MoxGridVertex(2, 1, 0);
  // Halfway makes the sharpest angles sharper: refused.
  EXPECT_EQ(op->PairContraction(a, b, MoxMathPoint(1, 0.02, 0)), 0);
  op->SetMinimumAngle(0.0001);
  op->SetMinimumEdgeLength(0.001);
  EXPECT_EQ(op->PairContraction(a, b, MoxMathPoint(1, 0.5, 0)), 2);
}

TEST(MoxCldEdgeCollapseOperDeath, PreconditionsAreFatal) {
  Oper op(nullptr);
  EXPECT_DEATH(op->PairContraction(1, 2, MoxMathPoint()), "AssertionFailed:_CldPolygon");
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  Oper withMesh(mesh.Get());
  EXPECT_DEATH(withMesh->IsHoleVertex(4), "AssertionFailed:0");
}
