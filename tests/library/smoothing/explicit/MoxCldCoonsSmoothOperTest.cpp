// The Coons target: 1.5 x the ring mean - 0.5 x the mean of the opposite
// vertices, with the fallbacks for empty lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MoxCldCoonsSmoothOper.h"
#include "MoxCldLaplacianSmoothOper.h"
#include "MoxMeshFixtures.h"
#include "MoxSmoothTestMeshes.h"

using moxsmooth::Owned;
using moxsmooth::Positions;
using moxsmooth::Smooth;

namespace {
// Exposes the opposite-vertex query.
class OppositeProbe : public MoxCldCoonsSmoothOper {
 public:
  std::vector<int> opposite;

 protected:
  MoxMathPoint SmoothVertex(int iVertex) override {
    MoxRawCollint list;
    list.Append(-7);  // kept: the query appends
    GetOppositeVertices(iVertex, list);
    opposite.assign(list.begin(), list.end());
    return MoxCldCoonsSmoothOper::SmoothVertex(iVertex);
  }
};

std::vector<int> Sorted(std::vector<int> iValues) {
  std::sort(iValues.begin(), iValues.end());
  return iValues;
}
}  // namespace

TEST(MoxCldCoonsSmoothOper, OppositeVerticesLieAcrossTheFarEdges) {
  // Interior grid vertex (2, 2) of a 4 x 4 grid: six triangles, each with a
  // neighbour across its far edge.
  MoxMeshPtr grid(MoxMakeGrid(4, 4));
  Owned<OppositeProbe> probe;
  probe->SetIntensity(0.5);
  const int v = MoxGridVertex(4, 2, 2);
  probe->Run(grid.Get(), 1, &v);
  ASSERT_EQ(probe->opposite.size(), 7u);
  EXPECT_EQ(probe->opposite[0], -7);
  const std::vector<int> found(probe->opposite.begin() + 1, probe->opposite.end());
  const std::vector<int> expected = {MoxGridVertex(4, 1, 0), MoxGridVertex(4, 3, 1), MoxGridVertex(4, 4, 3),
                                     MoxGridVertex(4, 3, 4), MoxGridVertex(4, 1, 3), MoxGridVertex(4, 0, 1)};
  EXPECT_EQ(Sorted(found), Sorted(expected));
}

TEST(MoxCldCoonsSmoothOper, InteriorVerticesOfAFlatGridAwayFromTheBorderStay) {
  // Near the border some far edges are free and the target leaves the grid
  // point, so each vertex two steps or more from the border is tried alone.
  MoxMeshPtr grid(MoxMakeGrid(6, 6));
  const std::vector<float> before = Positions(grid.Get());
  Owned<MoxCldCoonsSmoothOper> oper;
  for (int j = 2; j <= 4; ++j)
    for (int i = 2; i <= 4; ++i) {
      const int v = MoxGridVertex(6, i, j);
      oper->Run(grid.Get(), 1, &v);
    }
  EXPECT_EQ(Positions(grid.Get()), before);
}

TEST(MoxCldCoonsSmoothOper, TargetCombinesRingAndOppositeMeans) {
  MoxMeshPtr grid(MoxMakeGrid(4, 4));
  const int v = MoxGridVertex(4, 2, 2);
  grid->SetPoint(v, MoxMathPoint(2.0, 2.0, 1.0));
  grid->SetPoint(MoxGridVertex(4, 3, 4), MoxMathPoint(3.0, 4.0, 0.6));
  // Ring (all at z = 0) mean: the grid point, z = 0. Opposite mean: z = 0.1.
  Owned<MoxCldCoonsSmoothOper> oper;
  oper->Run(grid.Get(), 1, &v);
  MoxMathPoint p;
  grid->GetPoint(v, p);
  // Both means sit at x = 2, y = 2 (the grid is symmetric about the vertex).
  EXPECT_NEAR(p.GetX(), 2.0, 1e-6);
  EXPECT_NEAR(p.GetY(), 2.0, 1e-6);
  EXPECT_NEAR(p.GetZ(), -0.05, 1e-7);
}

TEST(MoxCldCoonsSmoothOper, WithoutOppositeVerticesFallsBackToTheRingMean) {
  // Every far edge of the fan's centre is a free edge.
  MoxMeshPtr coonsFan(MoxMakeFan(7)), laplacianFan(MoxMakeFan(7));
  for (MoxCldPolygonQal* fan : {coonsFan.Get(), laplacianFan.Get()}) fan->SetPoint(1, MoxMathPoint(0.1, 0.3, 2.0));
  Owned<MoxCldCoonsSmoothOper> coons;
  Owned<MoxCldLaplacianSmoothOper> laplacian;
  coons->SetIntensity(60.0);
  laplacian->SetIntensity(60.0);
  coons->Run(coonsFan.Get());
  laplacian->Run(laplacianFan.Get());
  EXPECT_EQ(Positions(coonsFan.Get()), Positions(laplacianFan.Get()));
  float centre[3];
  coonsFan->GetFloatPoint(1, centre);
  EXPECT_NEAR(centre[2], 0.8f, 1e-6);  // toward the ring's plane, not 1.5 x its mean
}

TEST(MoxCldCoonsSmoothOper, DegenerateNeighboursAddNothing) {
  // Triangles with a repeated corner on the far edge of the vertex's
  // triangles: no third vertex to take.
  MoxMeshPtr grid(MoxMakeGrid(4, 4));
  const int v = MoxGridVertex(4, 2, 2);
  const int a = MoxGridVertex(4, 3, 2), b = MoxGridVertex(4, 3, 3);
  const int sliver[3] = {a, b, b};
  grid->AddTriangle(sliver);
  Owned<OppositeProbe> probe;
  probe->Run(grid.Get(), 1, &v);
  EXPECT_EQ(probe->opposite.size(), 7u);
  for (size_t k = 1; k < probe->opposite.size(); ++k) EXPECT_GT(probe->opposite[k], 0);
}
