// Mesh-mesh intersection on hand-made meshes.
#include "MoxCldMeshMeshIntersectOper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshMeshSegmentsPrivate.h"
#include "MoxRawCollPV.h"
#include "MoxRef.h"

namespace {
// Cuts small hand-made meshes with each other and compares the curves with lengths, counts and
// closure worked out by hand. The fixture hands the tests their oper, whose Run takes two meshes
// with one or two result lists, or a whole set of meshes with one list. Resulting curves belong to
// the test, which frees them with ReleaseObjects, while MoxMeshPtr holds the meshes. The last test
// leaves the oper aside and checks the equality and hash of the segment records directly.
MoxCldPolygonQal* Make(const std::vector<double>& iXyz, const std::vector<int>& iCorners) {
  return MoxCldPolygonQal::CreateFromArrays(static_cast<int>(iXyz.size() / 3), iXyz.data(),
                                            static_cast<int>(iCorners.size() / 3), iCorners.data());
}

// MoxMakeGrid(4, 4) moved to [-2, 2]^2 at height iZ.
MoxCldPolygonQal* Sheet(double iZ) {
  MoxCldPolygonQal* grid = MoxMakeGrid(4, 4);
  // Point numbers start at 1, so the count itself is still a point.
  for (int v = 1; v <= grid->GetNbPoints(TRUE); ++v) {
    MoxMathPoint p;
    grid->GetPoint(v, p);
    grid->SetPoint(v, MoxMathPoint(p.GetX() - 2, p.GetY() - 2, iZ));
  }
  return grid;
}

class MoxCldMeshMeshIntersectOperTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so no oper carries state from one test
  // to the next.
  MoxRef<MoxCldMeshMeshIntersectOper> oper{new MoxCldMeshMeshIntersectOper};
};

TEST_F(MoxCldMeshMeshIntersectOperTest, ACrossingAlongOneClosedLineGivesOneLoopOnEach) {
  // The octahedron reaches 1 from the axis and the sheet 2, so the cut stays clear of the sheet's
  // border and closes on both meshes.
  MoxMeshPtr octahedron(MoxMakeOctahedron()), sheet(Sheet(0.3));
  MoxListPtrMoxCldMeshCurve on1, on2;
  ASSERT_TRUE(oper->Run(octahedron.Get(), sheet.Get(), on1, on2));
  ASSERT_EQ(on1.Size(), 1);
  ASSERT_EQ(on2.Size(), 1);
  for (MoxCldMeshCurve* loop : {on1[1], on2[1]}) {
    EXPECT_TRUE(loop->IsClosedLoop());
    EXPECT_TRUE(loop->IsRegular());
    // The square |x| + |y| = 0.7 at z = 0.3.
    EXPECT_NEAR(loop->GetLength(), 4 * 0.7 * std::sqrt(2.0), 1e-9);
  }
  // The first list holds curves on the first mesh, the second list those on the second.
  EXPECT_EQ(on1[1]->GetPolyMesh(), octahedron.Get());
  EXPECT_EQ(on2[1]->GetPolyMesh(), sheet.Get());
  MoxCldUtil::ReleaseObjects(on1);
  MoxCldUtil::ReleaseObjects(on2);
}

TEST_F(MoxCldMeshMeshIntersectOperTest, DisjointMeshes) {
  // The octahedron ends at z = 1, well below the sheet at z = 3.
  MoxMeshPtr octahedron(MoxMakeOctahedron()), sheet(Sheet(3.0));
  MoxListPtrMoxCldMeshCurve on1, on2;
  EXPECT_TRUE(oper->Run(octahedron.Get(), sheet.Get(), on1)) << "one list: no curve is no failure";
  EXPECT_FALSE(oper->Run(octahedron.Get(), sheet.Get(), on1, on2)) << "two lists: nothing to chain";
  EXPECT_EQ(on1.Size() + on2.Size(), 0);
  // A null mesh given directly is answered with FALSE; inside a set it is fatal.
  EXPECT_FALSE(oper->Run(nullptr, sheet.Get(), on1));
  EXPECT_FALSE(oper->Run(octahedron.Get(), nullptr, on1, on2));
}

TEST_F(MoxCldMeshMeshIntersectOperTest, ASegmentOnASharedEdgeIsKeptOnce) {
  // A roof of two triangles on the edge (0,0,0)-(2,0,0), and an upright
  // triangle in y = 0 that meets both roof triangles along that edge.
  MoxMeshPtr roof(Make({0, 0, 0, 2, 0, 0, 1, 1, 1, 1, -1, 1}, {1, 2, 3, 2, 1, 4}));
  // The sides of the blade rise from z = -1 to z = 1, so they pass z = 0 halfway: x = (0.5 + 1) /
  // 2 = 0.75 and (1.5 + 1) / 2 = 1.25. Both roof triangles yield this one segment; chaining it
  // twice would give three points and length 1.
  MoxMeshPtr blade(Make({0.5, 0, -1, 1.5, 0, -1, 1, 0, 1}, {1, 2, 3}));
  MoxListPtrMoxCldMeshCurve on1;
  ASSERT_TRUE(oper->Run(roof.Get(), blade.Get(), on1));
  ASSERT_EQ(on1.Size(), 1);
  EXPECT_EQ(on1[1]->GetNumPoints(), 2) << "once, not there and back";
  EXPECT_FALSE(on1[1]->IsClosedLoop());
  EXPECT_NEAR(on1[1]->GetLength(), 0.5, 1e-12) << "the blade meets the edge from x = 0.75 to 1.25";
  MoxCldUtil::ReleaseObjects(on1);
}

TEST_F(MoxCldMeshMeshIntersectOperTest, ASetIntersectsEveryPairOnTheFirstMeshOfIt) {
  MoxMeshPtr octahedron(MoxMakeOctahedron()), low(Sheet(-0.5));
  // A slanted sheet crossing the other two.
  MoxCldPolygonQal* slanted = Sheet(0.0);
  // The old y becomes the height, so the sheet stands on the plane y = 0.1 + 0.2 z. At z = -0.5
  // that is y = 0, a line that runs out at the borders of the low sheet and so stays open.
  for (int v = 1; v <= slanted->GetNbPoints(TRUE); ++v) {
    MoxMathPoint p;
    slanted->GetPoint(v, p);
    slanted->SetPoint(v, MoxMathPoint(p.GetX(), 0.1 + 0.2 * p.GetY(), p.GetY()));
  }
  MoxMeshPtr slant(slanted);
  MoxRawCollPV meshes;
  // The order of appending matters: it numbers the meshes, and a pair's curves lie on its
  // lower-numbered mesh.
  for (MoxCldPolygon* mesh : {static_cast<MoxCldPolygon*>(octahedron.Get()), static_cast<MoxCldPolygon*>(low.Get()),
                              static_cast<MoxCldPolygon*>(slant.Get())})
    meshes.Append(mesh);
  MoxListPtrMoxCldMeshCurve curves;
  ASSERT_TRUE(oper->Run(meshes, curves));
  // (1, 2): the loop at z = -0.5 on the octahedron; (1, 3): the slanted
  // loop on the octahedron; (2, 3): the line where the slanted sheet meets
  // z = -0.5, on sheet 2.
  ASSERT_EQ(curves.Size(), 3);
  EXPECT_EQ(curves[1]->GetPolyMesh(), octahedron.Get());
  EXPECT_EQ(curves[2]->GetPolyMesh(), octahedron.Get());
  EXPECT_EQ(curves[3]->GetPolyMesh(), low.Get());
  EXPECT_TRUE(curves[1]->IsClosedLoop());
  EXPECT_TRUE(curves[2]->IsClosedLoop());
  EXPECT_FALSE(curves[3]->IsClosedLoop());
  MoxCldUtil::ReleaseObjects(curves);
  // A set without any pair succeeds, as disjoint meshes do with one list.
  EXPECT_TRUE(oper->Run(MoxRawCollPV(), curves));
}

TEST_F(MoxCldMeshMeshIntersectOperTest, ANullMeshInASetIsFatal) {
  MoxMeshPtr a(MoxMakeOctahedron()), b(Sheet(0.2));
  MoxListPtrMoxCldMeshCurve curves;
  // A leading null is met as the first mesh of a pair, a trailing one as the second, so the two
  // sets reach different assertions.
  MoxRawCollPV nullFirst, nullSecond;
  nullFirst.Append(nullptr);
  nullFirst.Append(b.Get());
  nullSecond.Append(a.Get());
  nullSecond.Append(b.Get());
  nullSecond.Append(nullptr);
  // The death check runs the call in a child process and matches its error output, so the test
  // itself goes on.
  EXPECT_DEATH(oper->Run(nullFirst, curves), "AssertionFailed:polygon0");
  EXPECT_DEATH(oper->Run(nullSecond, curves), "AssertionFailed:polygon1");
}
}  // namespace

namespace {
// The segment records of the intersection stage: equal on one triangle with
// both ends within 1e-6 either way round; null records are fatal.
TEST(MoxMeshMeshSegments, RecordEqualityAndNullRecords) {
  MoxMeshMeshSegmentRecord a{7, {0, 0, 0}, {1, 0, 0}};
  struct Case {
    const char* name;
    MoxMeshMeshSegmentRecord other;
    bool equal;
  };
  const Case cases[] = {
      {"the same", {7, {0, 0, 0}, {1, 0, 0}}, true},
      {"reversed", {7, {1, 0, 0}, {0, 0, 0}}, true},
      {"within 1e-6", {7, {4e-7, 0, 0}, {1, 4e-7, 0}}, true},
      {"an end 2e-6 away", {7, {0, 0, 0}, {1, 2e-6, 0}}, false},
      {"another triangle", {8, {0, 0, 0}, {1, 0, 0}}, false},
  };
  for (const Case& c : cases) {
    MoxMeshMeshSegmentRecord other = c.other;
    // Only zero against nonzero counts here; the sign for unequal records is left open.
    EXPECT_EQ(MoxMeshMeshSegments::Compare(&a, &other) == 0, c.equal) << c.name;
  }
  // The hash is the triangle number and must not depend on the ends: records 4e-7 apart compare
  // equal, and equal records need equal hashes to be found.
  EXPECT_EQ(MoxMeshMeshSegments::Hash(&a), 7u);
  EXPECT_DEATH(MoxMeshMeshSegments::Hash(nullptr), "AssertionFailed:segment");
  EXPECT_DEATH(MoxMeshMeshSegments::Compare(nullptr, &a), "AssertionFailed:segment0");
  EXPECT_DEATH(MoxMeshMeshSegments::Compare(&a, nullptr), "AssertionFailed:segment1");
}
}  // namespace
