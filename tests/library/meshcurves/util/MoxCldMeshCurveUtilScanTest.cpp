// The mesh-curve utilities on contours and holes of real scans.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveUtil.h"
#include "MoxCldPolygon.h"
#include "MoxCldUtil.h"
#include "MoxCreateIntersection.h"
#include "MoxGeoFactory.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathBox.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxTestPlaneCut.h"

namespace {
const char* kBunny = "cgal/data/meshes/bunny00.off";
const char* kArmadillo = "cgal/data/meshes/armadillo.off";
const char* kElephant = "cgal/data/meshes/elephant-with-holes.off";

// Points 2..n-1 of a curve; true when the two curves share one of them.
bool ShareAnInnerPoint(const MoxCldMeshCurve& iA, const MoxCldMeshCurve& iB) {
  // Positions count from 1, so this leaves out both ends of iA; the test on found does the same
  // for iB and also drops a result of 0. The two arcs of a chopped loop share their ends and
  // should share nothing else.
  for (int i = 2; i < iA.GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    iA.GetMeshPoint(i, point);
    const int found = iB.FindPoint(point);
    if (found > 1 && found < iB.GetNumPoints()) return true;
  }
  return false;
}

void ExpectChopsIntoTwoArcs(MoxCldMeshCurve* iLoop) {
  const int n = iLoop->GetNumPoints();
  MoxCldMeshPoint p, q;
  // With n = 10 these are points 3 and 6. The loop needs at least three points, since n / 3 would
  // otherwise be 0, which is no position.
  iLoop->GetMeshPoint(n / 3, p);
  iLoop->GetMeshPoint(2 * n / 3, q);
  MoxCldMeshCurve arc0, arc1;
  // A failed assertion in a helper leaves just the helper, so the calling test goes on with its
  // next contour.
  ASSERT_TRUE(MoxCldMeshCurveUtil::Chop(iLoop, &arc0, &arc1, p, q, true));
  EXPECT_TRUE(arc0.IsRegular());
  EXPECT_TRUE(arc1.IsRegular());
  MoxCldMeshPoint a0, b0, a1, b1;
  arc0.GetStartPoint(a0);
  arc0.GetEndPoint(b0);
  arc1.GetStartPoint(a1);
  arc1.GetEndPoint(b1);
  // Both arcs run from p to q, so one of them follows the loop and the other goes against it, past
  // the point where the loop closes.
  EXPECT_TRUE(a0 == p && b0 == q && a1 == p && b1 == q);
  EXPECT_FALSE(ShareAnInnerPoint(arc0, arc1));
  // A closed loop of n points has n - 1 different ones, as the last repeats the first. The arcs
  // hold them all, with p and q twice: n - 1 + 2. For a loop of 5 points that is 3 + 3 = 6.
  EXPECT_EQ(arc0.GetNumPoints() + arc1.GetNumPoints(), n + 1) << "every point in one arc, the two ends in both";
  // The tolerance is relative to the length, because the same segments are added up in a different
  // order and round differently.
  EXPECT_NEAR(arc0.GetLength() + arc1.GetLength(), iLoop->GetLength(), 1e-12 * iLoop->GetLength());
}

TEST(MoxCldMeshCurveUtilScan, ChopsEveryClosedContourIntoTwoArcs) {
  for (const char* file : {kBunny, kArmadillo}) {
    SCOPED_TRACE(file);
    MOX_REQUIRE_TEST_FILE(path, file);
    MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(file));
    ASSERT_TRUE(mesh);
    MoxTestSetScanResolution(mesh.Get());
    MoxListPtrMoxCldMeshCurve contours;
    // This compares pointers and not text, which works because the loop runs over these very
    // constants.
    MoxTestContours(mesh.Get(), 1, file == kBunny ? 0.81 : 0.37, contours);
    ASSERT_GT(contours.Size(), 0);
    for (MoxCldMeshCurve* loop : contours) {
      // Chop is called with its closed flag set, which suits a loop and not an open contour.
      ASSERT_TRUE(loop->IsClosedLoop());
      ExpectChopsIntoTwoArcs(loop);
    }
    MoxCldUtil::ReleaseObjects(contours);
  }
}

TEST(MoxCldMeshCurveUtilScan, HoleCurvesAreRecognisedAndContoursAreNot) {
  MOX_REQUIRE_TEST_FILE(path, kElephant);
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(kElephant));
  ASSERT_TRUE(mesh);
  MoxTestSetScanResolution(mesh.Get());
  MoxListPtrMoxCldMeshCurve holes, contours;
  MoxRef<MoxCldHolesExtractOper> extract(new MoxCldHolesExtractOper);
  extract->Run(mesh.Get(), holes);
  ASSERT_EQ(holes.Size(), 106);
  for (MoxCldMeshCurve* hole : holes) EXPECT_TRUE(MoxCldMeshCurveUtil::IsHoleCurve(hole));
  // The three cuts fill one list, which is checked once below.
  for (const double ratio : {0.2, 0.37, 0.6}) MoxTestContours(mesh.Get(), 0, ratio, contours);
  ASSERT_GT(contours.Size(), 6);
  // Closed contours run across the inside of the surface, so being closed is not enough to count
  // as a hole.
  for (MoxCldMeshCurve* contour : contours) EXPECT_FALSE(MoxCldMeshCurveUtil::IsHoleCurve(contour));

  // The list holds pointers, so this copy names the same curves as the other two lists. They are
  // released through holes and contours at the end, and all must not be released as well.
  MoxListPtrMoxCldMeshCurve all(holes);
  all.Append(contours);
  MoxCldMeshCurveUtil::SortByLength(all);
  // Sorting may lose no curve; the loop after it then compares each neighbouring pair, which
  // allows equal lengths.
  ASSERT_EQ(all.Size(), holes.Size() + contours.Size());
  for (int i = 2; i <= all.Size(); ++i) EXPECT_LE(all[i - 1]->GetLength(), all[i]->GetLength()) << i;
  MoxCldUtil::ReleaseObjects(holes);
  MoxCldUtil::ReleaseObjects(contours);
}

// Contours of two orthogonal planes cross on the mesh; rebuilt as 3D
// polylines they are skew by rounding, and the crossing is still found.
TEST(MoxCldMeshCurveUtilScan, ContoursOfCrossingPlanesIntersect) {
  MOX_REQUIRE_TEST_FILE(path, kBunny);
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(kBunny));
  ASSERT_TRUE(mesh);
  const double tol = MoxTestSetScanResolution(mesh.Get());
  MoxGeoFactory* factory = mesh->GetFactory();
  MoxListPtrMoxCldMeshCurve across, along, below;
  // The coordinate of the cutting plane is kept, since the crossings are checked against it below.
  const double y = MoxTestContours(mesh.Get(), 1, 0.81, along).value;
  ASSERT_GT(along.Size(), 0);
  // Through the middle of the first loop, which it crosses at least twice.
  MoxMathBox box;
  // Lists count from 1, so this is the first loop; the assertion above makes sure there is one.
  along[1]->GetBox(box);
  const double x = box.GetCenter().GetX();
  // This plane is given by its coordinate, whereas the other two are given by a ratio.
  MoxTestContoursAt(mesh.Get(), 0, x, across);
  // A second plane across the same axis as the first, and so parallel to it: its contours serve as
  // the case without crossings.
  MoxTestContours(mesh.Get(), 1, 0.3, below);
  ASSERT_GT(across.Size(), 0);
  int crossings = 0;
  for (MoxCldMeshCurve* a : across)
    for (MoxCldMeshCurve* b : along) {
      MoxNurbsCurve* ca = MoxCldMeshCurveUtil::CreateNurbsCurve(factory, a);
      MoxNurbsCurve* cb = MoxCldMeshCurveUtil::CreateNurbsCurve(factory, b);
      ASSERT_TRUE(ca && cb);
      // The result is null when the curves do not meet, which is normal for some pairs of loops,
      // so each use is guarded. Otherwise it is walked from the beginning and deleted here.
      MoxIntersectionCrvCrv* x12 = MoxCreateIntersection(factory, nullptr, ca, cb, 0);
      if (x12) x12->BeginningPoint();
      while (x12 && x12->NextPoint()) {
        MoxCrvParam u, v;
        x12->GetParam(ca, u);
        x12->GetParam(cb, v);
        // Each curve is evaluated at its own parameter of the crossing. As the polylines are skew,
        // the two points may differ, but by no more than the mesh tolerance.
        const MoxMathPoint pa = ca->Evaluate(u), pb = cb->Evaluate(v);
        EXPECT_LE(pa.DistanceTo(pb), tol);
        // The point on ca must lie on the plane at x and the point on cb on the plane at y, so a
        // crossing reported at a wrong place is caught even if the two points agree.
        EXPECT_LE(std::fabs(pa.GetX() - x), 2 * tol);
        EXPECT_LE(std::fabs(pb.GetY() - y), 2 * tol);
        ++crossings;
      }
      delete x12;
      for (MoxCldMeshCurve* c : below) {
        MoxNurbsCurve* cc = MoxCldMeshCurveUtil::CreateNurbsCurve(factory, c);
        EXPECT_EQ(MoxCreateIntersection(factory, nullptr, cb, cc, 0), nullptr) << "two heights never meet";
        factory->Remove(cc, 0);
      }
      // The curves are removed after the intersection built from them has been deleted.
      factory->Remove(ca, 0);
      factory->Remove(cb, 0);
    }
  // Without this count the test would pass with no crossing found at all, as the checks inside the
  // loop would not run.
  EXPECT_GE(crossings, 2);
  MoxCldUtil::ReleaseObjects(across);
  MoxCldUtil::ReleaseObjects(along);
  MoxCldUtil::ReleaseObjects(below);
}
}  // namespace
