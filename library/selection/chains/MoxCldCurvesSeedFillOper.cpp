/*
 * Both Run overloads bring their input to the same form, two point sets with the candidates first
 * and the seed last, and then share SelectSeed, Grow and AddCurve. SelectSeed puts the ends of the
 * seed in the grid; Grow offers the open candidates to AddCurve, which adds the ends of each
 * accepted curve, so the reach of the grid widens as the fill proceeds. Indices are 0-based in the
 * point sets and _selected, but 1-based in the results.
 */
#include "MoxCldCurvesSeedFillOper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "MoxCldModule.h"
#include "MoxCurve.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldCurvesSeedFillOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// Stands for the ends of a null candidate: touches nothing.
const MoxMathPoint kNowhere(std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0);

// Non-finite coordinates are left out, as one infinite end would otherwise spoil the cell size for
// all the others; the grid does not store such points anyway.
double LargestCoordinate(const MoxMathSetOfPoints& iPoints) {
  double bound = 0.0;
  for (int i = 0; i < iPoints.GetNumberOfPoints(); ++i)
    for (double c : {iPoints[i].GetX(), iPoints[i].GetY(), iPoints[i].GetZ()})
      if (std::isfinite(c)) bound = std::max(bound, std::fabs(c));
  return bound;
}
}  // namespace

MoxCldCurvesSeedFillOper::MoxCldCurvesSeedFillOper() = default;

void MoxCldCurvesSeedFillOper::Initial(const MoxMathSetOfPoints& iStarts, const MoxMathSetOfPoints& iEnds,
                                       const MoxMathPoint& iSeedStart, const MoxMathPoint& iSeedEnd) {
  _StartPts = iStarts;
  // Appending the seed last leaves candidate k at index k - 1.
  _StartPts.Append(iSeedStart);
  _EndPts = iEnds;
  _EndPts.Append(iSeedEnd);
  const MoxMathPoint* aSPts = _StartPts.GetPointArray();
  const MoxMathPoint* aEPts = _EndPts.GetPointArray();
  MOX_ASSERT(aSPts && aEPts);
  SelectSeed();
}

void MoxCldCurvesSeedFillOper::Initial(const MoxRawCollPV& iCandidates, const MoxCurve* ipSeedCurve) {
  MOX_ASSERT(ipSeedCurve);
  const int n = iCandidates.Size();
  _StartPts.SetNumberOfPoints(n + 1);
  _EndPts.SetNumberOfPoints(n + 1);
  for (int k = 1; k <= n; ++k) {
    const MoxCurve* curve = static_cast<const MoxCurve*>(iCandidates[k]);
    // A null candidate still takes up its index, so the numbers of those after it do not shift.
    _StartPts[k - 1] = curve ? curve->GetStartPoint() : kNowhere;
    _EndPts[k - 1] = curve ? curve->GetEndPoint() : kNowhere;
  }
  _StartPts[n] = ipSeedCurve->GetStartPoint();
  _EndPts[n] = ipSeedCurve->GetEndPoint();
  SelectSeed();
}

void MoxCldCurvesSeedFillOper::SelectSeed() {
  const int seed = _StartPts.GetNumberOfPoints() - 1;
  // Reset reads _tolerance, so Run has to set it before calling Initial.
  _selectedEnds.Reset(_tolerance, std::max(LargestCoordinate(_StartPts), LargestCoordinate(_EndPts)));
  _selected.RemoveAll();
  _selected.Append(seed);
  _nbTests = 0;
  _selectedEnds.Insert(_StartPts[seed], seed);
  _selectedEnds.Insert(_EndPts[seed], seed);
}

MoxBoolean MoxCldCurvesSeedFillOper::AddCurve(int iCurveInd) {
  MOX_ASSERT_MSG(iCurveInd >= 0 && iCurveInd < _StartPts.GetNumberOfPoints(),
                 "iCurveInd >= 0 && iCurveInd < _StartPts.GetNumberOfPoints()");
  ++_nbTests;
  const MoxMathPoint& start = _StartPts[iCurveInd];
  const MoxMathPoint& end = _EndPts[iCurveInd];
  // Either end may touch, so the direction in which a curve runs does not matter. Both ends are
  // then stored, and the far one lets the chain continue.
  if (!_selectedEnds.Touches(start) && !_selectedEnds.Touches(end)) return FALSE;
  _selected.Append(iCurveInd);
  _selectedEnds.Insert(start, iCurveInd);
  _selectedEnds.Insert(end, iCurveInd);
  return TRUE;
}

void MoxCldCurvesSeedFillOper::Grow(std::vector<unsigned char>& ioOpen, MoxRawCollint* ioCurves) {
  const int n = static_cast<int>(ioOpen.size());
  // Another pass is needed because a curve may touch one listed after it. With a seed from 0 to 1,
  // candidate 1 from 2 to 3 and candidate 2 from 1 to 2, the first pass selects 2, the second
  // selects 1 and the third finds nothing open. The result is 2, 1 after three touching tests.
  for (bool added = true; added;) {
    added = false;
    for (int k = 1; k <= n; ++k) {
      if (!ioOpen[k - 1] || !AddCurve(k - 1)) continue;
      ioOpen[k - 1] = 0;
      if (ioCurves) ioCurves->Append(k);
      added = true;
    }
  }
}

MoxBoolean MoxCldCurvesSeedFillOper::Run(const MoxMathSetOfPoints& iStarts, const MoxMathSetOfPoints& iEnds,
                                         MoxRawCollint& ioCurves, const MoxMathPoint& iSeedStart,
                                         const MoxMathPoint& iSeedEnd, double iTolerance) {
  _selected.RemoveAll();
  // The negated form refuses NaN as well as negative values.
  if (!(iTolerance >= 0.0)) return FALSE;
  // Unequal sets would pair a start with another curve's end, or none.
  if (iStarts.GetNumberOfPoints() != iEnds.GetNumberOfPoints()) return FALSE;
  _tolerance = iTolerance;
  Initial(iStarts, iEnds, iSeedStart, iSeedEnd);
  std::vector<unsigned char> open(static_cast<size_t>(iStarts.GetNumberOfPoints()), 1);
  Grow(open, nullptr);
  // Position 1 of _selected is the seed, so the copy starts at 2; adding 1 turns an index into a
  // candidate number.
  for (int m = 2; m <= _selected.Size(); ++m) ioCurves.Append(_selected[m] + 1);
  return TRUE;
}

MoxBoolean MoxCldCurvesSeedFillOper::Run(const MoxRawCollPV& iCandidates, MoxRawCollint& ioCurves,
                                         const MoxCurve* ipSeedCurve, double iTolerance) {
  _selected.RemoveAll();
  if (!(iTolerance > 0.0)) return FALSE;
  _tolerance = iTolerance;
  Initial(iCandidates, ipSeedCurve);
  std::vector<unsigned char> open(static_cast<size_t>(iCandidates.Size()), 0);
  // Null candidates start closed, so they cost no touching test and cannot be reported.
  for (int k = 1; k <= iCandidates.Size(); ++k) open[k - 1] = iCandidates[k] ? 1 : 0;
  Grow(open, &ioCurves);
  return TRUE;
}
