/*
 * Prints what was measured on one input mesh and judges it. MoxBenchPrintTables writes the input's
 * own figures, then for each keep ratio a table with a row per method, the ratios of ours to the
 * measured peers, and hands the times to MoxBenchSummary. MoxBenchPrintCheck takes one ratio and
 * turns the same results into PASS, FAIL and n/a lines with a final verdict. Both only read their
 * input, so the results must be filled in before either is called. Distances are held as absolute
 * lengths and become percentages of the input's diagonal only when printed.
 */
#include "MoxDecimationBenchReport.h"

#include <string>

#include "MoxBenchMeshFiles.h"
#include "MoxBenchTiming.h"

#include <cstdio>

namespace {

// A length of 0.02 on a diagonal of 4 gives 0.5. An input without extent gives 0 instead of a
// division by zero.
double Percent(double iValue, double iDiagonal) { return iDiagonal > 0.0 ? 100.0 * iValue / iDiagonal : 0.0; }

// "-" where the peer's figure is zero: no ratio to give.
void PrintRatio(const char* iWhat, double iOurs, double iPeer) {
  // Both branches fill six characters, so the columns stay aligned from peer to peer. Ours 1.5
  // against a peer's 3.0 prints 0.50.
  if (iPeer > 0.0)
    std::printf("  %s %6.2f", iWhat, iOurs / iPeer);
  else
    std::printf("  %s %6s", iWhat, "-");
}

void PrintRow(const char* iName, const MoxBenchResult& iResult, double iDiagonal) {
  if (!iResult.measured) {
    // An unmeasured method still gets its row, with the reason in place of figures that were never
    // filled in.
    std::printf("  %-14s %s\n", iName, iResult.status.c_str());
    return;
  }
  const MoxBenchChildRun& r = iResult.run;
  const MoxBenchMeshQuality& q = iResult.quality;
  // The widths must match the header in MoxBenchPrintTables: the peak takes seven characters plus
  // one for the mark, "?" when the figure is not exact, which makes the header's eight.
  // smallAngleShare is a fraction, hence the factor 100.
  std::printf("  %-14s %9d %8.2f %8.2f %7.0f%s %12.5f %10.5f %11.2f %12ld %6d", iName, q.nbTriangles, r.buildSeconds,
              r.seconds, r.peakMegabytes, r.exactPeak ? " " : "?", Percent(iResult.distances.hausdorff, iDiagonal),
              Percent(iResult.distances.rms, iDiagonal), 100.0 * q.smallAngleShare, q.nbNonManifoldEdges, q.nbHoles);
  if (!r.note.empty()) std::printf("  %s", r.note.c_str());
  std::printf("\n");
}

// iResults is the row of one keep ratio, indexed by method in the order of kMoxBenchMethods.
void PrintRatios(const MoxBenchResult* iResults) {
  const MoxBenchResult& ours = iResults[kMoxBenchOurs];
  if (!ours.measured) {
    std::printf("  ratios ours / peer: none, ours %s\n", ours.status.c_str());
    return;
  }
  std::printf("  ratios ours / peer (under 1: ours is faster, closer to the input, lighter):\n");
  for (int d = 0; d < kMoxBenchNbMethods; ++d) {
    const MoxBenchResult& peer = iResults[d];
    if (d == kMoxBenchOurs || !peer.measured) continue;
    std::printf("  ours / %-13s", kMoxBenchMethods[d].name);
    PrintRatio("time", ours.run.seconds, peer.run.seconds);
    // Sums are divided, not ratios added: ours 1 + 2 s against 2 + 4 s gives 0.50.
    PrintRatio("build+time", ours.run.buildSeconds + ours.run.seconds, peer.run.buildSeconds + peer.run.seconds);
    PrintRatio("Hausdorff", ours.distances.hausdorff, peer.distances.hausdorff);
    PrintRatio("RMS", ours.distances.rms, peer.distances.rms);
    PrintRatio("peak memory", ours.run.peakMegabytes, peer.run.peakMegabytes);
    std::printf("\n");
  }
}

// The line of scripts/bench.sh: the decimation alone, against each peer that
// ran; the goal is the done line's (at most 3 x meshoptimizer's time).
void PrintSummary(const MoxBenchInput& iInput, int iRatio) {
  const MoxBenchResult* x = iInput.results[iRatio];
  if (!x[kMoxBenchOurs].measured) return;
  // A negative time marks a method without a result, since a measured one cannot be below zero.
  auto seconds = [&](int iMethod) { return x[iMethod].measured ? x[iMethod].run.seconds : -1.0; };
  // The cast truncates: 0.10 and 0.01 give "10%" and "1%", while a fraction of a percent would be
  // dropped from the name.
  const std::string what = "decimate-to-" + std::to_string(static_cast<int>(100 * kMoxBenchKeepRatios[iRatio])) + "%";
  MoxBenchSummary(what.c_str(), MoxBenchInputName(iInput.path).c_str(), seconds(kMoxBenchOurs),
                  {{"meshoptimizer", seconds(kMoxBenchMeshoptimizer)},
                   {"openmesh", seconds(kMoxBenchOpenMesh)},
                   {"cgal-gh", seconds(kMoxBenchCgal)}},
                  3.0);
}
}  // namespace

void MoxBenchPrintTables(const MoxBenchInput& iInput) {
  const MoxBenchMeshQuality& q = iInput.quality;
  std::printf("\n%s: %s\n  %d vertices, %d triangles, box diagonal %.6g, %d holes, %ld free edges, "
              "%ld non-manifold edges, %.2f%% triangles with an angle under 10 degrees\n",
              iInput.title.c_str(), iInput.path.c_str(), q.nbVertices, q.nbTriangles, iInput.diagonal, q.nbHoles,
              q.nbFreeEdges, q.nbNonManifoldEdges, 100.0 * q.smallAngleShare);
  for (int r = 0; r < kMoxBenchNbRatios; ++r) {
    // The target is computed again from the input's arrays with the function that DecimateWithMox
    // also calls, so the heading states the count that was asked for.
    std::printf("\n%s to %g%%: target %d triangles\n", iInput.title.c_str(), 100 * kMoxBenchKeepRatios[r],
                MoxBenchTargetTriangles(iInput.arrays, kMoxBenchKeepRatios[r]));
    std::printf("  %-14s %9s %8s %8s %8s %12s %10s %11s %12s %6s  %s\n", "decimator", "triangles", "build s", "time s",
                "peak MB", "Hausdorff %", "RMS %", "angle<10 %", "non-manifold", "holes", "note");
    for (int d = 0; d < kMoxBenchNbMethods; ++d)
      PrintRow(kMoxBenchMethods[d].name, iInput.results[r][d], iInput.diagonal);
    PrintRatios(iInput.results[r]);
    PrintSummary(iInput, r);
  }
}

// Each rule adds one line and can only lower the verdict. Without a result of ours no rule can be
// judged, so the status is printed and no verdict follows.
void MoxBenchPrintCheck(const MoxBenchInput& iInput, int iRatio, const MoxBenchRules& iRules, bool iIndicative) {
  const MoxBenchResult* x = iInput.results[iRatio];
  std::printf("\ncheck, %s at %g%%%s:\n", iInput.title.c_str(), 100 * kMoxBenchKeepRatios[iRatio],
              iIndicative ? " (quick or given input: indicative)" : "");
  const MoxBenchResult& ours = x[kMoxBenchOurs];
  if (!ours.measured) {
    std::printf("  ours: %s\n", ours.status.c_str());
    return;
  }
  bool done = true;
  auto line = [&](bool iPass, const char* iText) {
    // Once false, done stays false: a later PASS does not make up for an earlier FAIL.
    done = done && iPass;
    std::printf("  %-4s %s\n", iPass ? "PASS" : "FAIL", iText);
  };
  // A rule against a peer cannot be judged without that peer's result.
  auto known = [&](int iPeer, const char* iRule) {
    // An absent peer also clears done, so the verdict is DONE only when every requested comparison
    // could be made.
    if (x[iPeer].measured) return true;
    done = false;
    std::printf("  n/a  %s: %s %s\n", iRule, kMoxBenchMethods[iPeer].name, x[iPeer].status.c_str());
    return false;
  };
  char text[256];
  const MoxBenchResult& meshopt = x[kMoxBenchMeshoptimizer];
  if (known(kMoxBenchMeshoptimizer, "time against meshoptimizer's")) {
    // With a factor of 2, 1.5 s against 1.0 s shows a ratio of 1.50 and passes.
    std::snprintf(text, sizeof text, "time %.2f s <= %g x meshoptimizer's %.2f s (ratio %.2f)", ours.run.seconds,
                  iRules.timeFactor, meshopt.run.seconds, ours.run.seconds / meshopt.run.seconds);
    line(ours.run.seconds <= iRules.timeFactor * meshopt.run.seconds, text);
  }
  const MoxBenchResult& cgal = x[kMoxBenchCgal];
  // The rule's switch is tested first because known prints and clears done: in the other order a
  // rule that is turned off could still fail the check.
  if (iRules.distances && known(kMoxBenchCgal, "distances against CGAL GH's")) {
    std::snprintf(text, sizeof text, "Hausdorff %.5f%% <= CGAL GH's %.5f%% (ratio %.2f)",
                  Percent(ours.distances.hausdorff, iInput.diagonal),
                  Percent(cgal.distances.hausdorff, iInput.diagonal),
                  ours.distances.hausdorff / cgal.distances.hausdorff);
    // The unrounded lengths are compared, so two figures that print alike may still give FAIL.
    // Both sides share one diagonal, which is why the percentages are not needed here.
    line(ours.distances.hausdorff <= cgal.distances.hausdorff, text);
    std::snprintf(text, sizeof text, "RMS %.5f%% <= CGAL GH's %.5f%% (ratio %.2f)",
                  Percent(ours.distances.rms, iInput.diagonal), Percent(cgal.distances.rms, iInput.diagonal),
                  ours.distances.rms / cgal.distances.rms);
    line(ours.distances.rms <= cgal.distances.rms, text);
  }
  if (iRules.thinShare && known(kMoxBenchCgal, "thin triangles against CGAL GH's")) {
    std::snprintf(text, sizeof text, "angles under 10 degrees %.2f%% <= CGAL GH's %.2f%%",
                  100.0 * ours.quality.smallAngleShare, 100.0 * cgal.quality.smallAngleShare);
    line(ours.quality.smallAngleShare <= cgal.quality.smallAngleShare, text);
  }
  // This rule and the one on holes need no peer and are judged whenever ours was measured.
  std::snprintf(text, sizeof text, "%ld non-manifold edges", ours.quality.nbNonManifoldEdges);
  line(ours.quality.nbNonManifoldEdges == 0, text);
  std::snprintf(text, sizeof text, "holes kept: %d, input %d", ours.quality.nbHoles, iInput.quality.nbHoles);
  // The count must be equal, not just no larger: with 3 holes in the input, closing one fails as
  // surely as opening a fourth.
  line(ours.quality.nbHoles == iInput.quality.nbHoles, text);
  const MoxBenchResult& open = x[kMoxBenchOpenMesh];
  if (known(kMoxBenchOpenMesh, "peak memory <= OpenMesh's")) {
    std::snprintf(text, sizeof text, "peak memory %.0f MB <= OpenMesh's %.0f MB", ours.run.peakMegabytes,
                  open.run.peakMegabytes);
    line(ours.run.peakMegabytes <= open.run.peakMegabytes, text);
  }
  std::printf("  => %s\n", done ? "DONE" : "NOT DONE");
}
