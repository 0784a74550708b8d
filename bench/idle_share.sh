#!/usr/bin/env bash
# How much of one core a waiting process takes: reads its user and system time
# over SECONDS seconds, prints the share, and fails when it is 1% or more.
#   bench/idle_share.sh PID SECONDS
set -eu
pid=$1 seconds=$2
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }  # user + system time, in clock ticks
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN {
  pct = 100 * t / hz / s
  printf "waiting for a key: %.2f%% of one core over %d s (%d ticks of 1/%d s)\n", pct, s, t, hz
  exit (pct < 1 ? 0 : 1)
}' || { echo "FAIL: 1% or more"; exit 1; }
