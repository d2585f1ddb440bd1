#!/usr/bin/env bash
# Installs what is missing, builds the project and starts the client.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR"
if [ -x "$BUILD_DIR/bin/quenby" ]; then
  exec "$BUILD_DIR/bin/quenby" "$@"
fi
echo "Built. The client's start-up is not built yet: there is no program to start."
