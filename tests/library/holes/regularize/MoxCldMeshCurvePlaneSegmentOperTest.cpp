// Cutting a mesh curve into the stretches in a plane and those off it.
#include <gtest/gtest.h>

#include <vector>

#include "../../meshcurves/pieces/MoxPiecesTestCurves.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurvePlaneSegmentOper.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathPlane.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxRegularizeTestCurves.h"

namespace {
// The grid point (i, 0) of a 6 x 2 grid, whose row j lies at y = j.
int At(int i, int j = 0) { return MoxGridVertex(6, i, j); }

std::vector<std::vector<int>> AllVertices(const MoxListPtrMoxCldMeshCurve& iCurves) {
  std::vector<std::vector<int>> all;
  for (MoxCldMeshCurve* curve : iCurves) all.push_back(MoxRegularizeVertices(*curve));
  return all;
}

struct Cut {
  std::vector<std::vector<int>> in, out;
};

Cut CutBy(MoxCldPolygon* iMesh, const std::vector<int>& iCurve, const MoxMathPlane& iPlane, double iTolerance = 0.0) {
  MoxRef<MoxCldMeshCurvePlaneSegmentOper> oper(new MoxCldMeshCurvePlaneSegmentOper(iMesh));
  oper->SetPlane(iPlane);
  if (iTolerance > 0.0) oper->SetDistanceTolerance(iTolerance);
  MoxRef<MoxCldMeshCurve> curve(MoxPiecesVertexPath(iMesh, iCurve));
  MoxListPtrMoxCldMeshCurve in, out;
  EXPECT_TRUE(oper->Run(curve.Get(), in, out));
  Cut cut{AllVertices(in), AllVertices(out)};
  for (MoxCldMeshCurve* segment : in) EXPECT_EQ(segment->GetPolyMesh(), iMesh);
  MoxCldUtil::ReleaseObjects(in);
  MoxCldUtil::ReleaseObjects(out);
  return cut;
}

// The plane x = iX of the grid (normal along x).
MoxMathPlane PlaneX(double iX) { return MoxMathPlane(MoxMathPoint(iX, 0, 0), MoxMathVector(0, 1, 0), MoxMathVector(0, 0, 1)); }
MoxMathPlane PlaneY(double iY) { return MoxMathPlane(MoxMathPoint(0, iY, 0), MoxMathVector(1, 0, 0), MoxMathVector(0, 0, 1)); }
}  // namespace

TEST(MoxCldMeshCurvePlaneSegmentOper, ToleranceStartsAsTheMeshResolution) {
  MoxMeshPtr mesh(MoxMakeGrid(6, 2));
  MoxRef<MoxCldMeshCurvePlaneSegmentOper> oper(new MoxCldMeshCurvePlaneSegmentOper(mesh.Get()));
  EXPECT_DOUBLE_EQ(oper->GetDistanceTolerance(), 0.001);
}

// A curve within the tolerance all along is one in-segment: the curve
// itself without its repeated points.
TEST(MoxCldMeshCurvePlaneSegmentOper, CurveInThePlaneIsOneSegment) {
  MoxMeshPtr mesh(MoxMakeGrid(6, 2));
  const Cut cut = CutBy(mesh.Get(), {At(0), At(1), At(1), At(2), At(3), At(3)}, PlaneY(0.0));
  EXPECT_EQ(cut.in, (std::vector<std::vector<int>>{{At(0), At(1), At(2), At(3)}}));
  EXPECT_TRUE(cut.out.empty());
}

// Touching the plane at one interior point: an in-segment of that point and
// an out-segment on each side, each ending at it.
TEST(MoxCldMeshCurvePlaneSegmentOper, TouchingAtOnePointGivesAOnePointSegment) {
  MoxMeshPtr mesh(MoxMakeGrid(6, 2));
  const Cut cut = CutBy(mesh.Get(), {At(0), At(1), At(2), At(3), At(4)}, PlaneX(2.0));
  EXPECT_EQ(cut.in, (std::vector<std::vector<int>>{{At(2)}}));
  EXPECT_EQ(cut.out, (std::vector<std::vector<int>>{{At(0), At(1), At(2)}, {At(2), At(3), At(4)}}));
}

// In, off, in again: two in-segments and the out-segment between them,
// sharing their ends with it.
TEST(MoxCldMeshCurvePlaneSegmentOper, LeavingAndComingBack) {
  MoxMeshPtr mesh(MoxMakeGrid(6, 2));
  const Cut cut = CutBy(mesh.Get(), {At(0), At(1), At(2, 1), At(3, 1), At(4), At(5)}, PlaneY(0.0));
  EXPECT_EQ(cut.in, (std::vector<std::vector<int>>{{At(0), At(1)}, {At(4), At(5)}}));
  EXPECT_EQ(cut.out, (std::vector<std::vector<int>>{{At(1), At(2, 1), At(3, 1), At(4)}}));
}

// A pair with a point at exactly the tolerance is skipped: the point lies
// in no segment, and the pairs either side of it make none.
TEST(MoxCldMeshCurvePlaneSegmentOper, PointAtExactlyTheToleranceIsSkipped) {
  MoxMeshPtr mesh(MoxMakeGrid(6, 2));
  const Cut cut = CutBy(mesh.Get(), {At(0), At(1), At(2, 1), At(3), At(4)}, PlaneY(0.0), 1.0);
  EXPECT_EQ(cut.in, (std::vector<std::vector<int>>{{At(0), At(1)}, {At(3), At(4)}}));
  EXPECT_TRUE(cut.out.empty());
}

// A null curve answers FALSE, one point TRUE, neither makes a segment; the
// curves already in the lists lose their repeated points either way.
TEST(MoxCldMeshCurvePlaneSegmentOper, NullAndShortCurves) {
  MoxMeshPtr mesh(MoxMakeGrid(6, 2));
  MoxRef<MoxCldMeshCurvePlaneSegmentOper> oper(new MoxCldMeshCurvePlaneSegmentOper(mesh.Get()));
  oper->SetPlane(PlaneY(0.0));
  MoxRef<MoxCldMeshCurve> single(MoxPiecesVertexPath(mesh.Get(), {At(1)}));
  for (MoxCldMeshCurve* curve : {static_cast<MoxCldMeshCurve*>(nullptr), single.Get()}) {
    MoxListPtrMoxCldMeshCurve in, out;
    in.Append(MoxPiecesVertexPath(mesh.Get(), {At(1), At(1), At(2)}));
    EXPECT_EQ(oper->Run(curve, in, out), curve ? TRUE : FALSE);
    ASSERT_EQ(in.Size(), 1);
    EXPECT_EQ(MoxRegularizeVertices(*in[1]), (std::vector<int>{At(1), At(2)}));
    EXPECT_EQ(out.Size(), 0);
    MoxCldUtil::ReleaseObjects(in);
  }
  // The one-list form keeps the in-plane segments only.
  MoxRef<MoxCldMeshCurve> curve(MoxPiecesVertexPath(mesh.Get(), {At(0), At(1), At(2, 1), At(3)}));
  MoxListPtrMoxCldMeshCurve in;
  EXPECT_TRUE(oper->Run(curve.Get(), in));
  EXPECT_EQ(AllVertices(in), (std::vector<std::vector<int>>{{At(0), At(1)}, {At(3)}}));
  MoxCldUtil::ReleaseObjects(in);
}
