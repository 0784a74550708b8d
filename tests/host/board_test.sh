#!/usr/bin/env bash
# The board's reader on the headless machine in virtual time: its limits end
# the session through the closing banner with a line saying why, the options
# that name a file are refused, nothing is written anywhere the reader could
# write (the issue folder, its home, its temporary folder), and the process's
# limits are in force while it runs. Each case on a fresh copy of the issue.
#   board_test.sh BUILT_VESK
set -u
built=$1
issue=$(dirname "$built")/issue
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/cases.sh"
case_dir=

fresh() {
  case_dir=$(mktemp -d "$work/case.XXXXXX")
  mkdir "$case_dir/issue" "$case_dir/home" "$case_dir/tmp"
  cp "$issue"/* "$case_dir/issue"/
}
# The reader in the case's folder, its output through a pipe (a board's file
# size limit of 0 leaves no regular file writable, standard output included).
reader() {
  (cd "$case_dir/issue" && HOME="$case_dir/home" TMPDIR="$case_dir/tmp" "$built" --video=none "$@" </dev/null \
    2>"$case_dir/.err" | cat >"$case_dir/.out"; exit "${PIPESTATUS[0]}")
}
config() { printf '%s\n' "$@" >"$work/board.toml"; }
listing() { (cd "$case_dir" && find . -mindepth 1 \( -path ./.out -o -path ./.err \) -prune -o -printf '%p %s %T@\n' | sort); }
last_line() { [ "$(tr -d '\r' <"$case_dir/.out" | grep -v '^ *$' | tail -1 | sed 's/ *$//')" = "$1" ]; }
banner_shown() { grep -q "no bits harmed" "$case_dir/.out"; }

case_idle_timeout_ends_through_the_banner() {
  config "idle_seconds = 60"
  reader --board="$work/board.toml" --keys='Down wait:61000 Down' && banner_shown &&
    last_line "This board session has ended after 1 minute without a key."
}
case_keys_keep_an_idle_session() {  # a key within the timeout starts it again
  config "idle_seconds = 60"
  reader --board="$work/board.toml" --keys='Down wait:50000 Down wait:50000 Esc' && banner_shown &&
    ! grep -q "board session" "$case_dir/.out"
}
case_session_cap_ends_through_the_banner() {
  config "idle_seconds = 60" "session_seconds = 90"
  reader --board="$work/board.toml" --keys='Down wait:50000 Down wait:50000 Down' && banner_shown &&
    last_line "This board session has reached its limit of 90 seconds."
}
case_nothing_written_on_a_tour() {  # an export of each kind, F12, the sound setup's lines, in a read-only folder
  local before
  chmod a-w "$case_dir/issue"
  before=$(listing)
  reader --board --keys='Down Enter Enter "e" Enter Space F12 "E" Enter Space Esc Esc Esc' &&
    reader --board --keys='End Up Up Up Enter wait:2000 Esc' /C && [ "$before" = "$(listing)" ]
}
case_options_that_name_a_file_are_refused() {
  local option before
  before=$(listing)
  for option in --dump=out.txt --record=out.webm --audio=wav:out.wav --dir=. --keys=@/dev/null; do
    reader --board --keys='wait:1000 Esc' "$option"
    [ $? -eq 2 ] && grep -q -- "--board writes no file" "$case_dir/.err" || { echo "taken: $option"; return 1; }
  done
  [ "$before" = "$(listing)" ]
}
case_an_unreadable_config_is_refused() {
  reader --board="$work/none.toml" --keys='Esc'
  [ $? -eq 2 ] && grep -q "cannot read the config" "$case_dir/.err"
}
case_process_limits_in_force() {  # read from the running reader's /proc entry
  local pid limits
  config "address_space_mib = 300" "cpu_seconds = 40"
  (cd "$case_dir/issue" && exec "$built" --video=none --realtime --board="$work/board.toml" --keys='wait:3000 Esc' \
    </dev/null >/dev/null 2>&1) &
  pid=$!
  sleep 1
  limits=$(cat "/proc/$pid/limits")
  wait "$pid"
  local space=314572800
  [ -n "${VESK_NO_ADDRESS_LIMIT:-}" ] && space=unlimited  # a sanitizer's build
  grep -Eq "^Max address space +$space +$space " <<<"$limits" &&
    grep -Eq "^Max cpu time +40 +40 " <<<"$limits" && grep -Eq "^Max core file size +0 +0 " <<<"$limits" &&
    grep -Eq "^Max file size +0 +0 " <<<"$limits"
}

run_cases idle_timeout_ends_through_the_banner keys_keep_an_idle_session session_cap_ends_through_the_banner \
          nothing_written_on_a_tour options_that_name_a_file_are_refused an_unreadable_config_is_refused \
          process_limits_in_force
