#!/usr/bin/env bash
# Runs a Windows program under wine in the build's own prefix (never ~/.wine),
# quietly and without a sound device; made once by scripts/windows.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build/wine}
export WINEDEBUG=-all
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
exec wine "$@"
