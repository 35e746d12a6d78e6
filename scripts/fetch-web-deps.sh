#!/usr/bin/env bash
# Fetches the browser code that `moxmesh view` embeds in its pages: the npm
# package three (its two ES modules, the orbit controls, the licence), into
# FOLDER once (the build calls it with build/web-deps/three). Never committed.
#   scripts/fetch-web-deps.sh FOLDER
set -euo pipefail
version=0.188.0
# The page runs this code in the user's browser: the tarball must be the one
# this version was checked with, whatever the registry serves.
sha256=6a831e501974e52888e996ef7f02dd6e4d964e469717f3171249a14049d8b8d9
target=${1:?usage: fetch-web-deps.sh FOLDER}
files=(build/three.core.js build/three.module.js examples/jsm/controls/OrbitControls.js LICENSE)
if [[ "$(cat "$target/VERSION" 2>/dev/null)" == "$version" ]]; then exit 0; fi
if ! command -v npm >/dev/null 2>&1; then
  echo "fetch-web-deps: npm not found; moxmesh view will report that three.js is missing" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && timeout 300 npm pack --silent --fetch-retries=1 --fetch-timeout=60000 "three@$version" >/dev/null)
if ! echo "$sha256  $work/three-$version.tgz" | sha256sum --check --status; then
  echo "fetch-web-deps: three-$version.tgz does not match its recorded checksum; not used" >&2
  exit 1
fi
tar -xzf "$work/three-$version.tgz" -C "$work" "${files[@]/#/package/}"
mkdir -p "$work/out"
for f in "${files[@]}"; do mv "$work/package/$f" "$work/out/"; done
echo "$version" > "$work/out/VERSION"
mkdir -p "$(dirname "$target")"
rm -rf "$target" && mv "$work/out" "$target"
echo "fetch-web-deps: three $version in $target"
