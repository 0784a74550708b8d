#!/usr/bin/env bash
# The PNG extract against ansilove (the scene's ANSI-to-PNG renderer) on the same
# 1000-row picture, in one run: stacks the sample issue's bodies, pictures first,
# into one picture, packs it into an issue, extracts it as .ans for ansilove, then
# times `vesk-pack extract ... -o X.png` and `ansilove -c 80 -b 9 X.ans` in turns.
# Prints the medians and the ratio; fails when vesk-pack is not 4.5 times faster.
# Without ansilove it times vesk-pack alone and says so.
#   bench/png_bench.sh [BUILD_DIR] [RUNS]        (default: build, 21)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-21}
pack="$build/vesk-pack"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The picture: whole bodies from the last record back, cut at 1000 rows.
records=$("$pack" list "$build/issue/vesk.dat" | awk '/^$/ { exit } /^ *[0-9]+  / { n++ } END { print n }')
for ((n = records - 1; n >= 0; n--)); do
  "$pack" extract "$build/issue/vesk.dat" "$n" -o "$work/body.bin"
  cat "$work/body.bin" >>"$work/stack.bin"
done
cp -r issue/x005 "$work/issue"
head -c $((1000 * 160)) "$work/stack.bin" >"$work/issue/picture.bin"
{
  printf '[[article]]\ntitle = "Bench"\nauthor = "Bench"\ncategory = "Pictures"\nkind = "ANS"\n'
  printf 'source = "picture.bin"\n\n'
  cat issue/x005/issue.toml
} >"$work/issue/bench.toml"
"$pack" build "$work/issue/bench.toml" -o "$work/bench.dat" 2>/dev/null
"$pack" extract "$work/bench.dat" 0 -o "$work/picture.ans"

# Milliseconds of one run of a command.
millis() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f\n", (b - a) * 1000 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

have_ansilove=1
command -v ansilove >/dev/null || have_ansilove=0
for ((i = 0; i < runs; i++)); do
  millis "$pack" extract "$work/bench.dat" 0 -o "$work/ours.png" >>"$work/ours.ms"
  [ $have_ansilove = 1 ] && millis ansilove -c 80 -b 9 "$work/picture.ans" -o "$work/theirs.png" >>"$work/theirs.ms"
done
ours=$(median <"$work/ours.ms")
echo "vesk-pack extract -o X.png, 1000 rows (720x16000): median $ours ms of $runs," \
  "$(stat -c %s "$work/ours.png") bytes"
if [ $have_ansilove = 0 ]; then
  echo "ansilove is not installed (scripts/setup.sh installs it): no comparison"
  exit 0
fi
theirs=$(median <"$work/theirs.ms")
echo "ansilove -c 80 -b 9 X.ans, the same picture: median $theirs ms of $runs," \
  "$(stat -c %s "$work/theirs.png") bytes"
awk -v a="$theirs" -v b="$ours" 'BEGIN { r = a / b; printf "vesk-pack is %.2f times as fast (goal: 4.5)\n", r; exit !(r >= 4.5) }' ||
  { echo "FAIL: under 4.5 times"; exit 1; }
