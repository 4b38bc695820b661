#!/usr/bin/env bash
# Command-line tests: options, help pages, keyword list, exit codes and the run cycle
# around a program (file resolution, parameters, change of directory, standard input).
# Usage: run_front_tests.sh VORNRUN
set -u
vornrun=$(realpath "$1")
pass=0
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2

# run ARGS...: runs vornrun with stdin from $input (default /dev/null); sets out, err, code
input=/dev/null
run() {
  timeout 30 "$vornrun" "$@" <"$input" >"$work/.out" 2>"$work/.err"
  code=$?
  out=$(cat "$work/.out"; printf x)
  out=${out%x}
  err=$(cat "$work/.err"; printf x)
  err=${err%x}
}

ok() {
  pass=$((pass + 1))
}
bad() {
  fail=$((fail + 1))
  echo "FAIL: $1"
  echo "  exit: $code"
  echo "  stdout: $(printf '%s' "$out" | head -c 600 | od -c | head -8)"
  echo "  stderr: $(printf '%s' "$err" | head -c 300)"
}
# check NAME CONDITION...: the condition is a command
check() {
  local name=$1
  shift
  if "$@"; then ok; else bad "$name"; fi
}
code_is() { [[ $code == "$1" ]]; }
out_is() { [[ $out == "$1" ]]; }
err_is() { [[ $err == "$1" ]]; }
out_has() { [[ $out == *"$1"* ]]; }
out_starts() { [[ $out == "$1"* ]]; }
err_has() { [[ $err == *"$1"* ]]; }
count_lines() { printf '%s' "$out" | grep -cx -- "$1"; }

version_lines=$'Vornic version 0.8.1 - kw:106, pc:58, fc:126, ae:1024\nhttps://vornic.dev\n\n'
separator=$(printf '_%.0s' {1..72})

# --- help pages ---------------------------------------------------------------

run -hc
check "-hc exits 255" code_is 255
check "-hc version lines on stderr" err_is "$version_lines"
check "-hc prints the Strings category" out_starts $'>> Strings\n'"$(printf '_%.0s' {1..71})"$'\n\n'
check "-hc holds LEFT" out_has $'\nLEFT(s [, n])\n'
check "-hc stops at its category" eval '[[ $out != *">> Mathematics"* && $out != *">> Basic commands"* ]]'

run -hx
check "-hx exits 255" code_is 255
headers=$(printf '%s' "$out" | grep '^>> ' | grep -v -e '^>> 2D' | cut -c4- | tr '\n' '|')
for title in "About language (generic nots, operators, etc)" "Basic commands" "Strings" "Mathematics" \
  "Files and VFS" "Graphics & Sound" "System" "Miscellaneous" "Console"; do
  check "-hx holds the category $title" eval '[[ $headers == *"$title|"* ]]'
done
check "-hx categories in table order" eval '[[ $headers =~ About.*Basic\ commands.*Strings.*Mathematics.*Files.*Graphics.*System.*Miscellaneous.*Console ]]'

run -h-input
check "-h-input exits 255" code_is 255
check "-h-input version lines" err_is "$version_lines"
check "-h-input header" out_starts $'* Vornic help pages: INPUT\n'"$separator"$'\n\nINPUT'
# every printed entry starts with INPUT followed by a blank, '(', '[' or the line end
entries=$(printf '%s' "$out" | awk -v sep="$separator" '
  index($0, sep) == 1 { want = 1; n++; next }
  want && $0 != "" { print; want = 0 }
  END { }')
check "-h-input finds several entries" eval '[[ $(printf "%s\n" "$entries" | wc -l) -ge 3 ]]'
check "-h-input entries begin with the word INPUT" eval \
  '! printf "%s\n" "$entries" | grep -qv -E "^INPUT([ (\[]|$)"'
check "-h-input leaves out LINE INPUT" eval '[[ $out != *$'"'"'\nLINE INPUT var'"'"'* ]]'

run -h-left
check "-h-left upper-cases the command" out_starts $'* Vornic help pages: LEFT\n'"$separator"$'\n\nLEFT(s [, n])'
check "-h-left does not print LEFTOF" eval '[[ $out != *LEFTOF\(s* ]]'

run -h-lower
check "-h-lower finds an alias line (second pass)" out_starts $'* Vornic help pages: LOWER\n'"$separator"$'\n\nLOWER(s)'

run -h-nosuch
check "-h-nosuch exits 255" code_is 255
check "-h-nosuch reports not found" out_is $'* Vornic help pages: NOSUCH\nNOSUCH: not found\n'
check "-h-nosuch version lines" err_is "$version_lines"

run -h
usage=$out
check "-h exits 255" code_is 255
check "-h usage line" out_has $'\nusage: vornrun [options] source [--] [program parameters]\n-s\t\tdecompiler\n-g\t\tenable graphics\n'
check "-h page list" out_has $'\twhere <page>:\n\ta\tAbout language (generic nots, operators, etc)\n\tb\tBasic commands\n'
check "-h ends with the examples" eval '[[ $out == *$'"'"'\ti\tConsole\n\tx\tThe whole help-file\n\nExamples:\n\tvornrun -hf | less\n\tvornrun -h-input\n\tvornrun -hx | grep -C4 SPRINT\n'"'"' ]]'
run -hz
check "-hz exits 255" code_is 255
check "-hz prints the usage screen" out_is "$usage"
run -q -h -zz
check "-h ends the option scan" eval '[[ $code == 255 && $out == "$usage" && $err == "$version_lines" ]]'

# --- keyword list -------------------------------------------------------------

run -pkw
check "-pkw exits 1" code_is 1
check "-pkw begins with the remarks" out_starts $'--- Remarks:\n\'\nREM\n--- Operators:\n() ""\n+ - * / \\ % ^\n= <= =< >= => <> != !\n&& & || | ~\nAND\n'
check "-pkw lists COLOR twice" eval '[[ $(count_lines COLOR) == 2 ]]'
check "-pkw lists RUN three times" eval '[[ $(count_lines RUN) == 3 ]]'
check "-pkw section order" eval '[[ $(printf "%s" "$out" | grep "^---" | tr "\n" "|") == "--- Remarks:|--- Operators:|--- Generic Keywords:|--- Functions:|--- Procedures:|" ]]'
check "-pkw leaves out internal names" eval '[[ $out != *'"'"'$'"'"'i32* ]]'
check "-pkw ends with the procedures" eval '[[ $out == *$'"'"'\n--- Procedures:\nCLS\nRTE\nENVIRON\n'"'"'*$'"'"'\nDOFORM\nDIRWALK\n'"'"' ]]'
keywords=$out
run -pkw -q
check "-pkw -q prints the list and exits 1" eval '[[ $code == 1 && $out == "$keywords" ]]'

# --- option errors ------------------------------------------------------------

run -z
check "unknown option exit code" code_is 255
check "unknown option message" err_is $'unknown option: -z\n'
check "unknown option prints nothing on stdout" out_is ""
run -
check "a lone dash is an unknown option" eval '[[ $code == 255 && $err == $'"'"'unknown option: -\n'"'"' ]]'

run -m -zz
check "-m prints its message" out_is $'\n\a* Modules are supported only on Linux platform\n\n'
check "-m goes on with the scan" eval '[[ $code == 255 && $err == $'"'"'unknown option: -zz\n'"'"' ]]'

run nosuchfile
check "missing source file exit code" code_is 255
check "missing source file message" err_is $'vornrun: No such file or directory\n'

long=$(printf 'a%.0s' {1..1100})
run "$long"
check "over-long file name is refused" eval '[[ $code == 255 && $err == $'"'"'vornrun: File name too long\n'"'"' ]]'

mkdir -p "$work/adir.bas"
run "$work/adir.bas"
check "a directory is not a source file" eval '[[ $code == 255 && $err == "vornrun: Is a directory"$'"'"'\n'"'"' ]]'

# --- runs (these need the compiler and the executor) --------------------------

printf 'PRINT "ok"\n' >prog.bas
run -q prog
check "'.bas' is appended to a missing name" eval '[[ $code == 0 && $out == $'"'"'ok\n'"'"' ]]'
run prog.bas -q
check "options after the file name count" eval '[[ $code == 0 && $out == $'"'"'ok\n'"'"' ]]'
run prog.bas
check "banner before a named file" out_starts $'Vornic version 0.8.1, use -h for help\nhttps://vornic.dev\n\n'
check "normal end exits 0" code_is 0

# A whole non-quiet run: banner, compiler progress and statistics, the program's output,
# the DONE line and the memory report (the KB figures depend on the build).
run prog.bas
shape=$(printf '%s' "$out" | tr '\r\a' 'RA' | sed -E 's/[0-9]+KB/NKB/g; s/^Code size  [0-9]+$/Code size  N/')
expected=$'Vornic version 0.8.1, use -h for help\nhttps://vornic.dev\n\nVMT Initialization...\nFile: prog.bas\nSection: Main\nPASS1: Line 1RPASS1: Line 3; finished\nRVN-MemMgr: Maximum use of memory: NKB\n\nPASS2...RPASS2: Node 0/0RPASS2: Node 0/0\nCreating byte-code...\nVariables  17\nLabels     0\nProc/Func  0\nCode size  N\n\nok\n\nA * DONE * \n\nVN-MemMgr: Maximum use of memory: NKB'
check "non-quiet run: progress, DONE line and memory report" eval '[[ $code == 0 && $shape == "$expected" ]]'
printf 'PRINT 1/0\n' >rterr.bas
run rterr.bas
check "non-quiet error run: memory report, no DONE line" eval '[[ $code == 1 && $out != *"DONE"* && $out == *$'"'"'Division by zero\n\nVN-MemMgr: Maximum use of memory: '"'"'*KB$'"'"'\n'"'"' ]]'
run -q rterr.bas
check "quiet run: no memory report" eval '[[ $out != *VN-MemMgr* ]]'

printf 'PRINT OSNAME; " "; XMAX; " "; YMAX; " "; BPP\n' >osname.bas
TERM=vt100 run -q osname.bas
check "OSNAME names the terminal of TERM" out_is $'Unix/Terminal:vt100 79 23 4\n'
env -u TERM "$vornrun" -q osname.bas >"$work/.out" 2>/dev/null
check "OSNAME without TERM" eval '[[ $(cat "$work/.out") == "Unix/Stream 79 23 4" ]]'

printf 'PRINT COMMAND\n' >args.bas
run -q args.bas a b -- -c
check "parameters joined, '--' ends the options" eval '[[ $code == 0 && $out == $'"'"'a b -c\n'"'"' ]]'
run -q args.bas -q x
check "options mixed with parameters" out_is $'x\n'
big=$(printf 'w%.0s' {1..1500})
run -q args.bas "$big" more
check "parameters are cut at 1023 characters" eval '[[ $code == 0 && $out == "$(printf "w%.0s" {1..1023})"$'"'"'\n'"'"' ]]'

printf 'PRINT ENVIRON("VNGRAF")\n' >env.bas
run -q env.bas -x640x480x8
check "-x puts VNGRAF into the environment" eval '[[ $code == 0 && $out == $'"'"'640x480x8\n'"'"' ]]'

printf 'END 3\n' >end3.bas
run -q end3.bas
check "END 3 gives exit code 3" code_is 3

printf 'PRINT 1/0\n' >rterr.bas
run -q rterr.bas
check "run-time error gives exit code 1" code_is 1

printf 'PRINT (1\n' >comperr.bas
run -q comperr.bas
check "compile error gives exit code 1" code_is 1
run -q -s comperr.bas
check "-s with a compile error writes no listing" eval '[[ $code == 1 && $out != *"Program size"* ]]'
run -q -s prog.bas
check "-s writes the listing and exits 0" eval '[[ $code == 0 && $out == *"Program size   = "* ]]'

mkdir -p sub
printf 'PRINT "found"\n' >sub/other.bas
printf 'PRINT CWD\nCHAIN "other"\n' >sub/where.bas
subdir=$(cd sub && pwd -P)
run -q sub/where.bas
check "the source file's folder is current" out_is "$subdir/"$'\nfound\n'
run -q "$work/sub/where.bas"
check "absolute source path" out_is "$subdir/"$'\nfound\n'

input=$work/stdin1.bas
printf 'PRINT 1\n' >"$input"
mkdir -p "$work/tmpd"
TMPDIR=$work/tmpd run -q
check "program from standard input" eval '[[ $code == 0 && $out == $'"'"'1\n'"'"' ]]'
check "the temporary file is removed" eval '[[ -z $(ls -A "$work/tmpd") ]]'
printf 'PRINT COMMAND\n' >"$input"
run -q -- -c
check "'--' first: standard input with COMMAND -c" eval '[[ $code == 0 && $out == $'"'"'-c\n'"'"' ]]'
printf 'PRINT 1/0\n' >"$input"
TMPDIR=$work/tmpd run -q
check "standard-input program is shown as vornrun.tmp" eval '[[ $code == 1 && $out == *"RT-ERROR AT vornrun.tmp:1"* ]]'
check "the temporary file is removed after an error" eval '[[ -z $(ls -A "$work/tmpd") ]]'
printf 'WHILE 1\nWEND\n' >"$input"
TMPDIR=$work/tmpd timeout -s TERM 1 "$vornrun" -q <"$input" >/dev/null 2>&1
check "a terminating signal still removes the temporary file" eval '[[ -z $(ls -A "$work/tmpd") ]]'
TMPDIR=$work/tmpd timeout -s INT 1 "$vornrun" -q <"$input" >/dev/null 2>&1
check "a break still removes the temporary file" eval '[[ -z $(ls -A "$work/tmpd") ]]'
input=$work/adir.bas
TMPDIR=$work/tmpd run -q
check "standard input that cannot be read is reported" eval '[[ $err == $'"'"'vornrun: Is a directory\n'"'"' && -z $(ls -A "$work/tmpd") ]]'
input=$work/stdin1.bas
printf 'PRINT 2\n' >"$input"
run
check "banner in standard-input mode" out_starts $'Vornic version 0.8.1, use -h for help\n\nPress CTRL+Z to run.\n\n* READY *\n\n'
input=/dev/null

# A command started by RUN on a terminal finds the terminal as it was before the run (line
# editing and echo on), not in the raw mode of the running program.
if command -v python3 >/dev/null && command -v stty >/dev/null; then
  printf 'RUN "stty -a | grep -o -- -*icanon"\nPRINT "back"\n' >child.bas
  child=$(python3 - "$vornrun" "$work/child.bas" <<'PY'
import os, pty, re, select, sys, time
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], [sys.argv[1], "-q", sys.argv[2]])
seen, end = b"", time.time() + 10
while time.time() < end and b"back" not in seen:
    if select.select([fd], [], [], 0.05)[0]:
        try:
            data = os.read(fd, 4096)
        except OSError:
            break
        seen += data
        if b"\x1b[6n" in data:
            os.write(fd, b"\x1b[1;1R")
os.waitpid(pid, 0)
sys.stdout.write(re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", seen.decode("latin1")).replace("\r", ""))
PY
)
  check "RUN gives the child the terminal's own settings" eval 'printf "%s\n" "$child" | grep -qx icanon'
fi

run -q <(printf 'FOR I = 1 TO 3\nPRINT I;\nNEXT\nPRINT\n')
check "a source read from a pipe is compiled to its end" out_is $'123\n'

# Output that cannot be written is no success; a closed pipe ends the run quietly.
printf 'FOR I = 1 TO 100000\nPRINT I\nNEXT\nOPEN "ran" FOR OUTPUT AS #1\nCLOSE #1\n' >full.bas
timeout 30 "$vornrun" -q full.bas >/dev/full 2>"$work/.err"
code=$?
err=$(cat "$work/.err")
check "a full disk gives exit code 1 and a message" eval '[[ $code == 1 && $err == "vornrun: standard output: No space left on device" ]]'
check "a full disk ends the run" eval '[[ ! -e ran ]]'
timeout 30 "$vornrun" -q prog.bas >/dev/full 2>"$work/.err"
code=$?
check "a short output that cannot be written gives exit code 1" code_is 1
timeout 30 "$vornrun" -s prog.bas >/dev/full 2>/dev/null
code=$?
check "a listing that cannot be written gives exit code 1" code_is 1
(timeout 30 "$vornrun" -q full.bas; echo "$?" >"$work/.code") 2>"$work/.err" | head -c 10 >/dev/null
code=$(cat "$work/.code")
check "a closed pipe ends the run quietly" eval '[[ ( $code == 1 || $code == 141 ) && ! -e ran && ! -s $work/.err ]]'

# A script names the interpreter in its first line; parameters that begin with '-' follow '--'.
printf '#!/usr/bin/env -S vornrun -q\nPRINT "[" + COMMAND + "]"\n' >script.bas
chmod +x script.bas
out=$(PATH="$(dirname "$vornrun"):$PATH" ./script.bas one -- -v two 2>&1)
check "a script runs quietly with its parameters" eval '[[ $out == "[one -v two]" ]]'
run -h
check "-h tells where parameters that begin with '-' go" out_has "go after '--'"

# Every run starts from a seed of its own.
printf 'PRINT RND, RND, RND\n' >seed.bas
run -q seed.bas
first=$out
run -q seed.bas
check "two runs draw different numbers" eval '[[ $code == 0 && -n $first && $out != "$first" ]]'
printf 'RANDOMIZE 7\nPRINT RND, RND\n' >seed7.bas
run -q seed7.bas
first=$out
run -q seed7.bas
check "RANDOMIZE n repeats its numbers in every run" eval '[[ $code == 0 && $out == "$first" ]]'

echo "$pass passed, $fail failed"
[[ $fail == 0 ]]
