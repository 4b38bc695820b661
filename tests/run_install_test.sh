#!/usr/bin/env bash
# `make install` into a staging folder puts the programs, the manual page and the examples in
# place, the installed vornrun runs an installed example, and `make uninstall` takes it all away.
# Usage: run_install_test.sh BUILD_DIR
set -u
build=$(realpath "$1")
top=$(cd "$(dirname "$0")/.." && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
pass=0
fail=0
check() {  # check NAME COMMAND...: the command must succeed
  local name=$1
  shift
  if "$@"; then pass=$((pass + 1)); else fail=$((fail + 1)); echo "FAIL: $name"; fi
}
make -s -C "$top" install BUILD="$build" DESTDIR="$stage" PREFIX=/opt/vn >/dev/null 2>&1
root=$stage/opt/vn
check "vornrun in bin" test -x "$root/bin/vornrun"
check "glyphrin in bin" test -x "$root/bin/glyphrin"
check "manual page" test -s "$root/share/man/man1/vornrun.1"
check "examples" test -s "$root/share/doc/vornic/examples/hanoi.bas"
out=$(cd "$stage" && DISPLAY= WAYLAND_DISPLAY= "$root/bin/vornrun" -q "$root/share/doc/vornic/examples/hanoi.bas" 3 </dev/null | tail -n 1)
check "the installed vornrun runs an installed example" test "$out" = "3 disks moved in 7 moves (2^3 - 1 = 7)"
make -s -C "$top" uninstall BUILD="$build" DESTDIR="$stage" >/dev/null 2>&1
left=$(find "$stage" -type f | head -n 3)
check "uninstall leaves no file" test -z "$left"
echo "$pass passed, $fail failed"
[[ $fail == 0 ]]
