/*
 * Checks which triangle pairs come out when two bounding-volume trees are walked together. Meshes
 * go into trees, the trees into the intersector, and its two parallel result sets are compared
 * with a brute-force test of triangle boxes, a recursive walk over the same nodes, or pairs
 * written out by hand. A tree has to be built with CreateTree before the walk, as one without a
 * root gives no pair. Triangle and corner numbers start at 1, so arrays indexed by them keep an
 * unused entry 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <random>
#include <utility>
#include <vector>

#include "MoxCldAABoundingBoxFactory.h"
#include "MoxCldBoundingVolume.h"
#include "MoxCldBoundingVolumeLeaf.h"
#include "MoxCldBoundingVolumeTree.h"
#include "MoxCldBoundingVolumeTreeIntersector.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxTestData.h"

namespace {

using Pair = std::pair<int, int>;

// Box of a triangle from its single-precision corners, as the tree sees it:
// low x, y, z, high x, y, z (touching boxes overlap).
using Box = std::array<float, 6>;
Box TriangleBox(MoxCldPolygon* iMesh, int iTriangle) {
  // Starts inverted, low above high, so the first corner sets all six values. If GetTriangle
  // fails, the inverted box is returned and the brute-force overlap test rejects it.
  Box box = {FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
  int corners[3];
  if (!iMesh->GetTriangle(iTriangle, corners)) return box;
  for (int c : corners) {
    float xyz[3];
    iMesh->GetFloatPoint(c, xyz);
    for (int k = 0; k < 3; ++k) {
      box[k] = std::min(box[k], xyz[k]);
      box[3 + k] = std::max(box[3 + k], xyz[k]);
    }
  }
  return box;
}

// Entry k of one set belongs with entry k of the other, so the sizes must agree. The listed order
// is kept, which lets callers compare the sequence and not just the content.
std::vector<Pair> Pairs(const MoxCldBoundingVolumeTreeIntersector& iIntersector) {
  const MoxRawCollint& s1 = iIntersector.GetTriangleSet1();
  const MoxRawCollint& s2 = iIntersector.GetTriangleSet2();
  EXPECT_EQ(s1.Size(), s2.Size());
  std::vector<Pair> pairs;
  for (int k = 0; k < s1.Size(); ++k) pairs.emplace_back(s1.Data()[k], s2.Data()[k]);
  return pairs;
}

// Checks the walk of two meshes' trees against brute force: every pair of
// triangles whose boxes overlap is listed, once. (A leaf may hold several
// triangles when no split plane separates their centroids, so the walk may
// list more.) iTriangles1 restricts the brute force to a subset of mesh 1
// (all valid triangles when empty).
void CheckAgainstBruteForce(MoxCldPolygon* iMesh1, MoxCldPolygon* iMesh2, std::vector<int> iTriangles1 = {}) {
  const MoxCldAABoundingBoxFactory factory;
  MoxCldBoundingVolumeTree tree1(iMesh1), tree2(iMesh2);
  ASSERT_EQ(tree1.CreateTree(&factory), TRUE);
  ASSERT_EQ(tree2.CreateTree(&factory), TRUE);
  MoxCldBoundingVolumeTreeIntersector intersector;
  intersector.Intersect(tree1, tree2);

  if (iTriangles1.empty())
    for (int t = 1; t <= iMesh1->GetNbTriangles(TRUE); ++t)
      if (iMesh1->IsTriangleValid(t)) iTriangles1.push_back(t);
  // The listed partners of each checked triangle of mesh 1, sorted.
  std::vector<std::vector<int>> partners(static_cast<size_t>(iMesh1->GetNbTriangles(TRUE)) + 1);
  // Flags, not counts: iTriangles1 may name a triangle twice, and its partners must still be
  // gathered once, or the duplicate check below would fail for no reason.
  std::vector<char> checked(partners.size(), 0);
  for (int a : iTriangles1) checked[a] = 1;
  const MoxRawCollint& set1 = intersector.GetTriangleSet1();
  const MoxRawCollint& set2 = intersector.GetTriangleSet2();
  ASSERT_EQ(set1.Size(), set2.Size());
  for (int k = 0; k < set1.Size(); ++k)
    if (checked[set1.Data()[k]]) partners[set1.Data()[k]].push_back(set2.Data()[k]);
  for (int a : iTriangles1) {
    std::vector<int>& p = partners[a];
    // Sorting brings equal partners side by side for adjacent_find, and the binary_search further
    // down needs the order too.
    std::sort(p.begin(), p.end());
    EXPECT_EQ(std::adjacent_find(p.begin(), p.end()), p.end()) << "a pair of " << a << " is listed twice";
  }

  // Flat boxes and a plain loop: this runs some ten million times.
  const int nb2 = iMesh2->GetNbTriangles(TRUE);
  std::vector<float> boxes2(6 * (static_cast<size_t>(nb2) + 1));
  for (int t = 1; t <= nb2; ++t) {
    const Box box = TriangleBox(iMesh2, t);
    std::copy(box.begin(), box.end(), &boxes2[6 * static_cast<size_t>(t)]);
  }
  size_t overlapping = 0, missing = 0;
  for (int a : iTriangles1) {
    const Box box = TriangleBox(iMesh1, a);
    const float* p = box.data();
    for (int b = 1; b <= nb2; ++b) {
      const float* q = &boxes2[6 * static_cast<size_t>(b)];
      // Strict comparisons keep touching boxes: for x ranges [0, 1] and [1, 2], neither 0 > 2 nor
      // 1 > 1 holds, so the pair counts as overlapping.
      if (p[0] > q[3] || q[0] > p[3] || p[1] > q[4] || q[1] > p[4] || p[2] > q[5] || q[2] > p[5]) continue;
      ++overlapping;
      // The increment runs only for an absent pair, and before the limit is tested, so missing
      // stays a full count while just the first ten are printed.
      if (!std::binary_search(partners[a].begin(), partners[a].end(), b) && ++missing <= 10)
        ADD_FAILURE() << "missing pair " << a << " " << b;
    }
  }
  EXPECT_EQ(missing, 0u);
  // Without any overlap the loop above would pass having compared nothing, so callers must hand in
  // meshes that meet somewhere.
  EXPECT_GT(overlapping, 0u);
}

// The walk as the plain recursion it stands for, to compare the order.
void RecursiveWalk(const MoxCldBoundingVolumeNode* a, const MoxCldBoundingVolumeNode* b, std::vector<Pair>& out) {
  // Disjoint volumes end the descent here, since nothing below them needs comparing. The null test
  // covers a tree without a root.
  if (!a || !b || !a->GetVolume()->Intersects(b->GetVolume())) return;
  if (a->IsLeaf() && b->IsLeaf()) {
    // Triangles of the first leaf form the outer loop; swapping the loops would change the
    // expected order for leaves of several triangles.
    for (int ta : static_cast<const MoxCldBoundingVolumeLeaf*>(a)->GetTriangles())
      for (int tb : static_cast<const MoxCldBoundingVolumeLeaf*>(b)->GetTriangles()) out.emplace_back(ta, tb);
  } else if (a->IsLeaf()) {
    // A leaf stays in place while the other side descends, so trees of different depth still reach
    // leaf against leaf.
    RecursiveWalk(a, b->GetLeft(), out);
    RecursiveWalk(a, b->GetRight(), out);
  } else if (b->IsLeaf()) {
    RecursiveWalk(a->GetLeft(), b, out);
    RecursiveWalk(a->GetRight(), b, out);
  } else {
    // Left before right, with the first tree varying slowest. The comparison with the intersector
    // depends on this exact order.
    RecursiveWalk(a->GetLeft(), b->GetLeft(), out);
    RecursiveWalk(a->GetLeft(), b->GetRight(), out);
    RecursiveWalk(a->GetRight(), b->GetLeft(), out);
    RecursiveWalk(a->GetRight(), b->GetRight(), out);
  }
}

// iCount random triangles in the unit cube, sides up to 0.3.
MoxCldPolygonQal* RandomSoup(int iCount, unsigned iSeed) {
  std::mt19937 rng(iSeed);
  // The offset applies to each axis around a centre in the cube, so corners can lie as far out as
  // -0.15 or 1.15.
  std::uniform_real_distribution<double> where(0.0, 1.0), offset(-0.15, 0.15);
  std::vector<double> xyz;
  std::vector<int> corners;
  for (int t = 0; t < iCount; ++t) {
    const double c[3] = {where(rng), where(rng), where(rng)};
    for (int k = 0; k < 3; ++k) {
      for (int j = 0; j < 3; ++j) xyz.push_back(c[j] + offset(rng));
      // Each triangle gets three points of its own, numbered from 1: t = 1 uses 4, 5 and 6.
      corners.push_back(3 * t + k + 1);
    }
  }
  return MoxCldPolygonQal::CreateFromArrays(3 * iCount, xyz.data(), iCount, corners.data());
}

}  // namespace

TEST(MoxCldBoundingVolumeTreeIntersector, ListsEveryPairOfOverlappingBoxesOnSmallMeshes) {
  MoxCldPolygonQal* octahedron = MoxMakeOctahedron();
  // A mesh against itself lists each triangle with itself, and an overlapping pair in both orders,
  // because the brute force runs over all b for each a.
  CheckAgainstBruteForce(octahedron, octahedron);
  MoxCldPolygonQal* grid = MoxMakeGrid(7, 5);
  CheckAgainstBruteForce(grid, octahedron);  // touching and crossing boxes
  MoxCldPolygonQal* soup1 = RandomSoup(300, 1);
  MoxCldPolygonQal* soup2 = RandomSoup(200, 2);
  CheckAgainstBruteForce(soup1, soup2);
  CheckAgainstBruteForce(soup1, soup1);
  soup2->Release();
  soup1->Release();
  grid->Release();
  octahedron->Release();
}

TEST(MoxCldBoundingVolumeTreeIntersector, WalksInTheOrderOfTheRecursion) {
  MoxCldPolygonQal* soup1 = RandomSoup(150, 3);
  MoxCldPolygonQal* soup2 = RandomSoup(150, 4);
  const MoxCldAABoundingBoxFactory factory;
  MoxCldBoundingVolumeTree tree1(soup1), tree2(soup2);
  tree1.CreateTree(&factory);
  tree2.CreateTree(&factory);
  MoxCldBoundingVolumeTreeIntersector intersector;
  ASSERT_EQ(intersector.Intersect(tree1, tree2), TRUE);
  std::vector<Pair> expected;
  // Both walks use the same two built trees, so a difference can only come from the walk, not from
  // the way the trees were split.
  RecursiveWalk(tree1.GetRoot(), tree2.GetRoot(), expected);
  EXPECT_EQ(Pairs(intersector), expected);
  soup2->Release();
  soup1->Release();
}

TEST(MoxCldBoundingVolumeTreeIntersector, LeavesOfSeveralTrianglesListEveryCombination) {
  // Triangles 1 and 2 share a centroid, hence a leaf.
  const double xyz[] = {0, 0, 0, 3, 0, 0, 0, 3, 0};
  // The second triangle is the first with its corners rotated: both have centroid (1, 1, 0).
  const int corners[] = {1, 2, 3, 2, 3, 1};
  MoxCldPolygonQal* mesh = MoxCldPolygonQal::CreateFromArrays(3, xyz, 2, corners);
  const MoxCldAABoundingBoxFactory factory;
  MoxCldBoundingVolumeTree tree(mesh);
  ASSERT_EQ(tree.CreateTree(&factory), TRUE);
  ASSERT_EQ(tree.GetRoot()->IsLeaf(), TRUE);
  MoxCldBoundingVolumeTreeIntersector intersector;
  ASSERT_EQ(intersector.Intersect(tree, tree), TRUE);
  // One leaf of two triangles against itself gives 2 x 2 = 4 pairs, the first set changing
  // slowest.
  EXPECT_EQ(Pairs(intersector), (std::vector<Pair>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
  mesh->Release();
}

TEST(MoxCldBoundingVolumeTreeIntersector, NoRootOrNoOverlapGivesNoPair) {
  MoxCldPolygonQal* grid = MoxMakeGrid(2, 2);
  const MoxCldAABoundingBoxFactory factory;
  // The tree named empty has a mesh but is never built, so it has no root.
  MoxCldBoundingVolumeTree built(grid), empty(grid);
  built.CreateTree(&factory);
  MoxCldBoundingVolumeTreeIntersector intersector;
  // Fills the sets first; otherwise the zero sizes checked below would not show that a failed call
  // clears them.
  ASSERT_EQ(intersector.Intersect(built, built), TRUE);
  EXPECT_GT(intersector.GetTriangleSet1().Size(), 0);
  // Each call starts from empty sets.
  EXPECT_EQ(intersector.Intersect(built, empty), FALSE);
  EXPECT_EQ(intersector.GetTriangleSet1().Size(), 0);
  EXPECT_EQ(intersector.GetTriangleSet2().Size(), 0);
  EXPECT_EQ(intersector.Intersect(empty, built), FALSE);

  const double xyz[] = {5, 5, 5, 6, 5, 5, 5, 6, 5};
  const int corners[] = {1, 2, 3};
  // One triangle spanning 5 to 6 in x and y at z = 5. Its tree does have a root, so this case
  // fails for lack of overlap instead.
  MoxCldPolygonQal* far = MoxCldPolygonQal::CreateFromArrays(3, xyz, 1, corners);
  MoxCldBoundingVolumeTree farTree(far);
  farTree.CreateTree(&factory);
  EXPECT_EQ(intersector.Intersect(built, farTree), FALSE);
  EXPECT_EQ(intersector.GetTriangleSet1().Size(), 0);
  EXPECT_EQ(intersector.Intersect(nullptr, built.GetRoot()), FALSE);
  far->Release();
  grid->Release();
}

TEST(MoxCldBoundingVolumeTreeIntersector, CopiesAreDeepAndClearEmptiesBothSets) {
  MoxCldPolygonQal* grid = MoxMakeGrid(2, 2);
  const MoxCldAABoundingBoxFactory factory;
  MoxCldBoundingVolumeTree tree(grid);
  tree.CreateTree(&factory);
  MoxCldBoundingVolumeTreeIntersector intersector;
  intersector.Intersect(tree, tree);
  const MoxCldBoundingVolumeTreeIntersector copy = intersector;
  // Taken before Clear, as the copy is measured against it afterwards. A copy sharing storage with
  // the original would then read 0.
  const int size = intersector.GetTriangleSet1().Size();
  intersector.Clear();
  EXPECT_EQ(intersector.GetTriangleSet1().Size(), 0);
  EXPECT_EQ(intersector.GetTriangleSet2().Size(), 0);
  EXPECT_EQ(copy.GetTriangleSet1().Size(), size);
  EXPECT_EQ(copy.GetTriangleSet2().Size(), size);
  grid->Release();
}

TEST(MoxCldBoundingVolumeTreeIntersector, ListsEveryPairOfOverlappingBoxesOnRealScans) {
  MOX_REQUIRE_TEST_FILE(bunnyPath, "bunny/bunny.off");
  MoxCldPolygon* bunny = MoxLoadTestMesh("bunny/bunny.off");
  ASSERT_NE(bunny, nullptr);
  CheckAgainstBruteForce(bunny, bunny);
  bunny->Release();

  // A larger scan: a random subset of its triangles against all of them.
  MOX_REQUIRE_TEST_FILE(snowdenPath, "snowden/snowden-hi.off");
  MoxCldPolygon* snowden = MoxLoadTestMesh("snowden/snowden-hi.off");
  ASSERT_NE(snowden, nullptr);
  std::mt19937 rng(56);
  // Both ends of this distribution are included, which matches triangle numbers running from 1 to
  // the count.
  std::uniform_int_distribution<int> pick(1, snowden->GetNbTriangles(TRUE));
  std::vector<int> subset;
  // The same number can be drawn more than once; the check then just compares that triangle again.
  for (int k = 0; k < 300; ++k) subset.push_back(pick(rng));
  CheckAgainstBruteForce(snowden, snowden, subset);
  snowden->Release();
}
