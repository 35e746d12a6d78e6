/*
 * Recomputes the squared resolution and error flag whenever the resolution is set, and holds the
 * shared default instance.
 */
#include "MoxTolerance.h"

#include <cstdio>

void MoxTolerance::SetResolution(double iResolution) {
  _resolution = iResolution;
  _squareResolution = iResolution * iResolution;
  // NaN fails this comparison too, so it is flagged.
  _erroneous = iResolution > 0.0 ? FALSE : TRUE;
}

void MoxTolerance::ReportError() const {
  if (_erroneous) std::fprintf(stderr, "MoxTolerance: erroneous tolerance (resolution %g)\n", _resolution);
}

const MoxTolerance& MoxGetDefaultTolerance() {
  static const MoxTolerance tolerance(0.001);
  return tolerance;
}
