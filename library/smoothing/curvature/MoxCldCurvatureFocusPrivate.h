#pragma once
// The focus of a list of curvature values: the most populated range of a
// 256-bin histogram over [minimum, maximum], as fractions of that interval.
// The peak bin is the first to reach the largest count, counting in list
// order; the range runs between the nearest bins on either side (bin 0 is
// never taken as the left one) holding less than a tenth of the peak.
// Position = peak / 255, range = (right - left) / 255. The outputs are left
// as they are for an empty list or when all values are equal. O(values).

#include "MoxRawCollfloat.h"

void MoxCldComputeCurvatureFocus(const MoxRawCollfloat& iValues, float& ioPosition, float& ioRange);
