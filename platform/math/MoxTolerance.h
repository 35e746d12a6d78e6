#pragma once
// The tolerance values a geometry factory hands to the code working on its
// objects. One resolution (TolG0) drives the length values; the small
// values used to detect degenerate lengths, areas and cosines are fixed,
// far below any real element size.
//
//   resolution             TolG0: two points closer than this coincide   0.001
//   squared resolution     the same, compared with squared distances     1e-6
//   EpsilonForLengthTest   degenerate length/area/volume                 1e-10
//   small length           degenerate edge in angle and cosine tests     1e-10
//   length threshold       smallest meaningful sampling step or sag      resolution
//   G0 value               distance at which curve ends join             resolution
//   numeric tolerance      regulariser and iterative-solver tolerance    1e-10

#include "MoxTypes.h"

class MoxTolerance {
 public:
  explicit MoxTolerance(double iResolution = 0.001) { SetResolution(iResolution); }

  double GetResolution() const { return _resolution; }
  double GetSquareResolution() const { return _squareResolution; }
  double EpsilonForLengthTest() const { return _epsilonForLengthTest; }
  double GetSmallLength() const { return _smallLength; }
  double GetLengthThreshold() const { return _resolution; }
  double GetG0Value() const { return _resolution; }
  double GetNumericTolerance() const { return _numericTolerance; }

  // Changes the resolution and the values derived from it; a resolution
  // that is not positive is kept but flags the object as erroneous.
  void SetResolution(double iResolution);

  // An erroneous tolerance still answers its values; callers report it
  // first (ReportError) so the fault shows up where it is used.
  MoxBoolean IsErroneous() const { return _erroneous; }
  void SetErroneous(MoxBoolean iErroneous) { _erroneous = iErroneous ? TRUE : FALSE; }
  // The tolerance-error report: one line on stderr for an erroneous object,
  // nothing otherwise. Never stops the process.
  void ReportError() const;

 private:
  double _resolution = 0.001;
  double _squareResolution = 1e-6;
  double _epsilonForLengthTest = 1e-10;
  double _smallLength = 1e-10;
  double _numericTolerance = 1e-10;
  MoxBoolean _erroneous = FALSE;
};

// The process-wide default tolerance (resolution 0.001), never erroneous.
// Built on first use, so it is safe from static initialisers.
const MoxTolerance& MoxGetDefaultTolerance();
