#!/usr/bin/env bash
# Instructions of one repetition of each suite program: each runs with its REPS line set
# to 1 and to 2 under `perf stat`, and the difference is printed (in thousands). Much
# steadier than seconds on a shared machine; use it to compare two builds.
# Usage: bench/count_instructions.sh VORNRUN [PROGRAM ...]
set -eu
vornrun=$(realpath "$1")
shift
suite=$(cd "$(dirname "$0")/../../shared/bench/programs" && pwd)
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(intloop fib mandel sieve strings heapsort matmul calls)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
count() {
    perf stat -x, -e instructions:u "$vornrun" -q "$1" 2>&1 >/dev/null | awk -F, '/instructions/ {print $1}'
}
for p in "${programs[@]}"; do
    for r in 1 2; do sed -E "s/^REPS = [0-9]+/REPS = $r/" "$suite/$p.bas" > "$dir/${p}_$r.bas"; done
    one=$(count "$dir/${p}_1.bas")
    two=$(count "$dir/${p}_2.bas")
    printf '%-9s %12dk\n' "$p" $(( (two - one) / 1000 ))
done
