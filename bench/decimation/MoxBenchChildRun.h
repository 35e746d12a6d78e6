#pragma once
// Runs one decimator in a child process of its own, so that its peak memory
// and time are its alone: the child resets its resident high-water mark to
// what it inherited (the input, shared with the parent), times the call with
// a steady clock, and sends the time, the memory and the result arrays back
// through a pipe.

#include <string>

#include "MoxMeshArrays.h"

typedef bool (*MoxBenchDecimator)(const MoxMeshArrays& iIn, double iKeepRatio, MoxMeshArrays& oOut);

struct MoxBenchChildRun {
  bool done = false;
  std::string failure;         // why not, when not done
  double seconds = 0.0;        // the decimator call alone
  double peakMegabytes = 0.0;  // highest resident memory above the inherited baseline
  bool exactPeak = true;       // false: the high-water mark could not be reset, so the peak may be the parent's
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
