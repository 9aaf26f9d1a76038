#!/usr/bin/env bash
# Configures and builds Vorandel into build/ (or $VORANDEL_BUILD_DIR). Every VORANDEL_* variable of
# the environment that is a build setting (VORANDEL_STEAM_API_KEY=..., VORANDEL_SERVICE_FORMS=seed)
# goes to CMake, so a key can be given on the command line of run.sh or test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VORANDEL_BUILD_DIR:-build}
jobs=${VORANDEL_JOBS:-$(nproc)}
generator=()
# Ninja for a new build folder: it schedules the whole tree at once and rebuilds only what changed.
if [ ! -f "$build_dir/CMakeCache.txt" ]; then generator=(-G Ninja); fi
# The scripts' own knobs, not build settings.
script_knobs=" VORANDEL_BUILD_DIR VORANDEL_JOBS VORANDEL_BUILD_TYPE VORANDEL_FUZZ_BUILD_DIR "
settings=()
while IFS='=' read -r name value; do
  case "$script_knobs" in *" $name "*) continue ;; esac
  settings+=("-D$name=$value")
done < <(env | grep -E '^VORANDEL_[A-Z0-9_]+=' || true)
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=${VORANDEL_BUILD_TYPE:-Release} "${settings[@]}" "$@"
cmake --build "$build_dir" -j "$jobs"
