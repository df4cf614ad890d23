#!/usr/bin/env bash
# Builds the libraries of the web build (zlib, libpng, FreeType, SDL2, SDL2_image with PNG and SVG,
# SDL2_ttf, SDL2_mixer with WAV) for WebAssembly with Debian's emscripten, from Debian's own source
# packages (`apt-get source`, with Debian's patches applied), into a prefix outside the clone.
# The toolchain's download-on-demand ports are never used: this machine reaches Debian's archive
# and npm only, and this way the browser runs the very library versions the desktop build uses.
#
#   scripts/web/build-deps.sh          builds what is missing, then prints the prefix
#
# The prefix is ${WL_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wordlume/web-deps}/<key>, the
# key a hash of this script, the compiler's version and the source packages' versions, so a
# change of any of them builds a new prefix and a fresh clone on the same machine builds nothing.
# Needs what `scripts/ensure-deps.sh web` installs. JOBS=4 sets the build's parallelism.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
jobs="${JOBS:-4}"
cache_root="${WL_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wordlume/web-deps}"
# emscripten's own scripts need Debian's node modules (acorn and friends) on the module path.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# Debian source package, and the folder name its build uses here.
packages=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)

# The exact source versions apt would fetch (from the local package lists: no network).
uris=$(cd /tmp && apt-get source --print-uris -qq "${packages[@]}" 2>/dev/null | grep -o "'[^']*\.dsc'" | tr -d "'" | sort)
if [ "$(printf '%s\n' "$uris" | grep -c .)" -ne ${#packages[@]} ]; then
  echo "build-deps: apt does not know all the source packages (${packages[*]})." >&2
  echo "            Run scripts/ensure-deps.sh web (it adds the deb-src entries)." >&2
  exit 1
fi
key=$( { sha256sum "$0" | cut -d' ' -f1; emcc --version | head -1; printf '%s\n' "$uris" | sed 's|.*/||'; } | sha256sum | cut -c1-16)
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
# Two builds on one machine (two clones, two test runs) build one prefix once: the second waits.
mkdir -p "$cache_root"
exec 9>"$cache_root/.lock-$key"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

started=$(date +%s)
work="$cache_root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
echo "build-deps: building the web libraries into $prefix" >&2
( cd "$work/src" && apt-get source --download-only -qq "${packages[@]}" >/dev/null 2>&1 ) || {
  echo "build-deps: apt-get source failed (no network to Debian's archive?)" >&2; exit 1; }

# Unpacks a source package with Debian's patches applied; prints its folder.
unpack() {
  local dsc
  dsc=$(ls "$work/src/$1"_*.dsc | head -1)
  dpkg-source --no-check -x "$dsc" "$work/$1" >/dev/null 2>&1
  echo "$work/$1"
}

# Configures, builds and installs one CMake project for the browser into the prefix.
cmake_web() {
  local name="$1" srcdir="$2"; shift 2
  echo "build-deps: $name" >&2
  emcmake cmake -S "$srcdir" -B "$work/build-$name" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2" "$@" >"$work/$name.log" 2>&1 ||
    { tail -40 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log" >&2; exit 1; }
}

# zlib through its own configure script (its CMake file always makes a shared library too).
echo "build-deps: zlib" >&2
zdir=$(unpack zlib)
( cd "$zdir" && CFLAGS="-O2" emconfigure ./configure --static --prefix="$prefix" &&
  emmake make -j"$jobs" libz.a && emmake make install ) >"$work/zlib.log" 2>&1 || { tail -40 "$work/zlib.log" >&2; exit 1; }

cmake_web libpng "$(unpack libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DPNG_HARDWARE_OPTIMIZATIONS=OFF

# FreeType on the zlib above (left alone, it compiles a copy of its own into the same program).
cmake_web freetype "$(unpack freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# SDL without threads: the game's frame runs from the browser's animation callback, and its
# sounds are made without a thread.
cmake_web sdl2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

common_sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2_INCLUDE_DIR="$prefix/include/SDL2")
cmake_web sdl2_image "$(unpack libsdl2-image)" "${common_sdl[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

cmake_web sdl2_ttf "$(unpack libsdl2-ttf)" "${common_sdl[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

cmake_web sdl2_mixer "$(unpack libsdl2-mixer)" "${common_sdl[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

printf '%s\n' "$uris" | sed 's|.*/||' > "$prefix/sources.txt"
rm -rf "$work"
touch "$prefix/.complete"
echo "build-deps: done in $(( $(date +%s) - started )) s" >&2
echo "$prefix"
