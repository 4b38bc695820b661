#!/usr/bin/env python3
"""The drawing statements from outside: run-time messages, hostile numbers that must end within
a second and draw only inside the screen (run under ASan by `make check` too), and composite
pictures compared by a checksum of their pixels.

Usage: drawing_test.py VORNRUN
"""
import fcntl
import hashlib
import os
import resource
import select
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from png_pixels import read_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
VORNRUN = os.path.abspath(sys.argv[1])
ENV = dict(os.environ, DISPLAY="", WAYLAND_DISPLAY="", VNSOUND="off")
passed, failed = 0, 0


def check(ok, name, detail=""):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAIL: " + name + ("\n" + detail if detail else ""))


def run(source, graphics, work, stdin=b"", env=None):
    path = os.path.join(work, "case.bas")
    with open(path, "w") as f:
        f.write(source)
    args = [VORNRUN, "-q", "case.bas"] + (["-g"] if graphics else [])
    try:
        p = subprocess.run(args, cwd=work, input=stdin, capture_output=True, timeout=60, env=env or ENV)
    except subprocess.TimeoutExpired:
        return None, b"", b"timed out"
    return p.returncode, p.stdout, p.stderr


# (source, message): each run stops with the message in its error frame and exit code 1.
ERRORS = [
    ('DRAW "M5"', "DRAW: MISSING ,"),
    ('DRAW "M5;5"', "DRAW: MISSING ,"),
    ('DRAW "U10 R5"', "DRAW: ' ' UNSUPPORTED"),
    ('DRAW "R5Q"', "DRAW: 'Q' UNSUPPORTED"),
    ("PLOT 0, 10", "PLOT: Missing USE keyword"),
    ("DIM M(7)\nM3IDENT M", "Type mismatch"),
    ("M = 5\nM3TRANS M, 1, 2", "Type mismatch"),
    ("DIM M(9)\nM3ROTATE M, 1", "Type mismatch"),
    ("CHART BARCHART, [[1], [2]]", "Type mismatch"),
    ("CHART BARCHART, 5", "Type mismatch"),
    ("DIM M(8)\nM3IDENT M\nP = [[0, 0], 5]\nM3APPLY M, P",
     "Parsing polyline: type mismatch! (element: 1, info: 10)"),
    ("DIM M(8)\nM3IDENT M\nP = [[0, 0], [1, 2, 3]]\nM3APPLY M, P",
     "Parsing polyline: type mismatch! (element: 1, info: 11)"),
    ("DIM M(8)\nM3IDENT M\nP = [0, 0, 1]\nM3APPLY M, P",
     "Parsing polyline: type mismatch! (element: -1, info: 2)"),
    ("DRAWPOLY [[0, 0], [1]] FILLED", "Parsing polyline: type mismatch! (element: 1, info: 4)"),
    ("POLYEXT [0, 0, 1], A, B, C, D", "Parsing polyline: type mismatch! (element: -1, info: 2)"),
    ("CIRCLE [1, 2, 3], 5", "Parsing point: type mismatch!"),
    ("PAINT [1], 5", "Parsing point: type mismatch!"),
    ("INTERSECT [0, 0], [1], [2, 2], [3, 3], T, R", "Parsing point: type mismatch!"),
    ('FOR I = 1 TO 257\n  TEXT 0, 0, "x"\nNEXT', "UI: TOO MANY ELEMENTS"),
    ("OPTION UICS BIG", "Syntax error: OPTION UICS {CHARS|PIXELS}"),
    ('BUTTON 1, 2\nDOFORM', "Parameters count/format error (IIS)"),
]

# Statements with hostile numbers: each must end within a second on both screens.
HOSTILE = [
    "CIRCLE 320, 240, 2147483647",
    "CIRCLE 320, 240, 1E300, 1E300 FILLED",
    "CIRCLE 320, 240, 100, SQR(-1) FILLED",
    "CIRCLE 2E9, -2E9, 1000000 FILLED",
    "CIRCLE -2E9, 240, 2E9",
    "ARC 320, 240, 2147483647, 0, 1E300",
    "ARC 320, 240, 100, -1E300, 1E300, 1E300",
    "ARC 320, 240, 100, SQR(-1), 1",
    "ARC 2E9, 2E9, 2E9, 0, 6.3, -1E300",
    "PAINT 65546, 10",
    "PAINT -2E9, 2E9, 3",
    "PAINT 320, 240, RGB(255, 255, 255)",
    "PAINT 320, 240, 99",
    "PAINT 320, 240, -1, 15",
    "PAINT 320, 240, 4, 4",
    'DRAW "R" + STRING(5000, "9") + "D" + STRING(5000, "9")',
    'DRAW "M-99999999999999999999,99999999999999999999"',
    'DRAW "U2147483647D2147483647L2147483647E2147483647M+2147483647,2147483647"',
    "DRAWPOLY [[-2E9, -2E9], [2E9, -2E9], [2E9, 2E9], [-2E9, 2E9]] FILLED",
    "DRAWPOLY [[0, 0], [1, 0], [0, 1]], 0, 0, 1E300 FILLED",
    "DRAWPOLY [[0, 0], [1, 0], [0, 1]], -1E300, 1E300, 1 FILLED",
    "DIM P(3999)\nFOR I = 0 TO 3999: P(I) = (I * 7919) MOD 4000000 - 2000000: NEXT\nDRAWPOLY P FILLED",
    "CHART BARCHART, [1E300, -1E300, 0], 3",
    "CHART LINECHART, [1, 2, 3], 3, -2E9, -2E9, 2E9, 2E9",
    "CHART BARCHART, [1, 2], 3, 0, 0, 1, 1",
    "CHART LINECHART, [1E308, -1E308, 5], 3, -3E9, -3E9, 3E9, 3E9",
    "CHART BARCHART, [1, 2, 3], 3, 3E9, 3E9, -3E9, -3E9",
    "CHART LINECHART, [1E300, SQR(-1), 0], 1",
    "CHART BARCHART, [SQR(-1)], 3, 2147483647, 479, 2147483647, 0.5",
    'BUTTON 2147483647, 2147483647, "X"\nTEXT -2147483648, 5, "Y"\nDOFORM',
    'OPTION UICS CHARS\nBUTTON 2147483647, -2147483648, "X"\nTEXT -1, -1, "Y"\nDOFORM',
    "WINDOW 0, 0, 1, 1\nCIRCLE 0, 0, 1000000 FILLED",
    "WINDOW -2E9, -2E9, 2E9, 2E9\nDRAWPOLY [[-2E9, 0], [2E9, 2E9], [0, -2E9]] FILLED\nPAINT 0, 0, 5",
    "VIEW 10, 10, 20, 20\nPAINT 15, 15, 3\nCIRCLE 15, 15, 1E9 FILLED",
    "DIM M(8)\nM3IDENT M\nM3SCALE M, 1E300, -1E300, 1E300, 1E300\nP = [1E300, 1E300]\nM3APPLY M, P",
    "INTERSECT [1E300, 1E300], [-1E300, 1E300], [0, 0], [1E-300, 1E300], T, R",
]

TIMED = """{stmt}
PRINT "ok"
"""
# The processor time a hostile statement may take: a second in the normal build, more in the
# sanitizer build, whose checks make drawing several times slower. Processor time, not the
# clock, so that a loaded machine does not fail the case.
HOSTILE_SECONDS = 4.0 if os.environ.get("ASAN_OPTIONS") else 1.0

# Pictures of composite drawings: file in shots/ and the SHA-256 of its RGB pixels.
SHOTS = {
    "chart.bas": "aa94f16655597bbdb683ddb8eccc0364d82dac852eb3dc12b6ec68b2458aa8b2",
    "star.bas": "783a4200785bb8d477b2975ad3d002dde75b2e9be30ca9cf0860323d036c0613",
    "turtle.bas": "f460277f4dd728473d01f8019421812c2f4e3bf127c1bcded66d8899222a4255",
    "form.bas": "d13c80544283a788eeb3561606f77664d12ece533bba89df25f84393f57fcaa9",
}


FORM = 'BUTTON 2, 2, "OK"\nTEXT -1, -1, "label"\nDOFORM\nPRINT "AFTER"\n'


def form_on_terminal(work, keys):
    """Runs FORM on a pseudo-terminal of its own, types keys once the form is drawn; returns
    the exit code (None when it had to be killed) and what the terminal showed."""
    with open(os.path.join(work, "form.bas"), "w") as f:
        f.write(FORM)
    master, slave = os.openpty()

    def own_terminal():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    child = subprocess.Popen([VORNRUN, "-q", "form.bas"], cwd=work, stdin=slave, stdout=slave, stderr=slave,
                             env=dict(ENV, TERM="xterm"), preexec_fn=own_terminal)
    seen, typed, start = b"", False, time.time()
    while time.time() - start < 5 and child.poll() is None:
        if select.select([master], [], [], 0.05)[0]:
            seen += os.read(master, 4096)
        if b"label" in seen and not typed:
            time.sleep(0.2)
            os.write(master, keys)
            typed = True
    code = child.poll()
    if code is None:
        child.kill()
        child.wait()
    # What the child wrote just before it ended is still waiting in the terminal.
    while select.select([master], [], [], 0.2)[0]:
        try:
            chunk = os.read(master, 4096)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
    os.close(master)
    os.close(slave)
    return code, seen


def picture_sum(path):
    width, height, rows = read_png(path)
    return hashlib.sha256(b"%dx%d" % (width, height) + b"".join(rows)).hexdigest()


with tempfile.TemporaryDirectory() as work:
    for source, message in ERRORS:
        for graphics in (False, True):
            code, out, err = run(source + "\n", graphics, work)
            text = (out + err).decode("latin-1")
            check(code == 1 and message in text, "message of %r (graphics %s)" % (source, graphics),
                  "exit %s, output:\n%s" % (code, text))
    for stmt in HOSTILE:
        for graphics in (False, True):
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            code, out, err = run(TIMED.format(stmt=stmt), graphics, work, stdin=b"\033")
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            seconds = after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime
            check(code == 0 and out.decode("latin-1").endswith("ok\n") and seconds < HOSTILE_SECONDS,
                  "hostile %r (graphics %s)" % (stmt, graphics),
                  "exit %s, %.2f s of processor time, output: %r %r" % (code, seconds, out[-200:], err[-2000:]))
    code, seen = form_on_terminal(work, b"\t\t\t\x1b")
    check(code == 0 and b"AFTER" in seen, "form left with Escape after Tabs", "exit %s: %r" % (code, seen[-300:]))
    code, seen = form_on_terminal(work, b"\x03")
    check(code == 1 and b"BREAK AT LINE 3" in seen and b"AFTER" not in seen, "form ended by a break",
          "exit %s: %r" % (code, seen[-300:]))
    for name, want in sorted(SHOTS.items()):
        shot = os.path.join(work, "shot.png")
        if os.path.exists(shot):
            os.remove(shot)
        source = open(os.path.join(HERE, "shots", name)).read()
        code, out, err = run(source, True, work, stdin=b"\033", env=dict(ENV, VNSHOT=shot))
        got = picture_sum(shot) if code == 0 and os.path.exists(shot) else "no picture (exit %s)" % code
        check(got == want, "picture " + name, "checksum %s, expected %s %s" % (got, want, err[-500:]))

print("%d passed, %d failed" % (passed, failed))
sys.exit(1 if failed else 0)
