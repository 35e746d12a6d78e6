// Snapping edge points next to vertices, on two small meshes (TolG0 0.001)
// and on sections of a real scan.
#include "MoxCldMeshCurveRelaxOper.h"

#include <gtest/gtest.h>

#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldUtil.h"
#include "MoxGeoFactory.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxTestPlaneCut.h"

namespace {
// 1 = (0, 0), 2 = (L, 0), 3 = (L/2, L/2), 4 = (L/2, -L/2): edge 1-2 of
// length L between triangles (1, 2, 3) and (2, 1, 4).
MoxCldPolygonQal* MakeDiamond(double L) {
  const double xyz[] = {0, 0, 0, L, 0, 0, L / 2, L / 2, 0, L / 2, -L / 2, 0};
  const int corners[] = {1, 2, 3, 2, 1, 4};
  return MoxCldPolygonQal::CreateFromArrays(4, xyz, 2, corners);
}

// Edge 1-2 of the diamond lies on the x axis, so x alone places the point. The order of a and b
// changes which end the edge names first, not where the point is.
MoxCldMeshPoint OnEdge(int a, int b, double x) {
  MoxCldMeshPoint point;
  point.SetEdge(a, b);
  point.SetPosition(MoxMathPoint(x, 0, 0));
  return point;
}

MoxCldMeshPoint AtVertex(MoxCldPolygon* iMesh, int v) {
  MoxMathPoint p;
  iMesh->GetPoint(v, p);
  MoxCldMeshPoint point;
  point.SetVertex(v);
  point.SetPosition(p);
  return point;
}

// Relaxes the curves in place. They may be local objects, since nothing here releases them. Each
// call makes a new operator, so the calls share no vertex list.
void Relax(MoxCldPolygon* iMesh, std::initializer_list<MoxCldMeshCurve*> iCurves) {
  MoxListPtrMoxCldMeshCurve curves;
  for (MoxCldMeshCurve* c : iCurves) curves.Append(c);
  MoxRef<MoxCldMeshCurveRelaxOper> relax(new MoxCldMeshCurveRelaxOper(iMesh));
  EXPECT_TRUE(relax->Run(curves));
}

TEST(MoxCldMeshCurveRelaxOper, SnapsOnlyWithinTheRadius) {
  // r = max(0.001 * 10, 0.001) = 0.01 on the long edge.
  struct Case {
    int a, b;
    double x;
    int vertex;  // 0: stays an edge point
  } cases[] = {{1, 2, 0.009, 1}, {1, 2, 0.011, 0}, {2, 1, 0.009, 1}, {1, 2, 9.995, 2}, {1, 2, 5.0, 0}};
  // Traced with r = 0.01: x = 0.009 snaps to vertex 1 whichever way the edge is written, 0.011
  // stays, and 9.995 is 0.005 from vertex 2 and snaps there.
  MoxMeshPtr mesh(MakeDiamond(10.0));
  for (const Case& c : cases) {
    MoxCldMeshCurve curve(mesh.get());
    curve.AppendPoint(OnEdge(c.a, c.b, c.x));
    Relax(mesh.get(), {&curve});
    ASSERT_EQ(curve.GetNumPoints(), 1);
    MoxCldMeshPoint p;
    curve.GetMeshPoint(1, p);
    int v = 0;
    if (c.vertex) {
      EXPECT_TRUE(p.GetVertex(v) && v == c.vertex) << c.x;
      // The snapped point must take the vertex's exact position, not just its number, so the
      // distance is compared with zero without a tolerance.
      EXPECT_EQ(p.GetPosition().DistanceTo(AtVertex(mesh.get(), c.vertex).GetPosition()), 0.0);
    } else {
      EXPECT_EQ(p.GetType(), MoxCldMeshPoint::eEdgePoint) << c.x;
      EXPECT_EQ(p.GetPosition().GetX(), c.x);
    }
  }
}

TEST(MoxCldMeshCurveRelaxOper, MergesTheRepeatItCreates) {
  MoxMeshPtr mesh(MakeDiamond(10.0));
  MoxCldMeshCurve curve(mesh.get());
  curve.AppendPoint(AtVertex(mesh.get(), 1));
  // At 0.005 this lies within r = 0.01 of vertex 1 and snaps to it. That repeats the point before
  // it, so the two merge and three points become two.
  curve.AppendPoint(OnEdge(1, 2, 0.005));
  curve.AppendPoint(AtVertex(mesh.get(), 3));
  MoxCldMeshCurve untouched(mesh.get());
  untouched.AppendPoint(AtVertex(mesh.get(), 3));
  // This one is 4 from vertex 1 and 6 from vertex 2, far outside the radius, so the second curve
  // must come through unchanged.
  untouched.AppendPoint(OnEdge(1, 2, 4.0));
  untouched.AppendPoint(AtVertex(mesh.get(), 4));
  const MoxCldMeshCurve before(untouched);
  Relax(mesh.get(), {&curve, &untouched});
  ASSERT_EQ(curve.GetNumPoints(), 2);
  int v1 = 0, v2 = 0;
  MoxCldMeshPoint p, q;
  curve.GetMeshPoint(1, p);
  curve.GetMeshPoint(2, q);
  EXPECT_TRUE(p.GetVertex(v1) && v1 == 1 && q.GetVertex(v2) && v2 == 3);
  EXPECT_TRUE(untouched == before);
}

TEST(MoxCldMeshCurveRelaxOper, OnAVeryShortEdgeTheFirstOfferedVertexWins) {
  // Edge 1-2 is 0.1 TolG0 long: r = TolG0 and every point is near both.
  MoxMeshPtr mesh(MakeDiamond(1e-4));
  MoxCldMeshCurve first(mesh.get()), second(mesh.get()), third(mesh.get());
  first.AppendPoint(OnEdge(2, 1, 5e-5));   // offers 2
  // Nearer to vertex 1, yet it goes to 2, because a vertex already offered within the radius is
  // taken before a new one.
  second.AppendPoint(OnEdge(1, 2, 3e-5));  // 2 is already offered
  Relax(mesh.get(), {&first, &second});
  int v = 0;
  MoxCldMeshPoint p;
  second.GetMeshPoint(1, p);
  EXPECT_TRUE(p.GetVertex(v) && v == 2) << "the vertex list is shared across curves";
  // This point is 3e-5 from vertex 2 and 7e-5 from vertex 1, but a new operator starts without
  // offered vertices, so the first end of the edge wins, not the nearest.
  third.AppendPoint(OnEdge(1, 2, 7e-5));
  Relax(mesh.get(), {&third});
  third.GetMeshPoint(1, p);
  EXPECT_TRUE(p.GetVertex(v) && v == 1);
}

TEST(MoxCldMeshCurveRelaxOper, NullCurvesAndANullMesh) {
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(nullptr);
  MoxRef<MoxCldMeshCurveRelaxOper> relax(new MoxCldMeshCurveRelaxOper(nullptr));
  // A null mesh does no harm while the list holds only null curves, which are skipped.
  EXPECT_TRUE(relax->Run(curves));
  MoxMeshPtr mesh(MakeDiamond(10.0));
  MoxCldMeshCurve curve(mesh.get());
  curve.AppendPoint(OnEdge(1, 2, 0.005));
  curves.Append(&curve);
  // A curve with an edge point needs the mesh, so the assertion stops the program. The death test
  // runs the statement in a child process, and this one goes on.
  EXPECT_DEATH(relax->Run(curves), "AssertionFailed:_geometryUtil");
}

int EdgePoints(const MoxCldMeshCurve& iCurve) {
  int count = 0;
  for (int i = 1; i <= iCurve.GetNumPoints(); ++i) {
    MoxCldMeshPoint p;
    iCurve.GetMeshPoint(i, p);
    // The comparison adds 1 for an edge point and 0 for any other.
    count += p.GetType() == MoxCldMeshPoint::eEdgePoint;
  }
  return count;
}

// Bunny sections made at the scan's resolution, relaxed at it and at a
// coarse one (0.001, about 1/200 of the bunny), where many crossings fall
// next to vertices.
class MoxCldMeshCurveRelaxOperScan : public ::testing::TestWithParam<double> {};

TEST_P(MoxCldMeshCurveRelaxOperScan, SectionsLoseTheirNearVertexPointsOnly) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/bunny00.off"));
  ASSERT_TRUE(mesh);
  double tol = MoxTestSetScanResolution(mesh.Get());
  MoxListPtrMoxCldMeshCurve curves;
  for (int axis = 0; axis < 3; ++axis) MoxTestContours(mesh.Get(), axis, 0.43, curves);
  // The sections are already cut, so the coarse resolution set here acts on the relaxing alone. A
  // parameter of 0 keeps the scan's own resolution.
  if (GetParam() > 0) {
    MoxRef<MoxGeoFactory> factory(new MoxGeoFactory(GetParam()));
    static_cast<MoxCldPolygonQal*>(mesh.Get())->SetFactory(factory.Get());
    tol = GetParam();
  }
  std::vector<MoxRef<MoxCldMeshCurve>> before;
  // Run changes the curves in place, so deep enough copies are taken first to compare with.
  for (MoxCldMeshCurve* curve : curves) before.emplace_back(new MoxCldMeshCurve(*curve));
  MoxRef<MoxCldMeshCurveRelaxOper> relax(new MoxCldMeshCurveRelaxOper(mesh.Get()));
  EXPECT_TRUE(relax->Run(curves));
  int snapped = 0;
  for (int i = 1; i <= curves.Size(); ++i) {
    const MoxCldMeshCurve& curve = *curves[i];
    const MoxCldMeshCurve& old = *before[i - 1];
    EXPECT_LE(curve.GetNumPoints(), old.GetNumPoints());
    // Reads as an implication: a curve that was regular must stay regular, and nothing is asked of
    // the others.
    EXPECT_TRUE(!old.IsRegular() || curve.IsRegular()) << "curve " << i;
    snapped += EdgePoints(old) - EdgePoints(curve);
    int k = 1;  // walks the old points alongside
    for (int j = 1; j <= curve.GetNumPoints(); ++j) {
      MoxCldMeshPoint p, q, next;
      curve.GetMeshPoint(j, p);
      if (j < curve.GetNumPoints()) {
        curve.GetMeshPoint(j + 1, next);
        EXPECT_FALSE(p == next) << "curve " << i << " repeats point " << j;
      }
      int a = 0, b = 0;
      if (p.GetEdge(a, b)) {
        MoxMathPoint pa, pb;
        mesh->GetPoint(a, pa);
        mesh->GetPoint(b, pb);
        // The same radius as in the small tests: a thousandth of the edge length, but at least the
        // tolerance. With a tolerance of 0.001 the length matters only for edges longer than 1.
        const double r = std::max(0.001 * pa.DistanceTo(pb), tol);
        EXPECT_GE(pa.DistanceTo(p.GetPosition()), r);
        EXPECT_GE(pb.DistanceTo(p.GetPosition()), r);
        // An edge point left is an old point, unchanged.
        while (k <= old.GetNumPoints() && (old.GetMeshPoint(k, q), !(q == p))) ++k;
        ASSERT_LE(k, old.GetNumPoints()) << "curve " << i << " point " << j;
        // Equality of edge points allows a small distance, so an unmoved position needs this
        // separate check.
        EXPECT_EQ(q.GetPosition().DistanceTo(p.GetPosition()), 0.0);
      }
    }
  }
  // Only the coarse resolution must snap something; at the scan's own there may be no point close
  // enough.
  if (GetParam() > 0) EXPECT_GT(snapped, 0);
  MoxCldUtil::ReleaseObjects(curves);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, MoxCldMeshCurveRelaxOperScan, ::testing::Values(0.0, 1e-3));
}  // namespace
