#!/usr/bin/env bash
# Installs what is missing, builds the project and starts the client (for
# now the skin preview, see README).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR"
if [ -x "$BUILD_DIR/bin/quenby" ]; then
  exec "$BUILD_DIR/bin/quenby" "$@"
fi
# Until the client's own start-up exists, the default theme's sample window is
# shown in the skin preview (or, without an X11 screen, written to a PNG file).
echo "Built. The client's start-up is not built yet: showing the sample skin in skinview."
exec "$BUILD_DIR/bin/skinview" "$@"
