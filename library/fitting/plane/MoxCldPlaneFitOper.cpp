/*
 * Fits a plane to a copy of the points. Run rejects sets that are too small or collinear, then
 * takes the mean, the covariance about it and its eigenvectors, and stores the plane. GetResults
 * measures the points held at that moment against the stored plane, so replacing the points calls
 * for a new Run first.
 */
#include "MoxCldPlaneFitOper.h"

#include "MoxCldModule.h"
#include "MoxMathLine.h"
#include "MoxMathNxNFullSymMatrix.h"
#include "MoxMathNxNMatrix.h"
#include "MoxTolerance.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldPlaneFitOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// An absolute distance in the units of the points; it does not scale with the size of the set.
const double kCollinearDistance = 1e-5;
}

MoxCldPlaneFitOper::MoxCldPlaneFitOper() = default;

MoxCldPlaneFitOper::MoxCldPlaneFitOper(const MoxMathSetOfPoints& iPoints) : _Points(iPoints) {}

MoxCldPlaneFitOper::MoxCldPlaneFitOper(const MoxCldPlaneFitOper& iOther)
    : MoxBaseUnknown(), _Plane(iOther._Plane), _Points(iOther._Points) {}

MoxCldPlaneFitOper& MoxCldPlaneFitOper::operator=(const MoxCldPlaneFitOper& iOther) {
  _Plane = iOther._Plane;
  _Points = iOther._Points;
  return *this;
}

MoxCldPlaneFitOper::~MoxCldPlaneFitOper() = default;

MoxBoolean MoxCldPlaneFitOper::Run() {
  // The count is tested first because AreCollinear reads the first and last points.
  if (_Points.GetNumberOfPoints() < 3 || AreCollinear()) return FALSE;
  const MoxMathPoint mean = Mean();
  MoxMathVector axes[3];
  int k = 0;
  PrincipalAxes(mean, axes, k);
  // Picks the two indices other than k: 0 gives 1 and 2, 1 gives 0 and 2, 2 gives 0 and 1.
  const int u = k == 0 ? 1 : 0, v = k == 2 ? 1 : 2;
  if (axes[v].Cross(axes[u]).Dot(axes[k]) > 0.0)
    _Plane.Set(mean, axes[v], axes[u]);
  else
    _Plane.Set(mean, axes[u], axes[v]);
  return TRUE;
}

MoxBoolean MoxCldPlaneFitOper::AreCollinear() const {
  const int n = _Points.GetNumberOfPoints();
  const MoxMathLine line(_Points[0], _Points[n - 1]);
  for (int i = 1; i < n - 1; ++i)
    if (line.DistanceTo(_Points[i]) > kCollinearDistance) return FALSE;
  return TRUE;
}

MoxMathPoint MoxCldPlaneFitOper::Mean() const {
  const int n = _Points.GetNumberOfPoints();
  const MoxMathPoint* p = _Points.GetPointArray();
  double x = 0.0, y = 0.0, z = 0.0;
  for (int i = 0; i < n; ++i) {
    x += p[i].GetX();
    y += p[i].GetY();
    z += p[i].GetZ();
  }
  return MoxMathPoint(x / n, y / n, z / n);
}

// Six sums are enough because the covariance is symmetric. Dividing them by n scales the
// eigenvalues but leaves the eigenvectors' directions alone.
void MoxCldPlaneFitOper::PrincipalAxes(const MoxMathPoint& iMean, MoxMathVector oAxes[3], int& oNormal) const {
  const int n = _Points.GetNumberOfPoints();
  const MoxMathPoint* p = _Points.GetPointArray();
  double xx = 0.0, xy = 0.0, xz = 0.0, yy = 0.0, yz = 0.0, zz = 0.0;
  for (int i = 0; i < n; ++i) {
    const double dx = p[i].GetX() - iMean.GetX(), dy = p[i].GetY() - iMean.GetY(), dz = p[i].GetZ() - iMean.GetZ();
    xx += dx * dx;
    xy += dx * dy;
    xz += dx * dz;
    yy += dy * dy;
    yz += dy * dz;
    zz += dz * dz;
  }
  const double w = 1.0 / n;
  MoxMathNxNFullSymMatrix covariance(3);
  covariance.Set(0, 0, xx * w);
  covariance.Set(0, 1, xy * w);
  covariance.Set(0, 2, xz * w);
  covariance.Set(1, 1, yy * w);
  covariance.Set(1, 2, yz * w);
  covariance.Set(2, 2, zz * w);
  double values[3];
  MoxMathNxNMatrix vectors(3);
  // Jacobi rotations converge on any finite symmetric 3 x 3 matrix.
  covariance.EvalEigenVal(values, vectors, MoxGetDefaultTolerance().GetNumericTolerance(), FALSE);
  oNormal = 0;
  // With eigenvalues 2, 0.5, 0.5 the index moves to 1 and then, through the equality, to 2.
  for (int j = 1; j < 3; ++j)
    if (values[j] <= values[oNormal]) oNormal = j;
  for (int j = 0; j < 3; ++j) oAxes[j] = MoxMathVector(vectors(0, j), vectors(1, j), vectors(2, j));
}

MoxBoolean MoxCldPlaneFitOper::GetResults(MoxMathPlane& oPlane, double& oMaxDistance) const {
  oPlane = _Plane;
  oMaxDistance = 0.0;
  const int n = _Points.GetNumberOfPoints();
  for (int i = 0; i < n; ++i) {
    const double d = _Plane.DistanceTo(_Points[i]);
    if (d > oMaxDistance) oMaxDistance = d;
  }
  return TRUE;
}
