#!/usr/bin/env bash
# The example programs as program tests: examples/NAME.bas runs with the fixtures of
# tests/examples (NAME.out, NAME.in, NAME.args, NAME.env, ...) in a scratch folder.
# Usage: run_examples.sh VORNRUN [FILTER]
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
vornrun=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$top"/examples/*.bas "$work"/
cp -r "$top"/tests/examples/. "$work"/
"$top"/tests/run_programs.sh "$vornrun" "$work" "${2:-}"
