#pragma once
// The printed outcome of mox_bench_decimation on one input: for each target,
// one row per decimator, then one line of ratios ours / peer per peer (the
// figures the work is judged by), and the done-line check on input (b).

#include "MoxDecimationBenchResults.h"

// The input's own measures, then per target the rows and the ratio lines.
void MoxBenchPrintTables(const MoxBenchInput& iInput);

// PASS/FAIL against the done line, at 10%; iIndicative when the input is not
// the one the line was set on.
void MoxBenchPrintCheck(const MoxBenchInput& iInput, bool iIndicative);
