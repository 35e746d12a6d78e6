// Cutting a triangle set out into another mesh.

#include <gtest/gtest.h>

#include "MoxCldMeshCutOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxTestLists.h"

TEST(MoxCldMeshCutOper, CountsAddUpAndTheTargetHoldsTheGeometry) {
  MoxMeshPtr source(MoxMakeGrid(3, 3));
  MoxMeshPtr target(new MoxCldPolygonQal());
  MoxRef<MoxCldMeshCutOper> cut(new MoxCldMeshCutOper());
  EXPECT_FALSE(cut->Run(nullptr, MoxList({1}), target.Get()));
  EXPECT_FALSE(cut->Run(source.Get(), MoxList({1}), nullptr));
  EXPECT_FALSE(cut->Run(source.Get(), MoxRawCollint(), target.Get()));
  // The three refused calls must leave the source whole: 2 * 3 * 3 = 18 triangles.
  EXPECT_EQ(source->GetNbTriangles(FALSE), 18) << "nothing happened";
  double areaListed = 0.0;
  for (int t : {9, 10, 11}) {
    MoxMathVector n;
    source->GetTriangleNormal(t, n, FALSE);
    areaListed += n.Norm();
  }
  // The normals were summed before this call because the cut takes the listed triangles out of the
  // source.
  ASSERT_TRUE(cut->Run(source.Get(), MoxList({9, 10, 11}), target.Get()));
  EXPECT_EQ(source->GetNbTriangles(FALSE) + target->GetNbTriangles(FALSE), 18);
  EXPECT_EQ(target->GetNbTriangles(FALSE), 3);
  double areaTarget = 0.0;
  for (int t = 1; t <= 3; ++t) {
    MoxMathVector n;
    target->GetTriangleNormal(t, n, FALSE);
    areaTarget += n.Norm();
  }
  // Compared without tolerance: the target holds the same corners in the same order, and both sums
  // run through the triangles in list order.
  EXPECT_EQ(areaTarget, areaListed);
  // Four corners of the square plus three of triangle 11, less the one they share: 4 + 3 - 1 = 6.
  EXPECT_EQ(target->GetNbPoints(TRUE), 6) << "square (1,1) and a triangle touching it at a corner";
}
