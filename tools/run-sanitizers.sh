#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer into a build
# folder of its own and runs the test suite there.
#   tools/run-sanitizers.sh [build-dir] [ctest arguments...]
# Environment: JOBS (default 2), CXX (default clang++-14 when installed, else the system's),
# EXTRA_CMAKE_ARGS (e.g. "-DVORANDEL_FUZZ=ON" to build the fuzzers in the same tree).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-asan}
shift || true
jobs=${JOBS:-2}
compiler=${CXX:-}
if [ -z "$compiler" ] && command -v clang++-14 >/dev/null; then compiler=clang++-14; fi

generator=()
if [ ! -f "$build_dir/CMakeCache.txt" ]; then generator=(-G Ninja); fi
cmake_args=(-S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORANDEL_SANITIZE=ON -DVORANDEL_BUILD_BENCHMARKS=OFF)
if [ -n "$compiler" ]; then cmake_args+=(-DCMAKE_CXX_COMPILER="$compiler"); fi
# shellcheck disable=SC2206
cmake_args+=(${EXTRA_CMAKE_ARGS:-})
cmake "${cmake_args[@]}"
cmake --build "$build_dir" -j"$jobs"

# Leaks are reported at exit; Qt's own caches (fonts, QML type data) are suppressed.
suppressions=$(mktemp)
trap 'rm -f "$suppressions"' EXIT
cat > "$suppressions" <<'SUPP'
leak:libfontconfig
leak:libQt6Qml
leak:libQt6Quick
leak:libQt6Gui
leak:libQt6Core
leak:libQt6WebEngineCore
leak:libEGL
leak:libGLX
leak:libdbus
SUPP
# Reports name functions, files and lines (Debian's llvm-14 package has the symbolizer).
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
  for symbolizer in llvm-symbolizer-14 llvm-symbolizer; do
    if command -v "$symbolizer" >/dev/null; then
      ASAN_SYMBOLIZER_PATH=$(command -v "$symbolizer")
      break
    fi
  done
fi
if [ -n "${ASAN_SYMBOLIZER_PATH:-}" ]; then
  export ASAN_SYMBOLIZER_PATH
else
  echo "llvm-symbolizer not found (apt-get install llvm-14): reports will show bare addresses" >&2
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$suppressions:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QTWEBENGINE_DISABLE_SANDBOX=1
status=0
ctest --test-dir "$build_dir" --output-on-failure -LE "fuzz|gui" -j"$jobs" "$@" || status=1
# The GUI tests (label gui) run a real window and QtWebEngine: Chromium frees some objects with a
# mismatched size, and the GL driver is unloaded before the leak check can name what it kept.
# Memory errors and undefined behaviour still stop them; only those two checks are off.
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0:new_delete_type_mismatch=0" \
  ctest --test-dir "$build_dir" --output-on-failure -L gui -LE fuzz -j"$jobs" "$@" || status=1
exit $status
