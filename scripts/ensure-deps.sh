#!/usr/bin/env bash
# Installs what the game needs on Debian 12 when it is missing; quick when everything is there.
#   scripts/ensure-deps.sh play   - to build and run the game
#   scripts/ensure-deps.sh test   - also the test and benchmark libraries
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-play}"

packages=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  fonts-quicksand fonts-lato)
if [ "$mode" = test ]; then
  # xvfb: the benchmarks open real windows on a virtual X server (bench/run.sh).
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
  # The install test: the validators of the desktop entry and the metainfo, and what CPack's
  # Debian package needs to compute its dependencies (dpkg-shlibdeps, file).
  packages+=(desktop-file-utils appstream dpkg-dev file)
fi
# Node.js and npm install the level picture package; keep a newer node if one is there.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The picture packages, pinned by package-lock.json; reinstalled only when the lock file changes.
lock_hash=$(sha256sum package-lock.json | cut -d' ' -f1)
stamp=node_modules/.wordlume-lock
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$lock_hash" ] || [ ! -d node_modules/@twemoji/svg ] || [ ! -d node_modules/openmoji/color/svg ]; then
  echo "Installing the picture packages (npm ci)"
  npm ci --no-audit --no-fund --loglevel=error
  echo "$lock_hash" > "$stamp"
fi
