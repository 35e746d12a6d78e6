#!/usr/bin/env bash
# Builds the benchmarks (Release, build-bench/) and runs every one on the
# cached real scans, then prints one table: operator, input, our time, each
# peer's time (seconds), the ratio ours / fastest peer, the goal and whether
# it is met. The goal is the largest acceptable ratio, set by each benchmark:
# 1 where the peer does the same work (at least as fast as the fastest peer),
# 3 for decimation (within three times meshoptimizer's time), none where the
# peers do other work (repair) or there is no packaged peer.
# Peers that are not installed show as "-" (MOX_WITH_BENCH_PEERS=1
# ./scripts/install-deps.sh installs them); our side is timed regardless.
# Usage: scripts/bench.sh [--quick] [--no-build]
#   --quick     smaller inputs where a benchmark offers them
#   --no-build  run what build-bench/ already holds
# Each program's full report is kept in build-bench/bench-logs/<program>.log.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=()
build=1
for arg in "$@"; do
  case $arg in
    --quick) quick=(--quick) ;;
    --no-build) build=0 ;;
    *) echo "usage: $0 [--quick] [--no-build]" >&2; exit 2 ;;
  esac
done

if ((build)); then
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMOX_BUILD_BENCH=ON -DMOX_BUILD_TESTS=OFF >/dev/null
  cmake --build build-bench -j"$(nproc)"
fi

logs=build-bench/bench-logs
mkdir -p "$logs"
summary=$logs/summary.txt
: >"$summary"
failed=0
for program in build-bench/bench/*/mox_bench_*; do
  [[ -x $program ]] || continue
  name=$(basename "$program")
  args=()
  # Only the decimation benchmark takes --quick.
  if [[ $name == mox_bench_decimation ]]; then args=("${quick[@]}"); fi
  echo "running $name ${args[*]:-}" >&2
  if ! "$program" "${args[@]}" >"$logs/$name.log" 2>&1; then
    echo "warning: $name failed (see $logs/$name.log)" >&2
    failed=1
  fi
  grep '^MOXBENCH ' "$logs/$name.log" >>"$summary" || true
done

# One row per summary line: MOXBENCH op input ours [peer=secs|peer=-]... goal=r
awk '
  BEGIN { printf "%-22s %-18s %10s  %-44s %8s %6s %s\n", "operator", "input", "ours (s)", "peers (s)", "ratio", "goal", "met" }
  {
    op = $2; input = $3; ours = $4; peers = ""; best = -1; goal = 0
    for (i = 5; i <= NF; ++i) {
      if ($i ~ /^goal=/) { goal = substr($i, 6) + 0; continue }
      split($i, kv, "=")
      peers = peers (peers == "" ? "" : " ") kv[1] " " (kv[2] == "-" ? "-" : sprintf("%.4g", kv[2]))
      if (kv[2] != "-" && (best < 0 || kv[2] + 0 < best)) best = kv[2] + 0
    }
    ratio = (best > 0) ? sprintf("%.2f", ours / best) : "-"
    met = "-"
    if (goal > 0 && best > 0) met = (ours / best <= goal) ? "yes" : "NO"
    printf "%-22s %-18s %10.4g  %-44s %8s %6s %s\n", op, input, ours, (peers == "" ? "(none)" : peers), ratio, (goal > 0 ? goal : "-"), met
  }' "$summary"
exit $failed
