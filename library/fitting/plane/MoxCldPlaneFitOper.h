#pragma once
// Least-squares plane of a point set by principal component analysis: the
// plane passes through the points' mean and its normal is the eigenvector of
// the smallest eigenvalue of their covariance (the direction of least
// spread). Collinear point sets are rejected.
//
//   MoxCldPlaneFitOper* fit = new MoxCldPlaneFitOper(points);
//   MoxMathPlane plane;
//   double largest = 0.0;
//   if (fit->Run()) fit->GetResults(plane, largest);
//   fit->Release();
//
// The normal's sign is the one the eigen solver returns; the plane's two
// directions are the other two eigenvectors, ordered so that first x second
// points along that normal. Cost: O(n) with one pass for the mean and one
// for the covariance (sums in double precision), then a 3 x 3 eigen
// decomposition. Memory: a copy of the points.

#include "MoxBaseUnknown.h"
#include "MoxMathPlane.h"
#include "MoxMathSetOfPoints.h"
#include "MoxTypes.h"

class MoxCldPlaneFitOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldPlaneFitOper)
 public:
  MoxCldPlaneFitOper();
  explicit MoxCldPlaneFitOper(const MoxMathSetOfPoints& iPoints);
  // Copy the plane and the points (a new object with its own reference).
  MoxCldPlaneFitOper(const MoxCldPlaneFitOper& iOther);
  MoxCldPlaneFitOper& operator=(const MoxCldPlaneFitOper& iOther);

  void SetPoints(const MoxMathSetOfPoints& iPoints) { _Points = iPoints; }

  // Fits the plane. FALSE, the stored plane unchanged, for fewer than three
  // points and for collinear points: none of points 1..n-2 lies farther
  // than 1e-5 from the line through the first and the last point.
  MoxBoolean Run();
  // The stored plane: the default one (xy through the origin) until a Run
  // succeeds.
  const MoxMathPlane& GetPlane() const { return _Plane; }
  // The stored plane and the largest distance from an input point to it.
  // Always TRUE, also when no Run succeeded: read Run's answer to know
  // whether the plane fits these points.
  MoxBoolean GetResults(MoxMathPlane& oPlane, double& oMaxDistance) const;

 protected:
  ~MoxCldPlaneFitOper() override;

 private:
  MoxBoolean AreCollinear() const;
  MoxMathPoint Mean() const;
  // The covariance eigenvectors as the columns of a 3 x 3 matrix, and the
  // index of the normal (smallest eigenvalue, the highest index on ties).
  void PrincipalAxes(const MoxMathPoint& iMean, MoxMathVector oAxes[3], int& oNormal) const;

  MoxMathPlane _Plane;
  MoxMathSetOfPoints _Points;
};
