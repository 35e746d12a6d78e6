// The Laplacian target: the mean of the one-ring.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MoxCldLaplacianSmoothOper.h"
#include "MoxMeshFixtures.h"
#include "MoxSmoothTestMeshes.h"

using moxsmooth::Owned;
using moxsmooth::Positions;
using moxsmooth::Smooth;

TEST(MoxCldLaplacianSmoothOper, InteriorOfAFlatRegularGridDoesNotMove) {
  MoxMeshPtr grid(MoxMakeGrid(6, 5));
  const std::vector<float> before = Positions(grid.Get());
  Owned<MoxCldLaplacianSmoothOper> oper;
  oper->SetIntensity(80.0);
  Smooth(oper.Get(), grid.Get(), 4);
  EXPECT_EQ(Positions(grid.Get()), before);
}

TEST(MoxCldLaplacianSmoothOper, PullsAVertexToTheMeanOfItsRing) {
  // The fan's centre lifted to z = 1 drops onto the plane of its ring; the
  // ring itself (all on free edges) stays.
  MoxMeshPtr fan(MoxMakeFan(5));
  fan->SetPoint(1, MoxMathPoint(0.2, -0.1, 1.0));
  const std::vector<float> before = Positions(fan.Get());
  double mean[3] = {0, 0, 0};
  for (int v = 2; v <= 6; ++v)
    for (int c = 0; c < 3; ++c) mean[c] += before[3 * (v - 1) + c] / 5.0;
  Owned<MoxCldLaplacianSmoothOper> oper;
  oper->SetIntensity(25.0);
  oper->Run(fan.Get());
  const std::vector<float> after = Positions(fan.Get());
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(after[c], 0.75 * before[c] + 0.25 * mean[c], 1e-7) << c;
  EXPECT_EQ(std::memcmp(&after[3], &before[3], 15 * sizeof(float)), 0);
}

TEST(MoxCldLaplacianSmoothOper, ShrinksAClosedSurfaceTowardItsCentre) {
  MoxMeshPtr octahedron(MoxMakeOctahedron());
  Owned<MoxCldLaplacianSmoothOper> oper;
  oper->SetIntensity(50.0);
  oper->Run(octahedron.Get());
  // Vertex 1 = (1, 0, 0) goes halfway to the mean of its four neighbours,
  // the origin; the later ones see it moved.
  MoxMathPoint p;
  octahedron->GetPoint(1, p);
  EXPECT_NEAR(p.GetX(), 0.5, 1e-7);
  EXPECT_NEAR(p.GetY(), 0.0, 1e-7);
  for (int v = 2; v <= 6; ++v) {
    octahedron->GetPoint(v, p);
    EXPECT_LT(p.GetVector().Norm(), 0.99) << v;
  }
}
