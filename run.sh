#!/usr/bin/env bash
# Installs what is missing, builds the client and what it starts (the
# `product` target: not the tests or the benchmarks) and starts it against
# the demo service, with its per-user folder in the build tree unless
# QUENBY_HOME names another.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh --target product
BUILD_DIR=${BUILD_DIR:-build}
# The client's windows need an X server; without one, say how to get one
# rather than failing on the first window.
if [ -z "${DISPLAY:-}" ] && [ "${QUENBY_DISPLAY:-}" != headless ] && [ "${1:-}" != --help ]; then
  cat >&2 <<'EOF'
run.sh: there is no X server (DISPLAY is not set), so the client's windows have
nowhere to appear. Start it on a virtual X server (the xvfb package):

    xvfb-run -a -s "-screen 0 1280x1024x24" ./run.sh

or set DISPLAY to a screen you can see. QUENBY_DISPLAY=headless ./run.sh runs
it without a screen, where nobody can answer its windows.
EOF
  exit 2
fi
export QUENBY_HOME="${QUENBY_HOME:-$(cd "$BUILD_DIR" && pwd)/demo-home}"
mkdir -p "$QUENBY_HOME"
# The first run makes the profile "Default" for the demo service's user
# "demo"; later runs take the profile as it was left.
if [ ! -d "$QUENBY_HOME/Profiles" ] && [ $# -eq 0 ]; then
  set -- "-createprofile:Default,demo,demo.quenby.test,5060,sip.demo.quenby.test"
fi
exec "$BUILD_DIR/bin/quenby" "$@"
