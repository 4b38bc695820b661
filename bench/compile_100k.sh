#!/usr/bin/env bash
# Times the compilation of a generated program of about 100 000 lines.
# The program ends at its first statement, so the run is the compile plus a negligible start.
# Usage: bench/compile_100k.sh VORNRUN [LINES]
set -eu
vornrun=$(realpath "$1")
lines=${2:-100000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

awk -v lines="$lines" 'BEGIN {
    print "END"
    n = 1
    for (k = 0; n < lines; k++) {
        print "SUB P" k "(A, BYREF B)"
        print "  LOCAL T"
        print "  FOR I = 1 TO 10 STEP 2"
        print "    IF A > I THEN T = T + A * B - I ELSE T = T - 1"
        print "    WHILE T > 100 : T = T / 2 : WEND"
        print "  NEXT"
        print "  PRINT \"value\"; T, V" (k % 1000) "; LEFT$(\"abc\", 2)"
        print "END"
        print "P" k " " k ", X"
        print "LABEL L" k " : X = X + 1 : IF X > 5 THEN GOTO L" k
        n += 10
    }
}' >"$dir/big.bas"

echo "$(wc -l <"$dir/big.bas") lines"
cd "$dir"
if [[ -x /usr/bin/time ]]; then
    /usr/bin/time -f "%e s elapsed, %M KB peak" "$vornrun" -q big.bas
else
    time "$vornrun" -q big.bas
fi
