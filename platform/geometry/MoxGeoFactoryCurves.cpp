// The curve creation and removal of the geometry factory.
#include <cmath>

#include "MoxGeoFactory.h"
#include "MoxKnotVector.h"
#include "MoxNurbsCurve.h"

namespace {
// The knots and weights a polyline stand-in can carry.
bool IsPolylineKnotVector(const MoxKnotVector& iKnots) {
  if (!iKnots.IsValid() || iKnots.GetDegree() != 1) return false;
  // Knot i must equal i exactly, so four knots pass only as 0, 1, 2, 3. The curve built from them
  // stores no knots and takes these values as implied.
  for (int i = 0; i < iKnots.GetNumberOfKnots(); ++i)
    if (iKnots.GetKnot(i) != static_cast<double>(i)) return false;
  return true;
}

bool HasUsableWeights(int iNbPoints, MoxBoolean iIsRational, const double* iWeights) {
  if (!iWeights) return false;
  for (int i = 0; i < iNbPoints; ++i) {
    // The negated comparison also refuses NaN, for which > is false.
    if (!(iWeights[i] > 0.0) || !std::isfinite(iWeights[i])) return false;
    // Equal weights cancel in the rational quotient, so the curve can drop them: 2, 2, 2 passes
    // and 2, 2, 3 does not. Without the rational flag, differing weights pass and are ignored.
    if (iIsRational && iWeights[i] != iWeights[0]) return false;
  }
  return true;
}

bool AreFinite(int iNbPoints, const MoxMathPoint* iPoints) {
  for (int i = 0; i < iNbPoints; ++i)
    if (!std::isfinite(iPoints[i].GetX()) || !std::isfinite(iPoints[i].GetY()) || !std::isfinite(iPoints[i].GetZ()))
      return false;
  return true;
}
}  // namespace

MoxNurbsCurve* MoxGeoFactory::CreateNurbsCurve(const MoxKnotVector& iKnots, MoxBoolean iIsRational,
                                               const MoxMathPoint* iPoints, const double* iWeights) {
  // The knots are checked first because they give the number of points and weights that the later
  // checks read.
  if (!IsPolylineKnotVector(iKnots) || !iPoints) return nullptr;
  const int nbPoints = iKnots.GetNumberOfControlPoints();
  if (!HasUsableWeights(nbPoints, iIsRational, iWeights) || !AreFinite(nbPoints, iPoints)) return nullptr;
  return new MoxNurbsCurve(this, nbPoints, iPoints);
}
