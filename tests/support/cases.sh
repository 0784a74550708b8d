# The case loop of the shell tests that run the reader on a fresh folder per case:
# for each NAME, `fresh` sets the folder up in $case_dir and `case_NAME` says
# whether what must hold holds; a line ok or FAIL for each (a failure shows the
# case's standard error and folder), then the counts. Returns 1 when one failed.
#   source tests/support/cases.sh; run_cases NAME...
run_cases() {
  local name passes=0 failures=0
  for name in "$@"; do
    fresh
    if "case_$name"; then
      echo "ok   $name"; passes=$((passes + 1))
    else
      echo "FAIL $name"; cat "$case_dir/.err"; ls -l "$case_dir"; failures=$((failures + 1))
    fi
  done
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}
