#pragma once
// Seed fill over curves: every candidate connected to a seed curve through a
// chain of curves whose ends touch, an end of one lying strictly within the
// tolerance of an end of the other. A user who picks one piece of a boundary
// gets the whole boundary.
//
// The candidates are either 3D curves (their ends are the points at the two
// ends of the parameter range) or given by their end points. The fill runs in
// passes over the open candidates, in list order, selecting each one that
// touches a curve selected before it (also earlier in the same pass), until a
// pass selects nothing: the result is the whole chain whatever the order of
// the list, reported in the order of selection.
//
// Cost: each touching test asks a grid of the selected curves' ends, O(1) on
// average, so a run is O(candidates x passes) and the passes are at most the
// length of the chain (one in the best order).

#include "MoxBaseUnknown.h"
#include "MoxCldCurveEndGrid.h"
#include "MoxMathSetOfPoints.h"
#include "MoxRawCollPV.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCurve;

class MoxCldCurvesSeedFillOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldCurvesSeedFillOper)
 public:
  MoxCldCurvesSeedFillOper();

  // Candidate k (1-based) runs from iStarts point k - 1 to iEnds point k - 1.
  // Appends to ioCurves (not emptied first) the numbers of the candidates
  // selected, in the order of selection, without the seed. FALSE, nothing
  // appended, for a negative (or NaN) tolerance or start and end sets of
  // different sizes; a tolerance of 0 selects nothing beyond the seed.
  MoxBoolean Run(const MoxMathSetOfPoints& iStarts, const MoxMathSetOfPoints& iEnds, MoxRawCollint& ioCurves,
                 const MoxMathPoint& iSeedStart, const MoxMathPoint& iSeedEnd, double iTolerance);
  // The same for curves (MoxCurve*; null entries are never selected). FALSE
  // for a tolerance that is not positive. Fatal without a seed
  // ("AssertionFailed:ipSeedCurve").
  MoxBoolean Run(const MoxRawCollPV& iCandidates, MoxRawCollint& ioCurves, const MoxCurve* ipSeedCurve,
                 double iTolerance);

  // Touching tests made by the last Run, for measurements.
  long long GetNbTouchingTests() const { return _nbTests; }

 protected:
  ~MoxCldCurvesSeedFillOper() override = default;

 private:
  void Initial(const MoxMathSetOfPoints& iStarts, const MoxMathSetOfPoints& iEnds, const MoxMathPoint& iSeedStart,
               const MoxMathPoint& iSeedEnd);
  void Initial(const MoxRawCollPV& iCandidates, const MoxCurve* ipSeedCurve);
  // Selects 0-based candidate iCurveInd when it touches a selected curve.
  MoxBoolean AddCurve(int iCurveInd);
  // Starts the selection with the seed, the last entry of the point sets.
  void SelectSeed();
  // Passes over the open candidates (flag 1) until one selects nothing;
  // each selected candidate is closed and, when ioCurves is given,
  // appended to it as a 1-based number.
  void Grow(std::vector<unsigned char>& ioOpen, MoxRawCollint* ioCurves);

  double _tolerance = 0.0;  // of the current run; ends touch below its square
  MoxRawCollint _selected;  // 0-based, the seed (index n) first
  MoxMathSetOfPoints _StartPts;
  MoxMathSetOfPoints _EndPts;
  MoxCldCurveEndGrid _selectedEnds;
  long long _nbTests = 0;
};
