#!/usr/bin/env bash
# Builds the reader for a web browser into build/web/: index.html, vesk.js,
# vesk.wasm and vesk.data (the sample issue), each with its gzip (.gz) and
# Brotli (.br) form beside it for servers that send them as they are. Installs
# emscripten, the compressors and the test browser from Debian; SDL2 and
# libopenmpt come from Debian's source packages, with our mends in
# frontends/web/patches/, fetched and built for emscripten once into a cache
# outside the clone, keyed by their versions, emscripten's and the mends'
# (/var/cache/vesk/web-deps/KEY, or VESK_WEB_DEPS for the folder; the system's
# apt state is left alone: the source lists live in that folder too).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${WEB_JOBS:-6}
source scripts/source_builds.sh

install_packages() {
  install_missing emscripten node-acorn chromium python3 patch brotli zopfli
}

fetch_sources() {
  [ -f "$deps/src/fetched" ] && return
  mkdir -p "$deps/apt/sources" "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$deps/src"
  sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$deps/apt/sources/debian.sources"
  private_apt update >/dev/null
  (cd "$deps/src" && private_apt source --download-only libsdl2 libopenmpt >/dev/null 2>&1)
  rm -rf "$deps/src/sdl" "$deps/src/openmpt"
  dpkg-source --no-check -x "$deps"/src/libsdl2_*.dsc "$deps/src/sdl" >/dev/null
  dpkg-source --no-check -x "$deps"/src/libopenmpt_*.dsc "$deps/src/openmpt" >/dev/null
  for p in "${sdl_patches[@]}"; do patch -s -d "$deps/src/sdl" -p1 <"$p"; done
  for p in "${openmpt_patches[@]}"; do patch -s -d "$deps/src/openmpt" -p1 <"$p"; done
  touch "$deps/src/fetched"
}

# A pkg-config file for a library built here: NAME SOURCE-PACKAGE LIBS CFLAGS.
write_pc() {
  cat >"$deps/prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$deps/prefix
Name: $1
Description: $1 for emscripten, from Debian's source package
Version: $(sed -n 's/^Version: //p' "$deps"/src/"$2"_*.dsc | head -1)
Libs: -L\${prefix}/lib $3
Cflags: $4
EOF
}

# SDL2: its emscripten parts compiled directly against its emscripten config,
# threads off and without the GLES2 renderer (the reader draws its own picture).
build_sdl() {
  local src=$deps/src/sdl
  [ -f "$prefix/lib/libSDL2.a" ] && return
  mkdir -p "$prefix/include/SDL2" "$prefix/lib/pkgconfig"
  cp "$src"/include/*.h "$prefix/include/SDL2/"
  { echo '#include "SDL_config_emscripten.h"'
    echo '#undef SDL_VIDEO_RENDER_OGL_ES2'
    echo '#undef SDL_THREAD_PTHREAD'
    echo '#undef SDL_THREAD_PTHREAD_RECURSIVE_MUTEX'
    echo '#undef SDL_AUDIO_DRIVER_DISK'; } >"$prefix/include/SDL2/SDL_config.h"
  (cd "$src" && ls src/*.c src/atomic/*.c src/audio/*.c src/audio/emscripten/*.c src/audio/dummy/*.c \
      src/cpuinfo/*.c src/events/*.c src/file/*.c src/filesystem/emscripten/*.c src/haptic/*.c \
      src/haptic/dummy/*.c src/joystick/*.c src/joystick/emscripten/*.c src/joystick/virtual/*.c \
      src/hidapi/*.c src/loadso/dlopen/*.c src/locale/*.c src/locale/emscripten/*.c src/misc/*.c \
      src/misc/emscripten/*.c src/power/*.c src/power/emscripten/*.c src/render/*.c \
      src/render/software/*.c src/sensor/*.c src/sensor/dummy/*.c src/stdlib/*.c src/thread/*.c \
      src/thread/generic/*.c src/timer/*.c src/timer/unix/*.c src/video/*.c src/video/emscripten/*.c \
      src/video/yuv2rgb/*.c) >"$deps/sdl-sources"
  compile_all "$src" "$deps/obj/sdl" emcc -O2 -I"$prefix/include/SDL2" -Isrc -DUSING_GENERATED_CONFIG_H \
    -Wno-deprecated-declarations <"$deps/sdl-sources"
  rm -f "$prefix/lib/libSDL2.a"
  emar rcs "$prefix/lib/libSDL2.a" "$deps"/obj/sdl/*.o
  write_pc sdl2 libsdl2 "-lSDL2" "-I\${prefix}/include/SDL2 -D_REENTRANT"
}

# libopenmpt: the library's sources as its Makefile.am lists them, no optional
# decoders (the magazine's modules need none).
build_openmpt() {
  local src=$deps/src/openmpt
  [ -f "$prefix/lib/libopenmpt.a" ] && return
  mkdir -p "$prefix/include/libopenmpt" "$prefix/lib/pkgconfig"
  sed -nE 's/^(MPT_FILES_[A-Z_]+|libopenmpt_la_SOURCES) \+= (.*\.cpp)$/\2/p' "$src/Makefile.am" >"$deps/openmpt-sources"
  compile_all "$src" "$deps/obj/openmpt" em++ -std=c++17 -O2 -fexceptions -DLIBOPENMPT_BUILD \
    -I. -Isrc -Icommon -Ibuild/svn_version <"$deps/openmpt-sources"
  rm -f "$prefix/lib/libopenmpt.a"
  emar rcs "$prefix/lib/libopenmpt.a" "$deps"/obj/openmpt/*.o
  cp "$src"/libopenmpt/libopenmpt*.h "$src"/libopenmpt/libopenmpt*.hpp "$prefix/include/libopenmpt/"
  write_pc libopenmpt libopenmpt "-lopenmpt" "-I\${prefix}/include"
}

# The native build runs the build's own tool and packs the issue (the page's
# tests compare with the native reader and pack a second issue with vesk-pack).
build_native() {
  cmake -S . -B build >/dev/null
  cmake --build build -j "$jobs" --target screenc vesk vesk-pack vesk_issue issue_modules >/dev/null
}

build_reader() {
  configure_for_cache build/web-build emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release \
    -DVESK_NATIVE_BUILD="$root/build" -DVESK_WEB_PREFIX="$deps/prefix" \
    -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH >/dev/null
  cmake --build build/web-build -j "$jobs" --target vesk
  rm -rf build/web
  mkdir -p build/web
  cp build/web-build/vesk.js build/web-build/vesk.wasm build/web-build/vesk.data frontends/web/page/* build/web/
  compress_page
}

# Each file of the page beside its gzip and Brotli forms, at their smallest
# (zopfli's gzip is 4% smaller than gzip -9 and as quick to unpack), in parallel.
compress_page() {
  find build/web -maxdepth 1 -type f ! -name '*.gz' ! -name '*.br' -print0 |
    xargs -0 -P "$jobs" -I{} sh -c 'zopfli -c "$1" >"$1.gz" && brotli -q 11 -f -o "$1.br" "$1"' sh {}
}

# Our mends to SDL's emscripten parts and to libopenmpt; the cache's key names
# them by their bytes.
sdl_patches=(frontends/web/patches/sdl2-*.patch)
openmpt_patches=(frontends/web/patches/libopenmpt-*.patch)
install_packages
mends() { cat "$@" | sha256sum | cut -c1-8; }
choose_cache web-deps "${VESK_WEB_DEPS:-}" \
  "emscripten$(source_version emscripten)-sdl$(source_version libsdl2-dev)-$(mends "${sdl_patches[@]}")-openmpt$(source_version libopenmpt-dev)-$(mends "${openmpt_patches[@]}")"
export NODE_PATH=/usr/share/nodejs
fetch_sources
build_sdl
build_openmpt
build_native
build_reader
echo "web: build/web/ is ready; serve it with: bash scripts/web_serve.sh"
