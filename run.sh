#!/usr/bin/env bash
# Installs what is missing, builds the project and starts the client against
# the demo service, with its per-user folder in the build tree unless
# QUENBY_HOME names another.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR"
export QUENBY_HOME="${QUENBY_HOME:-$(cd "$BUILD_DIR" && pwd)/demo-home}"
mkdir -p "$QUENBY_HOME"
# The first run makes the profile "Default" for the demo service's user
# "demo"; later runs take the profile as it was left.
if [ ! -d "$QUENBY_HOME/Profiles" ] && [ $# -eq 0 ]; then
  set -- "-createprofile:Default,demo,demo.quenby.test,5060,sip.demo.quenby.test"
fi
exec "$BUILD_DIR/bin/quenby" "$@"
