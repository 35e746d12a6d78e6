#!/usr/bin/env bash
# Installs what the build needs, fetches the real test scans, then builds and
# runs every test twice: a Release build, and a build with AddressSanitizer
# and UndefinedBehaviorSanitizer. Finally installs the library and builds a
# tiny consumer against the installed CMake package. Warnings are errors here
# (a developer build only shows them).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

./scripts/install-deps.sh
./scripts/fetch-test-data.sh || echo "warning: test data incomplete; tests that need it are skipped"

# The options are set every time: demo.sh shares build/ without the tests.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMOX_BUILD_TESTS=ON -DMOX_BUILD_TOOLS=ON -DMOX_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"

# -O1 with line tables only: readable sanitizer reports at half the compile
# time. The benchmarks are not built here; they have their own script.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g1" -DMOX_SANITIZE=ON \
  -DMOX_BUILD_TESTS=ON -DMOX_BUILD_TOOLS=ON -DMOX_BUILD_BENCH=OFF -DMOX_WERROR=ON
cmake --build build-sanitize -j"$jobs"
# The leak checker of this compiler misreads the dynamic TLS of a library
# opened at run time (the offset engine's module, with its TBB) and crashes
# at exit; not following __tls_get_addr avoids it.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j"$jobs"

rm -rf build-install install-tree
cmake --install build --prefix "$root/install-tree"
cmake -S tests/consumer -B build-install -DCMAKE_PREFIX_PATH="$root/install-tree"
cmake --build build-install -j"$jobs"
LD_LIBRARY_PATH="$root/install-tree/lib:${LD_LIBRARY_PATH:-}" ./build-install/mox_consumer
# The installed tool carries its own three.js: a page from it needs no build folder.
if [[ -f build/web-deps/three/three.core.js ]]; then
  printf 'v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n' > build-install/one.obj
  (unset MOX_THREE_DIR; LD_LIBRARY_PATH="$root/install-tree/lib:${LD_LIBRARY_PATH:-}" \
    install-tree/bin/moxmesh view build-install/one.obj --output build-install/one.html >/dev/null)
  [[ -f install-tree/share/moxmesh/three/three.core.js && -s build-install/one.html ]]
fi

# Further suites that land with their own scripts.
if [[ -x scripts/fuzz-smoke.sh ]]; then scripts/fuzz-smoke.sh; fi
# The Release ctest above already ran the Python suite; here it runs once more
# against the sanitizer build (the interpreter with the sanitizer runtimes).
if [[ -x scripts/test-python.sh ]] && grep -q '^MOX_BUILD_PYTHON:BOOL=ON' build-sanitize/CMakeCache.txt; then
  MOX_JOBS="$jobs" scripts/test-python.sh "$root/build-sanitize"
fi
echo "all tests passed"
