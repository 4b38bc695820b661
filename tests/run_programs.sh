#!/usr/bin/env bash
# Program tests: tests/programs/<area>/NAME.bas with NAME.out (exact standard output),
# optional NAME.in (standard input), NAME.code (exit code, default 0) and NAME.args
# (words after the file name) and NAME.env (VAR=VALUE lines set for that case alone). Each case
# runs as `vornrun -q NAME.bas ARGS` in a private copy of its folder, so files a program writes
# never reach the source tree and no case sees another's leftovers. NAME.shot holds "FILE DIGEST":
# the picture FILE the run left (VNSHOT) must have that pixel digest (tests/png_pixels.py). Every case runs headless
# (DISPLAY and WAYLAND_DISPLAY empty) with sound timed silently unless its NAME.env says otherwise.
# Usage: run_programs.sh VORNRUN [DIR] [FILTER]
set -u
here=$(cd "$(dirname "$0")" && pwd)
vornrun=$(realpath "$1")
root=$(realpath "${2:-$(dirname "$0")/programs}")
filter=${3:-}
pass=0
fail=0
failed=()
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

while IFS= read -r -d '' bas; do
  dir=$(dirname "$bas")
  name=$(basename "$bas" .bas)
  case_id=${bas#"$root"/}
  [[ -n $filter && $case_id != *$filter* ]] && continue
  [[ -f $dir/$name.out ]] || continue
  expected_code=0
  [[ -f $dir/$name.code ]] && expected_code=$(tr -d ' \n' <"$dir/$name.code")
  args=()
  [[ -f $dir/$name.args ]] && read -r -a args <"$dir/$name.args"
  envs=(DISPLAY= WAYLAND_DISPLAY= VNSOUND=off)
  if [[ -f $dir/$name.env ]]; then
    while IFS= read -r line; do [[ -n $line && $line != \#* ]] && envs+=("$line"); done <"$dir/$name.env"
  fi
  input=/dev/null
  [[ -f $dir/$name.in ]] && input=$dir/$name.in
  work=$tmp/case
  rm -rf "$work" && cp -a "$dir" "$work"
  (cd "$work" && env "${envs[@]}" timeout 60 "$vornrun" -q "$name.bas" "${args[@]}" <"$input" >"$tmp/out" 2>"$tmp/err")
  code=$?
  chmod -R u+rwx "$work" 2>/dev/null
  shot_ok=1
  if [[ -f $dir/$name.shot ]]; then
    read -r shot_file shot_digest <"$dir/$name.shot"
    got=$(python3 "$here/png_pixels.py" "$work/$shot_file" 2>&1 | cut -d' ' -f1)
    [[ $got == "$shot_digest" ]] || { shot_ok=0; echo "picture $shot_file: pixel digest $got, expected $shot_digest"; }
  fi
  if [[ $shot_ok == 1 && $code == "$expected_code" ]] && cmp -s "$tmp/out" "$dir/$name.out"; then
    pass=$((pass + 1))
  else
    fail=$((fail + 1))
    failed+=("$case_id")
    echo "FAIL: $case_id (exit $code, expected $expected_code)"
    if ! cmp -s "$tmp/out" "$dir/$name.out"; then
      diff <(od -c "$dir/$name.out") <(od -c "$tmp/out") | head -20
    fi
    head -c 2000 "$tmp/err"
  fi
done < <(find "$root" -name '*.bas' -print0 | sort -z)

echo "$pass passed, $fail failed"
[[ $fail == 0 ]]
