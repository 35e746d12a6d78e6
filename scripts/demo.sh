#!/usr/bin/env bash
# Installs what the build needs, builds in Release and runs the main job:
# the demo on the tool's own scan-like sample mesh, results in demo-output/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# build/ is shared with test.sh, which turns the tests back on.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMOX_BUILD_TESTS=OFF -DMOX_BUILD_TOOLS=ON
cmake --build build -j"$(nproc)"
./build/tools/moxmesh demo --out demo-output "$@"
