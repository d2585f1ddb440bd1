#!/usr/bin/env bash
# The one list of Debian packages the project needs to build, run and test.
# Installs whatever is missing; does nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libace-dev zlib1g-dev libminizip-dev libisal-dev gsoap libgsoap-dev libsrtp2-dev libssl-dev
  libhunspell-dev hunspell-en-us
  libxml2-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libpng-dev libjpeg-dev libgif-dev libcurl4-openssl-dev libsqlite3-dev sqlite3
  libx11-dev libxext-dev xvfb xauth openbox
  libxtst-dev libsystemd-dev dbus-daemon libsecret-1-dev
  nlohmann-json3-dev liblitehtml-dev libgumbo-dev
  clang libclang-rt-14-dev lld
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
