#!/usr/bin/env bash
# Installs what is missing and builds the project in BUILD_DIR (build/ unless
# set): the one build that ./run.sh, ./test.sh and CI share.
# Extra arguments go to `cmake --build` (for example: --target quenby).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
# The compiler cache hits from any checkout of the project.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 \
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUENBY_DEBUG_INFO="${QUENBY_DEBUG_INFO:-full}" \
  -DQUENBY_WERROR="${QUENBY_WERROR:-OFF}" >/dev/null
cmake --build "$BUILD_DIR" "$@"
