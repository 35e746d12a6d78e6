#include "MoxCurvePolyline.h"

#include <algorithm>
#include <cmath>

#include "MoxCurve.h"
#include "MoxEdgeCurve.h"
#include "MoxNurbsCurve.h"

namespace {
void Add(const MoxCurve& iCurve, double iParam, MoxCurvePolyline& ioPolyline) {
  ioPolyline.params.push_back(iParam);
  ioPolyline.points.push_back(iCurve.Evaluate(iParam));
}

// Corner i of a polyline lies at parameter i.
void AddCorners(const MoxNurbsCurve& iCurve, double iLow, double iHigh, MoxCurvePolyline& ioPolyline) {
  Add(iCurve, iLow, ioPolyline);
  const int first = static_cast<int>(std::floor(iLow)) + 1;
  const int last = static_cast<int>(std::ceil(iHigh)) - 1;
  for (int i = std::max(first, 0); i <= std::min(last, iCurve.GetNumberOfControlPoints() - 1); ++i) {
    ioPolyline.params.push_back(i);
    ioPolyline.points.push_back(iCurve.GetControlPoint(i));
  }
  if (iHigh > iLow) Add(iCurve, iHigh, ioPolyline);
}

// Halves [lo, hi] until the chord is within iSag of the curve's midpoint
// (at most 2^16 pieces), then adds the point at hi.
void AddSubdivided(const MoxCurve& iCurve, double iLow, double iHigh, double iSag, int iDepth,
                   MoxCurvePolyline& ioPolyline) {
  const double mid = 0.5 * (iLow + iHigh);
  const MoxMathPoint chordMid = (iCurve.Evaluate(iLow) + iCurve.Evaluate(iHigh)) * 0.5;
  if (iDepth < 16 && iCurve.Evaluate(mid).DistanceTo(chordMid) > iSag) {
    AddSubdivided(iCurve, iLow, mid, iSag, iDepth + 1, ioPolyline);
    AddSubdivided(iCurve, mid, iHigh, iSag, iDepth + 1, ioPolyline);
    return;
  }
  Add(iCurve, iHigh, ioPolyline);
}
}  // namespace

MoxCurvePolyline::MoxCurvePolyline(const MoxCurve& iCurve, const MoxCrvLimits& iLimits) {
  const double low = iLimits.GetLow().GetParam(), high = iLimits.GetHigh().GetParam();
  // An edge curve runs along its reference over the same parameters.
  const MoxEdgeCurve* edge = dynamic_cast<const MoxEdgeCurve*>(&iCurve);
  const MoxCurve& curve = edge ? *edge->GetReferenceCurve() : iCurve;
  const MoxNurbsCurve* nurbs = dynamic_cast<const MoxNurbsCurve*>(&curve);
  if (nurbs && nurbs->IsPolyline()) {
    AddCorners(*nurbs, low, high, *this);
    return;
  }
  Add(iCurve, low, *this);
  if (!(high > low)) return;
  // Eight first spans so that a curve closing on itself is not taken for a
  // point; then the sag relative to the curve's extent.
  const int kStart = 8;
  double extent = 0.0;
  for (int k = 1; k <= kStart; ++k)
    extent = std::max(extent, iCurve.Evaluate(low + (high - low) * k / kStart).DistanceTo(points.front()));
  const double sag = std::max(extent * 1e-6, 1e-12);
  for (int k = 0; k < kStart; ++k)
    AddSubdivided(iCurve, low + (high - low) * k / kStart, low + (high - low) * (k + 1) / kStart, sag, 1, *this);
}
