#!/usr/bin/env bash
# Builds the Debian package into build-package/: vesk_VERSION_ARCH.deb, a Release
# build with Debian's hardening flags, the programs stripped, the dependencies
# found by dpkg-shlibdeps. Built as a packager builds it: warnings are shown but
# do not stop it (GCC 12 with _FORTIFY_SOURCE reports -Wrestrict where a text is
# put before a temporary string, a known false positive); the -Werror builds
# are scripts/release_builds.sh. Then lintian checks it (errors fail the run), and the
# package unpacked into a scratch root must pass the installed reader's tour.
#   bash scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
build=build-package
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" -j "$jobs" --target vesk vesk-pack vesk_issue issue_modules vesk_icons
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/vesk_*.deb)
echo "$deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
lintian --fail-on error --no-tag-display-limit "$deb"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
bash tests/package/installed_tour.sh "$root/usr"
