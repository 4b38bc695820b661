#!/usr/bin/env python3
"""Runs vornrun in a pseudo-terminal: keys typed into INPUT and INKEY, Ctrl-C in a long
loop, and the terminal settings given back afterwards.

Usage: pty_test.py VORNRUN
"""
import fcntl
import os
import re
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time

PROGRAM = """PRINT "READY"
INPUT A
PRINT "GOT "; A
PRINT "PRESS"
K = ""
WHILE K = ""
  K = INKEY
WEND
PRINT "KEY "; K
PRINT "PRESS2"
K = ""
WHILE K = ""
  K = INKEY
WEND
PRINT "KEY2 "; K
PRINT "LOOP"
I = 0
WHILE 1
  I = I + 1
WEND
"""

passes = []
failures = []


def check(what, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + what + ("" if ok else ": " + detail))
    (passes if ok else failures).append(what)


class Console:
    def __init__(self, master):
        self.master = master
        self.seen = b""

    def expect(self, pattern, timeout=5.0):
        """Reads until the pattern (bytes regex) matches the output after the last match."""
        end = time.time() + timeout
        while True:
            m = re.search(pattern, self.seen, re.S)
            if m:
                self.seen = self.seen[m.end():]
                return m
            left = end - time.time()
            if left <= 0:
                return None
            r, _, _ = select.select([self.master], [], [], left)
            if r:
                try:
                    chunk = os.read(self.master, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    return re.search(pattern, self.seen, re.S)
                self.seen += chunk

    def type(self, data, pause=0.05):
        os.write(self.master, data)
        time.sleep(pause)


def spawn(vornrun, program):
    """Runs the program in a new pseudo-terminal of 24 x 80: (child, console, master, slave,
    the terminal settings before the run)."""
    work = tempfile.mkdtemp()
    with open(os.path.join(work, "prog.bas"), "w") as f:
        f.write(program)

    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    before = termios.tcgetattr(slave)

    def own_terminal():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    env = dict(os.environ, TERM="xterm")
    child = subprocess.Popen([vornrun, "-q", "prog.bas"], cwd=work, env=env, stdin=slave,
                             stdout=slave, stderr=slave, preexec_fn=own_terminal)
    return child, Console(master), master, slave, before


def break_run(child, con, lines):
    """Ctrl-C: the break names one of the lines (a pattern) and the run ends with exit code 1."""
    con.type(b"\x03")
    check("BREAK line", con.expect(rb"\* BREAK AT LINE " + lines + rb" \*") is not None, repr(con.seen))
    try:
        code = child.wait(timeout=5)
    except subprocess.TimeoutExpired:
        child.kill()
        code = None
    check("exit code 1 after break", code == 1, str(code))


def main():
    vornrun = os.path.abspath(sys.argv[1])
    child, con, master, slave, before = spawn(vornrun, PROGRAM)

    # The driver asks where the cursor is; answer like a terminal would.
    check("cursor position query", con.expect(rb"\x1b\[6n") is not None, repr(con.seen))
    con.type(b"\x1b[3;1R")

    check("program starts", con.expect(rb"READY") is not None, repr(con.seen))
    check("INPUT prompt", con.expect(rb"\? ") is not None, repr(con.seen))
    during = termios.tcgetattr(slave)
    check("raw mode while running", not during[3] & (termios.ICANON | termios.ECHO)
          and during[3] & termios.ISIG, str(during[3]))
    con.type(b"4")
    con.type(b"3")
    con.type(b"\x08")  # Backspace
    con.type(b"2")
    con.type(b"\r")
    check("INPUT line edited", con.expect(rb"GOT\s*42\s") is not None, repr(con.seen))

    check("INKEY waits", con.expect(rb"PRESS") is not None, repr(con.seen))
    time.sleep(0.2)
    con.type(b"x")
    check("INKEY key", con.expect(rb"KEY x") is not None, repr(con.seen))
    check("second INKEY waits", con.expect(rb"PRESS2") is not None, repr(con.seen))
    time.sleep(0.2)
    con.type(b"\x1b[D")  # Left: ESC and byte 4; printing drops the lone ESC
    check("INKEY cursor key", con.expect(rb"KEY2 \x04") is not None, repr(con.seen))

    check("long loop runs", con.expect(rb"LOOP") is not None, repr(con.seen))
    time.sleep(0.3)
    break_run(child, con, rb"(18|19|20)")
    after = termios.tcgetattr(slave)
    check("terminal settings restored", after == before, f"{before} != {after}")
    os.close(master)
    os.close(slave)

    print(f"{len(passes)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
