#!/usr/bin/env bash
# Listing tests: tests/listing/NAME.bas with NAME.lst, the exact standard output of
# `vornrun -q -s NAME.bas` run in the case's folder (exit code 0 expected).
# Usage: run_listings.sh VORNRUN [DIR] [FILTER]
set -u
vornrun=$(realpath "$1")
root=${2:-$(dirname "$0")/listing}
filter=${3:-}
pass=0
fail=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

while IFS= read -r -d '' bas; do
  dir=$(dirname "$bas")
  name=$(basename "$bas" .bas)
  case_id=${bas#"$root"/}
  [[ -n $filter && $case_id != *$filter* ]] && continue
  [[ -f $dir/$name.lst ]] || continue
  (cd "$dir" && timeout 60 "$vornrun" -q -s "$name.bas" </dev/null >"$tmp/out" 2>"$tmp/err")
  code=$?
  if [[ $code == 0 ]] && cmp -s "$tmp/out" "$dir/$name.lst"; then
    pass=$((pass + 1))
  else
    fail=$((fail + 1))
    echo "FAIL: $case_id (exit $code)"
    diff "$dir/$name.lst" "$tmp/out" | head -20
    head -c 2000 "$tmp/err"
  fi
done < <(find "$root" -name '*.bas' -print0 | sort -z)

echo "$pass passed, $fail failed"
[[ $fail == 0 ]]
