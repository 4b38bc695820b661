#!/usr/bin/env python3
"""Ctrl-C while user functions called from LET expressions recurse deeply: the break
names a line of the function, ends the run with exit code 1 and gives the terminal back.

Usage: recursion_break_test.py VORNRUN
"""
import os
import sys
import termios
import time

import pty_test
from pty_test import break_run, check, spawn

# 2^40 calls, 40 levels deep: the break comes long before the end.
PROGRAM = """FUNC SPIN(N)
  IF N = 0 THEN
    SPIN = 1
  ELSE
    SPIN = SPIN(N - 1) + SPIN(N - 1)
  ENDIF
END
PRINT "DEEP"
X = SPIN(40)
PRINT "NOT REACHED"
"""


def main():
    vornrun = os.path.abspath(sys.argv[1])
    child, con, master, slave, before = spawn(vornrun, PROGRAM)
    if con.expect(rb"\x1b\[6n") is not None:
        con.type(b"\x1b[3;1R")
    check("recursion starts", con.expect(rb"DEEP") is not None, repr(con.seen))
    time.sleep(0.5)
    break_run(child, con, rb"[1-7]")  # a line of the function
    con.expect(rb"(?!)", timeout=0.5)  # what the run wrote after the break
    check("nothing runs after the break", b"NOT REACHED" not in con.seen, repr(con.seen))
    check("terminal settings restored", termios.tcgetattr(slave) == before)
    os.close(master)
    os.close(slave)
    print(f"{len(pty_test.passes)} passed, {len(pty_test.failures)} failed")
    return 1 if pty_test.failures else 0


if __name__ == "__main__":
    sys.exit(main())
