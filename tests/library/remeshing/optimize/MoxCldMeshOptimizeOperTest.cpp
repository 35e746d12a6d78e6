// The mesh optimiser on small meshes: splits, flips, collapses, protection
// of the region's border, crowded edges, the selection result and stopping.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "MoxCldMeshOptimizeOper.h"
#include "MoxStopAfterReports.h"
#include "MoxCldPolyEdgeList.h"
#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldSelectionUtilities.h"
#include "MoxMeshFixtures.h"
#include "MoxQalProgressBar.h"
#include "MoxRef.h"
#include "MoxRemeshChecks.h"

namespace {
// A flat grid whose inner points are pushed about in the plane (the same
// way on every run): pairs of badly shaped, exactly coplanar triangles.
MoxCldPolygonQal* MakeJitteredGrid(int iN, double iLift = 0.0) {
  MoxCldPolygonQal* mesh = MoxMakeGrid(iN, iN);
  for (int j = 1; j < iN; ++j)
    for (int i = 1; i < iN; ++i) {
      const int v = MoxGridVertex(iN, i, j);
      MoxMathPoint p;
      mesh->GetPoint(v, p);
      p.SetX(p.GetX() + 0.35 * std::sin(7.0 * i + 3.0 * j));
      p.SetY(p.GetY() + 0.35 * std::cos(5.0 * i - 2.0 * j));
      p.SetZ(iLift * (1 + (7 * i + 3 * j) % 5));
      mesh->SetPoint(v, p);
    }
  return mesh;
}

MoxRef<MoxCldMeshOptimizeOper> Optimizer(MoxCldPolygon* iMesh, double iMin, double iMax, double iAngle) {
  MoxRef<MoxCldMeshOptimizeOper> oper(new MoxCldMeshOptimizeOper);
  EXPECT_TRUE(oper->SetPolyMesh(iMesh));
  oper->SetParameters(iMin, iMax, iAngle);
  return oper;
}

int TotalFlips(const MoxCldMeshOptimizeOper& iOper) {
  int flips = 0;
  for (const MoxCldMeshOptimizePass& p : iOper.GetPasses()) flips += p.flips;
  return flips;
}

}  // namespace

TEST(MoxCldMeshOptimizeOper, SetupAnswersAndDefaults) {
  MoxRef<MoxCldMeshOptimizeOper> oper(new MoxCldMeshOptimizeOper);
  EXPECT_FALSE(oper->SetPolyMesh(nullptr));
  EXPECT_FALSE(oper->Run());
  EXPECT_EQ(oper->GetMinimumEdgeLength(), 0.1);
  EXPECT_EQ(oper->GetMaximumEdgeLength(), 1.0);
  EXPECT_EQ(oper->GetFlipAngle(), 0.0);
  EXPECT_EQ(oper->GetPassLimit(), 10);
  EXPECT_TRUE(oper->SetParameters(0.5, 2.0, 180.0));
  EXPECT_DOUBLE_EQ(oper->GetFlipAngle(), M_PI);
  MoxMeshPtr mesh(MoxMakeFan());
  ASSERT_TRUE(oper->SetPolyMesh(mesh.Get()));
  MoxRawCollint result;
  result.Append(99);
  EXPECT_FALSE(oper->Run(MoxRawCollint(), result));  // empty region
  EXPECT_EQ(result.Size(), 0);
  EXPECT_STREQ(oper->ClassName(), "MoxCldMeshOptimizeOper");
}

TEST(MoxCldMeshOptimizeOper, LongEdgesSplitAtFloatMidpointsUntilNoPieceExceedsTheMaximum) {
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  const MoxRemeshSurvey before = MoxSurveyRemesh(mesh.Get());
  MoxRef<MoxCldMeshOptimizeOper> oper = Optimizer(mesh.Get(), 0.0, 0.3, 0.0);
  EXPECT_TRUE(oper->Run());
  EXPECT_GT(mesh->GetNbVertices(), 3 + 3 + 3 + 7);  // the sides alone: 4, 4 and 8 pieces
  EXPECT_LE(MoxLongestEdge(mesh.Get()), 0.3);
  EXPECT_EQ(MoxVerticesNotAtAMidpoint(mesh.Get(), 3), 0);
  // The piece of side 1-2 at vertex 1 carries 1/16, a quarter per split.
  const int quarter = MoxVertexAt(mesh.Get(), 0.25f, 0.0f, 0.0f);
  ASSERT_NE(quarter, 0);
  const MoxCldPolyEdge* piece = oper->GetEdges().Locate(1, quarter);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->GetData(), 1.0 / 16.0);
  const MoxRemeshSurvey after = MoxSurveyRemesh(mesh.Get());
  EXPECT_EQ(after.Euler(), before.Euler());
  EXPECT_EQ(after.holes, before.holes);
  EXPECT_TRUE(MoxEdgeSetMatchesMesh(oper->GetEdges(), mesh.Get()));
}

TEST(MoxCldMeshOptimizeOper, FlipAngleDecidesWhichPairsMayFlip) {
  struct Case {
    double lift, angle;
    bool flips;
  };
  for (const Case& c : {Case{0.0, 0.0, true}, Case{0.02, 0.0, false}, Case{0.02, 30.0, true}}) {
    SCOPED_TRACE(testing::Message() << "lift " << c.lift << ", angle " << c.angle);
    MoxMeshPtr mesh(MakeJitteredGrid(8, c.lift));
    const double sharpest = MoxSmallestAngle(mesh.Get());
    MoxRef<MoxCldMeshOptimizeOper> oper = Optimizer(mesh.Get(), 0.0, 100.0, c.angle);
    EXPECT_TRUE(oper->Run());
    EXPECT_EQ(TotalFlips(*oper) > 0, c.flips);
    EXPECT_GE(MoxSmallestAngle(mesh.Get()), sharpest);
    EXPECT_TRUE(MoxEdgeSetMatchesMesh(oper->GetEdges(), mesh.Get()));
  }
}

TEST(MoxCldMeshOptimizeOper, RegionBorderStaysWhereItIsAndTheResultListsTheRegion) {
  // Every edge short (collapse), then every edge long (split, several times
  // per edge): the border of the region and the triangles outside stay.
  struct Case {
    double min, max;
  };
  for (const Case& c : {Case{1.5, 100.0}, Case{0.0, 0.3}, Case{0.6, 0.9}}) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
    MoxMeshPtr mesh(MakeJitteredGrid(10));
    MoxRawCollint region;
    for (int t = 1; t <= mesh->GetNbTriangles(TRUE); ++t) {
      int v[3];
      mesh->GetTriangle(t, v);
      MoxMathPoint p;
      mesh->GetPoint(v[0], p);
      if (p.GetX() > 2.5 && p.GetX() < 7.5 && p.GetY() > 2.5 && p.GetY() < 7.5) region.Append(t);
    }
    const MoxRegionSnapshot snapshot = MoxTakeRegionSnapshot(mesh.Get(), region);
    const MoxRemeshSurvey before = MoxSurveyRemesh(mesh.Get());
    MoxRef<MoxCldMeshOptimizeOper> oper = Optimizer(mesh.Get(), c.min, c.max, 10.0);
    MoxRawCollint result;
    EXPECT_TRUE(oper->Run(region, result));
    EXPECT_TRUE(MoxRegionKept(mesh.Get(), snapshot, result));
    const MoxRemeshSurvey after = MoxSurveyRemesh(mesh.Get());
    EXPECT_EQ(after.Euler(), before.Euler());
    EXPECT_EQ(after.holes, before.holes);
    EXPECT_TRUE(MoxEdgeSetMatchesMesh(oper->GetEdges(), mesh.Get()));
  }
}

TEST(MoxCldMeshOptimizeOper, CrowdedAndMisorientedEdgesAreLeftAlone) {
  // A closed octahedron plus a copy of its first triangle (three edges with
  // three triangles), and one with its first triangle turned over (a pair
  // the mesh refuses to flip). Each pass in turn is asked to act on every
  // edge.
  struct Case {
    double min, max, angle;
  };
  for (bool duplicate : {true, false})
    for (const Case& c : {Case{10.0, 100.0, 0.0}, Case{0.0, 0.4, 0.0}, Case{0.0, 100.0, 180.0}}) {
      SCOPED_TRACE(testing::Message() << (duplicate ? "duplicate" : "turned") << " [" << c.min << ", " << c.max
                                      << "] " << c.angle);
      MoxMeshPtr mesh(MoxMakeOctahedron());
      int first[3];
      mesh->GetTriangle(1, first);
      if (duplicate) {
        mesh->AddTriangle(first);
      } else {
        const int turned[3] = {first[1], first[0], first[2]};
        mesh->SetTriangle(1, turned);
      }
      const MoxRemeshSurvey before = MoxSurveyRemesh(mesh.Get());
      MoxRef<MoxCldMeshOptimizeOper> oper = Optimizer(mesh.Get(), c.min, c.max, c.angle);
      oper->Run();
      const MoxRemeshSurvey after = MoxSurveyRemesh(mesh.Get());
      EXPECT_EQ(after.repeatedCornerTriangles, 0);
      EXPECT_LE(after.crowdedEdges, before.crowdedEdges);
      EXPECT_EQ(after.Euler(), before.Euler());
      EXPECT_TRUE(MoxEdgeSetMatchesMesh(oper->GetEdges(), mesh.Get()));
    }
}

TEST(MoxCldMeshOptimizeOper, PassLimitEndsTheRoundsWhileFlipsStillHappen) {
  MoxMeshPtr mesh(MakeJitteredGrid(12));
  MoxRef<MoxCldMeshOptimizeOper> oper = Optimizer(mesh.Get(), 0.0, 0.45, 0.0);
  oper->SetPassLimit(2);
  EXPECT_TRUE(oper->Run());
  ASSERT_EQ(oper->GetPasses().size(), 2u);
  EXPECT_GT(oper->GetPasses()[1].flips, 0);
}

TEST(MoxCldMeshOptimizeOper, StopFromTheCallbackLeavesAValidMeshAndRegion) {
  MoxMeshPtr mesh(MakeJitteredGrid(60));
  MoxRawCollint region;
  for (int t = 1; t <= mesh->GetNbTriangles(TRUE) / 2; ++t) region.Append(t);
  const MoxRegionSnapshot snapshot = MoxTakeRegionSnapshot(mesh.Get(), region);
  const MoxRemeshSurvey before = MoxSurveyRemesh(mesh.Get());
  MoxRef<MoxCldMeshOptimizeOper> oper = Optimizer(mesh.Get(), 0.0, 0.2, 10.0);
  MoxRef<MoxStopAfterReports> stop(new MoxStopAfterReports(4));
  oper->SetCallback(stop.Get());
  MoxRawCollint result;
  EXPECT_FALSE(oper->Run(region, result));
  EXPECT_EQ(stop->calls, 4);
  EXPECT_TRUE(MoxRegionKept(mesh.Get(), snapshot, result));
  const MoxRemeshSurvey after = MoxSurveyRemesh(mesh.Get());
  EXPECT_EQ(after.Euler(), before.Euler());
  EXPECT_GT(after.triangles, before.triangles);  // it had started
  EXPECT_TRUE(MoxEdgeSetMatchesMesh(oper->GetEdges(), mesh.Get()));
}

TEST(MoxCldMeshOptimizeOper, SameDecisionsAtEveryPowerOfTwoScale) {
  // A grid of unit squares and the same grid in a unit box (edges about a
  // millimetre in the library's unit): the shape test's absolute shortest
  // edge must not refuse every collapse of the small one.
  std::vector<std::vector<int>> counts;
  for (double scale : {1.0, 1.0 / 1024.0, 1.0 / 65536.0}) {
    MoxMeshPtr mesh(MakeJitteredGrid(12, 0.1));
    for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
      MoxMathPoint p;
      mesh->GetPoint(v, p);
      mesh->SetPoint(v, p * scale);
    }
    MoxRef<MoxCldMeshOptimizeOper> oper = Optimizer(mesh.Get(), 1.0 * scale, 2.0 * scale, 10.0);
    EXPECT_TRUE(oper->Run());
    std::vector<int> c;
    for (const MoxCldMeshOptimizePass& p : oper->GetPasses()) c.insert(c.end(), {p.collapses, p.splits, p.flips});
    counts.push_back(c);
  }
  ASSERT_GT(counts[0][0], 0);
  EXPECT_EQ(counts[1], counts[0]);
  EXPECT_EQ(counts[2], counts[0]);
}
