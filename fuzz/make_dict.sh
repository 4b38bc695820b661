#!/usr/bin/env bash
# Writes a libFuzzer dictionary of the language's words to standard output: every keyword,
# operator and function name that "vornrun -pkw" lists from the keyword tables, and the marks
# of the source reader (includes, sections, line joins, comments).
# Usage: make_dict.sh VORNRUN
set -eu
{
  "$1" -pkw | grep -v '^---' | tr ' \t' '\n\n' | grep -v '^$'
  printf '%s\n' '#INC:' '#sec:' '&' ':' "'" '"' '$' '(' ')' ',' ';' '[' ']'
} | LC_ALL=C sort -u | sed 's/\\/\\\\/g; s/"/\\"/g; s/.*/"&"/'
printf '"\\x0a"\n'
