#!/usr/bin/env bash
# Builds the reader for Windows x86-64 into build/windows/: vesk.exe, vesk-pack.exe,
# the sample issue in issue/, a README for Windows, the licences, and a zip of it all.
# Cross-built with Debian's mingw-w64; static, so it needs only Windows' own
# DLLs. SDL2, libopenmpt and libpng come from Debian's source packages (through an
# apt state of their own, the system's left alone) and are built once into a cache
# outside the clone, keyed by their versions, so later runs on this machine reuse
# them; zlib is Debian's mingw package. Also installs wine, which runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${WINDOWS_JOBS:-6}
source scripts/source_builds.sh
host=x86_64-w64-mingw32
toolchain=$root/cmake/windows_toolchain.cmake

install_packages() {
  install_missing g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    libz-mingw-w64-dev wine wine64 zip dpkg-dev cmake python3 groff-base
}

choose_windows_cache() {
  choose_cache windows-deps "${VESK_WINDOWS_DEPS:-}" \
    "sdl$(source_version libsdl2-dev)-openmpt$(source_version libopenmpt-dev)-png$(source_version libpng-dev)"
}

# A source package unpacked into $deps/src/NAME. libpng's security updates have
# been seen without a .dsc on the mirror: the upstream tarball then serves.
unpack_source() {
  local package=$1 name=$2
  [ -d "$deps/src/$name" ] && return
  (cd "$deps/src" && private_apt source --download-only "$package" >/dev/null 2>&1) || true
  if ls "$deps"/src/"${package}"_*.dsc >/dev/null 2>&1; then
    dpkg-source --no-check -x "$deps"/src/"${package}"_*.dsc "$deps/src/$name.tmp" >/dev/null
  else
    mkdir -p "$deps/src/$name.tmp"
    tar -xf "$(ls "$deps"/src/"${package}"_*.orig.tar.* | head -1)" -C "$deps/src/$name.tmp" --strip-components=1
  fi
  mv "$deps/src/$name.tmp" "$deps/src/$name"
}

fetch_sources() {
  mkdir -p "$deps/apt/sources" "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$deps/src"
  if [ ! -f "$deps/apt/updated" ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$deps/apt/sources/debian.sources"
    private_apt update >/dev/null
    touch "$deps/apt/updated"
  fi
  unpack_source libsdl2 sdl
  unpack_source libopenmpt openmpt
  unpack_source libpng1.6 png
}

cmake_for_windows() {
  cmake -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVESK_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
}

build_sdl() {
  [ -f "$prefix/lib/libSDL2.a" ] && return
  cmake_for_windows -S "$deps/src/sdl" -B "$deps/obj/sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake --build "$deps/obj/sdl" -j "$jobs" --target install >/dev/null
  # Our programs have their own entry (no SDL_main) and choose their subsystem.
  write_pc sdl2 libsdl2-dev "-lSDL2 -lm -luser32 -lgdi32 -lwinmm -limm32 -lole32 -loleaut32 -lversion -luuid \
-ladvapi32 -lsetupapi -lshell32 -ldinput8" "-I\${prefix}/include -I\${prefix}/include/SDL2 -DSDL_MAIN_HANDLED"
}

# A pkg-config file for a library built here: NAME DEV-PACKAGE LIBS CFLAGS.
write_pc() {
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
Name: $1
Description: $1 for Windows, from Debian's source package
Version: $(source_version "$2")
Libs: -L\${prefix}/lib $3
Cflags: $4
EOF
}

build_png() {
  [ -f "$prefix/lib/libpng.a" ] && return
  cmake_for_windows -S "$deps/src/png" -B "$deps/obj/png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
  cmake --build "$deps/obj/png" -j "$jobs" --target install >/dev/null
}

# libopenmpt: Debian's is the autotools release without a mingw configuration;
# its sources as Makefile.am lists them, no optional decoders (the magazine's
# modules need none).
build_openmpt() {
  local src=$deps/src/openmpt
  [ -f "$prefix/lib/libopenmpt.a" ] && return
  mkdir -p "$prefix/include/libopenmpt" "$prefix/lib/pkgconfig"
  sed -nE 's/^(MPT_FILES_[A-Z_]+|libopenmpt_la_SOURCES) \+= (.*\.cpp)$/\2/p' "$src/Makefile.am" >"$deps/openmpt-sources"
  compile_all "$src" "$deps/obj/openmpt" "$host-g++-posix" -std=c++17 -O2 -municode -mthreads \
    -DLIBOPENMPT_BUILD -I. -Isrc -Icommon -Ibuild/svn_version <"$deps/openmpt-sources"
  rm -f "$prefix/lib/libopenmpt.a"
  "$host-ar" rcs "$prefix/lib/libopenmpt.a" "$deps"/obj/openmpt/*.o
  cp "$src"/libopenmpt/libopenmpt*.h "$src"/libopenmpt/libopenmpt*.hpp "$prefix/include/libopenmpt/"
  write_pc libopenmpt libopenmpt-dev -lopenmpt "-I\${prefix}/include"
}

# GoogleTest from Debian's sources and toml++'s headers (header-only here).
build_test_and_toml() {
  if [ ! -f "$prefix/lib/libgtest.a" ]; then
    cmake_for_windows -S /usr/src/googletest -B "$deps/obj/googletest" -Dgtest_disable_pthreads=OFF
    cmake --build "$deps/obj/googletest" -j "$jobs" --target install >/dev/null
  fi
  if [ ! -d "$prefix/include/toml++" ]; then
    cp -r /usr/include/toml++ "$prefix/include/"
    mkdir -p "$prefix/lib/cmake/tomlplusplus"
    cat >"$prefix/lib/cmake/tomlplusplus/tomlplusplusConfig.cmake" <<'EOF'
add_library(tomlplusplus::tomlplusplus INTERFACE IMPORTED)
set_target_properties(tomlplusplus::tomlplusplus PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include"
  INTERFACE_COMPILE_DEFINITIONS "TOML_HEADER_ONLY=1")
EOF
  fi
}

# The native build's tools, which the Windows build runs, and the native reader,
# vesk-pack and issue its tests compare with.
build_native() {
  cmake -S . -B build >/dev/null
  cmake --build build -j "$jobs" --target screenc modgen make_icon vesk vesk-pack vesk_issue issue_modules >/dev/null
}

# A wine prefix of the build's own, made once: a fresh one's first start is slow.
make_wine_prefix() {
  [ -f "$root/build/wine/system.reg" ] && return
  mkdir -p "$root/build/wine"
  WINEPREFIX=$root/build/wine WINEDEBUG=-all wineboot -i >/dev/null 2>&1
}

build_reader() {
  configure_for_cache build/windows-build \
    cmake_for_windows -S . -B build/windows-build -DVESK_NATIVE_BUILD="$root/build" -DVESK_WERROR=ON
  cmake --build build/windows-build -j "$jobs"
}

# build/windows/: the programs stripped, the issue beside them (where vesk.exe
# looks), the documents and every licence of what is linked in; then the zip.
package() {
  local out=$root/build/windows name
  name=vesk-$(sed -nE 's/^project\(vesk VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)-windows-x86_64
  rm -rf "$out" && mkdir -p "$out/$name/issue" "$out/$name/licenses/windows"
  "$host-strip" -o "$out/$name/vesk.exe" build/windows-build/vesk.exe
  "$host-strip" -o "$out/$name/vesk-pack.exe" build/windows-build/vesk-pack.exe
  cp build/windows-build/issue/* "$out/$name/issue/"
  # The README is the Windows reader's own: README.md is Debian's quick start.
  cp packaging/windows/README.txt NOTICE LICENSE "$out/$name/"
  # The manual as text, written from the native build's page: the keys of each
  # screen and the exports' names come from the program's own tables there, so
  # the README need not repeat them.
  GROFF_NO_SGR=1 groff -man -Tutf8 -rHY=0 -rLL=78n -P-cbou "$root/build/packaging/man/vesk.1" >"$out/$name/MANUAL.txt"
  cp licenses/* "$out/$name/licenses/"
  cp "$deps/src/sdl/LICENSE.txt" "$out/$name/licenses/windows/SDL2.txt"
  cp "$deps/src/openmpt/LICENSE" "$out/$name/licenses/windows/libopenmpt.txt"
  cp "$deps/src/png/LICENSE" "$out/$name/licenses/windows/libpng.txt"
  cp /usr/share/doc/libz-mingw-w64/copyright "$out/$name/licenses/windows/zlib.txt"
  cp /usr/share/doc/mingw-w64-common/copyright "$out/$name/licenses/windows/mingw-w64.txt"
  cp /usr/share/doc/gcc-mingw-w64-base/copyright "$out/$name/licenses/windows/gcc-runtime.txt"
  (cd "$out" && rm -f "$name.zip" && zip -q -9 -r "$name.zip" "$name")
  echo "windows: $out/$name.zip, $(stat -c %s "$out/$name.zip") bytes"
}

install_packages
choose_windows_cache
fetch_sources
build_sdl
build_png
build_openmpt
build_test_and_toml
build_native
make_wine_prefix
build_reader
package
