#!/usr/bin/env bash
# Builds one fuzz target with clang, libFuzzer and the address and undefined-
# behaviour sanitizers in a build tree of its own, then runs it for a bounded
# time over its seeds, its regression inputs and the corpus it has grown so
# far. Fails when the fuzzer finds a crash, a leak, a hang or undefined
# behaviour (the input that caused it is left in the build tree and named in
# the output).
#
#   tests/fuzz/run-fuzz.sh <name> [seconds=60] [build dir=build/fuzz-build]
#   tests/fuzz/run-fuzz.sh all [seconds=60] [build dir]
#
# "all" runs every target of tests/fuzz/CMakeLists.txt, one after the other,
# and names those that failed. It first checks that every fuzz source, seed
# folder, regression folder and dictionary here belongs to a target, so that
# one left out of the list is not skipped without a word. FUZZ_JOBS (4) is
# how many compile jobs build them.
set -euo pipefail
name=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=${3:-$source_dir/build/fuzz-build}

configure() {
  local flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DQUENBY_FUZZ=ON -DQUENBY_BUILD_BENCH=OFF >/dev/null
}

if [ "$name" = all ]; then
  mapfile -t targets < <(sed -n 's/^quenby_fuzz_target(\([a-z0-9_]*\).*/\1/p' "$here/CMakeLists.txt")
  if [ "${#targets[@]}" -eq 0 ]; then
    echo "run-fuzz: no targets in $here/CMakeLists.txt" >&2
    exit 2
  fi
  stray=()
  for source in "$here"/*Fuzz.cpp; do
    grep -q "SOURCES $(basename "$source")" "$here/CMakeLists.txt" || stray+=("$(basename "$source")")
  done
  for extra in "$here"/seeds/* "$here"/regression/* "$here"/*.dict; do
    [ -e "$extra" ] || continue
    owner=$(basename "$extra" .dict)
    printf '%s\n' "${targets[@]}" | grep -qx "$owner" || stray+=("${extra#"$here"/}")
  done
  if [ "${#stray[@]}" -gt 0 ]; then
    echo "run-fuzz: not part of any target in tests/fuzz/CMakeLists.txt: ${stray[*]}" >&2
    exit 2
  fi
  configure
  cmake --build "$build" -j"${FUZZ_JOBS:-4}" --target "${targets[@]/#/fuzz_}"
  failed=()
  for target in "${targets[@]}"; do
    echo "=== $target (${seconds} s)"
    "$0" "$target" "$seconds" "$build" > "$build/fuzz-$target.log" 2>&1 || failed+=("$target")
    grep -E '^(stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' \
      "$build/fuzz-$target.log" || true
  done
  echo "run-fuzz: ${#targets[@]} targets, ${#failed[@]} failed${failed[*]:+: ${failed[*]}} (logs: $build/fuzz-<target>.log)"
  [ "${#failed[@]}" -eq 0 ]
  exit
fi

configure
cmake --build "$build" --target "fuzz_$name"

corpus=$build/corpus/$name
artifacts=$build/artifacts/$name/
mkdir -p "$corpus" "$artifacts"
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts")
if [ -f "$here/$name.dict" ]; then
  args+=(-dict="$here/$name.dict")
fi
# New inputs go to the first folder only: the kept ones stay as they are.
dirs=("$corpus")
for kept in "$here/seeds/$name" "$here/regression/$name"; do
  if [ -d "$kept" ]; then
    dirs+=("$kept")
  fi
done
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}suppressions=$source_dir/scripts/sanitizers/asan.supp"
exec "$build/fuzz/fuzz_$name" "${args[@]}" "${dirs[@]}"
