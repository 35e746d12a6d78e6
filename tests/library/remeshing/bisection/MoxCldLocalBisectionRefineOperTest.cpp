// Longest-edge bisection: conformity, exact midpoints, the map's tiling, the
// neighbour chain (also one far deeper than a call stack would take), stops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "MoxCldGeometryUtil.h"
#include "MoxCldLocalBisectionRefineOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTriangleMap.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshHash.h"
#include "MoxQalProgressBar.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxTestLists.h"

namespace {

struct Corners {
  MoxMathPoint p[3];
};

Corners GetCorners(MoxCldPolygon* iMesh, int iTriangle) {
  int v[3];
  iMesh->GetTriangle(iTriangle, v);
  Corners c;
  for (int k = 0; k < 3; ++k) iMesh->GetPoint(v[k], c.p[k]);
  return c;
}

MoxMathVector AreaVector(const Corners& iC) { return ((iC.p[1] - iC.p[0]) ^ (iC.p[2] - iC.p[0])) * 0.5; }

double Area(MoxCldPolygon* iMesh) {
  double area = 0.0;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t)
    if (iMesh->IsTriangleValid(t)) area += AreaVector(GetCorners(iMesh, t)).Norm();
  return area;
}

// What a conforming cut keeps: every directed edge once, no edge with a third
// triangle, and the free edges' total length (a hanging vertex would add the
// long edge and its two halves as free edges).
struct Conformity {
  int directedEdgeRepeats = 0;
  int nonManifoldEdges = 0;
  double freeLength = 0.0;
};

Conformity CheckConformity(MoxCldPolygon* iMesh) {
  Conformity c;
  std::set<std::pair<int, int>> directed;
  std::map<std::pair<int, int>, int> undirected;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int v[3];
    if (!iMesh->GetTriangle(t, v)) continue;
    for (int k = 0; k < 3; ++k) {
      const int a = v[k], b = v[(k + 1) % 3];
      if (!directed.emplace(a, b).second) ++c.directedEdgeRepeats;
      ++undirected[{std::min(a, b), std::max(a, b)}];
    }
  }
  for (const auto& [edge, count] : undirected) {
    if (count > 2) ++c.nonManifoldEdges;
    if (count == 1) {
      MoxMathPoint a, b;
      iMesh->GetPoint(edge.first, a);
      iMesh->GetPoint(edge.second, b);
      c.freeLength += (b - a).Norm();
    }
  }
  return c;
}

void ExpectConformingLike(MoxCldPolygon* iMesh, const Conformity& iBefore, double iAreaBefore) {
  const Conformity after = CheckConformity(iMesh);
  EXPECT_EQ(after.directedEdgeRepeats, iBefore.directedEdgeRepeats);
  EXPECT_EQ(after.nonManifoldEdges, iBefore.nonManifoldEdges);
  EXPECT_NEAR(after.freeLength, iBefore.freeLength, 1e-9 * (1.0 + iBefore.freeLength));
  EXPECT_NEAR(Area(iMesh), iAreaBefore, 1e-9 * iAreaBefore);
}

// Records every midpoint asked for, and whether a-b was an edge then.
class RecordingBisection : public MoxCldLocalBisectionRefineOper {
 public:
  explicit RecordingBisection(MoxCldPolygon* iMesh) : _mesh(iMesh) {}
  mutable std::vector<std::pair<int, int>> edges;
  mutable int notAnEdge = 0;

 protected:
  MoxMathPoint CalculateMidPoint(int iVertexA, int iVertexB) const override {
    int t0 = 0, t1 = 0;
    if (_mesh->GetEdgeTriangles(iVertexA, iVertexB, t0, t1) == 0) ++notAnEdge;
    edges.emplace_back(iVertexA, iVertexB);
    return MoxCldLocalBisectionRefineOper::CalculateMidPoint(iVertexA, iVertexB);
  }

 private:
  MoxCldPolygon* _mesh;
};

// Answers FALSE from the iStopAt-th report on.
class StopAt : public MoxQalProgressBar {
 public:
  explicit StopAt(int iStopAt) : _stopAt(iStopAt) {}
  int reports = 0;

 protected:
  MoxBoolean OnProgress(double, const char*) override { return ++reports < _stopAt ? TRUE : FALSE; }

 private:
  int _stopAt;
};

// A strip p0, p1, ... zigzagging between two lines that drift apart a
// little at each step: triangle k = (p_k, p_k+1, p_k+2) has its longest edge
// p_k+1 - p_k+2, shared with triangle k + 1, whose longest edge is the next
// zigzag edge, so cutting triangle 1 walks the whole strip.
MoxCldPolygonQal* MakeDriftingStrip(int iNbTriangles) {
  std::vector<double> xyz;
  std::vector<int> corners;
  for (int k = 0; k < iNbTriangles + 2; ++k) {
    const double drift = 1e-6 * k;
    xyz.insert(xyz.end(), {0.01 * k, k % 2 ? 1.0 + drift : -drift, 0.0});
    if (k >= iNbTriangles) continue;
    if (k % 2 == 0)
      corners.insert(corners.end(), {k + 1, k + 2, k + 3});
    else
      corners.insert(corners.end(), {k + 2, k + 1, k + 3});
  }
  return MoxCldPolygonQal::CreateFromArrays(iNbTriangles + 2, xyz.data(), iNbTriangles, corners.data());
}

double SmallestAngle(MoxCldPolygon* iMesh) {
  MoxRef<MoxCldGeometryUtil> geometry(new MoxCldGeometryUtil(iMesh));
  double smallest = 10.0;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    if (!iMesh->IsTriangleValid(t)) continue;
    int index = 0;
    double angle = 0.0;
    geometry->GetMinimumAngle(t, index, angle);
    smallest = std::min(smallest, angle);
  }
  return smallest;
}

}  // namespace

TEST(MoxCldLocalBisectionRefineOper, SmallCasesCutWhatTheLongestEdgeRuleAsks) {
  // Grid triangles are right isosceles: the longest edge is the diagonal.
  struct Case {
    const char* name;
    MoxCldPolygonQal* (*make)();
    std::vector<int> listed;
    int cut;        // triangles replaced, chains included
    int triangles;  // valid triangles after
  };
  const Case cases[] = {
      {"free longest edge cuts the triangle alone", &MoxMakeSingleTriangle, {1}, 1, 2},
      {"shared diagonal cuts the neighbour too", [] { return MoxMakeGrid(1, 1); }, {1}, 2, 4},
      {"a neighbour cut by the chain is skipped", [] { return MoxMakeGrid(1, 1); }, {1, 2}, 2, 4},
      {"whole grid", [] { return MoxMakeGrid(3, 2); }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoxRef<MoxCldPolygonQal> mesh(c.make());
    const Conformity before = CheckConformity(mesh.Get());
    const double area = Area(mesh.Get());
    MoxRef<MoxCldLocalBisectionRefineOper> op(new MoxCldLocalBisectionRefineOper);
    MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
    MoxRawCollint listed;
    for (int t : c.listed) listed.Append(t);
    EXPECT_TRUE(op->RunOnSelectedTriangles(mesh.Get(), listed, map.Get()));
    MoxRawCollint refined;
    map->GetRefinedTriangles(refined);
    EXPECT_EQ(refined.Size(), c.cut);
    EXPECT_EQ(mesh->GetNbTriangles(FALSE), c.triangles);
    ExpectConformingLike(mesh.Get(), before, area);
  }
}

TEST(MoxCldLocalBisectionRefineOper, NeighbourWithAnotherLongestEdgeIsRefinedFirst) {
  // Triangle 1 = (1, 2, 3) has its longest edge 2-3 shared with the thin
  // triangle 2 = (3, 2, 4), whose own longest edge 4-3 is free: 2 is cut on
  // 4-3 first, then 2-3 is cut on both sides.
  const double xyz[] = {0, 0, 0, 2, 0, 0, 0, 1, 0, 3, 1.2, 0};
  const int corners[] = {1, 2, 3, 3, 2, 4};
  MoxRef<MoxCldPolygonQal> mesh(MoxCldPolygonQal::CreateFromArrays(4, xyz, 2, corners));
  const Conformity before = CheckConformity(mesh.Get());
  const double area = Area(mesh.Get());
  MoxRef<RecordingBisection> op(new RecordingBisection(mesh.Get()));
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
  ASSERT_TRUE(op->RunOnSelectedTriangles(mesh.Get(), MoxList({1}), map.Get()));
  ASSERT_EQ(op->edges.size(), 2u);
  EXPECT_EQ(op->edges[0], std::make_pair(4, 3));
  EXPECT_EQ(op->edges[1], std::make_pair(2, 3));
  MoxRawCollint children;
  ASSERT_TRUE(map->GetChildren(2, children));
  EXPECT_EQ(children.Size(), 3);  // one half of 2 was cut again
  ASSERT_TRUE(map->GetChildren(1, children));
  EXPECT_EQ(children.Size(), 2);
  ExpectConformingLike(mesh.Get(), before, area);
}

TEST(MoxCldLocalBisectionRefineOper, ChainAlongAStripNeedsNoCallStack) {
  const int n = 60000;
  MoxRef<MoxCldPolygonQal> mesh(MakeDriftingStrip(n));
  const Conformity before = CheckConformity(mesh.Get());
  const double area = Area(mesh.Get());
  MoxRef<MoxCldLocalBisectionRefineOper> op(new MoxCldLocalBisectionRefineOper);
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
  ASSERT_TRUE(op->RunOnSelectedTriangles(mesh.Get(), MoxList({1}), map.Get()));
  MoxRawCollint refined;
  map->GetRefinedTriangles(refined);
  EXPECT_EQ(refined.Size(), n);
  // Each strip triangle but the first is cut on its longest edge, then its
  // half on the incoming edge is cut again.
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 3 * n - 1);
  ExpectConformingLike(mesh.Get(), before, area);
}

TEST(MoxCldLocalBisectionRefineOper, EmptyListAndNullArguments) {
  MoxRef<MoxCldPolygonQal> mesh(MoxMakeGrid(2, 2));
  MoxRef<MoxCldLocalBisectionRefineOper> op(new MoxCldLocalBisectionRefineOper);
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
  map->UpdateTriangle(5, 0);  // a stale entry: the run clears the map
  EXPECT_TRUE(op->RunOnSelectedTriangles(mesh.Get(), MoxRawCollint(), map.Get()));
  MoxRawCollint refined;
  map->GetRefinedTriangles(refined);
  EXPECT_EQ(refined.Size(), 0);
  EXPECT_EQ(mesh->GetNbTriangles(TRUE), 8);
  EXPECT_EQ(mesh->GetNbPoints(TRUE), 9);
  EXPECT_FALSE(op->Run(nullptr));
  EXPECT_FALSE(op->RunOnSelectedTriangles(mesh.Get(), MoxList({1}), nullptr));
  EXPECT_FALSE(op->RunOnSelectedTriangles(nullptr, MoxList({1}), map.Get()));
  EXPECT_EQ(mesh->GetNbTriangles(TRUE), 8);
}

TEST(MoxCldLocalBisectionRefineOper, StopFromTheCallbackLeavesAConformingMesh) {
  MoxRef<MoxCldPolygonQal> mesh(MoxMakeWavyGrid(12));
  const Conformity before = CheckConformity(mesh.Get());
  const double area = Area(mesh.Get());
  MoxRef<MoxCldLocalBisectionRefineOper> op(new MoxCldLocalBisectionRefineOper);
  MoxRef<StopAt> stop(new StopAt(5));
  op->SetCallback(stop.Get());
  EXPECT_FALSE(op->Run(mesh.Get()));
  op->SetCallback(nullptr);
  EXPECT_EQ(stop->reports, 5);
  EXPECT_GT(mesh->GetNbTriangles(FALSE), 2 * 12 * 12);
  EXPECT_LT(mesh->GetNbTriangles(FALSE), 2 * 2 * 12 * 12);
  ExpectConformingLike(mesh.Get(), before, area);
}

TEST(MoxCldLocalBisectionRefineOperRealScan, EveryBunnyTriangleIsBisectedConformingly) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/bunny00.off"));
  ASSERT_TRUE(mesh.Get());
  const Conformity before = CheckConformity(mesh.Get());
  const double area = Area(mesh.Get());
  const double smallestBefore = SmallestAngle(mesh.Get());
  const int highest = mesh->GetNbTriangles(TRUE);
  std::vector<Corners> original(highest + 1);
  MoxRawCollint all;
  for (int t = 1; t <= highest; ++t)
    if (mesh->IsTriangleValid(t)) {
      original[t] = GetCorners(mesh.Get(), t);
      all.Append(t);
    }
  const int firstNewVertex = mesh->GetNbPoints(TRUE) + 1;

  MoxRef<RecordingBisection> op(new RecordingBisection(mesh.Get()));
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
  ASSERT_TRUE(op->RunOnSelectedTriangles(mesh.Get(), all, map.Get()));
  ExpectConformingLike(mesh.Get(), before, area);

  // New vertex k is the exact midpoint of the k-th edge asked for, which was
  // an edge at that moment.
  EXPECT_EQ(op->notAnEdge, 0);
  ASSERT_EQ(mesh->GetNbPoints(TRUE) - firstNewVertex + 1, static_cast<int>(op->edges.size()));
  int notMidpoint = 0;
  for (size_t k = 0; k < op->edges.size(); ++k) {
    MoxMathPoint m, a, b;
    mesh->GetPoint(firstNewVertex + static_cast<int>(k), m);
    mesh->GetPoint(op->edges[k].first, a);
    mesh->GetPoint(op->edges[k].second, b);
    if (m.GetX() != 0.5 * (a.GetX() + b.GetX()) || m.GetY() != 0.5 * (a.GetY() + b.GetY()) ||
        m.GetZ() != 0.5 * (a.GetZ() + b.GetZ()))
      ++notMidpoint;
  }
  EXPECT_EQ(notMidpoint, 0);

  // Every input triangle was cut, and its children tile it: their area
  // vectors add up to the parent's.
  MoxRawCollint refined;
  map->GetRefinedTriangles(refined);
  EXPECT_EQ(refined.Size(), all.Size());
  int badTiling = 0;
  for (int t : refined) {
    MoxRawCollint children;
    map->GetChildren(t, children);
    MoxMathVector sum(0, 0, 0);
    for (int c : children) sum = sum + AreaVector(GetCorners(mesh.Get(), c));
    const MoxMathVector parent = AreaVector(original[t]);
    if (children.Size() < 2 || (sum - parent).Norm() > 1e-9 * parent.Norm() + 1e-15) ++badTiling;
  }
  EXPECT_EQ(badTiling, 0);
  const double smallestAfter = SmallestAngle(mesh.Get());
  std::printf("bunny00: %d -> %d triangles, smallest angle %.4f deg -> %.4f deg\n", all.Size(),
              mesh->GetNbTriangles(FALSE), smallestBefore * 180.0 / M_PI, smallestAfter * 180.0 / M_PI);
}

// The triangles made, their numbering and the map are those recorded before
// the operator was sped up.
TEST(MoxCldLocalBisectionRefineOperRealScan, BunnyResultIsTheRecordedOne) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/bunny00.off"));
  ASSERT_TRUE(mesh.Get());
  MoxRawCollint all;
  for (int t = 1; t <= mesh->GetNbTriangles(TRUE); ++t)
    if (mesh->IsTriangleValid(t)) all.Append(t);
  MoxRef<MoxCldLocalBisectionRefineOper> op(new MoxCldLocalBisectionRefineOper);
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
  ASSERT_TRUE(op->RunOnSelectedTriangles(mesh.Get(), all, map.Get()));
  EXPECT_EQ(MoxHashMeshAndMap(*mesh.Get(), map.Get()), 0x571b3757cd9cdd54ULL);
}
