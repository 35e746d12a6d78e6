// Contours of real scans: every crossed triangle of a plane gives one
// segment (computed triangle by triangle in the test support), and the
// creator chains them. The counts and lengths below were checked against
// an independent count per triangle.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRef.h"
#include "MoxTestCurves.h"
#include "MoxTestData.h"
#include "MoxTestPlaneCut.h"

namespace {
struct ScanContour {
  const char* file;
  int axis;
  double ratio;
  int segments, curves, closed;
  double length;
};

const ScanContour kContours[] = {
    {"bunny00.off", 1, 0.81, 380, 2, 2, 1.29418},
    {"armadillo.off", 1, 0.37, 366, 3, 3, 216.3257},
    {"elephant-with-holes.off", 0, 0.37, 93, 6, 0, 1.22397},
};

int FreeEndCount(const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldPolygon* iMesh) {
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(iMesh));
  int count = 0;
  for (MoxCldMeshCurve* curve : iCurves) {
    if (curve->IsClosedLoop()) continue;
    MoxCldMeshPoint start, end;
    curve->GetStartPoint(start);
    curve->GetEndPoint(end);
    count += topology->IsHoleMeshPoint(start) + topology->IsHoleMeshPoint(end);
  }
  return count;
}

class MoxCldMeshCurveCreatorScan : public ::testing::TestWithParam<ScanContour> {};

TEST_P(MoxCldMeshCurveCreatorScan, ContoursOfRealScans) {
  const ScanContour& c = GetParam();
  const std::string name = std::string("cgal/data/meshes/") + c.file;
  MOX_REQUIRE_TEST_FILE(path, name.c_str());
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(name.c_str()));
  ASSERT_TRUE(mesh);
  const double tol = MoxTestSetScanResolution(mesh.Get());
  MoxListPtrMoxCldMeshCurve curves;
  const MoxTestPlaneCut cut = MoxTestContours(mesh.Get(), c.axis, c.ratio, curves);
  EXPECT_EQ(cut.triangles.Size(), c.segments);
  ASSERT_EQ(curves.Size(), c.curves);
  int closed = 0, pointCount = 0;
  double length = 0.0;
  for (MoxCldMeshCurve* curve : curves) {
    closed += curve->IsClosedLoop() ? 1 : 0;
    length += curve->GetLength();
    EXPECT_TRUE(curve->IsRegular());
    for (int i = 1; i <= curve->GetNumPoints(); ++i, ++pointCount) {
      MoxMathPoint p;
      curve->GetPoint(i, p);
      EXPECT_LE(std::fabs(p[c.axis] - cut.value), 2 * tol) << "point " << i;
    }
  }
  EXPECT_EQ(closed, c.closed);
  EXPECT_NEAR(length, c.length, 1e-5 * c.length);
  // A closed contour has as many points as segments plus its repeated
  // start; an open one one more than its segments.
  EXPECT_EQ(pointCount, c.segments + c.curves);
  EXPECT_EQ(FreeEndCount(curves, mesh.Get()), 2 * (c.curves - c.closed)) << "open contours end on free edges";
  MoxTestWriteCurves(std::string("contour-") + c.file, mesh.Get(), curves, "contours");
  MoxCldUtil::ReleaseObjects(curves);
}

INSTANTIATE_TEST_SUITE_P(Scans, MoxCldMeshCurveCreatorScan, ::testing::ValuesIn(kContours),
                         [](const ::testing::TestParamInfo<ScanContour>& iInfo) {
                           std::string name = iInfo.param.file;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });
}  // namespace
