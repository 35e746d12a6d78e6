#pragma once
// Runs one decimator in a child process of its own, so that its peak memory
// and time are its alone: the child takes what it inherited (the input,
// shared with the parent) as its memory baseline, lets the decimator mark
// its phases on a MoxBenchRecorder, and sends the times, the memory, the
// note and the result arrays back through a pipe.

#include <string>

#include "MoxDecimationBenchDecimators.h"
#include "MoxMeshArrays.h"

struct MoxBenchChildRun {
  bool done = false;
  std::string failure;         // why not, when not done
  double buildSeconds = 0.0;   // the input arrays into the method's own mesh
  double seconds = 0.0;        // the decimation alone
  double peakMegabytes = 0.0;  // highest resident memory above the inherited baseline
  bool exactPeak = true;       // false: the high-water mark could not be reset, so the peak may be the parent's
  std::string note;            // what the method could not take, from the decimator
  MoxMeshArrays result;        // xyz and corners only
};

// What a child may take before it is stopped: time (it is killed) and
// address space (its allocations fail).
struct MoxBenchLimits {
  int seconds = 900;
  int megabytes = 8192;
};

MoxBenchChildRun MoxBenchRunInChild(MoxBenchDecimator iDecimator, const MoxMeshArrays& iIn, double iKeepRatio,
                                    const MoxBenchLimits& iLimits);
