#!/usr/bin/env bash
# Prints how many end-to-end roads the build tree BUILD_DIR (build/ unless
# named) runs at once: its QUENBY_E2E_DESKS, 1 for a tree without it.
set -euo pipefail
cd "$(dirname "$0")/.."
desks=$(sed -n 's/^QUENBY_E2E_DESKS:STRING=//p' "${1:-build}/CMakeCache.txt" 2>/dev/null || true)
echo "${desks:-1}"
