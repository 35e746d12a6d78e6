// The passes one edge at a time: which end survives a collapse, and the
// driver's fatal preconditions.
#include <gtest/gtest.h>

#include "MoxCldPolyEdgeList.h"
#include "MoxCldPolyEdgeListCollapseOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxHashTableOfInt.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"

namespace {
// Collapses the one edge (iFirst, iSecond) of a wavy grid, or as many of
// the listed edges as pass; answers the collapses.
int CollapseEdges(MoxCldPolygon* ioMesh, const std::vector<std::pair<int, int>>& iEdges) {
  MoxCldPolyEdgeList list;
  for (const auto& e : iEdges) list.Insert(e.first, e.second);
  MoxRef<MoxHashTableOfInt> sources(new MoxHashTableOfInt);
  MoxCldPolyEdgeListCollapseOper collapse;
  collapse.SetThreshold(100.0);
  EXPECT_TRUE(collapse.Run(ioMesh, &list, sources.Get(), nullptr));
  return collapse.GetCounter();
}
}  // namespace

TEST(MoxCldPolyEdgeListCollapseOper, TheEndWithMoreNeighboursSurvivesTheSecondOnATie) {
  const int n = 6;
  const int v22 = MoxGridVertex(n, 2, 2), v32 = MoxGridVertex(n, 3, 2), v33 = MoxGridVertex(n, 3, 3);
  struct Case {
    std::vector<std::pair<int, int>> edges;
    int survivor, gone;
  };
  // Interior vertices of the grid have six neighbours each; after the first
  // collapse of the third case v32 has eight.
  for (const Case& c : {Case{{{v22, v32}}, v32, v22}, Case{{{v32, v22}}, v22, v32},
                        Case{{{v22, v32}, {v32, v33}}, v32, v33}}) {
    MoxMeshPtr mesh(MoxMakeWavyGrid(n));
    MoxMathPoint before, after;
    mesh->GetPoint(c.survivor, before);
    EXPECT_EQ(CollapseEdges(mesh.Get(), c.edges), static_cast<int>(c.edges.size()));
    EXPECT_TRUE(mesh->IsAVertex(c.survivor));
    EXPECT_FALSE(mesh->IsAVertex(c.gone));
    mesh->GetPoint(c.survivor, after);
    EXPECT_EQ(after.GetX(), before.GetX());
    EXPECT_EQ(after.GetY(), before.GetY());
    EXPECT_EQ(after.GetZ(), before.GetZ());
  }
}

TEST(MoxCldPolyEdgeListCollapseOperDeathTest, MissingInputsAndEdgesOutsideTheMeshAreFatal) {
  MoxMeshPtr mesh(MoxMakeWavyGrid(4));
  MoxCldPolyEdgeList list;
  MoxRef<MoxHashTableOfInt> sources(new MoxHashTableOfInt), faces(new MoxHashTableOfInt);
  MoxCldPolyEdgeListCollapseOper collapse;
  collapse.SetThreshold(100.0);
  EXPECT_DEATH(collapse.Run(nullptr, &list, sources.Get(), nullptr), "AssertionFailed:_PolyMesh");
  EXPECT_DEATH(collapse.Run(mesh.Get(), nullptr, sources.Get(), nullptr), "AssertionFailed:_EdgeList");
  EXPECT_DEATH(collapse.Run(mesh.Get(), &list, nullptr, nullptr), "AssertionFailed:_SourceVertices");
  list.Insert(1, MoxGridVertex(4, 4, 4));  // opposite corners: no triangle
  faces->AddAnInteger(1);
  EXPECT_DEATH(collapse.Run(mesh.Get(), &list, sources.Get(), faces.Get()), "AssertionFailed:t0\\|\\|t1");
  // Without a faces table such an edge is only skipped.
  EXPECT_TRUE(collapse.Run(mesh.Get(), &list, sources.Get(), nullptr));
  EXPECT_EQ(collapse.GetCounter(), 0);
}
