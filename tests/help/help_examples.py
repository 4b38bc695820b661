#!/usr/bin/env python3
"""Runs the examples of the help pages that show their result, so the reference cannot drift
from the interpreter. An example is a block of lines indented by four blanks; a line of it
that ends with the remark ' -> TEXT prints exactly the line TEXT. A block with such a line is
run as a whole program: its marked lines must print their texts in order, its other lines
nothing, and the run must end with exit code 0.
Usage: help_examples.py VORNRUN"""
import os
import re
import subprocess
import sys
import tempfile

MARK = re.compile(r"\s' -> (.*)$")


def example_blocks(text):
    block = []
    for line in text.split("\n") + [""]:
        if line.startswith("    ") and line.strip():
            block.append(line[4:])
            continue
        if any(MARK.search(l) for l in block):
            yield block
        block = []


def main():
    vornrun = os.path.realpath(sys.argv[1])
    pages = subprocess.run([vornrun, "-hx"], capture_output=True, check=False).stdout
    passed = failed = 0
    with tempfile.TemporaryDirectory() as work:
        for block in example_blocks(pages.decode("latin-1")):
            expected = "".join(m.group(1) + "\n" for m in map(MARK.search, block) if m)
            path = os.path.join(work, "example.bas")
            with open(path, "w", encoding="latin-1") as f:
                f.write("\n".join(block) + "\n")
            run = subprocess.run([vornrun, "-q", path], cwd=work, stdin=subprocess.DEVNULL,
                                 capture_output=True, timeout=30,
                                 env=dict(os.environ, DISPLAY="", WAYLAND_DISPLAY="", VNSOUND="off"))
            got = run.stdout.decode("latin-1")
            if run.returncode == 0 and got == expected:
                passed += 1
                continue
            failed += 1
            print("FAIL: example (exit %d)" % run.returncode)
            print("  " + "\n  ".join(block))
            print("  expected: %r" % expected)
            print("  printed:  %r" % got[:600])
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
