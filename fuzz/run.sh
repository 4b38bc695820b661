#!/usr/bin/env bash
# Runs each fuzz target for SECONDS (default FUZZ_SECONDS, else 60) with the language's
# dictionary and a seed corpus: the program tests and examples for the targets that take BASIC
# source, fuzz/seeds/<target> for the others, and every kept regression input.
# The corpus grows in BUILD/fuzz-work/<target>/corpus; what a target finds is written to
# BUILD/fuzz-work/<target>/found. FUZZ_WORKERS (default 1) processes run per target through
# libFuzzer's -jobs/-workers (a job that finds something is followed by a new one); FUZZ_TARGETS
# names the targets (default: every one built).
# A line per target goes to BUILD/fuzz-work/summary.txt: seconds, CPU-seconds, executions, finds.
# Usage: run.sh BUILD [SECONDS]
set -u
build=$(realpath "$1")
seconds=${2:-${FUZZ_SECONDS:-60}}
top=$(cd "$(dirname "$0")/.." && pwd)
work=$build/fuzz-work
workers=${FUZZ_WORKERS:-1}
targets=${FUZZ_TARGETS:-$(cd "$build/fuzz" && ls fuzz_* | sed 's/^fuzz_//')}
mkdir -p "$work"
"$top/fuzz/make_dict.sh" "$build/vornrun" > "$work/basic.dict"
# A program may take and give back hundreds of megabytes at a time (a large DIM); freed memory
# that the address checker holds back, or keeps mapped, would add up to the fuzzer's memory limit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64:allocator_release_to_os_interval_ms=500}
status=0

# Processor seconds (user and system) of every process this shell has waited for, as `times`
# wrote them to the file (run it in this shell: in a pipe or $(...) it reports a fresh one).
cpu_of_times() {
  awk 'NR == 2 {
    n = split($0, f, " ")
    for (i = 1; i <= n; i++) { split(f[i], ms, "m"); s += ms[1] * 60 + ms[2] }
    printf "%d\n", s
  }' "$1"
}

# The seed inputs of one target, copied flat into a folder of their own.
seed() {
  local target=$1 dir=$2 f
  rm -rf "$dir"
  mkdir -p "$dir"
  case $target in
    run|compile)
      for f in "$top"/tests/programs/*/*.bas "$top"/examples/*.bas; do
        cp "$f" "$dir/$(basename "$(dirname "$f")")_$(basename "$f")"
      done ;;
    *) [[ -d $top/fuzz/seeds/$target ]] && cp "$top"/fuzz/seeds/"$target"/* "$dir"/ ;;
  esac
  [[ -d $top/fuzz/regress/$target ]] && cp "$top"/fuzz/regress/"$target"/* "$dir"/
  return 0
}

for t in $targets; do
  dir=$work/$t
  mkdir -p "$dir/corpus" "$dir/found" "$dir/logs"
  seed "$t" "$dir/seeds"
  opts=(-timeout=20 -rss_limit_mb=3072 -malloc_limit_mb=2048
        -artifact_prefix="$dir/found/" -print_final_stats=1)
  case $t in run|compile) opts+=(-dict="$work/basic.dict" -max_len=4096) ;; esac
  found_before=$(ls "$dir/found" | wc -l)
  started=$(date +%s)
  times > "$work/times.txt"
  cpu_before=$(cpu_of_times "$work/times.txt")
  end=$((started + seconds))
  execs=0
  rounds=0
  # A find ends its process: the target starts again for the time that is left (a few times).
  while (( $(date +%s) < end && rounds++ < 20 )); do
    left=$((end - $(date +%s)))
    rm -f "$dir"/logs/fuzz-*.log
    if (( workers > 1 )); then
      (cd "$dir/logs" && VN_FUZZ_ARTIFACTS="$dir/found/" timeout $((left + 60)) "$build/fuzz/fuzz_$t" \
        "${opts[@]}" -max_total_time="$left" -jobs=$((workers * 20)) -workers="$workers" \
        "$dir/corpus" "$dir/seeds" > "$dir/logs/main.log" 2>&1)
    else
      (cd "$dir/logs" && VN_FUZZ_ARTIFACTS="$dir/found/" timeout $((left + 60)) "$build/fuzz/fuzz_$t" \
        "${opts[@]}" -max_total_time="$left" "$dir/corpus" "$dir/seeds" > "$dir/logs/fuzz-0.log" 2>&1)
    fi
    round=$(cat "$dir"/logs/fuzz-*.log 2>/dev/null | sed -n 's/^stat::number_of_executed_units: *//p' |
            awk '{n += $1} END {print n + 0}')
    execs=$((execs + round))
    grep -hE '^stat::|ERROR|SUMMARY|Test unit written|^harness:|--- Handle:|^    #[0-9]+ ' "$dir"/logs/fuzz-*.log >> "$dir/logs/all.log" 2>/dev/null
  done
  took=$(( $(date +%s) - started ))
  found=$(( $(ls "$dir/found" | wc -l) - found_before ))
  times > "$work/times.txt"
  cpu=$(( $(cpu_of_times "$work/times.txt") - cpu_before ))
  line="fuzz_$t: $took s on $workers worker(s), $cpu CPU-seconds, $execs executions, $found new finds"
  echo "$line"
  echo "$(date -u +%FT%TZ) $line" >> "$work/summary.txt"
  (( found > 0 )) && status=1
done
exit $status
