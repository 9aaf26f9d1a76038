#!/usr/bin/env bash
# The long fuzzing campaign: each libFuzzer target for RUNS executions (10 million by default),
# PARALLEL targets at a time, each with WORKERS processes (default 1) sharing the RUNS, from the seeds in fuzz/corpus/ (new finds go to the build's corpus folder).
#   tools/fuzz-long.sh [build-dir] [target...]     (targets without the fuzz_ prefix)
# Builds with clang-14 (instrumented for libFuzzer, ASan and UBSan) when the build folder has
# no fuzzers yet. Each run's logs are under <build-dir>/fuzz-logs/<target>.d/; the script prints
# every target's execution count, summed over its workers.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath -m "${1:-build-fuzz}")
shift || true
runs=${RUNS:-10000000}
parallel=${PARALLEL:-2}
# MAX_TIME (seconds) stops each run early, for a campaign shorter than RUNS executions.
time_limit=()
if [ -n "${MAX_TIME:-}" ]; then time_limit=(-max_total_time="$MAX_TIME"); fi
jobs=${JOBS:-2}
workers=${WORKERS:-1}

if [ ! -f "$build_dir/CMakeCache.txt" ] || ! grep -q "VORANDEL_FUZZ:BOOL=ON" "$build_dir/CMakeCache.txt"; then
  cmake -S . -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++-14 -DVORANDEL_FUZZ=ON -DVORANDEL_BUILD_BENCHMARKS=OFF
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^vorandel_fuzzer(\([a-z_]*\) .*/\1/p' fuzz/CMakeLists.txt; \
                         sed -n 's/^set(feeds \(.*\))/\1/p' fuzz/CMakeLists.txt | tr ' ' '\n' | sed 's/=.*//; s/^/youtube_/')
fi
cmake --build "$build_dir" -j"$jobs" --target "${targets[@]/#/fuzz_}"

logs="$build_dir/fuzz-logs"
mkdir -p "$logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
status=0
run_one() {
  local name=$1
  local corpus=$build_dir/fuzz/corpus/$name seeds=$PWD/fuzz/corpus/$name binary=$build_dir/fuzz/fuzz_$name
  local work=$logs/$name.d
  mkdir -p "$corpus" "$work"
  rm -f "$work"/fuzz-*.log
  local options=(-timeout=20 -rss_limit_mb=4096 -max_len=1048576 -print_final_stats=1 "${time_limit[@]}")
  local ok=1
  if [ "$workers" -gt 1 ]; then
    # Parallel workers share the corpus folder; each writes fuzz-<n>.log in its working folder.
    (cd "$work" && "$binary" -runs=$((runs / workers)) -jobs="$workers" -workers="$workers" "${options[@]}" \
       "$corpus" "$seeds" > "$logs/$name.log" 2>&1) || ok=0
  else
    (cd "$work" && "$binary" -runs="$runs" "${options[@]}" "$corpus" "$seeds" > "$work/fuzz-0.log" 2>&1) || ok=0
  fi
  local total
  total=$(cat "$work"/fuzz-*.log | awk '/stat::number_of_executed_units/ {sum += $2} END {print sum + 0}')
  if [ $ok -eq 1 ] && ! grep -qE "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:" "$work"/fuzz-*.log; then
    echo "$name: $total executions, no finding"
  else
    echo "$name: FAILED after $total executions, see $work"
    return 1
  fi
}
pids=()
for name in "${targets[@]}"; do
  run_one "$name" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
