#!/usr/bin/env bash
# vesk-pack on inputs someone else made: a data file of phantom records whose
# bodies cover the file is checked in linear time and memory; a FIFO in any
# input's place is refused at once, never waited on; a manifest's source outside
# its folder is refused, naming the entry and why, unless --allow-outside; a
# title holding ESC reaches the SAUCE record only as its stand-in.
#   untrusted_input_test.sh VESK_PACK BUILT_ISSUE_DAT
set -u
pack=$1
issue_dat=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passes=0
failures=0
result() {  # result NAME STATUS(0 = holds)
  if [ "$2" -eq 0 ]; then echo "ok   $1"; passes=$((passes + 1)); else
    echo "FAIL $1"; cat "$work/err" 2>/dev/null; failures=$((failures + 1)); fi
}

# 6,000 signed records (636 KB), every body the whole file: each record is a
# phantom. Within 1 GiB of address space and a minute, one line per record.
python3 - "$work/phantoms.dat" <<'EOF'
import struct, sys
signature = bytes([0x54, 0x31, 0x91, 0xEB, 0x94, 0x88, 0xA3, 0x35, 0x56])
count, size = 6000, 6000 * 106
with open(sys.argv[1], "wb") as out:
    for _ in range(count):
        record = bytearray(106)
        record[0:9] = signature
        struct.pack_into("<ii", record, 98, 0, size)
        out.write(record)
EOF
# A sanitizer build maps terabytes of shadow memory at start: it runs unlimited.
limit=1048576
(ulimit -v "$limit" && "$pack" --help >/dev/null 2>&1) || { limit=unlimited; echo "note: no address-space limit"; }
(ulimit -v "$limit" && timeout 60 "$pack" check "$work/phantoms.dat" >"$work/out" 2>"$work/err")
status=$?
phantoms=$(grep -c 'a phantom record' "$work/out")
[ "$status" -eq 1 ] && [ "$phantoms" -eq 6000 ]
result "phantom-records-linear (exit $status, $phantoms lines)" $?

# A FIFO as the data file, the manifest, an article source or a font.
mkfifo "$work/fifo.dat" "$work/fifo.toml" "$work/fifo.txt" "$work/fifo.psf"
printf '[[article]]\ntitle = "t"\nauthor = "a"\ncategory = "c"\nkind = "ART"\nsource = "fifo.txt"\n' \
  >"$work/source.toml"
head -c 4096 /dev/zero >"$work/font.psf"
for k in $(seq 17); do
  printf '[[font]]\nname = "F"\nsource = "font.psf"\n' >>"$work/source.toml"
  printf '[[font]]\nname = "F"\nsource = "fifo.psf"\n' >>"$work/font.toml"
done
while read -r name args; do
  # shellcheck disable=SC2086  # the arguments are words
  (cd "$work" && timeout 20 "$pack" $args >"$work/out" 2>"$work/err")
  status=$?
  [ "$status" -eq 1 ] && grep -q 'is not a regular file' "$work/err"
  result "fifo-$name (exit $status)" $?
done <<'EOF'
list list fifo.dat
check check fifo.dat
extract extract fifo.dat 1 -o x.txt
fonts fonts fifo.dat -o fonts
build-manifest build fifo.toml -o out.dat
check-manifest check fifo.toml
build-source build source.toml -o out.dat
build-font build font.toml -o out.dat
EOF

# Sources that leave the manifest's folder: refused with the entry's line and
# why, packed with --allow-outside; nothing is written when refused.
mkdir -p "$work/editor/issue/art" "$work/editor/private"
echo "the editor's notes" >"$work/editor/private/notes.txt"
ln -s ../../private/notes.txt "$work/editor/issue/art/link.txt"
fonts=$(for k in $(seq 17); do printf '[[font]]\nname = "F"\nsource = "font.psf"\n'; done)
head -c 4096 /dev/zero >"$work/editor/issue/font.psf"
while read -r name source why; do
  printf '[[article]]\ntitle = "t"\nauthor = "a"\ncategory = "c"\nkind = "ART"\nsource = "%s"\n%s\n' \
    "$source" "$fonts" >"$work/editor/issue/issue.toml"
  rm -f "$work/editor/out.dat"
  "$pack" build "$work/editor/issue/issue.toml" -o "$work/editor/out.dat" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 1 ] && grep -q "issue.toml: line 6: the source .* is refused: $why" "$work/err" &&
    [ ! -e "$work/editor/out.dat" ]
  result "outside-$name (exit $status)" $?
  "$pack" build "$work/editor/issue/issue.toml" -o "$work/editor/out.dat" --allow-outside >"$work/out" 2>"$work/err"
  result "outside-$name-allowed" $?
done <<EOF
climbs ../private/notes.txt its path leads out
absolute $work/editor/private/notes.txt its path leads out
link art/link.txt a link on its way points out
EOF

# A record's title and author holding ESC (a clipboard write): the SAUCE record
# of an extracted picture holds no ESC.
python3 - "$issue_dat" "$work/hostile.dat" <<'EOF'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
title = b"\x1b]52;c;cm0gLXJm\x07"
data[9] = len(title)
data[10:10 + len(title)] = title
data[40] = 4
data[41:45] = b"\x1b[2J"
open(sys.argv[2], "wb").write(data)
EOF
"$pack" extract "$work/hostile.dat" 1 -o "$work/hostile.ans" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] && ! tail -c 128 "$work/hostile.ans" | grep -q $'\x1b'
result "sauce-holds-no-escape (exit $status)" $?

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
