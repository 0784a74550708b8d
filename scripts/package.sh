#!/usr/bin/env bash
# Builds the Debian package into build-package/: vesk_VERSION_ARCH.deb, a Release
# build with Debian's hardening flags, the programs stripped, the dependencies
# found by dpkg-shlibdeps. Built as a packager builds it: warnings are shown but
# do not stop it (GCC 12 with _FORTIFY_SOURCE reports -Wrestrict where a text is
# put before a temporary string, a known false positive); the -Werror builds
# are scripts/release_builds.sh. Then lintian checks it (an error fails the run),
# and the package unpacked into a scratch root must hold the whole layout, with
# manual pages that render cleanly, and pass the installed reader's tour.
#   bash scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
build=build-package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "$jobs" --target vesk vesk-pack vesk_issue issue_modules vesk_icons vesk_manual
rm -f "$build"/vesk_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/vesk_*.deb)
echo "$deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
lintian --fail-on error --tag-display-limit 0 "$deb"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
bash tests/package/installed_files.sh "$root/usr"
bash tests/package/installed_tour.sh "$root/usr"
