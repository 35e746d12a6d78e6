#!/usr/bin/env bash
# A short libFuzzer run per mesh format (reader -> mesh -> writer -> reader),
# from the seed corpus the build makes plus the saved regressions. Skipped
# cleanly when clang or libFuzzer is not installed (Debian: clang
# libclang-rt-14-dev). FUZZ_SECONDS sets the run per format (default 10).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-10}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz-smoke: clang++ not found, skipped"
  exit 0
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o /tmp/mox-fuzz-probe.$$ 2>/dev/null; then
  echo "fuzz-smoke: libFuzzer not available for clang++, skipped"
  exit 0
fi
rm -f /tmp/mox-fuzz-probe.$$

jobs=$(nproc)
((jobs > 6)) && jobs=6
cmake -S fuzz -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None >/dev/null
cmake --build build-fuzz -j"$jobs"

for format in obj ply stl off; do
  corpus=build-fuzz/corpus/$format
  mkdir -p "$corpus"
  echo "fuzz-smoke: $format for ${seconds}s"
  ./build-fuzz/mox_fuzz_$format -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/crash-$format- "$corpus" build-fuzz/seeds/$format fuzz/regressions/$format
done
echo "fuzz-smoke: no failure"
