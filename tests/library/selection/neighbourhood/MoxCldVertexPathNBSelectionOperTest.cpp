// Neighbourhood selection around a path of mesh vertices.
#include <gtest/gtest.h>

#include <set>

#include "MoxCldPolygonQal.h"
#include "MoxCldVertexPathNBSelectionOper.h"
#include "MoxMeshFixtures.h"

namespace {

// Runs the vertex path selection on small grids and checks the result against values worked out by
// hand. An operator takes a mesh, a path and a maximum distance; after a successful Run, Get
// copies its four parallel lists into one Result, where entry k of each list describes the same
// vertex. The lists and the segment numbers count from 1.
struct Result {
  MoxRawCollint vertices, segments;
  MoxRawColldouble d2, t;
};

Result Get(const MoxCldVertexPathNBSelectionOper& iOper) {
  Result r;
  iOper.GetResults(r.vertices, r.segments, r.d2, r.t);
  return r;
}

// The grid row j = 4 of an 8 x 8 grid, from i = 1 to i = 7.
MoxRawCollint Row4() {
  MoxRawCollint path;
  for (int i = 1; i <= 7; ++i) path.Append(MoxGridVertex(8, i, 4));
  return path;
}

}  // namespace

TEST(MoxCldVertexPathNBSelectionOper, PathComesFirstThenTheBandAroundIt) {
  MoxMeshPtr grid(MoxMakeGrid(8, 8));
  const MoxRawCollint path = Row4();
  MoxCldVertexPathNBSelectionOper* oper = new MoxCldVertexPathNBSelectionOper(grid.Get(), &path, nullptr, 1.0);
  ASSERT_TRUE(oper->Run());
  const Result r = Get(*oper);
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(r.vertices[k], path[k]);
    EXPECT_EQ(r.d2[k], 0.0);
    // Seven vertices make six segments. A path vertex is reported at the start of the segment it
    // opens (t = 0), except the last, which opens none and so is the end of segment 6 (t = 1).
    EXPECT_EQ(r.segments[k], k < 7 ? k : 6);
    EXPECT_EQ(r.t[k], k < 7 ? 0.0 : 1.0);
  }
  // Rows 3 and 5 lie exactly at the distance 1.0 and still count. Columns 0 and 8 join in row 4
  // alone: (0, 4) is 1 away from the path's end (1, 4), but (0, 3) is sqrt(2) away.
  std::set<int> expected;
  for (int j = 3; j <= 5; ++j)
    for (int i = 0; i <= 8; ++i)
      if ((i >= 1 && i <= 7) || j == 4) expected.insert(MoxGridVertex(8, i, j));
  EXPECT_EQ(std::set<int>(r.vertices.begin(), r.vertices.end()), expected);
  EXPECT_EQ(static_cast<size_t>(r.vertices.Size()), expected.size());

  // A second run on the same object gives the same selection.
  ASSERT_TRUE(oper->Run());
  const Result again = Get(*oper);
  EXPECT_EQ(std::vector<int>(again.vertices.begin(), again.vertices.end()),
            std::vector<int>(r.vertices.begin(), r.vertices.end()));
  oper->Release();
}

TEST(MoxCldVertexPathNBSelectionOper, TiesGoToTheLaterSegmentWithoutRadiiAndTheEarlierWith) {
  // Vertex (4, 5) is at distance 1 from segments 3 (to (4,4)) and 4 (from it).
  MoxMeshPtr grid(MoxMakeGrid(8, 8));
  const MoxRawCollint path = Row4();
  const double radii[7] = {1, 1, 1, 1, 1, 1, 1};
  const int probe = MoxGridVertex(8, 4, 5);
  for (const double* list : {static_cast<const double*>(nullptr), radii}) {
    // The radii bound the band; the maximum distance still caps it.
    MoxCldVertexPathNBSelectionOper* oper = new MoxCldVertexPathNBSelectionOper(grid.Get(), &path, list, 1.5);
    ASSERT_TRUE(oper->Run());
    const Result r = Get(*oper);
    const int at = r.vertices.Locate(probe);
    ASSERT_GT(at, 0);
    EXPECT_EQ(r.segments[at], list ? 3 : 4);
    EXPECT_EQ(r.t[at], list ? 1.0 : 0.0);
    EXPECT_EQ(r.d2[at], 1.0);
    oper->Release();
  }
}

TEST(MoxCldVertexPathNBSelectionOper, ClosedPathListsItsVertexOnceAndShortPathsFail) {
  MoxMeshPtr grid(MoxMakeGrid(4, 4));
  MoxRawCollint loop;
  for (int v : {MoxGridVertex(4, 1, 1), MoxGridVertex(4, 2, 1), MoxGridVertex(4, 2, 2), MoxGridVertex(4, 1, 1)})
    loop.Append(v);
  // The distance 0.5 is below the grid spacing of 1, so nothing but the path itself is selected:
  // four entries, three distinct vertices.
  MoxCldVertexPathNBSelectionOper* oper = new MoxCldVertexPathNBSelectionOper(grid.Get(), &loop, nullptr, 0.5);
  ASSERT_TRUE(oper->Run());
  const Result r = Get(*oper);
  EXPECT_EQ(r.vertices.Size(), 3);
  MoxRawCollint single;
  single.Append(1);
  // One vertex forms no segment, so Run must report failure.
  oper->SetVertexPath(&single, nullptr);
  EXPECT_FALSE(oper->Run());
  oper->Release();
}

TEST(MoxCldVertexPathNBSelectionOperDeathTest, FirstEdgeWithoutATriangleIsFatal) {
  MoxMeshPtr grid(MoxMakeGrid(4, 4));
  MoxRawCollint path;
  path.Append(MoxGridVertex(4, 0, 0));
  path.Append(MoxGridVertex(4, 3, 3));
  MoxCldVertexPathNBSelectionOper* oper = new MoxCldVertexPathNBSelectionOper(grid.Get(), &path, nullptr, 1.0);
  // The two vertices are not neighbours, so no triangle holds the edge between them. EXPECT_DEATH
  // executes Run in a child process, which leaves this process alive to release the operator.
  EXPECT_DEATH(oper->Run(), "AssertionFailed:tri2 > 0");
  oper->Release();
}
