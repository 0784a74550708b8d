#!/usr/bin/env bash
# Every file the reader writes, on an issue folder treated as a download: what
# is planted there (links to the user's files, a hard link to the data file, a
# read-only file) is never written through, the magazine's own files are never
# replaced, and a write past the file-size limit fails as a full disk does.
# Each case runs the reader headless on a fresh copy of the built issue.
#   safe_writes_test.sh BUILT_VESK
set -u
built=$1
issue=$(dirname "$built")/issue
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/cases.sh"
case_dir=

export_keys='Down Enter Enter "e" Enter Space Esc Esc Esc'  # the first article's text export, a key after the box
wav_keys='End Up Up Up Enter wait:2000 Esc'                 # the sound setup's WAV line, then two seconds of music

fresh() { case_dir=$(mktemp -d "$work/case.XXXXXX"); cp "$issue"/* "$case_dir"/; }
reader() { (cd "$case_dir" && "$built" --video=none "$@" >"$case_dir/.out" 2>"$case_dir/.err" </dev/null); }
is_wav() { head -c 4 "$1" 2>/dev/null | grep -q RIFF; }
no_partial() { [ -z "$(find "$case_dir" -name '*.vesk-partial-*')" ]; }

# Each case: set the folder up, run, and say whether what must hold holds.
case_wav_link_to_users_file() {
  echo "user's start-up file" >"$work/profile" && ln -s "$work/profile" "$case_dir/vesk.wav"
  reader --keys="$wav_keys" /C &&
    [ "$(cat "$work/profile")" = "user's start-up file" ] && is_wav "$case_dir/vesk.wav" && no_partial
}
case_wav_hard_link_to_data_file() {
  cp "$case_dir/vesk.dat" "$work/original.dat" && ln "$case_dir/vesk.dat" "$case_dir/vesk.wav"
  reader --keys="$wav_keys" /C && cmp -s "$case_dir/vesk.dat" "$work/original.dat" && no_partial
}
refused() { "$@"; [ $? -eq 2 ]; }  # the host refuses the option before the run
case_audio_option_names_the_data_file() {
  cp "$case_dir/vesk.dat" "$work/original.dat"
  refused reader --audio=wav:vesk.dat --keys='wait:2000 Esc' && cmp -s "$case_dir/vesk.dat" "$work/original.dat" &&
    no_partial
}
case_audio_option_names_a_module_in_capitals() {
  cp "$case_dir/adsr.mod" "$work/original.mod"
  refused reader --audio=wav:ADSR.MOD --keys='wait:2000 Esc' && cmp -s "$case_dir/adsr.mod" "$work/original.mod" &&
    [ ! -e "$case_dir/ADSR.MOD" ]
}
case_export_over_a_read_only_file() {
  echo kept >"$case_dir/article.txt" && chmod 0444 "$case_dir/article.txt"
  reader --audio=none --keys="$export_keys" && [ "$(cat "$case_dir/article.txt")" = kept ] && no_partial
}
case_export_past_the_file_size_limit() {
  (ulimit -f 2 && reader --audio=none --keys="$export_keys") && [ ! -e "$case_dir/article.txt" ] && no_partial
}
case_export_written_whole() {  # the cases above fail for their own reason, not the reader's
  reader --audio=none --keys="$export_keys" && head -1 "$case_dir/article.txt" | grep -q "VESK Magazine" && no_partial
}

run_cases wav_link_to_users_file wav_hard_link_to_data_file audio_option_names_the_data_file \
          audio_option_names_a_module_in_capitals export_over_a_read_only_file \
          export_past_the_file_size_limit export_written_whole
