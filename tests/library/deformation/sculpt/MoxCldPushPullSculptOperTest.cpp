/*
 * Builds a push-pull sculpt operator on a bunny, an elephant with holes and a small flat grid,
 * runs it, and compares the moved vertices with a copy of the rest positions. Mesh, height,
 * profile and a limit (radius, vertex path or mesh curve) are set first, then the sculpt position
 * picks the seed, and Run moves the selected vertices by height times weight. Vertex ids and the
 * Mox collections count from 1, so loops start there and the rest copy is indexed directly by
 * vertex id. Weights are asked for by place in the selected list, not by vertex id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldPushPullSculptOper.h"
#include "MoxCldTopologyUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshSnapshot.h"
#include "MoxRef.h"
#include "MoxStyUndoRedoData.h"
#include "MoxStyUndoRedoMgr.h"
#include "MoxTestData.h"
#include "MoxTestPositions.h"
#include "MoxTestVertexLoop.h"

namespace {
const char* kBunny = "cgal/data/meshes/bunny00.off";
const char* kElephant = "cgal/data/meshes/elephant-with-holes.off";

// Opens the profile for the table of its values.
struct ExposedPushPull : MoxCldPushPullSculptOper {
  using MoxCldPushPullSculptOper::CompDistValue;
  using MoxCldPushPullSculptOper::ProjPtOnLine;
};

// A vertex in the middle of the scan's box: its first vertex nearest to the
// box centre.
int MiddleVertex(const MoxCldPolygon& iMesh) {
  MoxMathBox box;
  iMesh.GetBoundingBox(box);
  const MoxMathPoint centre = box.GetCenter();
  int best = 0;
  // Ids may have gaps, hence the IsAVertex test before a point is read. Zero is no valid id, so it
  // marks "none yet", and the strict comparison keeps the lowest id on a tie.
  for (int v = 1; v <= iMesh.GetNbPoints(TRUE); ++v)
    if (iMesh.IsAVertex(v) && (!best || MoxTestPointOf(iMesh, v).SquareDistanceTo(centre) <
                                            MoxTestPointOf(iMesh, best).SquareDistanceTo(centre)))
      best = v;
  return best;
}

// Radii and heights are taken as fractions of this length, so the tests don't depend on the units
// of the scan.
double Diagonal(const MoxCldPolygon& iMesh) {
  MoxMathBox box;
  iMesh.GetBoundingBox(box);
  return box.GetMax().DistanceTo(box.GetMin());
}

struct BunnyPush : ::testing::Test {
  MoxRef<MoxCldPolygon> mesh;
  MoxRef<MoxCldPushPullSculptOper> push{new MoxCldPushPullSculptOper()};
  double radius = 0.0;
  const MoxMathVector up{0.0, 0.0, 1.0};

  void SetUp() override {
    MOX_REQUIRE_TEST_FILE(path, kBunny);
    mesh.Reset(MoxLoadTestMesh(kBunny));
    ASSERT_TRUE(mesh);
    radius = 0.15 * Diagonal(*mesh);
    push->SetMesh(mesh.Get());
  }
  // Call it on an unpushed mesh: the seed is looked up from the current positions, so a push still
  // in place could select another vertex.
  void ConstantRadius(int iProfile, double iHeight) {
    push->SetConstRadius(TRUE);
    push->SetInfluenceRadius(&radius, nullptr);
    push->SetProfileType(iProfile);
    push->SetHeight(iHeight, &up);
    push->SetSculptPositon(MoxTestPointOf(*mesh, MiddleVertex(*mesh)));
  }
};
}  // namespace

TEST(MoxCldPushPullSculptOper, ProfilesAndTheNearestPointOfASegment) {
  MoxRef<ExposedPushPull> push(new ExposedPushPull());
  // The expected values follow from (1 - d²)², 1 - d and sqrt(1 - d²) for profiles 0, 1 and 2. At
  // d = 0.5 they give 0.75² = 9/16, 0.5 and sqrt(0.75).
  const struct {
    int profile;
    double half, quarter;
  } cases[] = {{0, 9.0 / 16.0, std::pow(1.0 - 1.0 / 16.0, 2)},
               {1, 0.5, 0.75},
               {2, std::sqrt(0.75), std::sqrt(15.0 / 16.0)}};
  for (const auto& c : cases) {
    ASSERT_TRUE(push->SetProfileType(c.profile));
    EXPECT_DOUBLE_EQ(push->CompDistValue(0.0), 1.0) << c.profile;
    EXPECT_DOUBLE_EQ(push->CompDistValue(0.5), c.half) << c.profile;
    EXPECT_DOUBLE_EQ(push->CompDistValue(0.25), c.quarter) << c.profile;
    EXPECT_DOUBLE_EQ(push->CompDistValue(1.0), 0.0) << c.profile;
  }
  // 3 is refused by the base, yet the push-pull answers TRUE.
  EXPECT_TRUE(push->SetProfileType(3));
  EXPECT_EQ(push->GetProfileType(), 2);
  // The profile takes distances already divided by the radius, so its domain ends at 1. The death
  // check runs in a child process and leaves this object usable.
  EXPECT_DEATH(push->CompDistValue(1.5), "AssertionFailed:iDistance <= 1.0");

  const MoxMathPoint a(0, 0, 0), b(2, 0, 0);
  double t = -1.0;
  // The result is a squared distance and t is the place along the segment: (1, 1, 0) drops onto
  // (1, 0, 0), halfway, at squared distance 1.
  EXPECT_DOUBLE_EQ(ExposedPushPull::ProjPtOnLine(MoxMathPoint(1, 1, 0), a, b, t), 1.0);
  EXPECT_DOUBLE_EQ(t, 0.5);
  // Unclamped, t would be -0.5. It is held at 0, so the distance goes to a itself: 1 + 1 = 2.
  EXPECT_DOUBLE_EQ(ExposedPushPull::ProjPtOnLine(MoxMathPoint(-1, 1, 0), a, b, t), 2.0);
  EXPECT_DOUBLE_EQ(t, 0.0);
  // Here t would be 1.5 and is held at 1, which leaves the squared distance from (3, 0, 0) to b.
  EXPECT_DOUBLE_EQ(ExposedPushPull::ProjPtOnLine(MoxMathPoint(3, 0, 0), a, b, t), 1.0);
  EXPECT_DOUBLE_EQ(t, 1.0);
}

TEST(MoxCldPushPullSculptOper, UndoAndRedoApplyNothingAndTheSettersNeedAMesh) {
  MoxRef<MoxCldPushPullSculptOper> push(new MoxCldPushPullSculptOper());
  EXPECT_FALSE(push->Undo());
  MoxRef<MoxStyUndoRedoData> step(new MoxStyUndoRedoData());
  push->AddUndoHistory(step.Get());
  push->AddUndoHistory(step.Get());
  EXPECT_FALSE(push->Undo());
  EXPECT_FALSE(push->ReDo());
  // The same step was added twice and counts twice, and neither Undo nor ReDo takes an entry out
  // of the history.
  EXPECT_EQ(push->GetUndoManager()->GetSize(), 2);
  EXPECT_FALSE(push->Run());
  MoxRawCollint path;
  EXPECT_DEATH(push->SetVertexPath(path, nullptr), "AssertionFailed:_pMesh");
  EXPECT_DEATH(push->AddVertexPath(path), "AssertionFailed:_pMesh != NULL");
  EXPECT_DEATH(push->SetSculptPositon(MoxMathPoint(0, 0, 0)), "AssertionFailed:_pMesh");
  const double radius = 1.0;
  // Exactly one of the two radius arguments may be given: both null fails here, and both set fails
  // below.
  EXPECT_DEATH(push->SetInfluenceRadius(nullptr, nullptr), "AssertionFailed:ipConstRadius != NULL");
  MoxRawColldouble radii;
  EXPECT_DEATH(push->SetInfluenceRadius(&radius, &radii), "AssertionFailed:ipConstRadius == NULL");
}

TEST_F(BunnyPush, ConstantRadiusWeightsFollowTheProfile) {
  const double height = 0.05 * radius;
  for (int profile = 0; profile <= 2; ++profile) {
    // The copy is taken anew in each pass, before the push, because every displacement below is
    // measured against it.
    const std::vector<MoxMathPoint> rest = MoxTestPositions(*mesh);
    ConstantRadius(profile, height);
    ASSERT_TRUE(push->Run());
    MoxRawCollint vertices, triangles;
    push->GetSelected(vertices, triangles);
    ASSERT_GT(vertices.Size(), 100);
    int half = 0;
    for (int k = 1; k <= vertices.Size(); ++k) {
      const MoxMathPoint p = rest[static_cast<size_t>(vertices[k])];
      const double d = p.DistanceTo(push->GetCentre()) / radius;
      double expected = 0.0;
      // Selected vertices may lie at or beyond the radius, where the expected weight stays 0. This
      // also keeps the root of profile 2 away from negative values.
      if (d < 1.0) expected = profile == 0 ? (1 - d * d) * (1 - d * d) : profile == 1 ? 1 - d : std::sqrt(1 - d * d);
      const MoxMathVector moved = MoxTestPointOf(*mesh, vertices[k]) - p;
      ASSERT_NEAR(moved.GetZ(), height * expected, 1e-9 * radius) << "vertex " << vertices[k];
      ASSERT_NEAR(moved.GetX(), 0.0, 1e-12);
      // A vertex this close to half the radius has a linear weight between 0.49 and 0.51, which
      // the tolerance of 0.011 just covers. The counter shows that such vertices were really met.
      if (profile == 1 && std::fabs(d - 0.5) < 0.01) {
        EXPECT_NEAR(moved.GetZ() / height, 0.5, 0.011);
        ++half;
      }
    }
    if (profile == 1) {
      EXPECT_GT(half, 0);
    }
    // Without this the next pass would copy pushed positions as its rest shape.
    push->ResetMesh();
  }
}

TEST_F(BunnyPush, RunsRestartFromTheRestShapeAndLeaveTheRestAlone) {
  const std::vector<MoxMathPoint> rest = MoxTestPositions(*mesh);
  ConstantRadius(1, 0.1 * radius);
  ASSERT_TRUE(push->Run());
  const std::vector<MoxMathPoint> once = MoxTestPositions(*mesh);
  ASSERT_TRUE(push->Run());
  EXPECT_EQ(MoxTestPositions(*mesh), once);
  // A null direction keeps the earlier one, so the push now goes down along z. The seed must end
  // 0.2 radius below rest; adding to the first push would give only 0.1 below.
  push->SetHeight(-0.2 * radius, nullptr);
  ASSERT_TRUE(push->Run());
  const int seed = push->GetSeedVertex();
  EXPECT_NEAR(MoxTestPointOf(*mesh, seed).GetZ() - rest[static_cast<size_t>(seed)].GetZ(), -0.2 * radius, 1e-12);
  MoxRawCollint vertices, triangles;
  push->GetSelected(vertices, triangles);
  // Flags by vertex id let the loop below check the complement of the region, where positions must
  // be equal bit for bit.
  std::vector<char> inRegion(rest.size(), 0);
  for (int k = 1; k <= vertices.Size(); ++k) inRegion[static_cast<size_t>(vertices[k])] = 1;
  for (size_t v = 1; v < rest.size(); ++v)
    if (!inRegion[v]) {
      ASSERT_EQ(MoxTestPointOf(*mesh, static_cast<int>(v)), rest[v]) << "vertex " << v;
    }
  // A new radius restores the rest shape and weighs again.
  const double smaller = 0.5 * radius;
  push->SetInfluenceRadius(&smaller, nullptr);
  EXPECT_EQ(MoxTestPositions(*mesh), rest);
  MoxRawCollint fewer;
  push->GetSelected(fewer, triangles);
  EXPECT_LT(fewer.Size(), vertices.Size());
}

TEST_F(BunnyPush, RefiningKeepsTheRegionWeighted) {
  ConstantRadius(1, 0.1 * radius);
  MoxRawCollint before, triangles;
  push->GetSelected(before, triangles);
  ASSERT_TRUE(push->RefineMesh());
  MoxRawCollint after;
  push->GetSelected(after, triangles);
  // Refinement adds vertices inside the region, and the selection must include them without the
  // position being set again.
  EXPECT_GT(after.Size(), before.Size());
  ASSERT_TRUE(push->Run());
  EXPECT_NEAR(push->GetWeight(1), 1.0, 1e-12);  // the seed comes first
}

// Splitting adds one point and two triangles in both cases: a triangle split from inside turns
// from one into three, and an inner edge split turns its two triangles into four.
TEST(MoxCldPushPullSculptOper, ACentreInsideATriangleOrOnAnEdgeBecomesTheSeed) {
  for (const bool onEdge : {false, true}) {
    MoxMeshPtr grid(MoxMakeGrid(3, 3));
    MoxRef<MoxCldPushPullSculptOper> push(new MoxCldPushPullSculptOper());
    push->SetMesh(grid.Get());
    const double radius = 1.2;
    push->SetConstRadius(TRUE);
    push->SetInfluenceRadius(&radius, nullptr);
    const MoxMathVector up(0, 0, 1);
    push->SetHeight(0.5, &up);
    const int points = grid->GetNbPoints(TRUE), triangles = grid->GetNbTriangles(FALSE);
    // (1.5, 1) lies on the edge between grid points (1, 1) and (2, 1).
    const MoxMathPoint centre = onEdge ? MoxMathPoint(1.5, 1.0, 0.3) : MoxMathPoint(1.6, 1.3, 0.3);
    push->SetSculptPositon(centre);
    EXPECT_EQ(grid->GetNbPoints(TRUE), points + 1) << onEdge;
    EXPECT_EQ(grid->GetNbTriangles(FALSE), triangles + 2) << onEdge;
    // The inserted point takes the next free id, which is why the old point count is kept.
    EXPECT_EQ(push->GetSeedVertex(), points + 1);
    // The grid is still flat: every triangle still faces +z.
    for (int t = 1; t <= grid->GetNbTriangles(TRUE); ++t) {
      MoxMathVector normal;
      if (grid->GetTriangleNormal(t, normal)) {
        EXPECT_GT(normal.GetZ(), 0.0) << "triangle " << t;
      }
    }
    ASSERT_TRUE(push->Run());
    // The picked centre was 0.3 above the plane, yet the seed rises to exactly the height. It was
    // therefore inserted on the surface; otherwise z would be 0.8.
    EXPECT_DOUBLE_EQ(MoxTestPointOf(*grid, points + 1).GetZ(), 0.5);
  }
}

namespace {
// Pushes from the top of the bunny's plane-z loop, bounded by it as a vertex
// path or as a mesh curve; answers the vertices that moved.
void ExpectNothingBeyondTheLoopMoves(bool iAsCurve) {
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(kBunny));
  ASSERT_TRUE(mesh);
  const double ratio = 0.6;
  const MoxRawCollint loop = MoxTestVertexLoop(mesh.Get(), 2, ratio);
  ASSERT_GT(loop.Size(), 20);
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  const double plane = box.GetMin().GetZ() + ratio * (box.GetMax().GetZ() - box.GetMin().GetZ());
  // The loop runs along mesh vertices near the plane, not exactly in it, so a vertex may move
  // while lying up to one longest edge below the plane.
  const double slack = MoxTestLongestEdge(*mesh);
  int top = 0;
  for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v)
    if (mesh->IsAVertex(v) && (!top || MoxTestPointOf(*mesh, v).GetZ() > MoxTestPointOf(*mesh, top).GetZ())) top = v;

  MoxRef<MoxCldPushPullSculptOper> push(new MoxCldPushPullSculptOper());
  push->SetMesh(mesh.Get());
  MoxListPtrMoxCldMeshCurve curves;
  // Both modes use the same vertex ids, so a difference in the outcome can only come from how the
  // wall is handed over.
  MoxRef<MoxCldMeshCurve> curve(MoxTestVertexPathCurve(mesh.Get(), loop));
  if (iAsCurve) {
    curves.Append(curve.Get());
    push->SetMeshCurves(curves);
  } else {
    push->AddVertexPath(loop);
  }
  push->SetProfileType(1);
  const MoxMathVector up(0, 0, 1);
  const double height = 0.05 * Diagonal(*mesh);
  push->SetHeight(height, &up);
  // The seed is an existing vertex, so no point is inserted and this copy is long enough for every
  // id read below.
  const std::vector<MoxMathPoint> rest = MoxTestPositions(*mesh);
  push->SetSculptPositon(MoxTestPointOf(*mesh, top));
  ASSERT_TRUE(push->Run());
  int moved = 0;
  for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
    if (!mesh->IsAVertex(v) || MoxTestPointOf(*mesh, v) == rest[static_cast<size_t>(v)]) continue;
    ++moved;
    ASSERT_GT(rest[static_cast<size_t>(v)].GetZ(), plane - slack) << "vertex " << v << " beyond the loop moved";
  }
  for (int k = 1; k <= loop.Size(); ++k) EXPECT_EQ(MoxTestPointOf(*mesh, loop[k]), rest[static_cast<size_t>(loop[k])]);
  // The two bounds reject a push that hardly moves anything and one that leaks through the loop
  // over the rest of the bunny.
  EXPECT_GT(moved, 50);
  EXPECT_LT(moved, mesh->GetNbVertices() / 2);
  EXPECT_EQ(push->GetSeedVertex(), top);
  EXPECT_NEAR(MoxTestPointOf(*mesh, top).GetZ() - rest[static_cast<size_t>(top)].GetZ(), height, 1e-12);
  // A path that lists n vertices has n - 1 segments, the smallest count that passes here.
  EXPECT_GT(push->GetNbBoundarySegments(), loop.Size() - 2);
}
}  // namespace

TEST(MoxCldPushPullSculptOper, ABoundedRegionStopsAtAVertexPathAndAtAMeshCurve) {
  MOX_REQUIRE_TEST_FILE(path, kBunny);
  for (const bool asCurve : {false, true}) {
    SCOPED_TRACE(asCurve ? "mesh curve" : "vertex path");
    // A failed ASSERT leaves only the helper, so the second mode still runs; the trace tells which
    // one failed.
    ExpectNothingBeyondTheLoopMoves(asCurve);
  }
}

// No loop and no constant radius is set, so the holes of the mesh are what brings the weights down
// to 0.
TEST(MoxCldPushPullSculptOper, HoleVerticesNeverMoveAndWeightsFallTowardsTheHoles) {
  MOX_REQUIRE_TEST_FILE(path, kElephant);
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(kElephant));
  ASSERT_TRUE(mesh);
  MoxRef<MoxCldPushPullSculptOper> push(new MoxCldPushPullSculptOper());
  push->SetMesh(mesh.Get());
  push->SetProfileType(1);
  const double height = 0.02 * Diagonal(*mesh);
  const MoxMathVector up(0, 1, 0);
  push->SetHeight(height, &up);
  const std::vector<MoxMathPoint> rest = MoxTestPositions(*mesh);
  push->SetSculptPositon(MoxTestPointOf(*mesh, MiddleVertex(*mesh)));
  ASSERT_TRUE(push->Run());
  MoxRawCollint vertices, triangles;
  push->GetSelected(vertices, triangles);
  ASSERT_GT(vertices.Size(), 100);
  ASSERT_GT(mesh->GetScans().Size(), 0);
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(mesh.Get()));
  int holeVertices = 0, partial = 0;
  for (int k = 1; k <= vertices.Size(); ++k) {
    const double w = push->GetWeight(k);
    ASSERT_GE(w, 0.0);
    ASSERT_LE(w, 1.0);
    if (w > 0.0 && w < 1.0) ++partial;
    // The seed moves fully even on a hole.
    if (vertices[k] == push->GetSeedVertex() || !topology->IsHoleVertex(vertices[k])) continue;
    ++holeVertices;
    EXPECT_EQ(MoxTestPointOf(*mesh, vertices[k]), rest[static_cast<size_t>(vertices[k])]);
  }
  // Without hole vertices in the selection the check in the loop would pass without testing
  // anything.
  EXPECT_GT(holeVertices, 0);
  // More than half the weights must lie strictly between 0 and 1, which rules out a region that
  // moves as one rigid block.
  EXPECT_GT(partial, vertices.Size() / 2);
}
