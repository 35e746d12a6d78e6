// Implicit mean-curvature flow: cotangent rows, motion along the normal only,
// and the rows the formula cannot give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "MoxCldImplicitCurvatureFlowSmoothOper.h"
#include "MoxCldImplicitLaplacianSmoothOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldSparseMatrixRow.h"
#include "MoxImplicitSmoothTestSupport.h"
#include "MoxMeshFixtures.h"
#include "MoxTestData.h"

using moximplicit::MaxMove;
using moximplicit::RelativeResidual;
using moxsmooth::Diagonal;
using moxsmooth::Owned;
using moxsmooth::Positions;

namespace {

// Opens the rows to the test.
class RowProbe : public MoxCldImplicitCurvatureFlowSmoothOper {
 public:
  MoxCldSparseMatrixRow* Row(MoxCldPolygon* iMesh, int iVertex) {
    Deallocate();
    GenerateOrdering(iMesh);
    return GetRowCoefficients(iMesh, iVertex);
  }
};

// A 10 by 10 grid with its inner points jittered in the plane, a hole cut
// around square (4, 4), then tilted out of z = 0.
MoxCldPolygonQal* MakeTiltedIrregularPatch() {
  MoxCldPolygonQal* grid = MoxMakeGrid(10, 10);
  for (int j = 1; j < 10; ++j)
    for (int i = 1; i < 10; ++i) {
      const int v = MoxGridVertex(10, i, j);
      const double dx = 0.3 * std::sin(7.1 * v), dy = 0.3 * std::cos(3.7 * v);
      grid->SetPoint(v, MoxMathPoint(i + dx, j + dy, 0.0));
    }
  grid->RemoveTriangle(2 * (4 + 4 * 10) + 1);
  grid->RemoveTriangle(2 * (4 + 4 * 10) + 2);
  for (int v = 1; v <= grid->GetNbPoints(TRUE); ++v) {
    MoxMathPoint p;
    grid->GetPoint(v, p);
    // Exact in single precision: multiples of 1/8 stay representable enough
    // for the comparison below, which allows 1e-6 of the diagonal.
    grid->SetPoint(v, MoxMathPoint(p.GetX() * 0.8, p.GetY(), p.GetX() * 0.6 + 0.5 * p.GetY()));
  }
  return grid;
}

// Smallest, largest and mean distance of the vertices from their centroid.
void RadiusSpread(const MoxCldPolygon* iSphere, double& oLow, double& oHigh, double& oMean) {
  double centre[3] = {0, 0, 0};
  const int n = iSphere->GetNbVertices();
  for (int v = 1; v <= iSphere->GetNbPoints(TRUE); ++v) {
    MoxMathPoint p;
    iSphere->GetPoint(v, p);
    centre[0] += p.GetX() / n, centre[1] += p.GetY() / n, centre[2] += p.GetZ() / n;
  }
  oLow = 1e300, oHigh = 0.0, oMean = 0.0;
  for (int v = 1; v <= iSphere->GetNbPoints(TRUE); ++v) {
    MoxMathPoint p;
    iSphere->GetPoint(v, p);
    const double r = p.DistanceTo(MoxMathPoint(centre[0], centre[1], centre[2]));
    oLow = std::min(oLow, r), oHigh = std::max(oHigh, r), oMean += r / n;
  }
}

}  // namespace

TEST(MoxCldImplicitCurvatureFlowSmoothOper, PlanarPatchWithHeldHolesStaysWhereTheUniformOperatorMovesIt) {
  MoxMeshPtr flow(MakeTiltedIrregularPatch()), uniform(MakeTiltedIrregularPatch());
  const std::vector<float> before = Positions(flow.Get());
  const double diagonal = Diagonal(flow.Get());
  Owned<MoxCldImplicitCurvatureFlowSmoothOper> curvature;
  Owned<MoxCldImplicitLaplacianSmoothOper> umbrella;
  for (MoxCldImplicitSmoothOper* oper : {static_cast<MoxCldImplicitSmoothOper*>(curvature.Get()),
                                         static_cast<MoxCldImplicitSmoothOper*>(umbrella.Get())}) {
    oper->SetTimeStep(100);
    oper->SetSmoothHoles(FALSE);
  }
  ASSERT_TRUE(curvature->Run(flow.Get()));
  ASSERT_TRUE(umbrella->Run(uniform.Get()));
  EXPECT_LT(MaxMove(before, Positions(flow.Get())), 1e-6 * diagonal);
  EXPECT_GT(MaxMove(before, Positions(uniform.Get())), 1e-2 * diagonal);
}

TEST(MoxCldImplicitCurvatureFlowSmoothOper, SphereStaysSpherical) {
  // A unit sphere of 812 vertices, every one at radius 1. One step of the
  // flow shrinks it evenly. What spread there is comes from the system, not
  // the solver's 0.01 stop test: solved to 1e-10 the spread is 1.23e-3 at
  // step 1 (1.22e-3 to 1.31e-3 over steps 1 to 10): the rows' curvature
  // (cotangents over the one-ring area) is not quite the same at every
  // vertex of this tiling. The uniform operator, which also slides vertices
  // toward a regular spacing, deforms it more once it moves at all.
  MoxMeshPtr sphere(static_cast<MoxCldPolygonQal*>(MoxLoadTestMesh("cgal/data/meshes/larger_sphere.off")));
  if (!sphere) GTEST_SKIP() << "larger_sphere.off not fetched";
  for (int step : {1, 2, 5, 10}) {
    MoxMeshPtr flow(moxsmooth::Copy(sphere.Get())), uniform(moxsmooth::Copy(sphere.Get()));
    Owned<MoxCldImplicitCurvatureFlowSmoothOper> curvature;
    Owned<MoxCldImplicitLaplacianSmoothOper> umbrella;
    curvature->SetTimeStep(step);
    umbrella->SetTimeStep(step);
    ASSERT_TRUE(curvature->Run(flow.Get()));
    ASSERT_TRUE(umbrella->Run(uniform.Get()));
    for (int k = 0; k < 3; ++k) EXPECT_LE(RelativeResidual(*curvature.Get(), k), 0.01);
    double lo = 0.0, hi = 0.0, mean = 0.0;
    RadiusSpread(flow.Get(), lo, hi, mean);
    EXPECT_LT(mean, 0.8) << step;  // it did shrink
    EXPECT_LT((hi - lo) / mean, 1.4e-3) << step;
    double ulo = 0.0, uhi = 0.0, umean = 0.0;
    RadiusSpread(uniform.Get(), ulo, uhi, umean);
    if (umean < 0.999) {
      EXPECT_GT((uhi - ulo) / umean, (hi - lo) / mean) << step;
    }
  }
}

TEST(MoxCldImplicitCurvatureFlowSmoothOper, RowsOfDegenerateAndFreeEdgeSpots) {
  // A one-ring collapsed onto its centre has no area: identity row, and the
  // run stays finite.
  MoxMeshPtr fan(MoxMakeFan(6));
  for (int v = 2; v <= 7; ++v) fan->SetPoint(v, MoxMathPoint(0, 0, 0));
  RowProbe probe;
  probe.AddRef();
  MoxCldSparseMatrixRow* row = probe.Row(fan.Get(), 1);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->IsIdentityOf(0));
  delete row;

  // A rim vertex of the flat fan: each of its free edges has one triangle,
  // whose cotangent alone makes the weight. The row sums to 1.
  MoxMeshPtr flat(MoxMakeFan(6));
  row = probe.Row(flat.Get(), 2);
  ASSERT_NE(row, nullptr);
  double sum = 0.0;
  for (int k = 0; k < row->GetNbEntries(); ++k) {
    ASSERT_TRUE(std::isfinite(row->GetValue(k)));
    sum += row->GetValue(k);
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
  // f = 1 / (2 x the doubled areas of triangles (1, 2, 3) and (1, 7, 2)).
  // Edge 2-3 lies in (1, 2, 3) only, opposite its 60° corner at 1; the
  // spoke 2-1 sees 60° corners at 3 and 7.
  const double cot60 = 1.0 / std::sqrt(3.0);
  const double f = 1.0 / (2.0 * 2.0 * (std::sqrt(3.0) / 2.0));
  for (int k = 1; k < row->GetNbEntries(); ++k) {
    const int column = row->GetColumn(k);  // rows are vertex numbers - 1 here
    const double expected = column == 0 ? -2.0 * cot60 * f : -cot60 * f;
    EXPECT_NEAR(row->GetValue(k), expected, 1e-6) << column;
  }
  delete row;

  MoxMeshPtr collapsed(MoxMakeFan(6));
  for (int v = 2; v <= 7; ++v) collapsed->SetPoint(v, MoxMathPoint(0, 0, 0));
  Owned<MoxCldImplicitCurvatureFlowSmoothOper> oper;
  ASSERT_TRUE(oper->Run(collapsed.Get()));
  for (float coordinate : Positions(collapsed.Get())) EXPECT_TRUE(std::isfinite(coordinate));
}

TEST(MoxCldImplicitCurvatureFlowSmoothOper, CotangentAndArea) {
  MoxMeshPtr triangle(MoxMakeSingleTriangle());
  EXPECT_NEAR(MoxCldImplicitCurvatureFlowSmoothOper::AreaTimesTwo(triangle.Get(), 1), 1.0, 1e-12);
  EXPECT_EQ(MoxCldImplicitCurvatureFlowSmoothOper::AreaTimesTwo(nullptr, 1), 0.0);
  // Right angle at 1, 45° at 2.
  EXPECT_NEAR(MoxCldImplicitCurvatureFlowSmoothOper::Cotangent(triangle.Get(), 2, 1, 3), 0.0, 1e-12);
  EXPECT_NEAR(MoxCldImplicitCurvatureFlowSmoothOper::Cotangent(triangle.Get(), 1, 2, 3), 1.0, 1e-7);
  // Collinear: finite.
  triangle->SetPoint(3, MoxMathPoint(2, 0, 0));
  EXPECT_TRUE(std::isfinite(MoxCldImplicitCurvatureFlowSmoothOper::Cotangent(triangle.Get(), 1, 2, 3)));
}

namespace {

// Moves the vertex onto the middle of the edge its first triangle has
// opposite it, lifted off by iOffset: that triangle becomes a sliver.
void MakeSliverAt(MoxCldPolygon* ioMesh, int iVertex, double iOffset) {
  MoxRawCollint triangles;
  ioMesh->GetVertexTriangles(iVertex, triangles);
  int corners[3];
  ASSERT_TRUE(ioMesh->GetTriangle(triangles[1], corners));
  int others[2], n = 0;
  for (int corner : corners)
    if (corner != iVertex) others[n++] = corner;
  MoxMathPoint a, b;
  ioMesh->GetPoint(others[0], a);
  ioMesh->GetPoint(others[1], b);
  ioMesh->SetPoint(iVertex, MoxMathPoint(0.5 * (a.GetX() + b.GetX()), 0.5 * (a.GetY() + b.GetY()) + iOffset,
                                         0.5 * (a.GetZ() + b.GetZ())));
}

}  // namespace

TEST(MoxCldImplicitCurvatureFlowSmoothOper, SliverCornersAreHeldAndTheSolveConverges) {
  // A wavy grid with every fourth inner point pushed to within about 1e-6
  // (single precision) of the opposite edge of one of its triangles: slivers with cotangents near
  // ±1e6, as on scans. Their corners' rows are the identity (held: they
  // stay bit for bit), the rest of the patch is smoothed and every
  // solve meets its stop test. With the slivers' cotangents in the rows the
  // first solve reached the iteration limit and the run failed.
  const int size = 30;
  MoxMeshPtr grid(MoxMakeGrid(size, size));
  for (int v = 1; v <= grid->GetNbPoints(TRUE); ++v) {
    MoxMathPoint p;
    grid->GetPoint(v, p);
    grid->SetPoint(v, MoxMathPoint(p.GetX(), p.GetY(), 0.5 * std::sin(p.GetX()) * std::cos(0.7 * p.GetY())));
  }
  for (int j = 2; j < size - 1; j += 4)
    for (int i = 2; i < size - 1; i += 4) MakeSliverAt(grid.Get(), MoxGridVertex(size, i, j), 1e-6);
  const int sliver = MoxGridVertex(size, 6, 6);
  RowProbe probe;
  probe.AddRef();
  MoxCldSparseMatrixRow* row = probe.Row(grid.Get(), sliver);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->IsIdentityOf(sliver - 1));
  delete row;

  const std::vector<float> before = Positions(grid.Get());
  Owned<MoxCldImplicitCurvatureFlowSmoothOper> oper;
  oper->SetTimeStep(100);
  ASSERT_TRUE(oper->Run(grid.Get()));
  for (int k = 0; k < 3; ++k) EXPECT_LE(RelativeResidual(*oper.Get(), k), 0.01) << k;
  const std::vector<float> after = Positions(grid.Get());
  EXPECT_GT(MaxMove(before, after), 1e-3);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(after[3 * (sliver - 1) + c], before[3 * (sliver - 1) + c]) << c;
}
