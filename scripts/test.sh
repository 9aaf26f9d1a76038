#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite in build/, the Debian packages'
# install test, then a short run of every fuzzer in a clang build of its own (build-fuzz/,
# instrumented with ASan and UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
build_dir=${VORANDEL_BUILD_DIR:-build}
jobs=${VORANDEL_JOBS:-$(nproc)}

# The fuzzers' build runs beside the suite at the lowest priority: it takes the time the suite's
# GUI tests leave idle while they wait for pages, frames and servers.
fuzz_dir=${VORANDEL_FUZZ_BUILD_DIR:-build-fuzz}
build_fuzzers() {
  local args=()
  if [ ! -f "$fuzz_dir/CMakeCache.txt" ]; then args=(-G Ninja); fi
  # They need only the packages that read replies; line tables are enough for their reports.
  nice -n 19 cmake -S . -B "$fuzz_dir" "${args[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
    -DVORANDEL_FUZZ=ON -DVORANDEL_BUILD_TESTS=OFF -DVORANDEL_BUILD_BENCHMARKS=OFF \
    "-DVORANDEL_ONLY=platform;store;services;ui;components;renderers;viewsTools;viewsStats;GOViews;viewsNews;viewsMedia" &&
    nice -n 19 cmake --build "$fuzz_dir" -j "$jobs"
}
fuzz_log=$(realpath -m "$build_dir/fuzz-build.log")
build_fuzzers >"$fuzz_log" 2>&1 &
fuzz_build=$!
trap 'kill "$fuzz_build" 2>/dev/null || true' EXIT

ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
# The Debian packages: checked by lintian, installed into a fresh Debian 12, self-tested there,
# purged. They hold the programs of the tree just tested, so nothing is compiled twice.
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" env VORANDEL_JOBS="$jobs" VORANDEL_PREBUILT="$(realpath "$build_dir")" \
  tests/packaging/deb-install.sh "$build_dir/deb"

if ! wait "$fuzz_build"; then
  tail -60 "$fuzz_log"
  echo "the fuzzers' build failed (the whole log: $fuzz_log)" >&2
  exit 1
fi
ctest --test-dir "$fuzz_dir" --output-on-failure -L fuzz -j "$jobs"
