// Grouping of curves written as words (MoxCurveWords.h): "ABCA" is the
// closed loop A, B, C, A.
#include "MoxCldMeshCurveGroupOper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldUtil.h"
#include "MoxCurveWords.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRef.h"

namespace {
// Groups the words; answers the words of the output.
std::vector<std::string> Group(const std::vector<std::string>& iWords) {
  std::vector<std::unique_ptr<MoxCldMeshCurve>> curves;
  MoxListPtrMoxCldMeshCurve in, out;
  for (const std::string& word : iWords) {
    curves.emplace_back(new MoxCldMeshCurve);
    MoxFillCurve(*curves.back(), word);
    in.Append(curves.back().get());
  }
  MoxRef<MoxCldMeshCurveGroupOper> group(new MoxCldMeshCurveGroupOper);
  EXPECT_TRUE(group->Run(in, out));
  std::vector<std::string> words;
  for (MoxCldMeshCurve* curve : out) words.push_back(MoxCurveWord(*curve));
  MoxCldUtil::ReleaseObjects(out);
  for (int i = 1; i <= in.Size(); ++i) EXPECT_EQ(MoxCurveWord(*in[i]), iWords[i - 1]) << "input left untouched";
  return words;
}

struct GroupCase {
  std::vector<std::string> in, out;
};

TEST(MoxCldMeshCurveGroupOper, JoinsCurvesThatOverlapAtTheirEnds) {
  const GroupCase cases[] = {
      {{"ABC", "BCD"}, {"ABCD"}},
      {{"AB", "BC"}, {"ABC"}},
      {{"ABC", "CXA"}, {"ABCXA"}},         // closes the loop
      {{"ABC", "BC"}, {"ABC"}},            // the shorter one is contained
      {{"AB", "CD", "BC"}, {"ABCD"}},      // joined through a later curve
      {{"AB", "XY"}, {"AB", "XY"}},        // nothing in common
      {{"ABCA", "AXY"}, {"ABCA", "AXY"}},  // a closed loop takes nothing more
      {{}, {}},
      {{"ABC"}, {"ABC"}},
  };
  for (const GroupCase& c : cases) EXPECT_EQ(Group(c.in), c.out) << ::testing::PrintToString(c.in);
}

// Two curves that contain each other are one curve: the earlier is kept.
TEST(MoxCldMeshCurveGroupOper, KeepsOneOfTwoCurvesThatContainEachOther) {
  const GroupCase cases[] = {
      {{"ABCD", "ABCD"}, {"ABCD"}},
      {{"ABCD", "DCBA"}, {"ABCD"}},             // a reversed copy
      {{"ABCDA", "CDABC"}, {"ABCDA"}},          // the same loop from another start
      {{"ABC", "ABC", "ABC"}, {"ABC"}},
      {{"XY", "ABC", "CBA", "YZ"}, {"XYZ", "ABC"}},
  };
  for (const GroupCase& c : cases) EXPECT_EQ(Group(c.in), c.out) << ::testing::PrintToString(c.in);
}

TEST(MoxCldMeshCurveGroupOper, NullEntries) {
  MoxCldMeshCurve ab, bc;
  MoxFillCurve(ab, "AB");
  MoxFillCurve(bc, "BC");
  MoxListPtrMoxCldMeshCurve in, out;
  in.Append(&ab);
  in.Append(nullptr);
  in.Append(&bc);
  MoxRef<MoxCldMeshCurveGroupOper> group(new MoxCldMeshCurveGroupOper);
  EXPECT_TRUE(group->Run(in, out));
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(MoxCurveWord(*out[1]), "ABC");
  MoxCldUtil::ReleaseObjects(out);
  MoxListPtrMoxCldMeshCurve nullFirst;
  nullFirst.Append(nullptr);
  nullFirst.Append(&ab);
  EXPECT_DEATH(group->Run(nullFirst, out), "AssertionFailed:_meshCurves\\[1\\]");
}
}  // namespace
