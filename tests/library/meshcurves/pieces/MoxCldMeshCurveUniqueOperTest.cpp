// Distinct curves of a list, a curve and its reverse counting as one.
#include "MoxCldMeshCurveUniqueOper.h"

#include <gtest/gtest.h>

#include <vector>

#include "MoxCldUtil.h"
#include "MoxMeshFixtures.h"
#include "MoxPiecesTestCurves.h"

namespace {

// An empty path in the input stands for a null list entry, so a curve without points cannot be
// described here.
struct Case {
  const char* what;
  std::vector<std::vector<int>> input;  // vertex paths on the 3 by 3 grid; {} = null entry
  std::vector<std::vector<int>> expected;
};

}  // namespace

TEST(MoxCldMeshCurveUniqueOperTest, KeepsTheLastOfEachGroupAtItsPlace) {
  const std::vector<int> A{1, 2, 3}, rA{3, 2, 1}, B{5, 6, 7}, rB{7, 6, 5}, C{1, 6, 3}, E{9, 10, 14, 15};
  // In the third row the last member of group E stands at place 6, of A at 7 and of B at 8, so the
  // result is E, rA, B: both the order and the direction come from the last member.
  const Case cases[] = {
      {"empty list", {}, {}},
      {"A, B, reverse of A", {A, B, rA}, {B, rA}},
      {"each with a copy and a reversed copy", {A, B, E, A, rB, E, rA, B}, {E, rA, B}},
      {"same count and ends, other middle", {A, C, A}, {C, A}},
      {"null entries are skipped", {{}, A, {}, rA}, {rA}},
      {"a closed loop and its reverse", {{1, 2, 6, 1}, {1, 6, 2, 1}}, {{1, 6, 2, 1}}},
  };
  MoxMeshPtr mesh(MoxMakeGrid(3, 3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoxListPtrMoxCldMeshCurve input, unique;
    for (const std::vector<int>& path : c.input)
      input.Append(path.empty() ? nullptr : MoxPiecesVertexPath(mesh.Get(), path));
    MoxRef<MoxCldMeshCurveUniqueOper> oper(new MoxCldMeshCurveUniqueOper);
    EXPECT_TRUE(oper->Run(input, unique));
    ASSERT_EQ(unique.Size(), static_cast<int>(c.expected.size()));
    for (int i = 1; i <= unique.Size(); ++i) {
      MoxRef<MoxCldMeshCurve> expected(MoxPiecesVertexPath(mesh.Get(), c.expected[i - 1]));
      EXPECT_TRUE(*unique[i] == *expected) << "entry " << i;
      // Compares addresses, because an equal curve could still be the input object itself.
      for (MoxCldMeshCurve* in : input) EXPECT_NE(unique[i], in) << "copies, not the input curves";
    }
    // The results are separate objects, so both lists are released; with shared curves this would
    // free them twice.
    MoxCldUtil::ReleaseObjects(input);
    MoxCldUtil::ReleaseObjects(unique);
  }
}
