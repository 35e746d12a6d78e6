/*
 * Prepares curves packed with face points, scales meshes, and checks that a rewritten curve kept
 * its points.
 */
#include "MoxTestDenseCurves.h"

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPolygon.h"
#include "MoxRawCollint.h"

bool MoxTestAddFacePoints(MoxCldMeshCurve& ioCurve, int iPerSegment) {
  MoxRawCollint shared;
  // This call also fills shared, whose entry k is used below as the triangle between points k and
  // k + 1.
  if (!ioCurve.IsRegular(&shared)) return false;
  MoxCldMeshCurve dense(ioCurve.GetPolyMesh());
  for (int k = 1; k <= ioCurve.GetNumPoints(); ++k) {
    MoxCldMeshPoint a, b;
    ioCurve.GetMeshPoint(k, a);
    dense.AppendPoint(a);
    if (k == ioCurve.GetNumPoints()) break;
    ioCurve.GetMeshPoint(k + 1, b);
    for (int j = 1; j <= iPerSegment; ++j) {
      MoxCldMeshPoint face;
      face.SetTriangle(shared[k]);
      // Dividing by iPerSegment + 1 keeps the new points off both ends: three per segment fall at
      // 0.25, 0.5 and 0.75.
      const double s = static_cast<double>(j) / (iPerSegment + 1);
      face.SetPosition(a.GetPosition() + (b.GetPosition() - a.GetPosition()) * s);
      dense.AppendPoint(face);
    }
  }
  ioCurve = dense;
  return true;
}

void MoxTestScaleMesh(MoxCldPolygon* iMesh, double iFactor) {
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    if (!iMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    iMesh->SetPoint(v, MoxMathPoint(iFactor * p.GetX(), iFactor * p.GetY(), iFactor * p.GetZ()));
  }
}

bool MoxTestKeepsPoints(const MoxCldMeshCurve& iBefore, const MoxCldMeshCurve& iAfter, double iTolerance) {
  int j = 1;
  for (int i = 1; i <= iBefore.GetNumPoints(); ++i) {
    MoxMathPoint p, q;
    iBefore.GetPoint(i, p);
    // j carries on from the previous match, which enforces the order. It is not advanced after a
    // match, so neighbouring points of iBefore may match the same point of iAfter.
    for (;; ++j) {
      if (j > iAfter.GetNumPoints()) return false;
      iAfter.GetPoint(j, q);
      if (p.DistanceTo(q) <= iTolerance) break;
    }
  }
  return true;
}
