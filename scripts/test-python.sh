#!/usr/bin/env bash
# Builds the Python module moxmesh and runs its pytest suite with Debian's
# python3 (the interpreter python3-numpy and python3-pybind11 serve, even when
# another python3 comes first on the PATH).
#
#   scripts/test-python.sh [BUILD_DIR] [pytest options...]
#
# BUILD_DIR (default build-python) is configured when it is new and reused
# otherwise; the module and the tool are (re)built in it. A sanitizer build
# (MOX_SANITIZE=ON) runs the interpreter with the sanitizer runtimes preloaded.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-python}
shift $(( $# > 0 ? 1 : 0 ))
python=${MOX_PYTHON:-/usr/bin/python3}

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMOX_BUILD_PYTHON=ON -DPython3_EXECUTABLE="$python"
elif ! grep -q '^MOX_BUILD_PYTHON:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake "$build" -DMOX_BUILD_PYTHON=ON -DPython3_EXECUTABLE="$python"
fi
cmake --build "$build" -j"${MOX_JOBS:-6}" --target moxmesh_python moxmesh

module=$(find "$build/python" -maxdepth 1 -name 'moxmesh*.so' | head -n 1)
[[ -n "$module" ]] || { echo "test-python.sh: no module built in $build/python" >&2; exit 1; }

env_args=(PYTHONPATH="$(dirname "$module")" MOX_TOOL="$build/tools/moxmesh" PYTHONDONTWRITEBYTECODE=1)
if grep -q '^MOX_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
  env_args+=(LD_PRELOAD="$("${compiler:-c++}" -print-file-name=libasan.so) $("${compiler:-c++}" -print-file-name=libubsan.so)"
             ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}")
fi
exec env "${env_args[@]}" "$python" -m pytest -q -p no:cacheprovider "$root/python/tests" "$@"
