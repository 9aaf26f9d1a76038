#!/usr/bin/env bash
# Configures and builds Vorandel into build/ (or $VORANDEL_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VORANDEL_BUILD_DIR:-build}
jobs=${VORANDEL_JOBS:-$(nproc)}
generator=()
# Ninja for a new build folder: it schedules the whole tree at once and rebuilds only what changed.
if [ ! -f "$build_dir/CMakeCache.txt" ]; then generator=(-G Ninja); fi
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=${VORANDEL_BUILD_TYPE:-Release} "$@"
cmake --build "$build_dir" -j "$jobs"
