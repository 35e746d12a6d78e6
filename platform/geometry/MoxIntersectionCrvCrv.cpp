/*
 * Walks a stored list of crossings with one index that starts at -1, so NextPoint must have
 * returned TRUE before GetCurrent or GetParam may read.
 */
#include "MoxIntersectionCrvCrv.h"

#include <utility>

#include "MoxFatalError.h"

MoxIntersectionCrvCrv::MoxIntersectionCrvCrv(const MoxCurve* iCurve1, const MoxCurve* iCurve2,
                                             std::vector<Crossing> iCrossings)
    : _curve1(iCurve1), _curve2(iCurve2), _crossings(std::move(iCrossings)) {}

MoxBoolean MoxIntersectionCrvCrv::NextPoint() {
  // The index stops at the count, so further calls stay FALSE. Two crossings give 0, 1, then 2,
  // which is past the end.
  if (_current < GetNumberOfPoints()) ++_current;
  return _current < GetNumberOfPoints() ? TRUE : FALSE;
}

const MoxIntersectionCrvCrv::Crossing& MoxIntersectionCrvCrv::GetCurrent() const {
  MOX_ASSERT(_current >= 0 && _current < GetNumberOfPoints());
  return _crossings[_current];
}

void MoxIntersectionCrvCrv::GetParam(const MoxCurve* iCurve, MoxCrvParam& oParam) const {
  MOX_ASSERT(iCurve == _curve1 || iCurve == _curve2);
  oParam.SetParam(iCurve == _curve1 ? GetCurrent().param1 : GetCurrent().param2);
}
