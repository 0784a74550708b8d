#!/usr/bin/env bash
# --record and vesk-pack's animations on the command line: a clip appears under
# its name only when whole, with nothing else said; a name of no kind, a run
# without a script, a missing folder, a full disk (the file-size limit) and the
# magazine's own data file each end with exit status 2 and one line, leaving
# nothing under the name and no partial file; a link planted at the name is
# replaced, never written through; the clip's sound is the music the WAV file
# of the same run holds. Each case runs on a fresh copy of the issue.
#   record_cli_test.sh BUILT_VESK
set -u
export LC_ALL=C  # a file's first bytes counted as bytes
built=$1
pack=$(dirname "$built")/vesk-pack
issue=$(dirname "$built")/issue
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/cases.sh"
case_dir=
keys='wait:300 Down wait:200 Esc Esc'

fresh() { case_dir=$(mktemp -d "$work/case.XXXXXX"); cp "$issue"/* "$case_dir"/; }
reader() { (cd "$case_dir" && "$built" --video=none "$@" >"$case_dir/.out" 2>"$case_dir/.err" </dev/null); }
packer() { (cd "$case_dir" && "$pack" "$@" >"$case_dir/.out" 2>"$case_dir/.err" </dev/null); }
said() { [ "$(wc -l <"$case_dir/.err")" -eq "$1" ]; }
starts() { [ "$(head -c ${#2} "$case_dir/$1" 2>/dev/null)" = "$2" ]; }
no_partial() { [ -z "$(find "$case_dir" -name '*.vesk-partial-*')" ]; }
refused() {  # exit status 2, one line, nothing under the name
  local status=$1 name=$2
  [ "$status" -eq 2 ] && said 1 && [ ! -e "$case_dir/$name" ] && no_partial
}
rows() { head -c $(($1 * 160)) /dev/zero | tr '\0' '\237' >"$case_dir/tall.bin"; }

case_webm_written_whole() { reader --keys="$keys" --record=run.webm && said 0 && starts run.webm $'\x1a\x45\xdf\xa3' && no_partial; }
case_sound_is_the_wavs() {  # ffmpeg reads the clip's FLAC back; the WAV's data follows its 44-byte header
  reader --keys="$keys" --audio=wav:run.wav --record=run.mkv && said 0 || return 1
  local bytes=$(($(stat -c %s "$case_dir/run.wav") - 44))
  ffmpeg -v error -i "$case_dir/run.mkv" -map 0:a -f s16le - >"$case_dir/clip.raw" && [ "$bytes" -gt 100000 ] &&
    cmp -s -n "$bytes" "$case_dir/clip.raw" <(tail -c +45 "$case_dir/run.wav")
}
case_gif_named_in_capitals() { reader --keys="$keys" --record=RUN.GIF && said 0 && starts RUN.GIF GIF89a; }
case_name_of_no_kind() { reader --keys="$keys" --record=run.mp4; refused $? run.mp4 && grep -q '\.webm' "$case_dir/.err"; }
case_no_key_script() { reader --record=run.webm; refused $? run.webm; }
case_with_the_issue_text() {
  reader --list --record=run.webm
  [ $? -eq 2 ] && head -1 "$case_dir/.err" | grep -q -- --record && [ ! -e "$case_dir/run.webm" ]
}
case_folder_missing() { reader --keys="$keys" --record=nowhere/run.webm; refused $? nowhere/run.webm; }
case_past_the_file_size_limit() { (ulimit -f 20 && reader --keys="$keys" --record=run.webm); refused $? run.webm; }
case_names_the_data_file() {  # no clip's name: refused before the run
  cp "$case_dir/vesk.dat" "$work/original.dat"
  reader --keys="$keys" --record=vesk.dat
  [ $? -eq 2 ] && said 1 && cmp -s "$case_dir/vesk.dat" "$work/original.dat" && no_partial
}
case_link_to_users_file() {
  echo "user's file" >"$work/profile" && ln -s "$work/profile" "$case_dir/run.gif"
  reader --keys="$keys" --record=run.gif && [ "$(cat "$work/profile")" = "user's file" ] && [ ! -L "$case_dir/run.gif" ] &&
    starts run.gif GIF89a
}
case_preview_animation_written_whole() {
  rows 3 && packer preview tall.bin -o blink.apng && said 0 && starts blink.apng $'\x89PNG' && no_partial
}
case_preview_name_of_no_kind() { rows 3 && packer preview tall.bin -o blink.mp4; [ $? -eq 1 ] && [ ! -e "$case_dir/blink.mp4" ]; }
case_preview_taller_than_an_animation() {
  rows 1025 && packer preview tall.bin -o tall.gif; [ $? -eq 1 ] && said 1 && [ ! -e "$case_dir/tall.gif" ] && no_partial
}

run_cases webm_written_whole sound_is_the_wavs gif_named_in_capitals name_of_no_kind no_key_script with_the_issue_text \
          folder_missing past_the_file_size_limit names_the_data_file link_to_users_file \
          preview_animation_written_whole preview_name_of_no_kind preview_taller_than_an_animation
