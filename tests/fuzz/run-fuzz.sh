#!/usr/bin/env bash
# Builds one fuzz target with clang, libFuzzer and the address and undefined-
# behaviour sanitizers in a build tree of its own, then runs it for a bounded
# time over its seeds and the corpus it has grown so far. Fails when the
# fuzzer finds a crash, a leak or undefined behaviour (the input that caused
# it is left in the build tree and named in the output).
#
#   tests/fuzz/run-fuzz.sh <name> [seconds=60] [build dir=build/fuzz-build]
set -euo pipefail
name=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=${3:-$source_dir/build/fuzz-build}

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DQUENBY_FUZZ=ON -DQUENBY_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "fuzz_$name"

corpus=$build/corpus/$name
artifacts=$build/artifacts/$name/
mkdir -p "$corpus" "$artifacts"
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts")
if [ -f "$here/$name.dict" ]; then
  args+=(-dict="$here/$name.dict")
fi
dirs=("$corpus")
if [ -d "$here/seeds/$name" ]; then
  dirs+=("$here/seeds/$name")
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}suppressions=$source_dir/scripts/sanitizers/asan.supp"
exec "$build/fuzz/fuzz_$name" "${args[@]}" "${dirs[@]}"
