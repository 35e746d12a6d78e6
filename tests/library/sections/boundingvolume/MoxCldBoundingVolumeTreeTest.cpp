/*
 * Builds bounding-volume trees over small meshes and checks their splits, leaves, boxes, trace
 * text and hold on the mesh. Most expectations are worked out by hand from box extents and
 * centroids, while random meshes are compared with a reference tree made by repeated calls of
 * Build and Partition. Helpers walk the finished nodes recursively, left before right, so the
 * order of collected leaves tells which side of a split they came from. CreateTree must succeed
 * before the root is used, and each mesh is released at the end of its test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "MoxCldAABoundingBox.h"
#include "MoxCldAABoundingBoxFactory.h"
#include "MoxCldBoundingVolumeLeaf.h"
#include "MoxCldBoundingVolumeTree.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTraces.h"
#include "MoxMeshFixtures.h"
#include "MoxTrace.h"

namespace {

// The triangles of every leaf below iNode, leaves left to right.
void CollectLeaves(const MoxCldBoundingVolumeNode* iNode, std::vector<std::vector<int>>& oLeaves) {
  if (!iNode) return;
  if (iNode->IsLeaf()) {
    const MoxRawCollint& t = static_cast<const MoxCldBoundingVolumeLeaf*>(iNode)->GetTriangles();
    // Copies the numbers out, so the collected lists do not depend on the tree staying as it is.
    // Leaves are appended, so a caller reusing the vector has to clear it first.
    oLeaves.emplace_back(t.begin(), t.end());
    return;
  }
  // Inner nodes always have both children.
  EXPECT_NE(iNode->GetLeft(), nullptr);
  EXPECT_NE(iNode->GetRight(), nullptr);
  CollectLeaves(iNode->GetLeft(), oLeaves);
  CollectLeaves(iNode->GetRight(), oLeaves);
}

// Every node's box contains its children's boxes.
void CheckNesting(const MoxCldBoundingVolumeNode* iNode) {
  // Leaves have nothing below them to contain. The casts that follow need a tree whose volumes are
  // MoxCldAABoundingBox or derived from it.
  if (!iNode || iNode->IsLeaf()) return;
  const MoxMathBox& box = static_cast<const MoxCldAABoundingBox*>(iNode->GetVolume())->GetBox();
  for (const MoxCldBoundingVolumeNode* child : {iNode->GetLeft(), iNode->GetRight()}) {
    const MoxMathBox& inner = static_cast<const MoxCldAABoundingBox*>(child->GetVolume())->GetBox();
    // For axis-aligned boxes, two opposite corners inside mean the whole box is inside.
    EXPECT_TRUE(box.IsInside(inner.GetMin()) && box.IsInside(inner.GetMax()));
    CheckNesting(child);
  }
}

// A box that cannot be fitted from a precomputed box, so the tree has to
// call Build: the plain path, to compare with the fast one.
class MoxBoxFittedByBuild : public MoxCldAABoundingBox {
 public:
  MoxBoolean BuildFromBox(const MoxMathBox&) override { return FALSE; }
};
// Its volumes still derive from MoxCldAABoundingBox, so the casts in ExpectSameTree hold for trees
// made with this factory as well.
class MoxBoxFittedByBuildFactory : public MoxCldBoundingVolumeFactory {
 public:
  MoxCldBoundingVolume* CreateBoundingVolume() const override { return new MoxBoxFittedByBuild(); }
};

// The tree as the construction is described, step by step with Build and
// Partition on lists: what the tree's in-place construction must give.
struct MoxReferenceNode {
  MoxMathBox box;
  std::vector<int> leaf;  // empty for an inner node
  // Left holds the positive side of the split and right the negative one. Each node owns its
  // children, so dropping the root frees the whole reference.
  std::unique_ptr<MoxReferenceNode> left, right;
};

// Uses ioTree for its mesh and its Partition, not for its nodes. Each call fits a box to its list,
// splits the list and recurses on both halves until a list has one triangle or no plane separates
// it.
std::unique_ptr<MoxReferenceNode> Reference(MoxCldBoundingVolumeTree& ioTree, const MoxRawCollint& iTriangles) {
  auto node = std::make_unique<MoxReferenceNode>();
  MoxCldAABoundingBox volume;
  volume.Build(ioTree.GetPolyMesh(), iTriangles);
  node->box = volume.GetBox();
  MoxRawCollint positive, negative;
  // A single triangle becomes a leaf without asking for a split; the short circuit skips Partition
  // then. A failed Partition is what makes leaves of several triangles.
  if (iTriangles.Size() == 1 || !ioTree.Partition(iTriangles, &volume, positive, negative)) {
    // Keeps the order of the list, which ExpectSameTree compares as well.
    node->leaf.assign(iTriangles.begin(), iTriangles.end());
    return node;
  }
  node->left = Reference(ioTree, positive);
  node->right = Reference(ioTree, negative);
  return node;
}

// Same shape, same boxes, same leaves with their triangles in the same order.
void ExpectSameTree(const MoxCldBoundingVolumeNode* iNode, const MoxReferenceNode* iReference) {
  // A failed ASSERT leaves only this call, before the null node is used; the caller goes on with
  // the sibling branch.
  ASSERT_NE(iNode, nullptr);
  // An empty leaf list marks an inner reference node, so this line compares the shape of the two
  // trees at this point.
  ASSERT_EQ(iNode->IsLeaf() == TRUE, !iReference->leaf.empty());
  const MoxMathBox& box = static_cast<const MoxCldAABoundingBox*>(iNode->GetVolume())->GetBox();
  // Compared without tolerance: both constructions have to arrive at exactly the same coordinates.
  EXPECT_EQ(box.GetMin(), iReference->box.GetMin());
  EXPECT_EQ(box.GetMax(), iReference->box.GetMax());
  if (iNode->IsLeaf()) {
    const MoxRawCollint& t = static_cast<const MoxCldBoundingVolumeLeaf*>(iNode)->GetTriangles();
    EXPECT_EQ(std::vector<int>(t.begin(), t.end()), iReference->leaf);
    return;
  }
  ExpectSameTree(iNode->GetLeft(), iReference->left.get());
  ExpectSameTree(iNode->GetRight(), iReference->right.get());
}

// Takes flat lists, three coordinates per point and three corner numbers per triangle. Corner
// numbers count points from 1.
MoxCldPolygonQal* MakeMesh(const std::vector<double>& iXyz, const std::vector<int>& iCorners) {
  return MoxCldPolygonQal::CreateFromArrays(static_cast<int>(iXyz.size() / 3), iXyz.data(),
                                            static_cast<int>(iCorners.size() / 3), iCorners.data());
}

}  // namespace

TEST(MoxCldBoundingVolumeTree, OneValidTriangleGivesASingleLeafAndTheTraceCountsValidOnes) {
  MoxCldPolygonQal* grid = MoxMakeGrid(2, 1);  // 4 triangles
  grid->RemoveTriangle(1);
  grid->RemoveTriangle(2);
  grid->RemoveTriangle(4);
  MoxTrace& trace = MoxCldTraces::BoundingVolume();
  trace.SetActive(true);
  // The capture has to start before the build and be taken after it, since the text is written
  // while CreateTree runs.
  trace.StartCapture();
  MoxCldBoundingVolumeTree tree(grid);
  const MoxCldAABoundingBoxFactory factory;
  ASSERT_EQ(tree.CreateTree(&factory), TRUE);
  const std::string text = trace.TakeCapture();
  trace.SetActive(false);
  EXPECT_EQ(text, "Creating Tree......\n MoxCldBoundingVolumeTree::CreateTree()\nDone. Num Appended triangles 1\n");
  ASSERT_NE(tree.GetRoot(), nullptr);
  ASSERT_EQ(tree.GetRoot()->IsLeaf(), TRUE);
  const MoxRawCollint& leaf = static_cast<const MoxCldBoundingVolumeLeaf*>(tree.GetRoot())->GetTriangles();
  ASSERT_EQ(leaf.Size(), 1);
  // MoxRawCollint is indexed from 1 with brackets. Triangle 3 is the one left after 1, 2 and 4
  // were removed, and it keeps its number.
  EXPECT_EQ(leaf[1], 3);
  EXPECT_EQ(tree.GetPolyMesh(), grid);
  grid->Release();
}

TEST(MoxCldBoundingVolumeTree, EveryValidTriangleEndsInOneLeafOfItsOwn) {
  MoxCldPolygonQal* grid = MoxMakeGrid(6, 5);
  grid->RemoveTriangle(7);
  MoxCldBoundingVolumeTree tree(grid);
  const MoxCldAABoundingBoxFactory factory;
  ASSERT_EQ(tree.CreateTree(&factory), TRUE);
  std::vector<std::vector<int>> leaves;
  CollectLeaves(tree.GetRoot(), leaves);
  // The 6 by 5 grid has 60 triangles; entry 0 is unused. Counting visits reveals both a lost
  // triangle and one placed in two leaves.
  std::vector<int> seen(61, 0);
  for (const auto& leaf : leaves) {
    EXPECT_EQ(leaf.size(), 1u);  // distinct centroids always separate
    for (int t : leaf) ++seen[t];
  }
  for (int t = 1; t <= 60; ++t) EXPECT_EQ(seen[t], t == 7 ? 0 : 1) << t;
  CheckNesting(tree.GetRoot());
  grid->Release();
}

TEST(MoxCldBoundingVolumeTree, TrianglesWithOneCentroidShareALeaf) {
  // Two triangles with the same centroid (1, 1, 0), and a third elsewhere.
  MoxCldPolygonQal* mesh = MakeMesh({0, 0, 0, 3, 0, 0, 0, 3, 0, 3, 3, 0, 0, 3, 0, 0, 0, 0, 5, 5, 0, 6, 5, 0, 5, 6, 0},
                                    {1, 2, 3, 2, 3, 1, 7, 8, 9});
  // Triangle 2 reuses corners so the centroids are equal in float too.
  MoxCldBoundingVolumeTree tree(mesh);
  const MoxCldAABoundingBoxFactory factory;
  ASSERT_EQ(tree.CreateTree(&factory), TRUE);
  std::vector<std::vector<int>> leaves;
  CollectLeaves(tree.GetRoot(), leaves);
  // The box is widest along x (tied with y): split at x = 3, triangle 3 on
  // the positive (left) side; the other two cannot be split.
  ASSERT_EQ(leaves.size(), 2u);
  EXPECT_EQ(leaves[0], (std::vector<int>{3}));
  EXPECT_EQ(leaves[1], (std::vector<int>{1, 2}));
  mesh->Release();
}

TEST(MoxCldBoundingVolumeTree, TrianglesAllInOnePointFormOneLeaf) {
  // Each corner is at (1, 1, 1), so the three centroids coincide and no plane can separate them.
  // The build has to stop with one leaf instead of splitting forever.
  MoxCldPolygonQal* mesh = MakeMesh({1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 2, 3, 2, 3, 1, 3, 1, 2});
  MoxCldBoundingVolumeTree tree(mesh);
  const MoxCldAABoundingBoxFactory factory;
  ASSERT_EQ(tree.CreateTree(&factory), TRUE);
  ASSERT_EQ(tree.GetRoot()->IsLeaf(), TRUE);
  EXPECT_EQ(static_cast<const MoxCldBoundingVolumeLeaf*>(tree.GetRoot())->GetTriangles().Size(), 3);
  mesh->Release();
}

TEST(MoxCldBoundingVolumeTree, ACentroidOnTheSplitPlaneGoesToTheLeftChild) {
  // Box x in [0, 3], longest along x: split at x = 1.5. Triangle 1 has its
  // centroid on it, triangle 2 below, triangle 3 above.
  MoxCldPolygonQal* mesh = MakeMesh({1.5, 0, 0, 1.5, 1, 0, 1.5, 0, 1,  // centroid x 1.5
                                     0, 0, 0, 0, 1, 0, 0, 0, 1,        // x 0
                                     3, 0, 0, 3, 1, 0, 3, 0, 1},       // x 3
                                    {1, 2, 3, 4, 5, 6, 7, 8, 9});
  MoxCldBoundingVolumeTree tree(mesh);
  const MoxCldAABoundingBoxFactory factory;
  ASSERT_EQ(tree.CreateTree(&factory), TRUE);
  const MoxCldBoundingVolumeNode* root = tree.GetRoot();
  ASSERT_EQ(root->IsLeaf(), FALSE);
  std::vector<std::vector<int>> left, right;
  CollectLeaves(root->GetLeft(), left);
  CollectLeaves(root->GetRight(), right);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0], std::vector<int>{2});
  // Their box runs from x = 1.5 to 3, so the next split is at 2.25: triangle 3 lies above it and
  // triangle 1 below, giving two leaves.
  ASSERT_EQ(left.size(), 2u);  // {1, 3}, split again
  mesh->Release();
}

TEST(MoxCldBoundingVolumeTree, AFlatMeshIsSplitOnItsTwoAxesOnly) {
  MoxCldPolygonQal* grid = MoxMakeGrid(4, 4);
  MoxCldBoundingVolumeTree tree(grid);
  const MoxCldAABoundingBoxFactory factory;
  ASSERT_EQ(tree.CreateTree(&factory), TRUE);
  // An explicit stack replaces the recursion here. The visiting order does not matter, as the
  // checks are per node and a total.
  std::vector<const MoxCldBoundingVolumeNode*> stack{tree.GetRoot()};
  int inner = 0;
  while (!stack.empty()) {
    const MoxCldBoundingVolumeNode* node = stack.back();
    stack.pop_back();
    if (node->IsLeaf()) continue;
    ++inner;
    MoxMathPlane planes[3];
    int count = 0;
    node->GetVolume()->GetSplitPlanes(planes, count);
    // A plane cutting the flat direction would have a normal along z. Zero for each plane offered
    // shows that this axis is left out.
    for (int k = 0; k < count; ++k) EXPECT_EQ(planes[k].GetNormal().GetZ(), 0.0);
    stack.push_back(node->GetLeft());
    stack.push_back(node->GetRight());
  }
  // In a binary tree whose inner nodes have two children, inner nodes number one less than leaves.
  // The 4 by 4 grid has 32 triangles, each in its own leaf, hence 31.
  EXPECT_EQ(inner, 31);  // 32 leaves
  grid->Release();
}

TEST(MoxCldBoundingVolumeTree, CreatingFromAListIndexesOnlyThoseTriangles) {
  MoxCldPolygonQal* grid = MoxMakeGrid(3, 3);
  MoxCldBoundingVolumeTree tree(grid);
  const MoxCldAABoundingBoxFactory factory;
  MoxRawCollint list;
  EXPECT_EQ(tree.CreateTree(&factory, list), FALSE);  // empty
  EXPECT_EQ(tree.GetRoot(), nullptr);
  list.Append(5);
  list.Append(9);
  list.Append(2);
  MoxTrace& trace = MoxCldTraces::BoundingVolume();
  trace.SetActive(true);
  trace.StartCapture();
  ASSERT_EQ(tree.CreateTree(&factory, list), TRUE);
  // Building from a list writes only this line, without the opening line and the closing count
  // that a build of the whole mesh adds.
  EXPECT_EQ(trace.TakeCapture(), " MoxCldBoundingVolumeTree::CreateTree()\n");
  trace.SetActive(false);
  std::vector<std::vector<int>> leaves;
  CollectLeaves(tree.GetRoot(), leaves);
  std::vector<int> all;
  for (const auto& leaf : leaves) all.insert(all.end(), leaf.begin(), leaf.end());
  // The order of the leaves follows the splits and not the list, so the numbers are sorted before
  // comparing.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{2, 5, 9}));
  // Building again replaces the tree.
  ASSERT_EQ(tree.CreateTree(&factory), TRUE);
  leaves.clear();
  CollectLeaves(tree.GetRoot(), leaves);
  // The 3 by 3 grid has 18 triangles. Leaves of the earlier three-triangle tree would raise this
  // count if they had stayed.
  EXPECT_EQ(leaves.size(), 18u);
  grid->Release();
}

TEST(MoxCldBoundingVolumeTree, FailsWithoutMeshFactoryOrTriangles) {
  const MoxCldAABoundingBoxFactory factory;
  MoxCldBoundingVolumeTree noMesh(nullptr);
  EXPECT_EQ(noMesh.CreateTree(&factory), FALSE);
  MoxRawCollint one;
  one.Append(1);
  EXPECT_EQ(noMesh.CreateTree(&factory, one), FALSE);
  EXPECT_EQ(noMesh.GetRoot(), nullptr);

  MoxCldPolygonQal* grid = MoxMakeGrid(1, 1);
  MoxCldBoundingVolumeTree tree(grid);
  EXPECT_EQ(tree.CreateTree(nullptr), FALSE);
  EXPECT_EQ(tree.CreateTree(nullptr, one), FALSE);
  EXPECT_EQ(tree.AddNode(one, nullptr), nullptr);
  // A 1 by 1 grid has two triangles, so these removals leave a mesh that exists but offers nothing
  // to index.
  grid->RemoveTriangle(1);
  grid->RemoveTriangle(2);
  EXPECT_EQ(tree.CreateTree(&factory), FALSE);  // no valid triangle
  EXPECT_EQ(tree.GetRoot(), nullptr);
  grid->Release();
}

TEST(MoxCldBoundingVolumeTree, HoldsOneReferenceToItsMesh) {
  MoxCldPolygonQal* grid = MoxMakeGrid(2, 2);
  // Read as a starting value, so that the test depends on the change in the count and not on what
  // the fixture returns.
  const unsigned long before = grid->GetRefCount();
  {
    // The inner block ends the tree's life before the last count is read, which shows that its
    // destructor gives the reference back.
    MoxCldBoundingVolumeTree tree(grid);
    EXPECT_EQ(grid->GetRefCount(), before + 1);
    const MoxCldAABoundingBoxFactory factory;
    tree.CreateTree(&factory);
    // Building must not take a further reference, or the count would not come back to its start.
    EXPECT_EQ(grid->GetRefCount(), before + 1);
  }
  EXPECT_EQ(grid->GetRefCount(), before);
  grid->Release();
}

TEST(MoxCldBoundingVolumeTree, CentroidAndHalfSpace) {
  const double xyz[] = {0.1, 0, 0, 0.2, 3, 0, 0.4, 0, 6};
  const int corners[] = {1, 2, 3};
  MoxCldPolygonQal* mesh = MoxCldPolygonQal::CreateFromArrays(3, xyz, 1, corners);
  MoxMathPoint c(-1, -1, -1);
  ASSERT_EQ(MoxCldBoundingVolumeTree::GetCentroid(mesh, 1, c), TRUE);
  // The mean is taken in single precision and widened afterwards. The exact comparison would fail
  // if the sum were done in double. For y it is 3 / 3 = 1, for z 6 / 3 = 2.
  EXPECT_EQ(c.GetX(), static_cast<double>((0.1f + 0.2f + 0.4f) / 3.0f));
  EXPECT_EQ(c.GetY(), 1.0);
  EXPECT_EQ(c.GetZ(), 2.0);
  EXPECT_EQ(MoxCldBoundingVolumeTree::GetCentroid(mesh, 0, c), FALSE);
  EXPECT_EQ(MoxCldBoundingVolumeTree::GetCentroid(nullptr, 1, c), FALSE);
  EXPECT_EQ(MoxCldBoundingVolumeTree::GetCentroid(mesh, 2, c), FALSE);  // no such triangle
  mesh->Release();

  const MoxMathPlane plane(MoxMathPoint(1, 5, 5), MoxMathVector(1, 0, 0));
  // The sign is that of the distance along the normal. With the plane at x = 1, x = 2 gives 1, x =
  // 0 gives -1 and x = 1 gives 0, whatever y and z are.
  EXPECT_EQ(MoxCldBoundingVolumeTree::GetHalfSpace(plane, MoxMathPoint(2, 0, 0)), 1);
  EXPECT_EQ(MoxCldBoundingVolumeTree::GetHalfSpace(plane, MoxMathPoint(0, 9, 9)), -1);
  EXPECT_EQ(MoxCldBoundingVolumeTree::GetHalfSpace(plane, MoxMathPoint(1, -3, 7)), 0);
}

TEST(MoxCldBoundingVolumeTree, PartitionTriesThePlanesInOrder) {
  // Centroids spread along y only: the first plane (x, the longest extent
  // of the box) leaves one side empty, the second (y) separates them.
  MoxCldPolygonQal* mesh = MakeMesh({0, 0, 0, 10, 0, 0, 5, 0, 1,  //
                                     0, 4, 0, 10, 4, 0, 5, 4, 1},
                                    {1, 2, 3, 4, 5, 6});
  MoxCldBoundingVolumeTree tree(mesh);
  MoxRawCollint both, positive, negative;
  both.Append(1);
  both.Append(2);
  MoxCldAABoundingBox box;
  box.Build(mesh, both);
  ASSERT_EQ(tree.Partition(both, &box, positive, negative), TRUE);
  ASSERT_EQ(positive.Size(), 1);
  ASSERT_EQ(negative.Size(), 1);
  EXPECT_EQ(positive[1], 2);
  EXPECT_EQ(negative[1], 1);
  EXPECT_EQ(tree.Partition(both, nullptr, positive, negative), FALSE);
  const MoxCldAABoundingBox empty;
  EXPECT_EQ(tree.Partition(both, &empty, positive, negative), FALSE);
  mesh->Release();
}

TEST(MoxCldBoundingVolumeTree, BuildsTheTreeOfTheStepByStepConstruction) {
  // Random triangles of mixed sizes, some sharing centroids, some deleted,
  // through both ways of fitting a box (from the triangles' boxes, and by
  // Build for a volume kind that cannot use them).
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> coord(-1.0, 1.0);
  std::vector<double> xyz;
  std::vector<int> corners;
  for (int t = 0; t < 400; ++t) {
    // Every seventh triangle is shrunk to within 0.01 of the origin, which mixes tiny boxes with
    // large ones.
    for (int k = 0; k < 9; ++k) xyz.push_back(coord(rng) * (t % 7 == 0 ? 0.01 : 1.0));
    for (int k = 1; k <= 3; ++k) corners.push_back(3 * t + k);
  }
  // Adds triangles 401 to 420 on the points of the first twenty, corners rotated: t = 0 gives 2,
  // 3, 1, a twin of triangle 1.
  for (int t = 0; t < 20; ++t) corners.insert(corners.end(), {3 * t + 2, 3 * t + 3, 3 * t + 1});
  MoxCldPolygonQal* mesh = MakeMesh(xyz, corners);
  // Removes 5, 42, 79 and so on up to 375. The first two also appear in the list below.
  for (int t = 5; t <= 400; t += 37) mesh->RemoveTriangle(t);
  MoxRawCollint valid;
  for (int t = 1; t <= mesh->GetNbTriangles(TRUE); ++t)
    if (mesh->IsTriangleValid(t)) valid.Append(t);
  // A list naming deleted and unknown triangles too.
  MoxRawCollint list;
  // The mesh has 420 triangles, so 421 and 1000 are unknown numbers. The list is unsorted on
  // purpose of the check: leaves must keep the given order.
  for (int t : {3, 5, 42, 1000, 7, 8, 9, 421, 1, 2, 11}) list.Append(t);

  MoxCldBoundingVolumeTree tree(mesh);
  const MoxCldAABoundingBoxFactory boxes;
  const MoxBoxFittedByBuildFactory byBuild;
  // The casts give both entries one pointer type, without which the braced list has no common
  // element type to deduce.
  for (const MoxCldBoundingVolumeFactory* factory : {static_cast<const MoxCldBoundingVolumeFactory*>(&boxes),
                                                     static_cast<const MoxCldBoundingVolumeFactory*>(&byBuild)}) {
    ASSERT_EQ(tree.CreateTree(factory), TRUE);
    // The temporary reference tree lives until the end of this statement, long enough for the
    // comparison through get(). GetRoot and Reference may be evaluated in either order, so this
    // relies on Partition leaving the tree's nodes alone.
    ExpectSameTree(tree.GetRoot(), Reference(tree, valid).get());
    ASSERT_EQ(tree.CreateTree(factory, list), TRUE);
    ExpectSameTree(tree.GetRoot(), Reference(tree, list).get());
  }
  mesh->Release();
}
