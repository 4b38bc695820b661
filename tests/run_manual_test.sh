#!/usr/bin/env bash
# The manual page of a build: it renders without warnings and names every option of the usage
# screen and every environment variable the interpreter reads.
# Usage: run_manual_test.sh BUILD_DIR
set -u
build=$(realpath "$1")
page=$build/vornrun.1
pass=0
fail=0
check() {  # check NAME COMMAND...: the command must succeed
  local name=$1
  shift
  if "$@"; then pass=$((pass + 1)); else fail=$((fail + 1)); echo "FAIL: $name"; fi
}
quiet() { [[ -z $("$@" 2>&1 >/dev/null) ]]; }
check "page exists" test -s "$page"
if command -v groff >/dev/null; then
  check "groff -ww renders cleanly" quiet groff -ww -man -z "$page"
else
  echo "skipped: groff is not installed"
fi
if command -v man >/dev/null; then
  check "man --warnings renders cleanly" quiet env MANWIDTH=80 man --warnings -l "$page"
fi
text=$(MANWIDTH=200 man -l "$page" 2>/dev/null || groff -man -Tascii "$page" 2>/dev/null)
while read -r option _; do
  check "option $option" grep -qF -- "$option" <<<"$text"
done < <("$build/vornrun" -h 2>/dev/null | grep -E '^-')
for word in VNGRAF VNSHOT VNSOUND VNCOMn VNIRDn TMPDIR TERM DISPLAY /tmp/vn.log vornrun.tmp "vornrun -hx"; do
  check "mentions $word" grep -qF -- "$word" <<<"$text"
done
echo "$pass passed, $fail failed"
[[ $fail == 0 ]]
