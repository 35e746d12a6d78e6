#!/usr/bin/env bash
# Installs what the build needs, fetches the real test scans, then builds and
# runs every test twice: a Release build, and a build with AddressSanitizer
# and UndefinedBehaviorSanitizer. Finally installs the library and builds a
# tiny consumer against the installed CMake package.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

./scripts/install-deps.sh
./scripts/fetch-test-data.sh || echo "warning: test data incomplete; tests that need it are skipped"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

# -O1 with line tables only: readable sanitizer reports at half the compile time.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g1" -DMOX_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")

rm -rf build-install install-tree
cmake --install build --prefix "$root/install-tree"
cmake -S tests/consumer -B build-install -DCMAKE_PREFIX_PATH="$root/install-tree"
cmake --build build-install -j"$jobs"
LD_LIBRARY_PATH="$root/install-tree/lib:${LD_LIBRARY_PATH:-}" ./build-install/mox_consumer
echo "all tests passed"
