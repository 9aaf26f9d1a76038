#!/usr/bin/env bash
# Configures and builds Vorandel into build/ (or $VORANDEL_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VORANDEL_BUILD_DIR:-build}
jobs=${VORANDEL_JOBS:-$(nproc)}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${VORANDEL_BUILD_TYPE:-Release} "$@"
cmake --build "$build_dir" -j "$jobs"
