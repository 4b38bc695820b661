#!/usr/bin/env python3
"""Ways out that are not the program's own: a crash signal while a program runs in a
pseudo-terminal, and a reader that closes the pipe after a few bytes of a 1 GB output.

Usage: crash_pipe_test.py VORNRUN
"""
import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

LOOP = 'PRINT "LOOP"\nWHILE 1\nWEND\n'
# 1 000 000 lines of 1000 characters and a line feed: about 1 GB.
GIGABYTE = 'S$ = SPACE$(1000)\nFOR I = 1 TO 1000000\nPRINT S$\nNEXT\nPRINT "END"\n'

passes = []
failures = []


def check(what, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + what + ("" if ok else ": " + detail))
    (passes if ok else failures).append(what)


def write_program(work, name, text):
    with open(os.path.join(work, name), "w") as f:
        f.write(text)


def read_until(fd, marker, timeout):
    seen = b""
    end = time.time() + timeout
    while marker not in seen and time.time() < end:
        r, _, _ = select.select([fd], [], [], 0.1)
        if r:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            seen += chunk
            if b"\x1b[6n" in chunk:
                os.write(fd, b"\x1b[1;1R")  # answer the cursor query like a terminal
    return seen


def new_terminal():
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    return master, slave


def own_terminal():
    os.setsid()
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


def wait(child, seconds):
    try:
        return child.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()
        return None


def crash_signal(vornrun, work, env):
    master, slave = new_terminal()
    before = termios.tcgetattr(slave)
    child = subprocess.Popen([vornrun, "-q", "loop.bas"], cwd=work, env=env, stdin=slave,
                             stdout=slave, stderr=slave, preexec_fn=own_terminal)
    seen = read_until(master, b"LOOP", 10)
    check("crash: program runs", b"LOOP" in seen, repr(seen))
    during = termios.tcgetattr(slave)
    check("crash: raw mode while running", not during[3] & termios.ICANON, str(during[3]))
    child.send_signal(signal.SIGSEGV)
    code = wait(child, 10)
    # A sanitizer build reports the signal through its own handler and aborts.
    check("crash: ends by a signal", code is not None and code < 0, str(code))
    after = termios.tcgetattr(slave)
    check("crash: terminal settings restored", after == before, f"{before} != {after}")
    os.close(master)
    os.close(slave)


def closed_pipe(vornrun, work, env, what, sigpipe):
    """The reader takes 100 bytes and closes; with the pipe signal ignored the writes fail."""
    master, slave = new_terminal()
    before = termios.tcgetattr(slave)
    reader, writer = os.pipe()

    def start():
        own_terminal()
        signal.signal(signal.SIGPIPE, sigpipe)

    started = time.time()
    child = subprocess.Popen([vornrun, "-q", "big.bas"], cwd=work, env=env, stdin=slave,
                             stdout=writer, stderr=subprocess.PIPE, preexec_fn=start,
                             restore_signals=False)
    os.close(writer)
    got = b""
    while len(got) < 100:
        chunk = os.read(reader, 100 - len(got))
        if not chunk:
            break
        got += chunk
    os.close(reader)
    code = wait(child, 20)
    took = time.time() - started
    errors = child.stderr.read().decode(errors="replace")
    check(what + ": output began", len(got) == 100, repr(got))
    check(what + ": ends at once", code is not None and took < 10, f"{took:.1f} s")
    check(what + ": no crash", code in (1, -signal.SIGPIPE) and "Sanitizer" not in errors
          and "runtime error" not in errors, f"exit {code}: {errors[-400:]}")
    after = termios.tcgetattr(slave)
    check(what + ": terminal settings restored", after == before, f"{before} != {after}")
    os.close(master)
    os.close(slave)


def main():
    vornrun = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp()
    write_program(work, "loop.bas", LOOP)
    write_program(work, "big.bas", GIGABYTE)
    env = dict(os.environ, TERM="xterm")
    crash_signal(vornrun, work, env)
    closed_pipe(vornrun, work, env, "closed pipe", signal.SIG_DFL)
    closed_pipe(vornrun, work, env, "closed pipe, signal ignored", signal.SIG_IGN)
    print(f"{len(passes)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
