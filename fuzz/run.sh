#!/usr/bin/env bash
# Fuzzes each target for the given number of seconds (default 60), all side by side, with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, starting from the seeds in
# fuzz/corpus/<target>. Usage: bash fuzz/run.sh [seconds] [target...]
# What the runs find beyond the seeds stays in build/fuzz/corpus/<target>; inputs that fault go
# to build/fuzz/findings/<target>. A finding whose fault is mended belongs in fuzz/corpus/<target>,
# which CI replays.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KRALLO_BUILD_DIR:-$top/build}/fuzz
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(picture_reader score_file score_round_trip)

. "$top/cmake/ensure-packages.sh"
ensure_packages cmake make clang libclang-rt-14-dev libsdl2-dev libgl-dev

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DKRALLO_SANITIZE=ON -DKRALLO_BUILD_FUZZ=ON \
  -DKRALLO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/krallo_fuzz_}"

# The targets write every input to a file, and the round trip forces each save to the disk: a
# folder in memory keeps that from setting the pace.
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/findings/$target"
  "$build/fuzz/krallo_fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target/" -max_len=8192 ${KRALLO_FUZZ_FLAGS:-} \
    "$build/corpus/$target" "$top/fuzz/corpus/$target" >"$build/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
  target=${targets[$i]}
  # A single run reports its total at the end; a forked run, one line per job.
  runs=$(grep -a -o 'stat::number_of_executed_units: [0-9]*' "$build/$target.log" | grep -o '[0-9]*$' || true)
  [ -n "$runs" ] || runs=$(grep -a -o '^#[0-9][0-9]*' "$build/$target.log" | tail -1 | tr -d '#' || true)
  coverage=$(grep -a -o 'cov: [0-9]* ft: [0-9]*' "$build/$target.log" | tail -1 || echo "cov: ?")
  [ -n "$runs" ] || runs="?"
  found=$(find "$build/findings/$target" -type f | wc -l)
  echo "$target: $runs executions, $coverage, corpus $(ls "$build/corpus/$target" | wc -l) inputs, $found findings"
done
[ $status -eq 0 ] || echo "a target faulted: see $build/<target>.log and $build/findings/"
exit $status
