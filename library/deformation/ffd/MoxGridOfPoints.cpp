/*
 * Keeps the lattice in one fixed array and shapes it through three counts alone: points beyond the
 * counts stay in storage, but GetPoint and SetPoint refuse them. MakeBox resets the counts and
 * writes eight corners, from which GetOrientedBox can recover the box. The strides never depend on
 * the counts, so changing a count moves no point.
 */
#include "MoxGridOfPoints.h"

#include "MoxCldModule.h"
#include "MoxCldOrientedBox.h"
#include "MoxMathBox.h"
#include "MoxMathVector.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxGridOfPoints, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// Only the bad count becomes 0: (4, 25, 3) is stored as 4, 0, 3, and IsInside then rejects every
// index triple.
int CountOrZero(int iNb) { return iNb >= 1 && iNb <= MoxGridOfPoints::kMaxPoints ? iNb : 0; }
}  // namespace

MoxGridOfPoints::MoxGridOfPoints() = default;

MoxGridOfPoints::MoxGridOfPoints(int iNbS, int iNbT, int iNbU)
    : _nbPoints{CountOrZero(iNbS), CountOrZero(iNbT), CountOrZero(iNbU)} {}

MoxGridOfPoints::MoxGridOfPoints(const MoxMathBox& iBox) { MakeBox(iBox); }

MoxBoolean MoxGridOfPoints::SetNumPoints(int iDirection, int iNb) {
  // Zero is refused here too, so a count that is once valid cannot return to 0 through the
  // setters.
  if (iNb < 1 || iNb > kMaxPoints) return FALSE;
  _nbPoints[iDirection] = iNb;
  return TRUE;
}

MoxBoolean MoxGridOfPoints::IsInside(int i, int j, int k) const {
  // Each index needs its own test, because Position would silently alias a neighbour: (0, 0, 20)
  // and (0, 1, 0) both give 20.
  return i >= 0 && i < _nbPoints[0] && j >= 0 && j < _nbPoints[1] && k >= 0 && k < _nbPoints[2] ? TRUE : FALSE;
}

MoxBoolean MoxGridOfPoints::GetPoint(int i, int j, int k, MoxMathPoint& oPoint) const {
  if (!IsInside(i, j, k)) return FALSE;
  oPoint = _points[Position(i, j, k)];
  return TRUE;
}

MoxBoolean MoxGridOfPoints::SetPoint(int i, int j, int k, const MoxMathPoint& iPoint) {
  if (!IsInside(i, j, k)) return FALSE;
  _points[Position(i, j, k)] = iPoint;
  return TRUE;
}

void MoxGridOfPoints::MakeBox(const MoxCldOrientedBox& iBox) {
  double lengths[3];
  iBox.GetLengths(lengths[0], lengths[1], lengths[2]);
  // The corners land at the fixed strides, not in the first eight slots: (1, 1, 1) goes to (1 * 20
  // + 1) * 20 + 1 = 421. Other slots keep their old points.
  _nbPoints[0] = _nbPoints[1] = _nbPoints[2] = 2;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k)
        _points[Position(i, j, k)] = iBox.GetOrigin() + iBox.GetFirstDirection() * (i * lengths[0]) +
                                     iBox.GetSecondDirection() * (j * lengths[1]) +
                                     iBox.GetThirdDirection() * (k * lengths[2]);
}

void MoxGridOfPoints::MakeBox(const MoxMathBox& iBox) {
  _nbPoints[0] = _nbPoints[1] = _nbPoints[2] = 2;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k)
        _points[Position(i, j, k)] = MoxMathPoint(i ? iBox.GetXMax() : iBox.GetXMin(), j ? iBox.GetYMax() : iBox.GetYMin(),
                                                  k ? iBox.GetZMax() : iBox.GetZMin());
}

MoxBoolean MoxGridOfPoints::GetOrientedBox(MoxCldOrientedBox& oBox) const {
  if (_nbPoints[0] != 2 || _nbPoints[1] != 2 || _nbPoints[2] != 2) return FALSE;
  // Four corners determine the box: the origin and its neighbour along each direction. The other
  // four are not compared.
  const MoxMathPoint& origin = _points[Position(0, 0, 0)];
  const MoxMathVector eS = _points[Position(1, 0, 0)] - origin;
  const MoxMathVector eT = _points[Position(0, 1, 0)] - origin;
  const MoxMathVector eU = _points[Position(0, 0, 1)] - origin;
  // oBox is written only after this last test, so a FALSE answer leaves it as it was.
  if (!eS.IsOrthogonal(eT) || !eS.IsOrthogonal(eU) || !eT.IsOrthogonal(eU)) return FALSE;
  oBox.SetOrigin(origin);
  oBox.SetDirections(eS.GetNormalized(), eT.GetNormalized(), eU.GetNormalized());
  oBox.SetLengths(eS.Norm(), eT.Norm(), eU.Norm());
  return TRUE;
}
