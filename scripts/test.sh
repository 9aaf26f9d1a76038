#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite in build/, then a short run of
# every fuzzer in a clang build of its own (build-fuzz/, instrumented with ASan and UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
build_dir=${VORANDEL_BUILD_DIR:-build}
jobs=${VORANDEL_JOBS:-$(nproc)}
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
# The Debian packages: built, checked by lintian, installed into a fresh Debian 12, self-tested there, purged.
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
# They hold the programs of the tree just tested, so nothing is compiled twice.
"${sudo_cmd[@]}" env VORANDEL_JOBS="$jobs" VORANDEL_PREBUILT="$(realpath "$build_dir")" \
  tests/packaging/deb-install.sh "$build_dir/deb"

fuzz_dir=${VORANDEL_FUZZ_BUILD_DIR:-build-fuzz}
fuzz_args=()
if [ ! -f "$fuzz_dir/CMakeCache.txt" ]; then fuzz_args=(-G Ninja); fi
# The fuzzers need only the packages that read replies; line tables are enough for their reports.
cmake -S . -B "$fuzz_dir" "${fuzz_args[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  -DVORANDEL_FUZZ=ON -DVORANDEL_BUILD_TESTS=OFF -DVORANDEL_BUILD_BENCHMARKS=OFF \
  "-DVORANDEL_ONLY=platform;store;services;ui;components;renderers;viewsTools;viewsStats;GOViews;viewsNews;viewsMedia"
cmake --build "$fuzz_dir" -j "$jobs"
ctest --test-dir "$fuzz_dir" --output-on-failure -L fuzz -j "$jobs"
