#pragma once
// The one timing loop of the benchmarks, and the summary line that
// scripts/bench.sh gathers into one table.

#include <chrono>
#include <initializer_list>

// Seconds since iStart on the steady clock.
inline double MoxBenchSeconds(std::chrono::steady_clock::time_point iStart) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - iStart).count();
}

// The best (least) time of iRuns runs of iWork; iSetup runs before each,
// untimed (building a fresh input, say). iRuns >= 1.
template <class Setup, class Work>
double MoxBenchBestOf(int iRuns, Setup&& iSetup, Work&& iWork) {
  double best = 0.0;
  for (int run = 0; run < iRuns; ++run) {
    iSetup();
    const auto start = std::chrono::steady_clock::now();
    iWork();
    const double seconds = MoxBenchSeconds(start);
    if (run == 0 || seconds < best) best = seconds;
  }
  return best;
}

template <class Work>
double MoxBenchBestOf(int iRuns, Work&& iWork) {
  return MoxBenchBestOf(
      iRuns, [] {}, iWork);
}

// A peer's time on the same work; a negative time means the peer was not built.
struct MoxBenchPeer {
  const char* name;
  double seconds;
};

// Prints one line for scripts/bench.sh:
//   MOXBENCH <operator> <input> <ours> [<peer>=<seconds>|<peer>=-]... goal=<ratio>
// iGoal: the largest acceptable ratio ours / best peer (0: no goal). Names
// must not contain spaces.
void MoxBenchSummary(const char* iOperator, const char* iInput, double iOurs,
                     std::initializer_list<MoxBenchPeer> iPeers, double iGoal);
