// Dragging a feature line onto a target curve and letting the surface follow.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../explicit/MoxSmoothTestMeshes.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldSharpEdgeViaSmoothOper.h"
#include "MoxMeshFixtures.h"
#include "MoxTestData.h"
#include "MoxTestLines.h"

using moxsmooth::Positions;

namespace {

// One feature: a vertex path, its positions, and the same moved by iShift.
struct Feature {
  MoxRawCollint path;
  MoxMathSetOfPoints source, target;
  // The three lists below store the addresses of path, source and target. A Feature must therefore
  // stay where it was built and outlive the calls that use its lists; a copy would still point
  // into the original.
  MoxRawCollPV paths, sources, targets;
  Feature(const MoxCldPolygon* iMesh, const std::vector<int>& iPath, const MoxMathVector& iShift) {
    for (int v : iPath) {
      path.Append(v);
      MoxMathPoint p;
      iMesh->GetPoint(v, p);
      source.Append(p);
      target.Append(p + iShift);
    }
    paths.Append(&path);
    sources.Append(&source);
    targets.Append(&target);
  }
};

// Grid row j = 10 of a 20 x 20 wavy grid, i = 4..16.
std::vector<int> MiddleRow() {
  // Gives 13 vertices, so the middle one, at i = 10, is entry 7.
  std::vector<int> row;
  for (int i = 4; i <= 16; ++i) row.push_back(MoxGridVertex(20, i, 10));
  return row;
}

// The caller holds the reference and ends with Release, while the mesh stays with the test's own
// pointer.
MoxCldSharpEdgeViaSmoothOper* NewOper(MoxCldPolygon* iMesh) { return new MoxCldSharpEdgeViaSmoothOper(iMesh); }

// Compares bits instead of values, so even a change of sign on a zero counts as a move. iVertex
// counts from 1.
bool SamePosition(const std::vector<float>& iA, const std::vector<float>& iB, int iVertex) {
  return std::memcmp(&iA[3 * (iVertex - 1)], &iB[3 * (iVertex - 1)], 3 * sizeof(float)) == 0;
}

}  // namespace

TEST(MoxCldSharpEdgeViaSmoothOper, PathLandsOnTheTargetAndOnlyTheRegionMoves) {
  MoxMeshPtr grid(MoxMakeWavyGrid(20));
  const std::vector<float> before = Positions(grid.Get());
  Feature feature(grid.Get(), MiddleRow(), MoxMathVector(0, 0, 1.5));
  MoxCldSharpEdgeViaSmoothOper* oper = NewOper(grid.Get());
  oper->SetInfluenceRadius(4.0);
  ASSERT_TRUE(oper->SetSharpEdgeCurves(feature.paths, feature.sources, feature.targets));
  ASSERT_TRUE(oper->Run());
  for (int j = 1; j <= feature.path.Size(); ++j) {
    MoxMathPoint p;
    grid->GetPoint(feature.path[j], p);
    // The path list counts from 1 and the point set from 0, so path[1] belongs to target[0]. The
    // match is exact: path vertices are placed on the target, not drawn near it.
    EXPECT_EQ(p, feature.target[j - 1]) << j;
  }
  const MoxRawCollint& region = oper->GetInfluenceVertices();
  EXPECT_GT(region.Size(), feature.path.Size());
  const std::vector<float> after = Positions(grid.Get());
  int moved = 0;
  for (int v = 1; v <= grid->GetNbPoints(TRUE); ++v) {
    // The path is tested as well as the region, so the check holds whether or not the region lists
    // the path's own vertices.
    if (region.Locate(v) || feature.path.Locate(v))
      moved += SamePosition(before, after, v) ? 0 : 1;
    else
      EXPECT_TRUE(SamePosition(before, after, v)) << v;
  }
  // More moved vertices than the path has means that the surface around it followed.
  EXPECT_GT(moved, feature.path.Size());
  // The vertex beside the middle of the path follows it up.
  MoxMathPoint beside;
  grid->GetPoint(MoxGridVertex(20, 10, 11), beside);
  // The + 2 picks z out of the vertex's three floats. The path rises by 1.5, so its neighbour must
  // follow by more than a third of that.
  EXPECT_GT(beside.GetZ() - before[3 * (MoxGridVertex(20, 10, 11) - 1) + 2], 0.5);
  oper->Release();
}

TEST(MoxCldSharpEdgeViaSmoothOper, RunsRepeatFromTheSavedRegionUnlessResetIsOff) {
  std::vector<std::vector<float>> results;
  // Each pass builds its own grid and feature, so nothing but the order of the two setters differs
  // between the results.
  for (int order = 0; order < 2; ++order) {
    MoxMeshPtr grid(MoxMakeWavyGrid(20));
    Feature feature(grid.Get(), MiddleRow(), MoxMathVector(0, 0.5, 1.0));
    MoxCldSharpEdgeViaSmoothOper* oper = NewOper(grid.Get());
    // Either order of radius and curves gives the same region.
    if (order == 0) oper->SetInfluenceRadius(4.0);
    ASSERT_TRUE(oper->SetSharpEdgeCurves(feature.paths, feature.sources, feature.targets));
    if (order == 1) oper->SetInfluenceRadius(4.0);
    ASSERT_TRUE(oper->Run());
    const std::vector<float> first = Positions(grid.Get());
    // The second run starts again from the saved positions. Had it started from the first result,
    // the smoothing would have been applied twice.
    ASSERT_TRUE(oper->Run());
    EXPECT_EQ(Positions(grid.Get()), first);
    // The switch covers one run: the next starts from the current positions and so gives something
    // else, and the one after it restores the saved region again.
    oper->SetResetOff();
    ASSERT_TRUE(oper->Run());
    EXPECT_NE(Positions(grid.Get()), first);
    ASSERT_TRUE(oper->Run());  // reset again: back to the first result
    EXPECT_EQ(Positions(grid.Get()), first);
    results.push_back(first);
    oper->Release();
  }
  EXPECT_EQ(results[0], results[1]);
}

TEST(MoxCldSharpEdgeViaSmoothOper, FailedRegionLeavesNothingToRestore) {
  MoxMeshPtr grid(MoxMakeWavyGrid(20));
  // A valid feature comes first, so that a region exists which the failing call has to clear.
  Feature good(grid.Get(), MiddleRow(), MoxMathVector(0, 0, 1));
  MoxCldSharpEdgeViaSmoothOper* oper = NewOper(grid.Get());
  oper->SetInfluenceRadius(3.0);
  ASSERT_TRUE(oper->SetSharpEdgeCurves(good.paths, good.sources, good.targets));
  ASSERT_GT(oper->GetInfluenceVertices().Size(), 0);
  // A path starting at a point no triangle uses: no seed, no region.
  int stray = 0;
  grid->AddPoint(MoxMathPoint(50, 50, 0), stray);
  std::vector<int> strayPath = MiddleRow();
  // The stray goes to the front, because the case concerns a path whose first point has no
  // triangle to start the region from.
  strayPath.insert(strayPath.begin(), stray);
  Feature bad(grid.Get(), strayPath, MoxMathVector(0, 0, 1));
  EXPECT_FALSE(oper->SetSharpEdgeCurves(bad.paths, bad.sources, bad.targets));
  EXPECT_EQ(oper->GetInfluenceVertices().Size(), 0);
  EXPECT_FALSE(oper->Run());
  // Changing the radius may rebuild the region, so this shows that the cleared feature is not
  // picked up again.
  oper->SetInfluenceRadius(5.0);  // still no region; nothing read past its end
  EXPECT_FALSE(oper->Run());
  oper->Release();
}

TEST(MoxCldSharpEdgeViaSmoothOperDeathTest, TargetWithAnotherPointCountIsFatal) {
  MoxMeshPtr grid(MoxMakeWavyGrid(20));
  Feature feature(grid.Get(), MiddleRow(), MoxMathVector(0, 0, 1));
  // The target now has 14 points against 13 in the path and the source.
  feature.target.Append(MoxMathPoint(0, 0, 0));
  MoxCldSharpEdgeViaSmoothOper* oper = NewOper(grid.Get());
  // The death runs in a child process, so the operator is still alive here and must be released.
  // The expected text is a regular expression, hence the escaped parentheses.
  EXPECT_DEATH(oper->SetSharpEdgeCurves(feature.paths, feature.sources, feature.targets),
               "AssertionFailed:numPts == pPtsSet->GetNumberOfPoints\\(\\)");
  oper->Release();
}

TEST(MoxCldSharpEdgeViaSmoothOper, BoundedMoveOnAScan) {
  MoxMeshPtr bunny(static_cast<MoxCldPolygonQal*>(MoxLoadTestMesh("cgal/data/meshes/bunny00.off")));
  if (!bunny) GTEST_SKIP() << "bunny00 not fetched";
  const double diagonal = moxsmooth::Diagonal(bunny.Get());
  // The last 30 vertices of an edge path across the scan from vertex 1 (its far end).
  std::vector<int> path = MoxEdgePathAcross(*bunny, 1);
  // Keeps the tail of the path, which needs at least 30 vertices to begin with.
  path.erase(path.begin(), path.end() - 30);
  const double shift = 0.01 * diagonal, radius = 0.05 * diagonal;
  MoxMathVector normal;
  // Entry 15 sits in the middle of the 30, and its normal gives one common direction for the whole
  // path.
  bunny->GetVertexNormal(path[15], normal);
  Feature feature(bunny.Get(), path, normal * shift);
  const std::vector<float> before = Positions(bunny.Get());
  MoxCldSharpEdgeViaSmoothOper* oper = NewOper(bunny.Get());
  oper->SetInfluenceRadius(radius);
  ASSERT_TRUE(oper->SetSharpEdgeCurves(feature.paths, feature.sources, feature.targets));
  ASSERT_TRUE(oper->Run());
  const std::vector<float> after = Positions(bunny.Get());
  double largest = 0.0;
  // Looks for the largest move among the region's vertices, with the float snapshots widened to
  // double before subtracting.
  for (int v : oper->GetInfluenceVertices()) {
    double d = 0.0;
    for (int c = 0; c < 3; ++c)
      d += (double(after[3 * (v - 1) + c]) - before[3 * (v - 1) + c]) * (double(after[3 * (v - 1) + c]) - before[3 * (v - 1) + c]);
    largest = std::max(largest, std::sqrt(d));
  }
  EXPECT_GT(largest, 0.5 * shift);
  // With a diagonal of 1 the shift is 0.01 and the radius 0.05, so the largest move must lie
  // between 0.005 and 0.035. The upper limit catches vertices thrown far off by the smoothing.
  EXPECT_LT(largest, shift + 0.5 * radius) << largest / diagonal;
  oper->Release();
}
