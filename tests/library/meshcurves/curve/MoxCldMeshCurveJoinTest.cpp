// Containment, end overlaps and merging of two mesh curves, written as words
// (see MoxCurveWords.h): "ABCA" is the closed loop A, B, C, A.
#include <gtest/gtest.h>

#include <string>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxCurveWords.h"
#include "MoxMeshFixtures.h"

namespace {

MoxCldMeshCurve Word(const std::string& iWord) {
  MoxCldMeshCurve curve;
  MoxFillCurve(curve, iWord);
  return curve;
}

struct ContainsCase {
  const char *curve, *other;
  bool contained;
};

TEST(MoxCldMeshCurveJoin, ContainsOpenRuns) {
  const ContainsCase cases[] = {
      {"ABCDE", "C", true},      // one point that occurs
      {"ABC", "X", false},       // one point that does not
      {"ABC", "", false},        // nothing to contain
      {"ABC", "ABCD", false},    // longer than the curve
      {"ABCDE", "BCD", true},    // forwards
      {"ABCDE", "DCB", true},    // backwards
      {"ABCDE", "BXD", false},   // ends found, middle differs
      {"ABCDE", "BD", false},    // ends found, not consecutive
      {"ABCDE", "ABCDE", true},  // itself
      {"ABCDE", "EDCBA", true},  // itself reversed
  };
  for (const ContainsCase& c : cases)
    EXPECT_EQ(Word(c.curve).Contains(Word(c.other)) != FALSE, c.contained) << c.curve << " contains " << c.other;
}

// A closed loop's two ends sit at the same index; that alone must not make
// it contained, or callers dropping covered curves would lose real loops.
TEST(MoxCldMeshCurveJoin, ContainsClosedLoopsOnlyWhenAllTheirPointsMatch) {
  const ContainsCase cases[] = {
      {"ABCDA", "AXYZA", false},   // another loop through the same point
      {"ABCA", "AXA", false},
      {"ABCDE", "BXB", false},     // a loop through a point of an open curve
      {"ABCDA", "ABCDA", true},    // the same loop
      {"ABCDA", "CDABC", true},    // from another start point
      {"ABCDA", "CBADC", true},    // from another start point, backwards
      {"ABCDA", "ADCBA", true},    // backwards from the same start point
      {"ABCDA", "ACBDA", false},   // the same points in another order
      {"ABXCDXA", "XCDX", true},   // one lobe of a figure eight
      {"ABXCDXA", "XABX", true},   // the other lobe, across the closing point
      {"ABCAD", "ABCA", true},     // a loop along an open curve, forwards
      {"XACBA", "ACBA", true},
  };
  for (const ContainsCase& c : cases)
    EXPECT_EQ(Word(c.curve).Contains(Word(c.other)) != FALSE, c.contained) << c.curve << " contains " << c.other;
}

struct OverlapCase {
  const char *curve, *other;
  bool found;
  int i1, i2, j1, j2;
};

TEST(MoxCldMeshCurveJoin, GetOverlapShapes) {
  const OverlapCase cases[] = {
      {"CBAXY", "ABCZ", true, 1, 3, 1, 3},  // head on head, opposite directions
      {"ABC", "BCD", true, 2, 3, 1, 2},     // tail on head, same direction
      {"CDE", "ABCD", true, 1, 2, 3, 4},    // head on tail, same direction
      {"ABC", "DCB", true, 2, 3, 2, 3},     // tail on tail, opposite directions
      {"ABC", "CD", true, 3, 3, 1, 1},      // one shared end point
      {"ABXC", "BYCD", false, 0, 0, 0, 0},              // tail on head with a different middle
      {"ABC", "CB", false, 0, 0, 0, 0},                 // both ends of the other found here
      {"ABC", "DE", false, 0, 0, 0, 0},                 // nothing shared
      {"CBAXY", "ABZ", false, 0, 0, 0, 0},              // head found, but no end of this in the other
      {"ABC", "", false, 0, 0, 0, 0},
      {"", "ABC", false, 0, 0, 0, 0},
  };
  for (const OverlapCase& c : cases) {
    int i1 = -1, i2 = -1, j1 = -1, j2 = -1;
    const MoxCldMeshCurve curve = Word(c.curve), other = Word(c.other);
    EXPECT_EQ(curve.GetOverlap(other, i1, i2, j1, j2) != FALSE, c.found) << c.curve << " / " << c.other;
    EXPECT_EQ(curve.Overlaps(other) != FALSE, c.found) << c.curve << " / " << c.other;
    if (c.found)
      EXPECT_EQ((std::vector<int>{i1, i2, j1, j2}), (std::vector<int>{c.i1, c.i2, c.j1, c.j2}))
          << c.curve << " / " << c.other;
    else
      EXPECT_EQ((std::vector<int>{i1, i2, j1, j2}), (std::vector<int>{-1, -1, -1, -1})) << c.curve << " / " << c.other;
  }
}

TEST(MoxCldMeshCurveJoin, GetDoubleOverlapShapes) {
  const OverlapCase cases[] = {
      {"ABC", "CXA", true, 1, 3, 3, 1},       // same direction
      {"ABC", "AXC", true, 1, 3, 1, 3},       // opposite directions
      {"ABCD", "CDYAB", true, 2, 3, 4, 2},    // runs of two, same direction
      {"ABCD", "BAYDC", true, 2, 3, 2, 4},    // runs of two, opposite directions
      {"ABCD", "CEDAB", false, 0, 0, 0, 0},               // second run differs
      {"ABC", "CXB", false, 0, 0, 0, 0},                  // the other does not reach P1
      {"ABC", "BCD", false, 0, 0, 0, 0},                  // one end only
  };
  for (const OverlapCase& c : cases) {
    int i1 = -1, i2 = -1, j1 = -1, j2 = -1;
    const MoxCldMeshCurve curve = Word(c.curve), other = Word(c.other);
    EXPECT_EQ(curve.GetDoubleOverlap(other, i1, i2, j1, j2) != FALSE, c.found) << c.curve << " / " << c.other;
    EXPECT_EQ(curve.DoubleOverlaps(other) != FALSE, c.found) << c.curve << " / " << c.other;
    if (c.found)
      EXPECT_EQ((std::vector<int>{i1, i2, j1, j2}), (std::vector<int>{c.i1, c.i2, c.j1, c.j2}))
          << c.curve << " / " << c.other;
    else
      EXPECT_EQ(i1, -1) << c.curve << " / " << c.other;
  }
}

struct MergeCase {
  const char *curve, *other, *merged;
  bool joined;
};

TEST(MoxCldMeshCurveJoin, MergeSteps) {
  const MergeCase cases[] = {
      {"", "AB", "AB", true},             // empty curve: a copy of the other
      {"AB", "", "AB", true},             // empty other: nothing changes
      {"AB", "BCDB", "AB", true},         // closed other: nothing changes
      {"ABC", "CXA", "ABCXA", true},      // double overlap closes the loop
      {"ABC", "AXC", "ABCXA", true},      // the same, other reversed
      {"ABCD", "CDYAB", "ABCDYA", true},  // longer runs
      {"ABCD", "BAYDC", "ABCDYA", true},
      {"ABC", "BCD", "ABCD", true},       // tail on head
      {"ABC", "DCB", "ABCD", true},       // tail on tail
      {"CBAXY", "ABCZ", "YXABCZ", true},  // head on head: this curve reversed
      {"CDE", "ABCD", "EDCBA", true},     // head on tail: this curve reversed
      {"ABC", "CB", "ABCB", true},        // both ends of the other here: joined at C
      {"ABC", "AB", "BABC", true},        // P1 = Q1
      {"ABC", "BA", "BABC", true},        // P1 = Qm
      {"ABC", "BC", "ABCB", true},        // Pn = Qm
      {"A", "AB", "AB", true},            // one point at the other's start
      {"A", "BA", "BA", true},            // one point at the other's end
      {"ABCA", "AB", "BABCA", true},      // a run that would step past the other's end is no overlap
      {"ABC", "DE", "ABC", false},        // no shared end
      {"ABC", "XBY", "ABC", false},       // shared inner point only
  };
  for (const MergeCase& c : cases) {
    MoxCldMeshCurve curve = Word(c.curve);
    EXPECT_EQ(curve.Merge(Word(c.other)) != FALSE, c.joined) << c.curve << " + " << c.other;
    EXPECT_EQ(MoxCurveWord(curve), c.merged) << c.curve << " + " << c.other;
  }
}

TEST(MoxCldMeshCurveJoin, MergeTakesTheOtherMeshOnAnEndOverlapOrACopy) {
  MoxMeshPtr mine(MoxMakeSingleTriangle()), theirs(MoxMakeSingleTriangle());
  MoxCldMeshCurve curve(mine.Get()), other(theirs.Get());
  MoxFillCurve(curve, "ABC");
  MoxFillCurve(other, "BCD");
  ASSERT_TRUE(curve.Merge(other));
  EXPECT_EQ(curve.GetPolyMesh(), theirs.Get());
  EXPECT_EQ(mine->GetRefCount(), 1u);
  EXPECT_EQ(theirs->GetRefCount(), 3u);

  MoxCldMeshCurve empty(mine.Get());
  ASSERT_TRUE(empty.Merge(other));
  EXPECT_EQ(empty.GetPolyMesh(), theirs.Get());

  MoxCldMeshCurve shared(mine.Get());
  MoxFillCurve(shared, "ABC");
  MoxFillCurve(other, "CB");
  ASSERT_TRUE(shared.Merge(other));  // joined at a shared end point
  EXPECT_EQ(shared.GetPolyMesh(), mine.Get());
}

TEST(MoxCldMeshCurveJoin, MergeResultIsAClosedLoopAfterADoubleOverlap) {
  MoxCldMeshCurve curve = Word("ABCD");
  ASSERT_TRUE(curve.Merge(Word("BAYDC")));
  EXPECT_TRUE(curve.IsClosedLoop());
  EXPECT_EQ(MoxCurveWord(curve), "ABCDYA");
  EXPECT_TRUE(curve.Contains(Word("BCDY")));
  EXPECT_TRUE(curve.Contains(Word("YDCBAY")));  // the loop itself, another start, backwards
}

}  // namespace
