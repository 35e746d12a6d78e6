/*
 * Prints a benchmark's result as one line of space-separated fields, and flushes it at once so
 * that it isn't left in the stdio buffer.
 */
#include "MoxBenchTiming.h"

#include <cstdio>

void MoxBenchSummary(const char* iOperator, const char* iInput, double iOurs,
                     std::initializer_list<MoxBenchPeer> iPeers, double iGoal) {
  std::printf("MOXBENCH %s %s %.6f", iOperator, iInput, iOurs);
  for (const MoxBenchPeer& peer : iPeers) {
    if (peer.seconds < 0.0)
      std::printf(" %s=-", peer.name);
    else
      std::printf(" %s=%.6f", peer.name, peer.seconds);
  }
  std::printf(" goal=%g\n", iGoal);
  std::fflush(stdout);
}
