/*
 * Sculpts the band of the bunny between a low outer and a high inner vertex loop and checks that
 * weights rise from 0 on the loops to 1 at one radius from them. The fixture finds the loops, a
 * seed between them and one vertex beyond each; Sculpt then hands paths, seed, profile, radius and
 * height to the operator. The order matters, since weights are computed when a radius arrives,
 * from the profile known at that moment. A walled seed fill serves as an independent measure of
 * which vertices belong to the area.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "MoxCldPolygonQal.h"
#include "MoxCldSeedFillOper.h"
#include "MoxCldVertexPathAreaSculptOper.h"
#include "MoxMathBox.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxStopAfterReports.h"
#include "MoxTestData.h"
#include "MoxTestPositions.h"
#include "MoxTestVertexLoop.h"

namespace {
const char* kBunny = "cgal/data/meshes/bunny00.off";

// Squared distance from P to the polyline through the path's vertices.
double SquareDistanceToPath(const MoxCldPolygon& iMesh, const MoxRawCollint& iPath, const MoxMathPoint& iP) {
  // A path of fewer than two vertices has no segment and leaves this huge start value as the
  // answer.
  double best = 1e300;
  for (int k = 2; k <= iPath.Size(); ++k) {
    const MoxMathPoint a = MoxTestPointOf(iMesh, iPath[k - 1]), b = MoxTestPointOf(iMesh, iPath[k]);
    const MoxMathVector ab = b - a;
    // Clamping keeps the foot point on the segment. For a = (0, 0, 0), b = (2, 0, 0) and P = (3,
    // 1, 0), t is 6 / 4 = 1.5, held at 1, so the squared distance is that to b, 2. The tiny floor
    // avoids a division by zero when both ends coincide.
    const double t = std::clamp((iP - a).Dot(ab) / std::max(ab.SquareNorm(), 1e-300), 0.0, 1.0);
    best = std::min(best, iP.SquareDistanceTo(a + ab * t));
  }
  return best;
}

// The vertices a fill walled by iWall reaches from iSeed.
MoxRawCollint Reached(MoxCldPolygon* iMesh, const MoxRawCollint& iWall, int iSeed) {
  MoxRef<MoxCldSeedFillOper> fill(new MoxCldSeedFillOper());
  fill->SetPolyMesh(iMesh);
  fill->AddVertexPath(iWall);
  MoxRawCollint seeds, vertices;
  // The fill starts from triangles, so all those around the seed vertex are given. An empty wall
  // lets it run over the whole connected piece.
  iMesh->GetVertexTriangles(iSeed, seeds);
  fill->RunOnSelectedTriangles(seeds);
  fill->GetSelectedVertices(vertices);
  return vertices;
}

// The bunny between two loops of planes y (its height; each meets it in one
// contour): the outer one low, the inner one high; the area lies between.
struct BunnyArea : ::testing::Test {
  MoxRef<MoxCldPolygon> mesh;
  MoxRef<MoxCldVertexPathAreaSculptOper> area{new MoxCldVertexPathAreaSculptOper()};
  MoxRawCollint outer, inner;
  // Zero means "not found yet" in the search of SetUp, as vertex ids start at 1.
  int top = 0, bottom = 0, seed = 0;
  double radius = 0.0, height = 0.0;

  void SetUp() override {
    MOX_REQUIRE_TEST_FILE(path, kBunny);
    mesh.Reset(MoxLoadTestMesh(kBunny));
    ASSERT_TRUE(mesh);
    outer = MoxTestVertexLoop(mesh.Get(), 1, 0.3);
    inner = MoxTestVertexLoop(mesh.Get(), 1, 0.7);
    ASSERT_GT(outer.Size(), 20);
    ASSERT_GT(inner.Size(), 20);
    MoxMathBox box;
    mesh->GetBoundingBox(box);
    radius = 0.05 * box.GetMax().DistanceTo(box.GetMin());
    height = 0.5 * radius;
    // Half the height lies between the loops at 0.3 and 0.7 of it, so the vertex nearest to this
    // plane is a seed inside the band.
    const double middle = box.GetMin().GetY() + 0.5 * (box.GetMax().GetY() - box.GetMin().GetY());
    for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
      if (!mesh->IsAVertex(v)) continue;
      if (!top || MoxTestPointOf(*mesh, v).GetY() > MoxTestPointOf(*mesh, top).GetY()) top = v;
      if (!bottom || MoxTestPointOf(*mesh, v).GetY() < MoxTestPointOf(*mesh, bottom).GetY()) bottom = v;
      if (!seed ||
          std::fabs(MoxTestPointOf(*mesh, v).GetY() - middle) < std::fabs(MoxTestPointOf(*mesh, seed).GetY() - middle))
        seed = v;
    }
    area->SetMesh(mesh.Get());
  }
  // The inner path can come before or after the outer one, and the result must be the same.
  void Sculpt(bool iInnerFirst, int iProfile) {
    if (iInnerFirst) area->AddInnerVertexPath(inner);
    area->SetVertexPath(outer, nullptr);
    if (!iInnerFirst) area->AddInnerVertexPath(inner);
    area->SetVertexSeed(seed, FALSE);
    // The profile has to be set before the next call, whose radius already computes the weights.
    area->SetProfileType(iProfile);
    area->SetScultParametr(MoxMathVector(0, 0, 1), radius, 0, iProfile);
    area->SetHeight(height, nullptr);
  }
};
}  // namespace

TEST_F(BunnyArea, PathsStayFlanksFollowTheProfileAndTheRestDoesNotMove) {
  // These are the vertices cut off by each loop, gathered before any push. They must not move
  // later.
  const MoxRawCollint below = Reached(mesh.Get(), outer, bottom), above = Reached(mesh.Get(), inner, top);
  ASSERT_GT(below.Size(), 100);
  ASSERT_GT(above.Size(), 100);
  for (const bool innerFirst : {false, true}) {
    SCOPED_TRACE(innerFirst ? "inner path first" : "outer path first");
    MoxRef<MoxCldVertexPathAreaSculptOper> fresh(new MoxCldVertexPathAreaSculptOper());
    // A fresh operator for each order makes sure that no path of the previous pass is left in it.
    area = std::move(fresh);
    area->SetMesh(mesh.Get());
    const std::vector<MoxMathPoint> rest = MoxTestPositions(*mesh);
    Sculpt(innerFirst, 1);
    ASSERT_EQ(area->GetNbPaths(), 2);
    ASSERT_TRUE(area->Run());
    MoxRawCollint vertices, triangles;
    area->GetSelected(vertices, triangles);
    ASSERT_GT(vertices.Size(), 200);
    int full = 0, half = 0;
    for (int k = 1; k <= vertices.Size(); ++k) {
      const MoxMathPoint p = rest[static_cast<size_t>(vertices[k])];
      // The helper reads the path from the pushed mesh. That works because path vertices don't
      // move, while p comes from the rest copy.
      const double d = std::sqrt(
          std::min(SquareDistanceToPath(*mesh, outer, p), SquareDistanceToPath(*mesh, inner, p)));
      // Distance counts from the nearer loop: at half a radius the weight is 0.5 and the vertex
      // moves 0.25 radius, as the height is half a radius. From one radius on it moves by the full
      // height.
      const double expected = std::min(d / radius, 1.0);
      const MoxMathVector moved = MoxTestPointOf(*mesh, vertices[k]) - p;
      ASSERT_NEAR(moved.GetZ(), height * expected, 1e-9) << "vertex " << vertices[k];
      if (expected == 1.0) ++full;
      if (std::fabs(d / radius - 0.5) < 0.02) ++half;
    }
    EXPECT_GT(full, 20);
    EXPECT_GT(half, 5);
    // The casts give all four pointers one type; the first two point to const objects and the list
    // could not be deduced from mixed types.
    for (const MoxRawCollint* outside :
         {&below, &above, static_cast<const MoxRawCollint*>(&outer), static_cast<const MoxRawCollint*>(&inner)})
      for (int k = 1; k <= outside->Size(); ++k)
        ASSERT_EQ(MoxTestPointOf(*mesh, (*outside)[k]), rest[static_cast<size_t>((*outside)[k])])
            << "vertex " << (*outside)[k];
    EXPECT_GT(area->GetFlankVertices().Size(), 0);
    // Twice is once; a new height replaces the old one.
    const std::vector<MoxMathPoint> once = MoxTestPositions(*mesh);
    ASSERT_TRUE(area->Run());
    EXPECT_EQ(MoxTestPositions(*mesh), once);
    area->SetHeight(-height, nullptr);
    ASSERT_TRUE(area->Run());
    // Height 0 brings back the rest positions exactly, so the second pass starts from an unpushed
    // mesh.
    area->SetHeight(0.0, nullptr);
    ASSERT_TRUE(area->Run());
    EXPECT_EQ(MoxTestPositions(*mesh), rest);
  }
}

TEST_F(BunnyArea, TheProfileOfSetScultParametrWaitsForTheNextRecomputation) {
  Sculpt(false, 1);
  // SetScultParametr's profile 2 came after its radius: the weights are
  // still those of profile 1.
  area->SetScultParametr(MoxMathVector(0, 0, 1), radius, 0, 2);
  MoxRawCollint vertices, triangles;
  area->GetSelected(vertices, triangles);
  // Nothing has been run in this test, so the mesh still has the rest positions these distances
  // need.
  auto distance = [&](int k) {
    const MoxMathPoint p = MoxTestPointOf(*mesh, vertices[k]);
    return std::sqrt(std::min(SquareDistanceToPath(*mesh, outer, p), SquareDistanceToPath(*mesh, inner, p))) / radius;
  };
  int flank = 0;
  for (int k = 1; k <= vertices.Size(); ++k) {
    const double d = distance(k);
    if (d >= 1.0) continue;
    ++flank;
    ASSERT_NEAR(area->GetWeight(k), d, 1e-9);
  }
  ASSERT_GT(flank, 10);
  // The same radius again is enough to compute the weights anew, now with profile 2.
  area->SetInfluenceRadius(&radius, nullptr);
  for (int k = 1; k <= vertices.Size(); ++k) {
    const double d = std::min(distance(k), 1.0);
    // The profile is read at 1 - d, the distance from the inner edge of the flank. At d = 0.5 this
    // gives sqrt(0.75), about 0.866, where profile 1 gave 0.5.
    ASSERT_NEAR(area->GetWeight(k), std::sqrt(1.0 - (1.0 - d) * (1.0 - d)), 1e-9);
  }
}

TEST_F(BunnyArea, UnboundedTakesTheWholePieceAndRefinementCanBeStopped) {
  Sculpt(false, 0);
  MoxRawCollint bounded, triangles;
  area->GetSelected(bounded, triangles);
  // TRUE makes the area ignore both loops, so its size must match a fill without a wall.
  area->SetVertexSeed(seed, TRUE);
  area->SetInfluenceRadius(&radius, nullptr);
  MoxRawCollint whole;
  area->GetSelected(whole, triangles);
  EXPECT_GT(whole.Size(), bounded.Size());
  EXPECT_EQ(whole.Size(), Reached(mesh.Get(), MoxRawCollint(), seed).Size());

  area->SetVertexSeed(seed, FALSE);
  area->SetInfluenceRadius(&radius, nullptr);
  // The callback breaks off the refinement midway, which RefineMesh reports as FALSE. What was
  // split until then stays in the mesh.
  MoxRef<MoxStopAfterReports> stop(new MoxStopAfterReports(3));
  area->SetCallback(stop.Get());
  EXPECT_FALSE(area->RefineMesh());
  // The callback has to go, or the second refinement below could be stopped as well.
  area->SetCallback(nullptr);
  MoxRawCollint refined;
  area->GetSelected(refined, triangles);
  for (int k = 1; k <= triangles.Size(); ++k) ASSERT_TRUE(mesh->IsTriangleValid(triangles[k]));
  // The area and its weights follow what was refined: a run moves no vertex
  // on a path and keeps every weight within 0 .. 1.
  ASSERT_TRUE(area->Run());
  for (int k = 1; k <= refined.Size(); ++k) {
    ASSERT_GE(area->GetWeight(k), 0.0);
    ASSERT_LE(area->GetWeight(k), 1.0);
  }
  EXPECT_TRUE(area->RefineMesh());
  MoxRawCollint again;
  area->GetSelected(again, triangles);
  EXPECT_GT(again.Size(), refined.Size());
}

// In this fan vertex 1 is the hub and 2 to 7 form the rim. The rim path repeats vertex 2 at its
// end to close, which leaves the hub as the sole vertex of the area.
TEST(MoxCldVertexPathAreaSculptOper, AOneVertexAreaIsNotSculptedAndARadiusNeedsAnArea) {
  MoxMeshPtr fan(MoxMakeFan(6));
  MoxRef<MoxCldVertexPathAreaSculptOper> area(new MoxCldVertexPathAreaSculptOper());
  area->SetMesh(fan.Get());
  const double radius = 0.5;
  // No path or seed has been given yet, so there are no vertex values that a radius could weigh.
  EXPECT_DEATH(area->SetInfluenceRadius(&radius, nullptr), "AssertionFailed:_pMesh && _aMshVrtVal");
  MoxRawCollint ring;
  for (int v = 2; v <= 7; ++v) ring.Append(v);
  ring.Append(2);
  area->SetVertexPath(ring, nullptr);
  area->SetVertexSeed(1, FALSE);
  area->SetInfluenceRadius(&radius, nullptr);
  MoxRawCollint vertices, triangles;
  area->GetSelected(vertices, triangles);
  EXPECT_EQ(vertices.Size(), 1);
  EXPECT_FALSE(area->Run());
  // The pattern is a regular expression, so the parentheses of the message need escaping.
  EXPECT_DEATH(area->SetVertexSeed(99, FALSE), "AssertionFailed:_pMesh->IsAVertex\\( iSeed \\)");
}

TEST_F(BunnyArea, ASecondOuterPathReplacesTheFirst) {
  Sculpt(false, 1);
  MoxRawCollint expected, triangles;
  area->GetSelected(expected, triangles);
  MoxRef<MoxCldVertexPathAreaSculptOper> again(new MoxCldVertexPathAreaSculptOper());
  again->SetMesh(mesh.Get());
  again->SetVertexPath(inner, nullptr);  // a first outer path, then the right one
  again->AddInnerVertexPath(inner);
  again->SetVertexPath(outer, nullptr);
  // Were the first outer path kept, the count would be 3.
  EXPECT_EQ(again->GetNbPaths(), 2);
  again->SetVertexSeed(seed, FALSE);
  MoxRawCollint vertices;
  again->GetSelected(vertices, triangles);
  EXPECT_EQ(vertices.Size(), expected.Size());
}
