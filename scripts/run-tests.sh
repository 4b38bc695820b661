#!/usr/bin/env bash
# Runs every test suite against one build folder and closes with the combined
# "N passed, N failed" line; exits nonzero when anything failed.
set -u
build=$(realpath "$1")
top=$(cd "$(dirname "$0")/.." && pwd)
vornrun=$build/vornrun
total_pass=0
total_fail=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Runs one suite, echoes its output and adds its closing "N passed, N failed" line to the totals.
suite() {
  local name=$1
  shift
  echo "=== $name"
  "$@" 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local line
  line=$(grep -E '^[0-9]+ passed, [0-9]+ failed' "$log" | tail -n 1)
  if [[ -n $line ]]; then
    local p f
    p=$(sed -E 's/^([0-9]+) passed.*/\1/' <<<"$line")
    f=$(sed -E 's/^[0-9]+ passed, ([0-9]+) failed.*/\1/' <<<"$line")
    total_pass=$((total_pass + p))
    total_fail=$((total_fail + f))
  fi
  if [[ $status != 0 && ( -z $line || $f == 0 ) ]]; then
    echo "suite $name failed (exit $status)"
    total_fail=$((total_fail + 1))
  fi
}


if [[ -x $build/tests/vornic_unit ]]; then
  suite unit bash -c '"$0" --gtest_brief=1 > >(tee /tmp/vn-unit.$$) 2>&1; s=$?; p=$(grep -oE "\[  PASSED  \] [0-9]+" /tmp/vn-unit.$$ | grep -oE "[0-9]+$"); f=$(grep -cE "^\[  FAILED  \] [A-Za-z_0-9/]+\.[A-Za-z_0-9/]+ \(" /tmp/vn-unit.$$); rm -f /tmp/vn-unit.$$; echo "${p:-0} passed, ${f:-0} failed"; exit $s' "$build/tests/vornic_unit"
fi
suite programs "$top/tests/run_programs.sh" "$vornrun" "$top/tests/programs"
suite examples "$top/tests/run_examples.sh" "$vornrun"
suite example-fetch python3 "$top/tests/examples/fetch_test.py" "$vornrun"
suite manual "$top/tests/run_manual_test.sh" "$build"
suite install "$top/tests/run_install_test.sh" "$build"
[[ -x $top/tests/run_listings.sh ]] && suite listings "$top/tests/run_listings.sh" "$vornrun" "$top/tests/listing"
[[ -x $top/tests/front/run_front_tests.sh ]] && suite front "$top/tests/front/run_front_tests.sh" "$vornrun"
[[ -f $top/tests/files/file_tests.py ]] && suite files python3 "$top/tests/files/file_tests.py" "$vornrun"
[[ -f $top/tests/help/help_examples.py ]] && suite help python3 "$top/tests/help/help_examples.py" "$vornrun"
[[ -f $top/tests/pty/pty_test.py ]] && suite pty python3 "$top/tests/pty/pty_test.py" "$vornrun"
[[ -f $top/tests/pty/recursion_break_test.py ]] && suite recursion-break python3 "$top/tests/pty/recursion_break_test.py" "$vornrun"
[[ -x $top/fuzz/run_regress.sh ]] && suite fuzz-regress "$top/fuzz/run_regress.sh" "$vornrun"
[[ -f $top/tests/pty/crash_pipe_test.py ]] && suite crash-pipe python3 "$top/tests/pty/crash_pipe_test.py" "$vornrun"
[[ -f $top/tests/graphics/graphics_test.py ]] && suite graphics python3 "$top/tests/graphics/graphics_test.py" "$build"
[[ -f $top/tests/sound/sound_test.py ]] && suite sound python3 "$top/tests/sound/sound_test.py" "$vornrun"
[[ -f $top/tests/channels/channels_test.py ]] && suite channels python3 "$top/tests/channels/channels_test.py" "$vornrun"
[[ -f $top/tests/drawing/drawing_test.py ]] && suite drawing python3 "$top/tests/drawing/drawing_test.py" "$vornrun"

echo "$total_pass passed, $total_fail failed"
[[ $total_fail == 0 ]]
