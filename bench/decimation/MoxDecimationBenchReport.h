#pragma once
// The printed outcome of mox_bench_decimation on one input: for each target,
// one row per decimator, then one line of ratios ours / peer per peer (the
// figures the work is judged by), and the done-line check on every input.

#include "MoxDecimationBenchResults.h"

// The input's own measures, then per target the rows and the ratio lines.
void MoxBenchPrintTables(const MoxBenchInput& iInput);

// The acceptance rules of one input at one target.
struct MoxBenchRules {
  double timeFactor = 2.0;   // time at most this many times meshoptimizer's
  bool distances = true;     // Hausdorff and RMS at most CGAL Garland-Heckbert's
  bool thinShare = false;    // share of angles under 10 degrees at most CGAL's
};

// PASS/FAIL at target iRatio against iRules, plus, always: no non-manifold
// edge, holes kept, peak memory at most OpenMesh's. iIndicative for a quick
// or given input.
void MoxBenchPrintCheck(const MoxBenchInput& iInput, int iRatio, const MoxBenchRules& iRules, bool iIndicative);
