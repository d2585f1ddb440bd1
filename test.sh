#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Extra arguments go to ctest (for example: ./test.sh -L Misc).
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
desks=$(scripts/desks.sh "$BUILD_DIR")
cd "$BUILD_DIR"
# The unit suites keep every processor busy; the roads (label e2e) wait at a
# person's pace far more than they compute, so they run after them as many at
# once as the tree has desks (QUENBY_E2E_DESKS, cmake/QuenbyDesks.cmake).
# Both runs are made whatever the first found; a failure in either fails.
rc=0
ctest --output-on-failure -j"$(nproc)" -LE 'fuzz|e2e' "$@" || rc=$?
ctest --output-on-failure -j"$desks" -L e2e -LE fuzz "$@" || rc=$?
exit "$rc"
