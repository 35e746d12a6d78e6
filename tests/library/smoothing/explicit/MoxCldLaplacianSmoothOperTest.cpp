// The Laplacian target: the mean of the one-ring.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MoxCldLaplacianSmoothOper.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshSnapshot.h"
#include "MoxRef.h"
#include "MoxTestAllocationFailure.h"
#include "MoxSmoothTestMeshes.h"

using moxsmooth::Owned;
using moxsmooth::Positions;
using moxsmooth::Smooth;

// Without memory for its table of rings a pass over the whole mesh asks the
// mesh instead: the same positions, exactly.
TEST(MoxCldLaplacianSmoothOper, OutOfMemoryForTheRingTableGivesTheSamePass) {
  MoxMeshPtr reference(MoxMakeWavyGrid(12));
  MoxRef<MoxCldLaplacianSmoothOper> oper(new MoxCldLaplacianSmoothOper);
  oper->SetIntensity(50.0);
  ASSERT_TRUE(oper->Run(reference.Get()));
  for (long allowed : {0L, 1L, 2L, 3L, 4L, 5L}) {
    MoxMeshPtr mesh(MoxMakeWavyGrid(12));
    MoxRef<MoxCldLaplacianSmoothOper> fresh(new MoxCldLaplacianSmoothOper);
    fresh->SetIntensity(50.0);
    {
      const MoxTestAllocationFailure outOfMemory(allowed);
      ASSERT_TRUE(fresh->Run(mesh.Get())) << allowed;
    }
    EXPECT_TRUE(MoxMeshSnapshot(*mesh) == MoxMeshSnapshot(*reference)) << "failing after " << allowed << " allocations";
  }
}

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
