#pragma once
// What one decimator run measures about itself, inside the child process
// that runs it: the time of its two phases and its peak resident memory
// above what the child started with (the input, inherited from the parent),
// plus notes on what the method could not take. The decimator marks the end
// of each phase; everything after Decimated() (reading the result back into
// arrays, releasing the method's mesh) is the harness's cost, not the
// method's, and is left out of both the times and the peak.

#include <cstdint>
#include <string>

#include "MoxTimer.h"

class MoxBenchRecorder {
 public:
  // Resets the resident high-water mark to the present size, takes that as
  // the baseline and starts the clock: construct it right before the call.
  MoxBenchRecorder();

  // The input arrays are now the method's own mesh.
  void Built();
  // The method's result is complete (compacted where the method compacts).
  void Decimated();
  // Appended to the run's note, "; " between notes.
  void Note(const std::string& iText);

  bool IsDecimated() const { return _decimated; }
  double GetBuildSeconds() const { return _buildSeconds; }
  double GetSeconds() const { return _seconds; }
  // Highest resident memory up to Decimated() above the baseline, in kB.
  int64_t GetPeakKb() const { return _peakKb - _baselineKb; }
  // False when the high-water mark could not be reset (kernel before 4.0):
  // the peak may then be the parent's.
  bool IsPeakExact() const { return _exactPeak; }
  const std::string& GetNote() const { return _note; }

 private:
  MoxTimer _timer;
  double _buildSeconds = 0.0;
  double _seconds = 0.0;
  int64_t _baselineKb = 0;
  int64_t _peakKb = 0;
  bool _exactPeak = false;
  bool _decimated = false;
  std::string _note;
};
