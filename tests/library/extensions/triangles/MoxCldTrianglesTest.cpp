/*
 * Exercises MoxCldTriangles, a selection of mesh triangles kept as an ordered list together with
 * one flag per triangle. Single, list and brush edits change both and record what was appended and
 * removed until ResetSelectionChange empties the records. The tests check these lists after such
 * edits and after inversion, clearing and Update, which carries the selection over a change of the
 * mesh through a triangle map. Triangle indices start at 1, and a brush spreads from a seed
 * triangle through vertices inside a sphere. The last tests cover the reference counts behind the
 * factory and the interface adapter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MoxCldInterfaces.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTriangleMap.h"
#include "MoxCldTriangles.h"
#include "MoxInterfaceDictionary.h"
#include "MoxMeshFixtures.h"
#include "MoxTestLists.h"

namespace {
// Lets brush tests compare which triangles were reached without depending on the order of the
// search.
std::vector<int> Sorted(const MoxRawCollint& iList) {
  std::vector<int> v = MoxValues(iList);
  std::sort(v.begin(), v.end());
  return v;
}

// A strip of 7 unit squares (y from 0 to 1) bent into a U in the xz plane:
// along the bottom from x = 0 to 3, up a wall at x = 3, back along the top
// at z = 1. Path point s (0..7) is (0,0) (1,0) (2,0) (3,0) (3,1) (2,1) (1,1)
// (0,1) in xz; vertex 1 + 2 s + y; square s gives triangles 2 s + 1, 2 s + 2.
MoxCldPolygonQal* MakeBentStrip() {
  const double xz[8][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}, {0, 1}};
  std::vector<double> xyz;
  for (const auto& p : xz)
    for (int y = 0; y <= 1; ++y) xyz.insert(xyz.end(), {p[0], double(y), p[1]});
  std::vector<int> corners;
  for (int s = 0; s < 7; ++s) {
    // Square s lies between path points s and s + 1. For s = 6, a = 13 and b = 15, giving
    // triangles 13 (13, 15, 16) and 14 (13, 16, 14), which end at the last vertex, 16.
    const int a = 1 + 2 * s, b = a + 2;
    corners.insert(corners.end(), {a, b, b + 1, a, b + 1, a + 1});
  }
  return MoxCldPolygonQal::CreateFromArrays(16, xyz.data(), 14, corners.data());
}

class MoxCldTrianglesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mesh = MoxMakeGrid(3, 3);  // 18 triangles
    set = new MoxCldTriangles(mesh);
  }
  // The set holds its own reference on the mesh beside the fixture's, so both objects need a
  // release here.
  void TearDown() override {
    set->Release();
    mesh->Release();
  }
  MoxCldPolygonQal* mesh = nullptr;
  MoxCldTriangles* set = nullptr;
};
}  // namespace

TEST_F(MoxCldTrianglesTest, StartsEmptyWithAFlagPerTriangle) {
  EXPECT_EQ(set->GetNumberOfSelectedTriangles(), 0);
  EXPECT_EQ(MoxValues(set->GetTriangleFlags()), std::vector<int>(18, 0));
  EXPECT_FALSE(set->HasSelectionChanged());
  EXPECT_EQ(set->GetHighlightStyle(), MoxICldTriangles::eFilledHighlight);
  EXPECT_EQ(static_cast<int>(set->GetHighlightStyle()), 1);
  set->SetHighlightStyle(MoxICldTriangles::eOutlinedHighlight);
  EXPECT_EQ(set->GetHighlightStyle(), MoxICldTriangles::eOutlinedHighlight);
}

TEST_F(MoxCldTrianglesTest, RecordsAppendsAndRemovesUntilAcknowledged) {
  EXPECT_TRUE(set->AppendTriangle(4));
  // 4 is already selected, so only 7 and 2 are added and recorded, in input order.
  EXPECT_TRUE(set->AppendTriangles(MoxList({7, 2, 4})));
  EXPECT_EQ(MoxValues(set->GetSelectedTriangles()), (std::vector<int>{4, 7, 2}));
  EXPECT_EQ(MoxValues(set->GetAppendedTriangles()), (std::vector<int>{4, 7, 2}));
  EXPECT_TRUE(set->RemoveTriangle(7));
  EXPECT_TRUE(set->RemoveTriangle(9));  // not selected: nothing recorded
  EXPECT_EQ(MoxValues(set->GetSelectedTriangles()), (std::vector<int>{4, 2}));
  EXPECT_EQ(MoxValues(set->GetRemovedTriangles()), (std::vector<int>{7}));
  EXPECT_EQ(MoxValues(set->GetAppendedTriangles()), (std::vector<int>{4, 7, 2}));  // 7 is in both
  EXPECT_TRUE(set->IsTriangleSelected(2));
  EXPECT_FALSE(set->IsTriangleSelected(7));
  EXPECT_TRUE(set->HasSelectionChanged());

  // Only the change records are emptied; the selection itself stays.
  set->ResetSelectionChange();
  EXPECT_FALSE(set->HasSelectionChanged());
  EXPECT_EQ(set->GetAppendedTriangles().Size(), 0);
  EXPECT_EQ(set->GetRemovedTriangles().Size(), 0);
  EXPECT_EQ(MoxValues(set->GetSelectedTriangles()), (std::vector<int>{4, 2}));

  // An already selected triangle changes no list but still counts as a change.
  EXPECT_TRUE(set->AppendTriangle(4));
  EXPECT_TRUE(set->HasSelectionChanged());
  EXPECT_EQ(set->GetAppendedTriangles().Size(), 0);
  EXPECT_EQ(set->GetNumberOfSelectedTriangles(), 2);
}

TEST_F(MoxCldTrianglesTest, RemovingAListKeepsTheOrderOfTheRest) {
  set->AppendTriangles(MoxList({9, 3, 12, 5, 1}));
  // 18 is not selected and is skipped; 12 and 9 are recorded in the order of the input, not of the
  // selection.
  EXPECT_TRUE(set->RemoveTriangles(MoxList({12, 9, 18})));
  EXPECT_EQ(MoxValues(set->GetSelectedTriangles()), (std::vector<int>{3, 5, 1}));
  EXPECT_EQ(MoxValues(set->GetRemovedTriangles()), (std::vector<int>{12, 9}));
  EXPECT_EQ(set->GetTriangleFlags()[12], 0);
  EXPECT_EQ(set->GetTriangleFlags()[3], 1);
}

// Either call would change the very list it is reading, so both answer FALSE. The reset beforehand
// lets the last check show that nothing was recorded.
TEST_F(MoxCldTrianglesTest, RefusesItsOwnSelectedListAsInput) {
  set->AppendTriangles(MoxList({1, 2}));
  set->ResetSelectionChange();
  EXPECT_FALSE(set->AppendTriangles(set->GetSelectedTriangles()));
  EXPECT_FALSE(set->RemoveTriangles(set->GetSelectedTriangles()));
  EXPECT_EQ(MoxValues(set->GetSelectedTriangles()), (std::vector<int>{1, 2}));
  EXPECT_FALSE(set->HasSelectionChanged());
}

// Without a mesh there are no triangles to select: the edits answer FALSE, and InvertSelection,
// which returns nothing, leaves the set empty and unchanged.
TEST(MoxCldTriangles, WithoutAMeshEveryOperationAnswersFalse) {
  MoxCldTriangles* set = new MoxCldTriangles;
  const MoxMathPoint origin(0, 0, 0);
  EXPECT_FALSE(set->AppendTriangle(1));
  EXPECT_FALSE(set->AppendTriangles(MoxList({1})));
  EXPECT_FALSE(set->AppendTriangles(1, origin, 1.0));
  EXPECT_FALSE(set->RemoveTriangle(1));
  EXPECT_FALSE(set->RemoveTriangles(MoxList({1})));
  EXPECT_FALSE(set->RemoveTriangles(1, origin, 1.0));
  EXPECT_FALSE(set->Update(MoxCldTriangleMap()));
  set->InvertSelection(FALSE);
  EXPECT_EQ(set->GetCldPolygon(), nullptr);
  EXPECT_EQ(set->GetNumberOfSelectedTriangles(), 0);
  EXPECT_FALSE(set->HasSelectionChanged());
  set->Release();
}

TEST_F(MoxCldTrianglesTest, FollowsTheMeshWhenItGrows) {
  const int corners[3] = {1, 2, 6};
  const int added = mesh->AddTriangle(corners);
  ASSERT_EQ(added, 19);
  // The flags still had the old size of 18; by the time the append returns they have grown to 19.
  EXPECT_TRUE(set->AppendTriangle(added));
  EXPECT_EQ(set->GetTriangleFlags().Size(), 19);
  EXPECT_TRUE(set->IsTriangleSelected(added));
}

TEST_F(MoxCldTrianglesTest, ABrushOfRadiusZeroOffTheVerticesTakesTheSeedOnly) {
  // No vertex lies at this point, so none is within distance 0 and the search cannot spread; the
  // seed is taken whether or not it touches the sphere.
  EXPECT_TRUE(set->AppendTriangles(8, MoxMathPoint(1.6, 0.3, 0), 0.0));
  EXPECT_EQ(MoxValues(set->GetSelectedTriangles()), (std::vector<int>{8}));
  // No flag is left raised by the search.
  for (int t = 1; t <= 18; ++t) EXPECT_EQ(set->GetTriangleFlags()[t], t == 8 ? 1 : 0) << t;
}

TEST_F(MoxCldTrianglesTest, ABrushAroundAVertexTakesItsWholeFan) {
  const int v = MoxGridVertex(3, 1, 1);
  MoxRawCollint fan;
  mesh->GetVertexTriangles(v, fan);
  ASSERT_EQ(fan.Size(), 6);
  // Only the vertex at (1, 1) is within 0.5. Having it as a corner is enough for a triangle to be
  // taken, even with the other two corners outside the sphere.
  EXPECT_TRUE(set->AppendTriangles(fan[1], MoxMathPoint(1, 1, 0), 0.5));
  EXPECT_EQ(Sorted(set->GetSelectedTriangles()), MoxValues(fan));
  EXPECT_EQ(set->GetSelectedTriangles()[1], fan[1]);  // the seed comes first
}

TEST(MoxCldTriangles, ABrushDoesNotJumpAcrossARingOfVerticesOutsideTheSphere) {
  MoxCldPolygonQal* mesh = MakeBentStrip();
  ASSERT_NE(mesh, nullptr);
  MoxCldTriangles* set = new MoxCldTriangles(mesh);
  // Inside: the two ends of the U (path points 0, 1, 6, 7); outside: 2 to 5.
  const MoxMathPoint center(0.5, 0.5, 0.5);
  // Path points 0, 1, 6 and 7 are at sqrt(0.75), about 0.87, so inside 0.9; 2 and 5 are at
  // sqrt(2.75), about 1.66. From triangle 1 the search crosses path point 1 into triangles 3 and 4
  // and stops at path point 2, although the other end of the U is also inside the sphere.
  EXPECT_TRUE(set->AppendTriangles(1, center, 0.9));
  EXPECT_EQ(Sorted(set->GetSelectedTriangles()), (std::vector<int>{1, 2, 3, 4}));
  set->Clear();
  // The same sphere seeded on the top end reaches squares 5 and 6 instead, so the seed decides
  // which side is taken.
  EXPECT_TRUE(set->AppendTriangles(13, center, 0.9));
  EXPECT_EQ(Sorted(set->GetSelectedTriangles()), (std::vector<int>{11, 12, 13, 14}));
  set->Release();
  mesh->Release();
}

TEST_F(MoxCldTrianglesTest, ABrushRemovesTheSelectedTrianglesItReaches) {
  set->AppendTriangles(MoxList({17, 1, 2, 3}));
  // Around the corner vertex (0, 0): triangles 1 and 2.
  EXPECT_TRUE(set->RemoveTriangles(2, MoxMathPoint(0, 0, 0), 0.1));
  // Triangle 3 was selected too but has no corner within 0.1 of (0, 0), so it stays, still behind
  // 17.
  EXPECT_EQ(MoxValues(set->GetSelectedTriangles()), (std::vector<int>{17, 3}));
  EXPECT_EQ(Sorted(set->GetRemovedTriangles()), (std::vector<int>{1, 2}));
}

TEST_F(MoxCldTrianglesTest, ABrushIgnoresInactiveTriangles) {
  mesh->DeactivateVertex(MoxGridVertex(3, 2, 1));  // around (1, 1): triangles 4 and 9 go inactive
  // The fan at (1, 1) has six triangles: 1, 2, 4, 7, 9 and 10. The inactive 4 and 9 are passed
  // over and the other four are taken.
  EXPECT_TRUE(set->AppendTriangles(1, MoxMathPoint(1, 1, 0), 0.5));
  EXPECT_EQ(Sorted(set->GetSelectedTriangles()), (std::vector<int>{1, 2, 7, 10}));
}

TEST_F(MoxCldTrianglesTest, InvertingTwiceRestoresTheActiveSelection) {
  mesh->RemoveTriangle(18);
  mesh->DeactivateVertex(MoxGridVertex(3, 0, 0));  // triangles 1 and 2 inactive
  // A list may name an inactive triangle: 1 is selected here although one of its vertices is
  // inactive.
  set->AppendTriangles(MoxList({4, 9, 1}));
  // TRUE limits the new selection to active triangles, 3 to 17 without 4 and 9. The whole old
  // selection goes to the removed list in ascending order, the inactive 1 included, and the
  // earlier appends give way to the new selection.
  set->InvertSelection(TRUE);
  std::vector<int> expected;
  for (int t = 3; t <= 17; ++t)
    if (t != 4 && t != 9) expected.push_back(t);
  EXPECT_EQ(MoxValues(set->GetSelectedTriangles()), expected);
  EXPECT_EQ(MoxValues(set->GetAppendedTriangles()), expected);
  EXPECT_EQ(MoxValues(set->GetRemovedTriangles()), (std::vector<int>{1, 4, 9}));
  set->InvertSelection(TRUE);
  EXPECT_EQ(MoxValues(set->GetSelectedTriangles()), (std::vector<int>{4, 9}));  // 1 is inactive
  // FALSE takes in inactive triangles as well: 1 to 17 are valid, and leaving out 4 and 9 gives
  // 15.
  set->InvertSelection(FALSE);
  EXPECT_EQ(set->GetNumberOfSelectedTriangles(), 15);  // all valid but 4 and 9, inactive ones too
  EXPECT_FALSE(set->IsTriangleSelected(18));
  EXPECT_TRUE(set->IsTriangleSelected(1));
}

TEST_F(MoxCldTrianglesTest, ClearMovesTheSelectionToTheRemovedList) {
  // Clearing an empty set still counts as a change, though there is nothing to record.
  set->Clear();
  EXPECT_TRUE(set->HasSelectionChanged());
  EXPECT_EQ(set->GetRemovedTriangles().Size(), 0);
  set->AppendTriangles(MoxList({5, 6}));
  set->ResetSelectionChange();
  // 7 is appended after the reset, so Clear has to take it off the appended list and put it behind
  // 5 and 6 on the removed one.
  set->AppendTriangle(7);
  set->Clear();
  EXPECT_EQ(set->GetNumberOfSelectedTriangles(), 0);
  EXPECT_EQ(set->GetAppendedTriangles().Size(), 0);
  EXPECT_EQ(MoxValues(set->GetRemovedTriangles()), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(MoxValues(set->GetTriangleFlags()), std::vector<int>(18, 0));
}

TEST_F(MoxCldTrianglesTest, UpdateCarriesTheSelectionAcrossAnEdit) {
  set->AppendTriangles(MoxList({1, 2, 3, 9}));
  // Split triangle 2 into two new ones and delete 3 outright.
  int c[3];
  // The corners and end points are read while triangle 2 still exists, since both halves are built
  // from them.
  mesh->GetTriangle(2, c);
  MoxMathPoint p, q;
  mesh->GetPoint(c[0], p);
  mesh->GetPoint(c[1], q);
  int middle = 0;
  mesh->AddPoint(MoxMathPoint((p.GetX() + q.GetX()) / 2, (p.GetY() + q.GetY()) / 2, 0), middle);
  mesh->RemoveTriangle(2);
  // Each half keeps the corner order of the original, with the middle of edge c[0]-c[1] standing
  // in for one end of that edge.
  const int a[3] = {c[0], middle, c[2]}, b[3] = {middle, c[1], c[2]};
  const int t1 = mesh->AddTriangle(a), t2 = mesh->AddTriangle(b);
  mesh->RemoveTriangle(3);
  MoxCldTriangleMap map;
  // A list names the replacements; 0 says that the triangle went without any.
  map.UpdateTriangle(2, MoxList({t1, t2}));
  map.UpdateTriangle(3, 0);

  // Replacements take the place of the old entry, so 1, 2, 3, 9 becomes 1, t1, t2, 9. The appends
  // recorded before the call are dropped, which leaves HasSelectionChanged as the only sign of the
  // update.
  EXPECT_TRUE(set->Update(map));
  // A triangle deleted without replacement leaves the selection.
  EXPECT_EQ(MoxValues(set->GetSelectedTriangles()), (std::vector<int>{1, t1, t2, 9}));
  EXPECT_EQ(set->GetTriangleFlags().Size(), 20);
  for (int t = 1; t <= 20; ++t) {
    const bool selected = t == 1 || t == t1 || t == t2 || t == 9;
    EXPECT_EQ(set->IsTriangleSelected(t), selected ? TRUE : FALSE) << t;
  }
  EXPECT_EQ(set->GetAppendedTriangles().Size(), 0);
  EXPECT_EQ(set->GetRemovedTriangles().Size(), 0);
  EXPECT_TRUE(set->HasSelectionChanged());
}

TEST_F(MoxCldTrianglesTest, QueriesOutsideTheFlagsAreFatal) {
  // With 18 triangles, 0 and 19 are the nearest indices outside the range on either side.
  EXPECT_DEATH(set->IsTriangleSelected(0), "AssertionFailed:1 <= iTriangle && iTriangle <= _TriangleFlags.Size \\(\\)");
  EXPECT_DEATH(set->IsTriangleSelected(19), "AssertionFailed:1 <= iTriangle && iTriangle <= _TriangleFlags.Size \\(\\)");
}

// Inactive neighbours are merely skipped by a brush, but the seed itself must be active, and a
// removed triangle is not.
TEST_F(MoxCldTrianglesTest, ABrushFromAnInactiveSeedIsFatal) {
  mesh->RemoveTriangle(5);
  EXPECT_DEATH(set->AppendTriangles(5, MoxMathPoint(0, 0, 0), 1.0),
               "AssertionFailed:_CldPolygon->IsTriangleActive \\(iTriangle\\)");
}

TEST(MoxCldTriangles, TheFactoryHandsOutTheInterfaceWithItsOnlyReference) {
  EXPECT_EQ(MoxCldInterfaces::GetMoxICldTriangles(nullptr), nullptr);
  MoxCldPolygonQal* mesh = MoxMakeSingleTriangle();
  const unsigned long meshRefs = mesh->GetRefCount();
  MoxICldTriangles* triangles = MoxCldInterfaces::GetMoxICldTriangles(mesh);
  ASSERT_NE(triangles, nullptr);
  EXPECT_EQ(triangles->GetRefCount(), 1u);
  EXPECT_TRUE(triangles->IsA("MoxCldTriangles"));
  // The set keeps one reference on the mesh for its own lifetime. GetCldPolygon below adds
  // another, which the caller must release.
  EXPECT_EQ(mesh->GetRefCount(), meshRefs + 1);

  void* again = nullptr;
  ASSERT_EQ(triangles->QueryInterface(IID_MoxICldTriangles, &again), S_OK);
  EXPECT_EQ(again, static_cast<void*>(triangles));
  static_cast<MoxICldTriangles*>(again)->Release();

  MoxCldPolygon* held = triangles->GetCldPolygon();
  EXPECT_EQ(held, mesh);
  EXPECT_EQ(mesh->GetRefCount(), meshRefs + 2);
  held->Release();

  EXPECT_TRUE(triangles->AppendTriangle(1));
  EXPECT_TRUE(triangles->IsTriangleSelected(1));
  triangles->Release();
  EXPECT_EQ(mesh->GetRefCount(), meshRefs);
  mesh->Release();
}

TEST(MoxCldTriangles, IsRegisteredWithTheInterfaceDictionary) {
  EXPECT_STREQ(MoxInterfaceDictionary::InterfaceName(IID_MoxICldTriangles), "MoxICldTriangles");
  MoxInterfaceDictionary::AdapterCreator adapt =
      MoxInterfaceDictionary::FindAdapter("MoxCldTriangles", IID_MoxICldTriangles);
  ASSERT_NE(adapt, nullptr);
  MoxCldTriangles* set = new MoxCldTriangles;
  void* out = nullptr;
  // The adapter adds a reference of its own, so the set is released twice: once through the
  // interface and once through the class pointer.
  ASSERT_EQ(adapt(set, &out), S_OK);
  // The cast goes to the interface before void*, because an interface base may sit at another
  // address than the object itself.
  EXPECT_EQ(out, static_cast<void*>(static_cast<MoxICldTriangles*>(set)));
  static_cast<MoxICldTriangles*>(out)->Release();
  set->Release();
}
