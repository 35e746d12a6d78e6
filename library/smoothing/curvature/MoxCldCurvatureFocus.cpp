/*
 * Finds where curvature values cluster by binning them between their extremes, then walking
 * outward from the fullest bin until sparse bins are met.
 */
#include "MoxCldCurvatureFocusPrivate.h"

namespace {
const int kNbBins = 256;
}  // namespace

void MoxCldComputeCurvatureFocus(const MoxRawCollfloat& iValues, float& ioPosition, float& ioRange) {
  if (iValues.Size() == 0) return;
  float minimum = iValues[1], maximum = iValues[1];
  for (float value : iValues) {
    if (value < minimum) minimum = value;
    if (value > maximum) maximum = value;
  }
  const float range = maximum - minimum;
  // Written as a negation so that a NaN range also returns here, before the division.
  if (!(range > 0.0f)) return;
  int counts[kNbBins] = {0};
  int peak = 0, peakCount = 0;
  for (float value : iValues) {
    // The minimum maps to 0 and the maximum to 255; between 0 and 2, the value 1 gives 127.5,
    // hence bin 127.
    const double scaled = (static_cast<double>(value) - minimum) * (kNbBins - 1) / range;
    // Clamped before the conversion: a non-finite value must not reach it.
    const int bin = scaled >= kNbBins - 1 ? kNbBins - 1 : (scaled > 0.0 ? static_cast<int>(scaled) : 0);
    // The first bin to reach the final maximum keeps the peak.
    if (++counts[bin] > peakCount) {
      peakCount = counts[bin];
      peak = bin;
    }
  }
  if (peakCount < 1) return;
  const double threshold = 0.1 * peakCount;
  // These ends stand when no sparse bin is found on a side.
  int left = 0, right = kNbBins - 1;
  for (int bin = peak - 1; bin >= 1; --bin)
    if (counts[bin] < threshold) {
      left = bin;
      break;
    }
  for (int bin = peak + 1; bin <= kNbBins - 1; ++bin)
    if (counts[bin] < threshold) {
      right = bin;
      break;
    }
  ioPosition = static_cast<float>(peak / 255.0);
  ioRange = static_cast<float>((right - left) / 255.0);
}
