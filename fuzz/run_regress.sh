#!/usr/bin/env bash
# Runs the inputs the fuzz targets once failed on, kept in fuzz/regress/<target>/. Inputs of the
# run and compile targets are BASIC programs: vornrun must end on its own with exit code 0 or 1,
# no sanitizer report and no leak in its memory report (compile inputs are listed with -s, run
# inputs are run, both headless with empty standard input). With FUZZ_BUILD set, every input also goes through its target's
# reproducer mode. Closes with "N passed, N failed".
# Usage: run_regress.sh VORNRUN
set -u
vornrun=$(realpath "$1")
top=$(cd "$(dirname "$0")/.." && pwd)
fuzz_build=${FUZZ_BUILD:+$(realpath "$FUZZ_BUILD")}
pass=0
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

verdict() {
  local what=$1 ok=$2 detail=$3
  if [[ $ok == 1 ]]; then
    pass=$((pass + 1))
  else
    fail=$((fail + 1))
    echo "FAIL $what: $detail"
  fi
}

# The inputs of one target: what fuzzing found, and for the run target the program tests named
# in fuzz/regress/run.tests (faults whose exact output a program test checks).
inputs() {
  local target=$1
  ls "$top/fuzz/regress/$target/"* 2>/dev/null
  if [[ $target == run ]]; then
    ls "$top"/tests/programs/hardening/*.bas
    sed "s|^|$top/|" "$top/fuzz/regress/run.tests"
  fi
}

for target in $(cd "$top/fuzz/regress" && ls | sed 's/\.tests$//' | sort -u); do
  for input in $(inputs "$target"); do
    name=$target/$(basename "$input")
    # The program tests check their own output through vornrun already; inputs named limit_*
    # test the run limit of the target, which vornrun does not have.
    case $target:$input in
      run:*/limit_*) ;;
      run:"$top"/fuzz/regress/*|compile:*)
        rm -rf "$work/case" && mkdir "$work/case" && cp "$input" "$work/case/prog.bas"
        # Run inputs run without -q, so that the memory report would show a leak.
        [[ $target == compile ]] && flags=(-q -s) || flags=()
        (cd "$work/case" && DISPLAY= WAYLAND_DISPLAY= VNSOUND=off timeout 60 "$vornrun" "${flags[@]}" prog.bas \
          < /dev/null > "$work/out" 2> "$work/err")
        code=$?
        if [[ $code -le 1 ]] && ! grep -qE 'Sanitizer|runtime error:' "$work/err" &&
           ! grep -qa 'Memory leak' "$work/out"; then
          verdict "$name (vornrun)" 1 ""
        else
          verdict "$name (vornrun)" 0 "exit $code: $(tail -c 600 "$work/err")"
        fi ;;
    esac
    binary=$fuzz_build/fuzz/fuzz_$target
    if [[ -n $fuzz_build && -x $binary ]]; then
      if (cd "$work" && VN_FUZZ_ARTIFACTS="$work/" timeout 120 "$binary" -runs=1 -timeout=10 -rss_limit_mb=4096 "$input" > "$work/fuzz.log" 2>&1); then
        verdict "$name (fuzz_$target)" 1 ""
      else
        verdict "$name (fuzz_$target)" 0 "$(grep -E 'ERROR|SUMMARY' "$work/fuzz.log" | head -3)"
      fi
    fi
  done
done
echo "$pass passed, $fail failed"
[[ $fail == 0 ]]
