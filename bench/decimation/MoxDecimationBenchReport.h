#pragma once
// The printed outcome of mox_bench_decimation on one input: for each target,
// one row per decimator, then one line of ratios ours / peer per peer (the
// figures the work is judged by), and the done-line check on every input.

#include "MoxDecimationBenchResults.h"

// The input's own measures, then per target the rows and the ratio lines.
void MoxBenchPrintTables(const MoxBenchInput& iInput);

// PASS/FAIL at target iRatio against the acceptance rules: time at most
// iTimeFactor x meshoptimizer's, Hausdorff, RMS and the share of angles under
// 10 degrees at most CGAL Garland-Heckbert's, no non-manifold edge, holes
// kept, peak memory at most OpenMesh's. iIndicative for a quick or given input.
void MoxBenchPrintCheck(const MoxBenchInput& iInput, int iRatio, double iTimeFactor, bool iIndicative);
