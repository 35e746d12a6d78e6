/*
 * Translates a scan's 1-based positions to its zero-based vector, after a range check.
 */
#include "MoxCldScan.h"

#include "MoxFatalError.h"

int MoxCldScan::GetPointIndex(int i) const {
  MOX_ASSERT(i >= 1 && i <= GetNbPoints());
  return _points[i - 1];
}
