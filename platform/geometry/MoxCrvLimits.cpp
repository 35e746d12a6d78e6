/*
 * Reads a curve's parameter range once, so the limits do not follow later changes.
 */
#include "MoxCrvLimits.h"

#include "MoxCurve.h"
#include "MoxFatalError.h"

MoxCrvLimits::MoxCrvLimits(const MoxCurve* iCurve) {
  MOX_ASSERT(iCurve);
  double low = 0.0, high = 0.0;
  iCurve->GetParamRange(low, high);
  _low.SetParam(low);
  _high.SetParam(high);
}
