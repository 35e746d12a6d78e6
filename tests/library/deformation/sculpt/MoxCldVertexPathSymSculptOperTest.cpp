/*
 * Drags a path of 50 bunny vertices by a shift or towards a target point set and checks how the
 * surrounding surface follows. The path is the source curve: its vertices move fully, and the
 * effect fades linearly to nothing at the radius. Run needs both a target and a radius, because
 * the weights come from the radius. Expected values are worked out from positions copied before
 * any drag, as the path itself moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "MoxCldPolygon.h"
#include "MoxCldVertexPathSymSculptOper.h"
#include "MoxMathBox.h"
#include "MoxMathSetOfPoints.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxTestPositions.h"
#include "MoxTestLines.h"

namespace {
const char* kBunny = "cgal/data/meshes/bunny00.off";

// A 50-vertex edge path across the bunny, from its first vertex.
struct BunnyDrag : ::testing::Test {
  MoxRef<MoxCldPolygon> mesh;
  MoxRef<MoxCldVertexPathSymSculptOper> drag{new MoxCldVertexPathSymSculptOper()};
  MoxRawCollint path;
  std::vector<MoxMathPoint> rest;
  double radius = 0.0;
  MoxMathVector shift;

  void SetUp() override {
    MOX_REQUIRE_TEST_FILE(file, kBunny);
    mesh.Reset(MoxLoadTestMesh(kBunny));
    ASSERT_TRUE(mesh);
    const std::vector<int> across = MoxEdgePathAcross(*mesh, 1);
    ASSERT_GE(across.size(), 50u);
    // The path collection counts from 1 while the vector counts from 0, so path[1] is across[0].
    for (size_t k = 0; k < 50; ++k) path.Append(across[k]);
    MoxMathBox box;
    mesh->GetBoundingBox(box);
    radius = 0.04 * box.GetMax().DistanceTo(box.GetMin());
    shift = MoxMathVector(0.3 * radius, -0.2 * radius, 0.1 * radius);
    rest = MoxTestPositions(*mesh);
    drag->SetMesh(mesh.Get());
    drag->SetVertexPath(path, nullptr);
    // The linear profile must be in place before a radius is set, so that weight is 1 - d in the
    // tests below.
    drag->SetProfileType(1);
  }
  // Measures against the rest positions of the path, never the mesh, so the answer stays the same
  // after a run.
  double DistanceToPath(const MoxMathPoint& iP) const {
    double best = 1e300;
    for (int k = 2; k <= path.Size(); ++k) {
      const MoxMathPoint a = rest[static_cast<size_t>(path[k - 1])], b = rest[static_cast<size_t>(path[k])];
      const MoxMathVector ab = b - a;
      const double t = std::clamp((iP - a).Dot(ab) / ab.SquareNorm(), 0.0, 1.0);
      best = std::min(best, iP.SquareDistanceTo(a + ab * t));
    }
    return std::sqrt(best);
  }
};
}  // namespace

TEST_F(BunnyDrag, AShiftMovesThePathFullyAndFadesToTheRadius) {
  drag->SetTargetCurve(&shift, nullptr);
  drag->SetInfluenceRadius(&radius, nullptr);
  ASSERT_TRUE(drag->Run());
  MoxRawCollint vertices, triangles;
  drag->GetSelected(vertices, triangles);
  ASSERT_GT(vertices.Size(), 200);
  // A closed triangle surface has about two triangles per vertex, so a region of this size must
  // have more triangles than vertices.
  EXPECT_GT(triangles.Size(), vertices.Size());
  int half = 0;
  std::vector<char> selected(rest.size(), 0);
  for (int k = 1; k <= vertices.Size(); ++k) {
    const MoxMathPoint p = rest[static_cast<size_t>(vertices[k])];
    selected[static_cast<size_t>(vertices[k])] = 1;
    const double d = DistanceToPath(p) / radius;
    const MoxMathVector moved = MoxTestPointOf(*mesh, vertices[k]) - p;
    // The expected move is the shift times 1 - d: at half the radius a vertex goes (0.15, -0.1,
    // 0.05) radius. As d isn't capped here, a selected vertex clearly outside the radius would
    // fail too.
    ASSERT_NEAR((moved - shift * (1.0 - d)).Norm(), 0.0, 1e-9 * radius) << "vertex " << vertices[k];
    if (std::fabs(d - 0.5) < 0.02) ++half;
  }
  EXPECT_GT(half, 5);
  // Path vertices have weight 1 and are held to a much tighter tolerance than the flanks.
  for (int k = 1; k <= path.Size(); ++k)
    EXPECT_NEAR((MoxTestPointOf(*mesh, path[k]) - rest[static_cast<size_t>(path[k])] - shift).Norm(), 0.0, 1e-12);
  for (size_t v = 1; v < rest.size(); ++v) {
    if (!selected[v] && mesh->IsAVertex(static_cast<int>(v))) {
      ASSERT_EQ(MoxTestPointOf(*mesh, static_cast<int>(v)), rest[v]) << "vertex " << v;
    }
  }
}

TEST_F(BunnyDrag, ATargetEqualToTheSourceMovesNothingAndOneOfAnotherCountIsRefused) {
  MoxMathSetOfPoints same;
  for (int k = 1; k <= path.Size(); ++k) same.Append(rest[static_cast<size_t>(path[k])]);
  drag->SetTargetCurve(nullptr, &same);
  EXPECT_FALSE(drag->Run());  // no weights yet
  drag->SetInfluenceRadius(&radius, nullptr);
  ASSERT_TRUE(drag->Run());
  // Equal source and target give zero displacements, so the positions must match exactly, without
  // rounding.
  EXPECT_EQ(MoxTestPositions(*mesh), rest);
  // A shorter target would be read past its end.
  MoxMathSetOfPoints shorter = same;
  // Target points pair with path vertices one to one; 10 against 50 makes Run refuse and leave the
  // mesh as it is.
  shorter.SetNumberOfPoints(10);
  drag->SetTargetCurve(nullptr, &shorter);
  EXPECT_FALSE(drag->Run());
  EXPECT_EQ(MoxTestPositions(*mesh), rest);
}

TEST_F(BunnyDrag, ANewRadiusRestoresTheRestShapeAndRadiiPerPointWidenTheRegion) {
  drag->SetTargetCurve(&shift, nullptr);
  drag->SetInfluenceRadius(&radius, nullptr);
  ASSERT_TRUE(drag->Run());
  MoxRawCollint narrow, triangles;
  drag->GetSelected(narrow, triangles);
  const double wider = 1.5 * radius;
  drag->SetInfluenceRadius(&wider, nullptr);
  // Setting the radius alone puts the mesh back, before any new run.
  EXPECT_EQ(MoxTestPositions(*mesh), rest);
  MoxRawColldouble radii;
  // One radius per path vertex: the first 25 keep the old one and the others get twice as much, so
  // the region can only grow along the second half.
  for (int k = 1; k <= path.Size(); ++k) radii.Append(k <= 25 ? radius : 2.0 * radius);
  drag->SetInfluenceRadius(nullptr, &radii);
  MoxRawCollint widened;
  drag->GetSelected(widened, triangles);
  EXPECT_GT(widened.Size(), narrow.Size());
  ASSERT_TRUE(drag->Run());
  // The radius at a vertex's path point is interpolated along its segment.
  int beyond = 0;
  for (int k = 1; k <= widened.Size(); ++k) {
    const MoxCldSculptVrtParam& param = drag->GetVertexParam(k);
    // Segments count from 0 and radii from 1, so segment 24 joins entries 25 and 26. Halfway along
    // it the radius is 1.5 times the base one, and a vertex at 0.75 of the base radius weighs 1 -
    // 0.5 = 0.5.
    const double r = radii[param._segment + 1] +
                     (radii[param._segment + 2] - radii[param._segment + 1]) * param._parameter;
    const double d = DistanceToPath(rest[static_cast<size_t>(widened[k])]);
    ASSERT_NEAR(param._weight, 1.0 - std::min(d / r, 1.0), 1e-9);
    if (d > radius) ++beyond;
  }
  // Vertices farther away than the base radius show that the larger radii took effect.
  EXPECT_GT(beyond, 10);
}

TEST_F(BunnyDrag, TheTriangleListsAlwaysComeFromTheLastSelection) {
  drag->SetTargetCurve(&shift, nullptr);
  drag->SetInfluenceRadius(&radius, nullptr);
  MoxRawCollint vertices, inner, boundary, corners;
  drag->GetSelected(vertices, inner);
  ASSERT_GT(inner.Size(), 0);
  // A radius that takes the whole bunny: no rim, every triangle inner.
  const double huge = 1e3 * radius;
  drag->SetInfluenceRadius(&huge, nullptr);
  drag->GetSelected(vertices, inner);
  drag->GetBoundary(boundary, corners);
  EXPECT_EQ(vertices.Size(), mesh->GetNbVertices());
  EXPECT_EQ(inner.Size(), mesh->GetNbTriangles(FALSE));
  EXPECT_EQ(boundary.Size(), 0);
  ASSERT_TRUE(drag->RefineMesh());
  drag->GetSelected(vertices, inner);
  // Refining adds vertices, so the mesh count is read again instead of being compared with the
  // earlier one.
  EXPECT_EQ(vertices.Size(), mesh->GetNbVertices());
}
