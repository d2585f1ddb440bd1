#!/usr/bin/env bash
# Builds everything with clang and the address and undefined-behaviour
# sanitizers in a build tree of its own and runs the whole suite there; the
# first error ends the run that made it.
#   scripts/sanitize.sh                  # ASan and UBSan, build-sanitize/
#   QUENBY_SANITIZE=thread SANITIZE_BUILD_DIR=build-tsan scripts/sanitize.sh
# Extra arguments go to ctest (for example: scripts/sanitize.sh -L Misc);
# SANITIZE_EXCLUDE names the labels left out (fuzz by default);
# SANITIZE_STEPS=build only builds, SANITIZE_STEPS=test only runs the tests
# of a tree already built; SANITIZE_TARGETS names what to build (all of it
# by default). QUENBY_WERROR=ON makes a compiler warning fail the build, as
# it does the ordinary tree's (CI sets it for both).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
sanitizers=${QUENBY_SANITIZE:-address,undefined}
build=${SANITIZE_BUILD_DIR:-build-sanitize}
jobs=${SANITIZE_JOBS:-$(nproc)}
steps=${SANITIZE_STEPS:-all}

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 \
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
if [ "$steps" != test ]; then
  settings=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DQUENBY_DEBUG_INFO="${QUENBY_DEBUG_INFO:-full}"
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    -DQUENBY_SANITIZE="$sanitizers" -DQUENBY_BUILD_BENCH=OFF
    -DQUENBY_WERROR="${QUENBY_WERROR:-OFF}")
  # Configured only when the tree is new or its settings changed (the build
  # itself configures again when a CMakeLists.txt changed): while CMake
  # configures, each test program's discovery file includes itself until the
  # generation writes it (CMake's GoogleTest module), so a ctest that lists
  # the tree then, as CI's sanitized roads do beside this build, recurses.
  stamp=$build/.sanitize-settings
  if [ ! -f "$build/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "${settings[*]}" ]; then
    cmake -S . -B "$build" "${settings[@]}" >/dev/null
    echo "${settings[*]}" >"$stamp"
  fi
  # shellcheck disable=SC2086 # the targets are words
  cmake --build "$build" -j"$jobs" ${SANITIZE_TARGETS:+--target $SANITIZE_TARGETS}
fi
[ "$steps" = build ] && exit 0

supp=$(pwd)/scripts/sanitizers
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=0:suppressions=$supp/asan.supp
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$supp/lsan.supp:print_suppressions=0
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp
cd "$build"
ctest --output-on-failure -j"$jobs" -LE "${SANITIZE_EXCLUDE:-fuzz}" "$@"
