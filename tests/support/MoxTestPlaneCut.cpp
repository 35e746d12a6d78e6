/*
 * Cuts a mesh with an axis-parallel plane one triangle at a time and, on request, has the segments
 * chained into contour curves. The ratio variants turn the ratio into a coordinate first and then
 * share the code of the variants that take a coordinate. A cut owns its end points and its segment
 * pointers refer into that array, so move a cut rather than copy it: a copy's segments still point
 * into the original's ends.
 */
#include "MoxTestPlaneCut.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "MoxCldMeshCurveCreator.h"
#include "MoxCldPolygon.h"
#include "MoxGeoFactory.h"
#include "MoxMathBox.h"

namespace {
double PlaneValue(MoxCldPolygon* iMesh, int iAxis, double iRatio) {
  double low = HUGE_VAL, high = -HUGE_VAL;
  // Point numbers start at 1 and can include numbers that are no vertex; those must not widen the
  // extent.
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    if (!iMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    low = std::min(low, p[iAxis]);
    high = std::max(high, p[iAxis]);
  }
  // An extent from -2 to 6 with ratio 0.25 gives -2 + 0.25 * 8 = 0.
  return low + iRatio * (high - low);
}

MoxMathPoint Crossing(MoxCldPolygon* iMesh, int iA, int iB, int iAxis, double iValue) {
  MoxMathPoint a, b;
  iMesh->GetPoint(std::min(iA, iB), a);
  iMesh->GetPoint(std::max(iA, iB), b);
  // The divisor is not zero because the caller passes just those edges whose ends fall on
  // different sides of the plane.
  MoxMathPoint p = a + (b - a) * ((iValue - a[iAxis]) / (b[iAxis] - a[iAxis]));
  // Overwrites the interpolated coordinate so that rounding cannot leave the point slightly off
  // the plane.
  p[iAxis] = iValue;
  return p;
}
}  // namespace

MoxTestPlaneCut MoxTestCutMesh(MoxCldPolygon* iMesh, int iAxis, double iRatio) {
  return MoxTestCutMeshAt(iMesh, iAxis, PlaneValue(iMesh, iAxis, iRatio));
}

MoxTestPlaneCut MoxTestCutMeshAt(MoxCldPolygon* iMesh, int iAxis, double iValue) {
  MoxTestPlaneCut cut;
  cut.value = iValue;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    if (!iMesh->IsTriangleValid(t)) continue;
    int c[3];
    MoxBoolean orientation = TRUE;
    iMesh->GetTriangleVertices(t, c, orientation);
    int nbAbove = 0;
    bool above[3];
    for (int k = 0; k < 3; ++k) {
      MoxMathPoint p;
      iMesh->GetPoint(c[k], p);
      above[k] = p[iAxis] >= cut.value;
      nbAbove += above[k];
    }
    if (nbAbove == 0 || nbAbove == 3) continue;
    cut.triangles.Append(t);
    // A mixed triangle has exactly two edges whose ends differ, so each listed triangle adds two
    // points and the arrays stay in step. Corners at 0, 1, 2 with the plane at 1 give a point on
    // edge 0-1, at its upper corner, and one halfway along edge 2-0.
    for (int k = 0; k < 3; ++k)
      if (above[k] != above[(k + 1) % 3]) cut.ends.push_back(Crossing(iMesh, c[k], c[(k + 1) % 3], iAxis, cut.value));
  }
  // Taken after the loop, since a growing vector moves its elements and would leave earlier
  // pointers dangling.
  for (size_t k = 0; k < cut.ends.size(); k += 2) cut.segments.push_back(&cut.ends[k]);
  return cut;
}

double MoxTestSetScanResolution(MoxCldPolygon* iMesh) {
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  MoxGeoFactory* factory = new MoxGeoFactory(1e-6 * box.GetDiagonal());
  iMesh->SetFactory(factory);
  factory->Release();
  return 1e-6 * box.GetDiagonal();
}

MoxTestPlaneCut MoxTestContours(MoxCldPolygon* iMesh, int iAxis, double iRatio, MoxListPtrMoxCldMeshCurve& oCurves) {
  return MoxTestContoursAt(iMesh, iAxis, PlaneValue(iMesh, iAxis, iRatio), oCurves);
}

MoxTestPlaneCut MoxTestContoursAt(MoxCldPolygon* iMesh, int iAxis, double iValue, MoxListPtrMoxCldMeshCurve& oCurves) {
  MoxTestPlaneCut cut = MoxTestCutMeshAt(iMesh, iAxis, iValue);
  MoxCldMeshCurveCreator creator;
  EXPECT_TRUE(creator.CreateMeshCurves(iMesh, cut.triangles, cut.segments.data(), cut.triangles.Size(), oCurves));
  return cut;
}
