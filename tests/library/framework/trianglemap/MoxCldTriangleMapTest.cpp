/*
 * Checks how recorded triangle replacements accumulate in the map. Each edit names a triangle and
 * the list that replaces it; the map files the result under the source triangle the edited one
 * descends from, so a chain of edits ends as one ordered list per source. The tests build a map
 * with UpdateTriangle, or compose two with Update, then read it back through GetChildren,
 * GetRefinedTriangles, GetNewTriangles or GetTriangles. The last test runs a long random edit
 * sequence against a simple model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "MoxCldTriangleMap.h"
#include "MoxTestLists.h"

namespace {

// A missing entry fails the test here but still returns an empty list, so comparing with {} can't
// mistake an unknown triangle for a deleted one.
std::vector<int> Children(const MoxCldTriangleMap& iMap, int iTriangle) {
  MoxRawCollint out;
  EXPECT_TRUE(iMap.GetChildren(iTriangle, out)) << "no entry for " << iTriangle;
  return MoxValues(out);
}
}  // namespace

TEST(MoxCldTriangleMap, ReplacementsOfReplacementsStayWithTheirSourceTriangle) {
  MoxCldTriangleMap map;
  map.UpdateTriangle(5, MoxList({5, 9}));
  map.UpdateTriangle(9, MoxList({9, 12}));
  EXPECT_EQ(Children(map, 5), (std::vector<int>{5, 9, 12}));
  // 9 and 12 both belong to 5: editing them edits 5's list.
  map.UpdateTriangle(12, 0);
  // With 12 gone the list is {5, 9}, and 9 gives way to 20, 21.
  map.UpdateTriangle(9, MoxList({20, 21}));
  EXPECT_EQ(Children(map, 5), (std::vector<int>{5, 20, 21}));
  MoxRawCollint refined;
  map.GetRefinedTriangles(refined);
  EXPECT_EQ(MoxValues(refined), (std::vector<int>{5}));
}

TEST(MoxCldTriangleMap, AReplacementIsSplicedInPlaceOfTheTriangleItReplaces) {
  MoxCldTriangleMap map;
  map.UpdateTriangle(1, MoxList({10, 11, 12}));
  map.UpdateTriangle(11, MoxList({20, 21}));
  EXPECT_EQ(Children(map, 1), (std::vector<int>{10, 20, 21, 12}));
  // An empty list acts as a deletion: 10 drops out of {10, 20, 21, 12} and nothing takes its
  // place.
  map.UpdateTriangle(10, MoxList({}));
  EXPECT_EQ(Children(map, 1), (std::vector<int>{20, 21, 12}));
}

TEST(MoxCldTriangleMap, ADeletedSourceTriangleHasAnEmptyList) {
  MoxCldTriangleMap map;
  map.UpdateTriangle(7, 0);
  // The 99 shows that GetChildren empties the output rather than appending to it.
  MoxRawCollint out = MoxList({99});
  EXPECT_TRUE(map.GetChildren(7, out));
  EXPECT_EQ(out.Size(), 0);
}

TEST(MoxCldTriangleMap, OnlySourceTrianglesHaveChildren) {
  MoxCldTriangleMap map;
  map.UpdateTriangle(3, MoxList({30, 31}));
  for (int triangle : {1, 30, 31}) {
    MoxRawCollint out = MoxList({42});
    EXPECT_FALSE(map.GetChildren(triangle, out)) << triangle;
    EXPECT_EQ(MoxValues(out), (std::vector<int>{42})) << "output touched for " << triangle;
  }
}

TEST(MoxCldTriangleMap, ASecondRecordOfTheSameSourceTriangleIsIgnored) {
  MoxCldTriangleMap map;
  map.UpdateTriangle(4, MoxList({40}));
  map.UpdateTriangle(4, MoxList({50, 51}));
  EXPECT_EQ(Children(map, 4), (std::vector<int>{40}));
  // 50 and 51 were not linked to 4: they are new source triangles when edited.
  map.UpdateTriangle(50, MoxList({60}));
  EXPECT_EQ(Children(map, 4), (std::vector<int>{40}));
  EXPECT_EQ(Children(map, 50), (std::vector<int>{60}));
}

TEST(MoxCldTriangleMap, ComposingALaterMapGivesTheOldestToNewestMap) {
  MoxCldTriangleMap first;
  first.UpdateTriangle(1, MoxList({10, 11}));
  first.UpdateTriangle(2, 0);
  MoxCldTriangleMap later;
  later.UpdateTriangle(10, MoxList({30, 31}));
  later.UpdateTriangle(3, MoxList({32}));
  // The receiver holds the older edits. 10 is a child of 1, so its entry is spliced into {10, 11};
  // 3 is unknown here and becomes a source of its own.
  first.Update(later);
  EXPECT_EQ(Children(first, 1), (std::vector<int>{30, 31, 11}));
  EXPECT_EQ(Children(first, 2), (std::vector<int>{}));
  EXPECT_EQ(Children(first, 3), (std::vector<int>{32}));
  MoxRawCollint refined, news;
  first.GetRefinedTriangles(refined);
  first.GetNewTriangles(news);
  EXPECT_EQ(MoxValues(refined), (std::vector<int>{1, 2, 3}));
  // The new triangles follow the order of their sources 1, 2, 3; the deleted 2 adds none.
  EXPECT_EQ(MoxValues(news), (std::vector<int>{30, 31, 11, 32}));
}

TEST(MoxCldTriangleMap, GetTrianglesHandsOutOneListPerRefinedTriangle) {
  MoxCldTriangleMap map;
  MoxRawCollint refined = MoxList({8});
  MoxRawCollint* lists = reinterpret_cast<MoxRawCollint*>(0x1);  // must stay unwritten
  map.GetTriangles(refined, lists);
  EXPECT_EQ(refined.Size(), 0);
  EXPECT_EQ(lists, reinterpret_cast<MoxRawCollint*>(0x1));

  map.UpdateTriangle(6, MoxList({60, 61}));
  map.UpdateTriangle(7, 0);
  map.GetTriangles(refined, lists);
  // Stops the test on a wrong count, before lists[0] and lists[1] are read.
  ASSERT_EQ(MoxValues(refined), (std::vector<int>{6, 7}));
  EXPECT_EQ(MoxValues(lists[0]), (std::vector<int>{60, 61}));
  EXPECT_EQ(MoxValues(lists[1]), (std::vector<int>{}));
  // The array belongs to the caller and is parallel to refined, counted from 0.
  delete[] lists;
}

TEST(MoxCldTriangleMap, CopiesAnswerLikeTheOriginalAndStayIndependent) {
  MoxCldTriangleMap map;
  map.UpdateTriangle(1, MoxList({10, 11}));
  map.UpdateTriangle(2, 0);
  MoxCldTriangleMap copy(map);
  MoxCldTriangleMap assigned;
  // Assignment must replace the old content, so 99 may not survive it.
  assigned.UpdateTriangle(99, MoxList({100}));
  assigned = map;
  const MoxCldTriangleMap& same = assigned;
  assigned = same;  // self-assignment changes nothing
  for (const MoxCldTriangleMap* m : {&copy, &assigned}) {
    EXPECT_EQ(Children(*m, 1), (std::vector<int>{10, 11}));
    EXPECT_EQ(Children(*m, 2), (std::vector<int>{}));
    MoxRawCollint out;
    EXPECT_FALSE(m->GetChildren(99, out));
  }
  // The copy links 11 to 1 too, and editing the original leaves it alone.
  copy.UpdateTriangle(11, MoxList({12}));
  EXPECT_EQ(Children(copy, 1), (std::vector<int>{10, 12}));
  EXPECT_EQ(Children(map, 1), (std::vector<int>{10, 11}));
}

TEST(MoxCldTriangleMap, ComposingAMapWithItselfLeavesItAsItWas) {
  MoxCldTriangleMap map;
  map.UpdateTriangle(1, MoxList({10, 11}));
  map.UpdateTriangle(2, 0);
  map.Update(map);
  EXPECT_EQ(Children(map, 1), (std::vector<int>{10, 11}));
  EXPECT_EQ(Children(map, 2), (std::vector<int>{}));
}

TEST(MoxCldTriangleMap, ClearForgetsEverything) {
  MoxCldTriangleMap map;
  map.UpdateTriangle(1, MoxList({10}));
  map.Clear();
  MoxRawCollint out;
  EXPECT_FALSE(map.GetChildren(1, out));
  // 10 lost its parent: it is a source triangle now.
  map.UpdateTriangle(10, MoxList({20}));
  EXPECT_EQ(Children(map, 10), (std::vector<int>{20}));
  // Recording 10 anew must not bring back the old entry of 1.
  EXPECT_FALSE(map.GetChildren(1, out));
}

TEST(MoxCldTriangleMap, IsAReferenceCountedCreatableClass) {
  MoxCldTriangleMap* map = new MoxCldTriangleMap;
  EXPECT_TRUE(map->IsA("MoxCldTriangleMap"));
  EXPECT_TRUE(map->IsAKindOf("MoxBaseUnknown"));
  // The twin carries its own reference, released separately from the one on map.
  MoxBaseUnknown* twin = map->CreateItself();
  ASSERT_NE(twin, nullptr);
  EXPECT_TRUE(twin->IsA("MoxCldTriangleMap"));
  twin->Release();
  map->Release();
}

// Random splits and deletions on a simulated mesh, checked against a plain
// model that remembers, for every current triangle, the source it came from.
TEST(MoxCldTriangleMap, FollowsLongRandomEditSequences) {
  // The fixed seed repeats the same edits on each run.
  std::mt19937 random(20240611);
  int highest = 3000;
  std::vector<int> alive;
  for (int t = 1; t <= highest; ++t) alive.push_back(t);
  std::map<int, int> sourceOf;                   // current triangle -> source triangle
  std::map<int, std::vector<int>> descendants;  // source -> current triangles, in order
  MoxCldTriangleMap map;
  for (int step = 0; step < 20000 && !alive.empty(); ++step) {
    // The loop condition keeps alive non-empty here, so the modulo never divides by zero.
    const size_t at = random() % alive.size();
    const int t = alive[at];
    MoxRawCollint news;
    const int nbNew = static_cast<int>(random() % 4);  // 0: deletion
    // Numbers above highest are never reused, so no triangle is edited twice.
    for (int k = 0; k < nbNew; ++k) news.Append(++highest);
    map.UpdateTriangle(t, news);

    const auto known = sourceOf.find(t);
    const int source = known == sourceOf.end() ? t : known->second;
    // This creates the entry even for a deletion, so a deleted source counts as refined with an
    // empty list.
    std::vector<int>& list = descendants[source];
    if (known == sourceOf.end()) {
      list.assign(news.begin(), news.end());
    } else {
      // The search always succeeds: sourceOf and the lists change together, so a triangle with a
      // known source is in that source's list. The erase yields the position where the
      // replacements go.
      auto where = std::find(list.begin(), list.end(), t);
      where = list.erase(where);
      list.insert(where, news.begin(), news.end());
      sourceOf.erase(known);
    }
    for (int n : news) sourceOf[n] = source;
    alive.erase(alive.begin() + static_cast<long>(at));
    alive.insert(alive.end(), news.begin(), news.end());
  }
  MoxRawCollint refined;
  map.GetRefinedTriangles(refined);
  // The count catches a source that only the map has, which the loop over the model would miss.
  ASSERT_EQ(refined.Size(), static_cast<int>(descendants.size()));
  for (const auto& [source, list] : descendants) ASSERT_EQ(Children(map, source), list) << source;
}
