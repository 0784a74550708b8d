#!/usr/bin/env bash
# The terminal frontend burns no CPU while the magazine waits for a key: runs the
# reader in a tmux pane on the sample issue, lets the main menu come up, then
# reads the process's CPU time over 10 seconds. Goal: under 1% of one core.
#   bench/terminal_idle_cpu.sh [VESK [ISSUE_DIR]]   (default build/vesk build/issue)
set -euo pipefail
cd "$(dirname "$0")/.."
vesk=$(realpath "${1:-build/vesk}")
issue=$(realpath "${2:-build/issue}")
seconds=10
socket="vesk-idle-$$"
t() { tmux -L "$socket" -f /dev/null "$@"; }
work=$(mktemp -d)
trap 't kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

t new-session -d -s idle -x 100 -y 30 \
  "sh -c 'echo \$\$ >$work/pid; exec $vesk --video=terminal --audio=none --dir=$issue'"
for _ in $(seq 100); do
  t capture-pane -t idle -p | grep -q "m a i n  m e n u" && break
  sleep 0.1
done
t capture-pane -t idle -p | grep -q "m a i n  m e n u" || { echo "the main menu never came up"; exit 1; }
sleep 1  # the bar has built up; from here on the program only waits for a key
bench/idle_share.sh "$(cat "$work/pid")" "$seconds"
