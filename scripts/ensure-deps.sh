#!/usr/bin/env bash
# Installs what the game needs on Debian 12 when it is missing; quick when everything is there.
#   scripts/ensure-deps.sh play   - to build and run the game
#   scripts/ensure-deps.sh test   - also the test and benchmark libraries, and the web build's tools
#   scripts/ensure-deps.sh web    - the web build's tools: Debian's emscripten, and what fetching
#                                   and building the libraries from Debian's source packages needs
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
if [ "$mode" = test ] || [ "$mode" = web ]; then
  # The web build: the compiler, wasm-opt, `apt-get source` (dpkg-dev) and the libraries' own
  # build tools; chromium for the browser tests.
  packages+=(emscripten binaryen dpkg-dev make python3 chromium)
fi
# Node.js and npm install the level picture package; keep a newer node if one is there.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# apt may be busy with another program's install: wait for dpkg's lock, and try again a few
# times when something else held the package lists' lock (which that wait does not cover).
apt_get() {
  local try
  for try in 1 2 3 4 5; do
    $sudo apt-get -o DPkg::Lock::Timeout=600 "$@" && return 0
    [ "$try" -lt 5 ] && { echo "apt-get $1 failed; trying again in 20 s (apt may be busy)" >&2; sleep 20; }
  done
  return 1
}

need_update=false
if [ "$mode" = test ] || [ "$mode" = web ]; then
  # The web build fetches its libraries' sources with `apt-get source`, which needs deb-src
  # entries; added once, beside the system's own sources. The release's own sources only: the
  # libraries are built from the release's versions (scripts/web/build-deps.sh names them).
  src_list=/etc/apt/sources.list.d/wordlume-src.sources
  if [ ! -f "$src_list" ] && ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Adding Debian's source package entries ($src_list)"
    $sudo tee "$src_list" >/dev/null <<'END'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
END
    need_update=true
  fi
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" = true ]; then
  apt_get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The picture packages, pinned by package-lock.json; reinstalled only when the lock file changes.
lock_hash=$(sha256sum package-lock.json | cut -d' ' -f1)
stamp=node_modules/.wordlume-lock
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$lock_hash" ] || [ ! -d node_modules/@twemoji/svg ] || [ ! -d node_modules/openmoji/color/svg ]; then
  echo "Installing the picture packages (npm ci)"
  npm ci --no-audit --no-fund --loglevel=error
  echo "$lock_hash" > "$stamp"
fi
