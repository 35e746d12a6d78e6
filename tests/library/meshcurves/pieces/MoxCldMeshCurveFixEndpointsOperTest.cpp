// Face-point ends of open curves made mesh vertices: a hand-made grid, the
// refusals that must leave the mesh alone, and many curves on two scans
// checked against binding the whole list at every split.
#include "MoxCldMeshCurveFixEndpointsOper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "MoxCldMeshCurveUpdateOper.h"
#include "MoxCldTriangleMap.h"
#include "MoxCldTriangleUtil.h"
#include "MoxCldUtil.h"
#include "MoxGeoFactory.h"
#include "MoxMeshFixtures.h"
#include "MoxPiecesTestCurves.h"
#include "MoxTestData.h"
#include "MoxTestEdits.h"

namespace {

MoxMathPoint Corner(MoxCldPolygon* iMesh, int iVertex) {
  MoxMathPoint p;
  iMesh->GetPoint(iVertex, p);
  return p;
}

void Corners(MoxCldPolygon* iMesh, int iTriangle, int oCorners[3]) {
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(iMesh));
  topology->GetVertices(iTriangle, oCorners);
}

// The area is computed from the corners as they are now, so it also works for triangles that a
// split has just created.
double Area(MoxCldPolygon* iMesh, int iTriangle) {
  int c[3];
  Corners(iMesh, iTriangle, c);
  return MoxCldTriangleUtil::GetTriangleArea(Corner(iMesh, c[0]), Corner(iMesh, c[1]), Corner(iMesh, c[2]));
}

// The face point of iTriangle at barycentric (u, v, 1 - u - v).
MoxCldMeshPoint FacePoint(MoxCldPolygon* iMesh, int iTriangle, double u, double v) {
  // The caller keeps u, v and 1 - u - v above zero, or the point would leave the triangle it
  // names. With u = 0.5 and v = 0.3 the third corner gets the weight 0.2.
  int c[3];
  Corners(iMesh, iTriangle, c);
  const MoxMathPoint a = Corner(iMesh, c[0]), b = Corner(iMesh, c[1]), d = Corner(iMesh, c[2]);
  const double w = 1 - u - v;
  MoxCldMeshPoint point;
  point.SetTriangle(iTriangle);
  point.SetPosition(MoxMathPoint(u * a.GetX() + v * b.GetX() + w * d.GetX(), u * a.GetY() + v * b.GetY() + w * d.GetY(),
                                 u * a.GetZ() + v * b.GetZ() + w * d.GetZ()));
  return point;
}

bool IsVertexPoint(const MoxCldMeshPoint& iPoint) { return iPoint.GetType() == MoxCldMeshPoint::eVertexPoint; }

// Numbers of live vertices and triangles, without removed ones; comparing two of these shows
// whether a mesh was edited.
struct MeshCounts {
  int vertices, triangles;
  bool operator==(const MeshCounts& o) const { return vertices == o.vertices && triangles == o.triangles; }
};
MeshCounts Counts(MoxCldPolygon* iMesh) { return {iMesh->GetNbPoints(FALSE), iMesh->GetNbTriangles(FALSE)}; }

}  // namespace

// Both ends of a 3-point curve inside triangle 1 of a 2 by 2 grid: the start
// splits it, the end then splits the child that holds it.
TEST(MoxCldMeshCurveFixEndpointsOperTest, BothEndsInOneTriangle) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  MoxRef<MoxCldMeshCurve> open(new MoxCldMeshCurve(mesh.Get()));
  open->AppendPoint(FacePoint(mesh.Get(), 1, 0.5, 0.3));
  open->AppendPoint(MoxPiecesVertexPoint(mesh.Get(), 2));
  // Splitting at the start replaces triangle 1, so this end then names a triangle that is gone. It
  // has to be moved to the child that contains it before it can be split in turn.
  open->AppendPoint(FacePoint(mesh.Get(), 1, 0.2, 0.2));
  MoxRef<MoxCldMeshCurve> closed(MoxPiecesVertexPath(mesh.Get(), {1, 2, 5, 1}));
  // A closed curve has no ends to fix, so it must come out equal to this copy.
  MoxRef<MoxCldMeshCurve> closedBefore(new MoxCldMeshCurve(*closed));
  const MeshCounts before = Counts(mesh.Get());
  const double area = Area(mesh.Get(), 1);
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(open.Get());
  curves.Append(closed.Get());
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
  MoxRef<MoxCldMeshCurveFixEndpointsOper> oper(new MoxCldMeshCurveFixEndpointsOper(mesh.Get()));
  ASSERT_TRUE(oper->Run(curves, map.Get()));

  MoxCldMeshPoint start, end;
  open->GetStartPoint(start);
  open->GetEndPoint(end);
  EXPECT_TRUE(IsVertexPoint(start) && IsVertexPoint(end));
  EXPECT_TRUE(open->IsRegular());
  EXPECT_TRUE(*closed == *closedBefore);
  // A split adds one vertex and puts three triangles in place of one, a gain of two. Two splits
  // therefore add 2 vertices and 4 triangles.
  EXPECT_EQ(Counts(mesh.Get()), (MeshCounts{before.vertices + 2, before.triangles + 4}));
  MoxRawCollint children;
  ASSERT_TRUE(map->GetChildren(1, children));
  EXPECT_EQ(children.Size(), 5) << "three children, one of them split again";
  double sum = 0;
  for (int child : children) {
    EXPECT_TRUE(mesh->IsTriangleValid(child));
    sum += Area(mesh.Get(), child);
  }
  // The children tile the old triangle, so their areas must add up to the one measured before the
  // run.
  EXPECT_NEAR(sum, area, 1e-12 * area);
}

// Triangles of a fine scan (edges of 2e-5, areas below 1e-10) at a
// resolution to match: the face-point end splits like any other.
TEST(MoxCldMeshCurveFixEndpointsOperTest, TinyTrianglesOfAFineScan) {
  const double e = 2e-5;
  const double xyz[] = {0, 0, 0, e, 0, 0, 0, e, 0, e, e, 0};
  const int corners[] = {1, 2, 4, 1, 4, 3};
  MoxMeshPtr mesh(MoxCldPolygonQal::CreateFromArrays(4, xyz, 2, corners));
  // The resolution is 2e-11, a millionth of the edge. At 0.001 the whole mesh would be smaller
  // than the tolerance and its points could not be told apart.
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory(1e-6 * e));
  mesh->SetFactory(factory.Get());
  MoxRef<MoxCldMeshCurve> curve(new MoxCldMeshCurve(mesh.Get()));
  curve->AppendPoint(FacePoint(mesh.Get(), 1, 1.0 / 3, 1.0 / 3));
  curve->AppendPoint(MoxPiecesVertexPoint(mesh.Get(), 1));
  // This end is a vertex already. Only the start causes a split, hence 4 + 1 vertices and 2 + 2
  // triangles below.
  curve->AppendPoint(MoxPiecesVertexPoint(mesh.Get(), 3));
  MoxRef<MoxCldMeshCurveFixEndpointsOper> oper(new MoxCldMeshCurveFixEndpointsOper(mesh.Get()));
  ASSERT_TRUE(oper->Run(curve.Get()));
  MoxCldMeshPoint start;
  curve->GetStartPoint(start);
  EXPECT_TRUE(IsVertexPoint(start));
  EXPECT_TRUE(curve->IsRegular());
  EXPECT_EQ(Counts(mesh.Get()), (MeshCounts{5, 4}));
}

TEST(MoxCldMeshCurveFixEndpointsOperTest, RefusalsLeaveTheMeshAlone) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  MoxMeshPtr other(MoxMakeGrid(2, 2));
  MoxRef<MoxCldMeshCurve> here(new MoxCldMeshCurve(mesh.Get()));
  // This curve alone would be split at its start. In the first case below it stands ahead of the
  // curve that causes the refusal, so the whole list has to be checked before the first edit.
  here->AppendPoint(FacePoint(mesh.Get(), 1, 0.5, 0.3));
  here->AppendPoint(MoxPiecesVertexPoint(mesh.Get(), 2));
  MoxRef<MoxCldMeshCurve> there(MoxPiecesVertexPath(other.Get(), {1, 2}));
  MoxRef<MoxCldMeshCurve> herePoints(new MoxCldMeshCurve(*here));
  const MeshCounts before = Counts(mesh.Get());
  MoxRef<MoxCldMeshCurveFixEndpointsOper> oper(new MoxCldMeshCurveFixEndpointsOper(mesh.Get()));
  struct Case {
    const char* what;
    std::vector<MoxCldMeshCurve*> list;
  };
  const Case cases[] = {
      {"a curve on another mesh", {here.Get(), there.Get()}},
      {"a null first entry", {nullptr, here.Get()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoxListPtrMoxCldMeshCurve curves;
    for (MoxCldMeshCurve* curve : c.list) curves.Append(curve);
    // Each case gets a new map, so any triangle recorded in it comes from the refused run.
    MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
    EXPECT_FALSE(oper->Run(curves, map.Get()));
    EXPECT_EQ(Counts(mesh.Get()), before);
    EXPECT_TRUE(*here == *herePoints);
    MoxRawCollint refined;
    map->GetRefinedTriangles(refined);
    EXPECT_EQ(refined.Size(), 0);
  }
  // The cast picks the overload for a single curve. A null curve is refused, whereas an empty list
  // succeeds with nothing to do.
  EXPECT_FALSE(oper->Run(static_cast<MoxCldMeshCurve*>(nullptr)));
  EXPECT_TRUE(oper->Run(MoxListPtrMoxCldMeshCurve()));

  // A face point in a triangle that is gone: no vertex, no triangle added.
  mesh->RemoveTriangle(8);
  MoxRef<MoxCldMeshCurve> stale(new MoxCldMeshCurve(mesh.Get()));
  MoxCldMeshPoint gone;
  gone.SetTriangle(8);
  gone.SetPosition(MoxMathPoint(1.8, 1.9, 0));
  stale->AppendPoint(gone);
  stale->AppendPoint(MoxPiecesVertexPoint(mesh.Get(), 9));
  const MeshCounts withoutEight = Counts(mesh.Get());
  // The live counts would not show a vertex that was added and then removed again. The count with
  // TRUE is compared as well to catch that.
  const int highestPoint = mesh->GetNbPoints(TRUE);
  EXPECT_FALSE(oper->Run(stale.Get()));
  EXPECT_EQ(Counts(mesh.Get()), withoutEight);
  EXPECT_EQ(mesh->GetNbPoints(TRUE), highestPoint);
}

TEST(MoxCldMeshCurveFixEndpointsOperDeathTest, ANullMapIsFatal) {
  MoxMeshPtr mesh(MoxMakeGrid(1, 1));
  MoxRef<MoxCldMeshCurveFixEndpointsOper> oper(new MoxCldMeshCurveFixEndpointsOper(mesh.Get()));
  // The map is required even when the list is empty. Callers without a map use the overload that
  // takes none.
  EXPECT_DEATH(oper->Run(MoxListPtrMoxCldMeshCurve(), nullptr), "AssertionFailed:triangleMap");
}

namespace {

// 200 open curves from a face point through a walk to a face point (every
// tenth with both ends in one triangle) and 20 closed triangle loops.
void MakeCurves(MoxCldPolygon* iMesh, MoxListPtrMoxCldMeshCurve& oCurves, int& oFaceEnds) {
  // The seed is fixed, so two calls on equal meshes make the same curves. The comparison with a
  // second mesh depends on this.
  std::mt19937 random(32);
  // Two weights of at most 0.45 leave at least 0.1 for the third corner, which keeps the face
  // points clear of the triangle's edges.
  std::uniform_real_distribution<double> unit(0.1, 0.45);
  const int nbTriangles = iMesh->GetNbTriangles(TRUE);
  // Each end gets a triangle of its own: a second point in a split
  // triangle may land on a new edge and stay an edge point.
  std::set<int> used;
  auto anyTriangle = [&] {
    // Zero is not a triangle number, so at least one is drawn. The loop ends only if an unused
    // triangle is left, so the mesh needs several hundred more than the curves take.
    int t = 0;
    while (!iMesh->IsTriangleValid(t) || used.count(t))
      t = 1 + static_cast<int>(random() % static_cast<unsigned>(nbTriangles));
    used.insert(t);
    return t;
  };
  oFaceEnds = 0;
  // Both ends in one triangle must lie well apart and off the edges the
  // first split adds, beyond the 0.001 at which mesh points coincide.
  auto wideTriangle = [&] {
    for (;;) {
      // A triangle rejected for its size stays marked as used.
      const int t = anyTriangle();
      int c[3];
      Corners(iMesh, t, c);
      double longest = 0;
      for (int k = 0; k < 3; ++k) longest = std::max(longest, Corner(iMesh, c[k]).DistanceTo(Corner(iMesh, c[(k + 1) % 3])));
      // The two points used in such a triangle have weights of at least 0.2, so they lie at least
      // 0.2 * 0.02 = 0.004 from its edges. They are 0.4 of a side apart, at least 0.008.
      if (2 * Area(iMesh, t) / longest > 0.02) return t;  // the smallest height
    }
  };
  for (int i = 0; i < 200; ++i) {
    const bool oneTriangle = i % 10 == 0;
    const int t = oneTriangle ? wideTriangle() : anyTriangle();
    int c[3];
    Corners(iMesh, t, c);
    // The walk begins at a corner of t, so the segment from the face point to it stays inside t.
    // With both ends in one triangle the walk is this single vertex and the curve has three
    // points.
    std::vector<int> walk{c[0]};
    if (!oneTriangle) MoxPiecesRandomWalk(iMesh, 12, random, walk);
    int last = t;
    // The triangle t is in use already, so the search runs at least once for a curve with two
    // triangles. It looks only around the walk's last vertex, which keeps the final segment inside
    // the triangle found.
    while (!oneTriangle && used.count(last)) {
      // A free triangle around the walk's end; walk on while there is none.
      MoxRawCollint fan;
      iMesh->GetVertexTriangles(walk.back(), fan);
      for (int f : fan)
        if (iMesh->IsTriangleValid(f) && !used.count(f)) last = f;
      if (used.count(last)) MoxPiecesRandomWalk(iMesh, 1, random, walk);
    }
    used.insert(last);
    MoxCldMeshCurve* curve = MoxPiecesVertexPath(iMesh, walk);
    curve->PrependPoint(oneTriangle ? FacePoint(iMesh, t, 0.6, 0.2) : FacePoint(iMesh, t, unit(random), unit(random)));
    curve->AppendPoint(oneTriangle ? FacePoint(iMesh, t, 0.2, 0.2) : FacePoint(iMesh, last, unit(random), unit(random)));
    oCurves.Append(curve);
    oFaceEnds += 2;
  }
  for (int i = 0; i < 20; ++i) {
    int c[3];
    Corners(iMesh, anyTriangle(), c);
    // This triangle is unused as well, so no curve end lies in it and the loop around it can be
    // expected to stay as it is.
    oCurves.Append(MoxPiecesVertexPath(iMesh, {c[0], c[1], c[2], c[0]}));
  }
}

// Fixes the ends by splitting with the test edit and binding every curve
// at every split: what the operator must match.
void FixByBindingAll(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iCurves) {
  for (MoxCldMeshCurve* curve : iCurves) {
    for (int end = 0; end < 2; ++end) {
      // The points are read anew for each end, because the split at the start may have changed the
      // triangle that the end lies in.
      MoxCldMeshPoint s, e, p;
      curve->GetStartPoint(s);
      curve->GetEndPoint(e);
      // Start and end coincide on a closed curve, which has nothing to fix.
      if (s == e) break;
      p = end ? e : s;
      int t = 0;
      // Vertex and edge points name no triangle, so only face points lead to a split.
      if (!p.GetTriangle(t)) continue;
      // The order matters: the curves are bound while their points still name the old triangle,
      // then it is split, then the update moves them to the children. A new map for each split
      // keeps earlier children out of the update.
      MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
      ASSERT_TRUE(update->SetPolyMeshCurves(iCurves));
      MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
      ASSERT_NE(MoxTestSplitTriangle(iMesh, t, p.GetPosition(), *map), 0);
      ASSERT_TRUE(update->Run(map.Get()));
    }
  }
}

double TotalArea(MoxCldPolygon* iMesh, std::vector<double>* oAreas = nullptr) {
  double sum = 0;
  // The areas are indexed by triangle number, which starts at 1, hence the extra place. Removed
  // triangles keep 0.
  if (oAreas) oAreas->assign(static_cast<size_t>(iMesh->GetNbTriangles(TRUE)) + 1, 0.0);
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    if (!iMesh->IsTriangleValid(t)) continue;
    const double a = Area(iMesh, t);
    if (oAreas) (*oAreas)[static_cast<size_t>(t)] = a;
    sum += a;
  }
  return sum;
}

struct Topology {
  int euler, holes;
};
Topology TopologyOf(MoxCldPolygon* iMesh) {
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(iMesh));
  int freeEdges = 0;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int edges[6];
    if (iMesh->IsTriangleValid(t)) freeEdges += topology->GetHoleEdges(t, edges);
  }
  const int f = iMesh->GetNbTriangles(FALSE);
  // Counting three sides per triangle meets each inner edge twice and each free edge once, so 3f +
  // free is twice the number of edges. A single triangle gives (3 + 3) / 2 = 3 edges and the Euler
  // number 3 - 3 + 1 = 1.
  const int e = (3 * f + freeEdges) / 2;
  return {iMesh->GetNbPoints(FALSE) - e + f, static_cast<int>(MoxPiecesOneEdgePerHole(iMesh, *topology).size())};
}

}  // namespace

TEST(MoxCldMeshCurveFixEndpointsOperTest, ManyCurvesOnScans) {
  for (const char* name : {"cgal/data/meshes/bunny00.off", "cgal/data/meshes/elephant-with-holes.off"}) {
    SCOPED_TRACE(name);
    MOX_REQUIRE_TEST_FILE(path, name);
    MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(name));
    MoxRef<MoxCldPolygon> reference(MoxLoadTestMesh(name));
    ASSERT_TRUE(mesh && reference);
    MoxListPtrMoxCldMeshCurve curves, expected;
    int faceEnds = 0, unused = 0;
    // Both meshes come from the same file and MakeCurves repeats its random numbers, so curves[i]
    // and expected[i] start out alike. One set goes through the operator, the other through the
    // slow reference.
    MakeCurves(mesh.Get(), curves, faceEnds);
    MakeCurves(reference.Get(), expected, unused);
    std::vector<MoxRef<MoxCldMeshCurve>> closedBefore;
    // The closed loops follow the 200 open curves, from position 201 on.
    for (int i = 201; i <= curves.Size(); ++i) closedBefore.emplace_back(new MoxCldMeshCurve(*curves[i]));
    std::vector<double> areas;
    // The areas must be recorded now, since a split triangle can no longer be measured after the
    // run.
    const double area = TotalArea(mesh.Get(), &areas);
    const Topology topologyBefore = TopologyOf(mesh.Get());
    const MeshCounts before = Counts(mesh.Get());

    MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
    MoxRef<MoxCldMeshCurveFixEndpointsOper> oper(new MoxCldMeshCurveFixEndpointsOper(mesh.Get()));
    ASSERT_TRUE(oper->Run(curves, map.Get()));
    FixByBindingAll(reference.Get(), expected);

    for (int i = 1; i <= curves.Size(); ++i) {
      // Point for point what binding the whole list at every split gives.
      ASSERT_EQ(curves[i]->GetNumPoints(), expected[i]->GetNumPoints()) << "curve " << i;
      for (int k = 1; k <= curves[i]->GetNumPoints(); ++k) {
        MoxCldMeshPoint a, b;
        curves[i]->GetMeshPoint(k, a);
        expected[i]->GetMeshPoint(k, b);
        // Only type and position are compared, not the triangle or vertex numbers, which belong to
        // two separate meshes.
        EXPECT_EQ(a.GetType(), b.GetType());
        EXPECT_LT(a.GetPosition().DistanceTo(b.GetPosition()), 1e-12);
      }
      EXPECT_TRUE(curves[i]->IsRegular()) << "curve " << i;
      if (i <= 200) {
        MoxCldMeshPoint s, e;
        curves[i]->GetStartPoint(s);
        curves[i]->GetEndPoint(e);
        EXPECT_TRUE(IsVertexPoint(s) && IsVertexPoint(e)) << "curve " << i;
      } else {
        EXPECT_TRUE(*curves[i] == *closedBefore[static_cast<size_t>(i - 201)]) << "closed curve " << i;
      }
    }
    // Each face end costs one split, so 400 ends add 400 vertices and 800 triangles.
    EXPECT_EQ(Counts(mesh.Get()), (MeshCounts{before.vertices + faceEnds, before.triangles + 2 * faceEnds}));
    EXPECT_NEAR(TotalArea(mesh.Get()), area, 1e-12 * area);
    const Topology topologyAfter = TopologyOf(mesh.Get());
    // A split adds one vertex, three edges and two triangles. As 1 - 3 + 2 = 0 the Euler number
    // stays the same, and no hole may open or close.
    EXPECT_EQ(topologyAfter.euler, topologyBefore.euler);
    EXPECT_EQ(topologyAfter.holes, topologyBefore.holes);
    MoxRawCollint refined, children;
    map->GetRefinedTriangles(refined);
    EXPECT_GT(refined.Size(), 0);
    for (int t : refined) {
      // The list is reused, so it is emptied first to keep the previous triangle's children out of
      // the sum.
      children.Size(0);
      ASSERT_TRUE(map->GetChildren(t, children));
      double sum = 0;
      for (int child : children) sum += Area(mesh.Get(), child);
      // The recorded areas end at the highest number from before the run, so this lookup relies on
      // refined naming original triangles only.
      EXPECT_NEAR(sum, areas[static_cast<size_t>(t)], 1e-9 * areas[static_cast<size_t>(t)]) << "triangle " << t;
    }
    // MakeCurves hands over one reference per curve, and nothing else in the test gives them back.
    MoxCldUtil::ReleaseObjects(curves);
    MoxCldUtil::ReleaseObjects(expected);
  }
}
