#!/usr/bin/env bash
# The Windows build under wine against the native build, run by scripts/windows.sh:
# a headless tour of every section whose dumps (PNG, .bin, .txt) and WAV output
# are byte for byte the native reader's; vesk-pack.exe packing the sample issue
# to the native vesk-pack's bytes, and refusing watch in one line; --record
# refused in one line (no video libraries in the zip); exports named
# café.txt (written, as natively) and CON (refused with the box's message); the
# window under Xvfb taking keys and writing an F12 picture equal to the native
# window's.
#   against_native.sh NATIVE_BUILD WINDOWS_BUILD
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "$1" && pwd) windows=$(cd "$2" && pwd)
wine_run=$here/scripts/wine_run.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
pass() { echo "ok   $1"; }

# Every section opened from the main menu and left again, each screen dumped in
# the three kinds; the music plays into the WAV file all along.
tour_keys() {
  local keys=() n=0
  shot() { n=$((n + 1)); keys+=("dump:$n.png" "dump:$n.bin" "dump:$n.txt"); }
  shot
  keys+=(Enter); shot; keys+=(Esc)
  keys+=(Down Enter); shot; keys+=(Enter); shot; keys+=(Esc Esc)
  keys+=(Down Enter); shot; keys+=(Esc)
  keys+=(Down Enter); shot; keys+=(Enter); shot; keys+=(hold:Esc:2 Esc)
  keys+=(Down Enter); shot; keys+=(Esc)
  keys+=(Down Enter); shot; keys+=(Esc)
  keys+=(Down Enter); shot; keys+=(Esc)
  keys+=(Down Enter); shot; keys+=(Enter); shot; keys+=(Esc)
  keys+=(Down Enter); shot; keys+=(Esc End Enter)
  echo "${keys[*]}"
}

# Runs a reader headless in its own folder: run_tour NAME VESK [RUNNER].
run_tour() {
  local name=$1 vesk=$2
  shift 2
  mkdir -p "$scratch/$name"
  (cd "$scratch/$name" && "$@" "$vesk" --video=none --audio=wav:music.wav --keys="$(tour_keys)" >out.txt 2>err.txt)
  echo $? >"$scratch/$name/rc"
}

run_tour native "$native/vesk"
run_tour windows "$windows/vesk.exe" "$wine_run"
if [ "$(cat "$scratch/windows/rc")" = 0 ] && diff -r "$scratch/native" "$scratch/windows" >"$scratch/tour.diff"; then
  pass "tour: $(ls "$scratch/windows" | wc -l) files byte-identical (dumps, WAV, closing banner)"
else
  fail "tour differs (exit $(cat "$scratch/windows/rc"))"; head -20 "$scratch/tour.diff"; cat "$scratch/windows/err.txt"
fi

"$native/vesk-pack" build "$here/issue/x005/issue.toml" -o "$scratch/native.dat" 2>/dev/null
"$wine_run" "$windows/vesk-pack.exe" build "$here/issue/x005/issue.toml" -o "$scratch/windows.dat" 2>/dev/null
if [ -s "$scratch/native.dat" ] && cmp -s "$scratch/native.dat" "$scratch/windows.dat"; then
  pass "vesk-pack.exe packs the sample issue to the native bytes"
else fail "vesk-pack.exe's vesk.dat differs"; fi

# watch follows saves with inotify: on Windows it refuses in one line, building nothing.
"$wine_run" "$windows/vesk-pack.exe" watch "$here/issue/x005/issue.toml" -o "$scratch/watched.dat" \
  >"$scratch/watch.out" 2>"$scratch/watch.err"
watch_rc=$?
if [ "$watch_rc" = 1 ] && [ "$(tr -d '\r' <"$scratch/watch.err")" = \
  "vesk-pack: watch cannot follow saves on Windows: run vesk-pack build after each save" ] &&
  [ ! -s "$scratch/watch.out" ] && [ ! -e "$scratch/watched.dat" ]; then
  pass "vesk-pack.exe watch says in one line that it cannot follow saves"
else fail "vesk-pack.exe watch: exit $watch_rc, $(cat "$scratch/watch.err")"; fi

# The Windows zip carries no video libraries: --record says so in one line.
(cd "$scratch" && "$wine_run" "$windows/vesk.exe" --video=none --keys=Esc --record=run.webm >record.out 2>record.err)
record_rc=$?
if [ "$record_rc" = 2 ] && [ "$(tr -d '\r' <"$scratch/record.err")" = \
  "vesk: --record: run.webm: this build has no libavformat: it makes no clips or animations" ] &&
  [ ! -e "$scratch/run.webm" ]; then
  pass "vesk.exe --record says in one line that this build makes no clips"
else fail "vesk.exe --record: exit $record_rc, $(cat "$scratch/record.err")"; fi

# The first article's export prompt, a name typed, the box dumped.
export_keys() { echo "Down Enter Enter \"e\" C-y \"$1\" Enter dump:box.txt Esc Esc End Enter"; }
mkdir -p "$scratch/export-native" "$scratch/export-windows"
(cd "$scratch/export-native" && "$native/vesk" --video=none --audio=none --keys="$(export_keys café.txt)" >/dev/null 2>&1)
(cd "$scratch/export-windows" && "$wine_run" "$windows/vesk.exe" --video=none --audio=none \
  --keys="$(export_keys café.txt)" >/dev/null 2>&1)
if [ -s "$scratch/export-windows/café.txt" ] && cmp -s "$scratch/export-native/café.txt" "$scratch/export-windows/café.txt"; then
  pass "an export named café.txt is written under that name, as natively"
else fail "café.txt: $(ls "$scratch/export-windows")"; fi
rm -f "$scratch/export-windows/box.txt"
(cd "$scratch/export-windows" && "$wine_run" "$windows/vesk.exe" --video=none --audio=none \
  --keys="$(export_keys CON)" >/dev/null 2>&1)
if grep -q "cannot create the file: access denied" "$scratch/export-windows/box.txt" 2>/dev/null &&
  [ ! -e "$scratch/export-windows/CON" ]; then
  pass "an export named CON is refused with the box's message"
else fail "CON: $(cat "$scratch/export-windows/box.txt" 2>/dev/null | grep -i file)"; fi

# The window: F12 pictures of the main menu and, after a Down, of the bar on the
# second item; Esc then ends the run. The pictures land in the current folder
# (vesk-001.png on). The menu's cursor blinks, so a picture matches the native
# window's in one of its two phases. Under wine the intro takes longer: F12 is
# pressed until the menu shows.
shots() { for _ in 1 2 3 4; do xdotool key F12; sleep 0.3; done; }
sums() { (cd "$1" && md5sum vesk-*.png 2>/dev/null | awk '{print $1}' | sort -u); }
latest_in() { local f; f=$(ls "$1"/vesk-*.png 2>/dev/null | tail -1); [ -n "$f" ] && grep -qx "$(md5sum <"$f" | awk '{print $1}')" "$2"; }
start_window() {
  local dir=$1
  shift
  mkdir -p "$dir"
  (cd "$dir" && "$@" --video=sdl --audio=none >out.txt 2>err.txt; echo $? >rc) &
  local w
  w=$(timeout 60 xdotool search --sync --name '^VESK Magazine' | head -1)
  [ -n "$w" ] && xdotool windowfocus --sync "$w"
}
end_window() {
  xdotool key Escape
  for _ in $(seq 100); do [ -f "$1/rc" ] && return; sleep 0.2; done
}
native_window() {
  start_window "$scratch/window-native" "$native/vesk"
  sleep 8
  shots && sums "$scratch/window-native" >"$scratch/menu.sums"
  rm -f "$scratch/window-native"/vesk-*.png
  xdotool key Down && sleep 1 && shots && sums "$scratch/window-native" >"$scratch/down.sums"
  end_window "$scratch/window-native"
}
windows_window() {
  local dir=$scratch/window-windows
  start_window "$dir" "$wine_run" "$windows/vesk.exe"
  for _ in $(seq 60); do xdotool key F12; sleep 1; latest_in "$dir" "$scratch/menu.sums" && break; done
  latest_in "$dir" "$scratch/menu.sums" && echo menu >"$dir/reached"
  xdotool key Down
  for _ in $(seq 30); do sleep 0.5; xdotool key F12; sleep 0.5; latest_in "$dir" "$scratch/down.sums" && break; done
  latest_in "$dir" "$scratch/down.sums" && echo down >>"$dir/reached"
  end_window "$dir"
}
export -f shots sums latest_in start_window end_window native_window windows_window
export scratch native windows wine_run
bash "$here/tests/sdl/with_xvfb.sh" bash -c "native_window; windows_window"
if [ "$(cat "$scratch/window-windows/reached" 2>/dev/null)" = "$(printf 'menu\ndown')" ]; then
  pass "the window's F12 pictures are the native window's, before and after a key"
else fail "window's pictures: $(cat "$scratch/window-windows/reached" 2>/dev/null | tr '\n' ' ')"; fi
if [ "$(cat "$scratch/window-windows/rc" 2>/dev/null)" = 0 ] && cmp -s "$scratch/window-native/out.txt" "$scratch/window-windows/out.txt"; then
  pass "Esc ends the window's run with exit code 0 and the native closing banner"
else fail "window's end: exit $(cat "$scratch/window-windows/rc" 2>/dev/null)"; fi
[ "$failures" -eq 0 ]
