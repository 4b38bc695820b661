#!/usr/bin/env python3
"""Graphics screen and font tool checks that program tests cannot make: mode messages on
standard error, the VNSHOT picture, Glyphrin's files and messages, and one run in a real
window under a virtual X server (skipped with a message when Xvfb or xdotool is missing).

Usage: graphics_test.py BUILD_DIR
"""
import contextlib
import ctypes
import hashlib
import os
import pty
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from png_pixels import read_png as png_rgb  # noqa: E402

BUILD = os.path.realpath(sys.argv[1])
VORNRUN = os.path.join(BUILD, "vornrun")
GLYPHRIN = os.path.join(BUILD, "Glyphrin")
TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.realpath(__file__))))
RAW_FONT = os.path.join(TOP, "tools", "glyphrin", "font", "console8x16.raw")
HEADLESS = {"DISPLAY": "", "WAYLAND_DISPLAY": "", "VNSOUND": "off"}


# Runs that reach the window system: the X and message-bus libraries keep (and, once unloaded,
# lose track of) blocks of their own, so a sanitizer build checks them for memory errors only.
def with_display(env):
    env = dict(env)
    if "ASAN_OPTIONS" in os.environ:
        env["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":detect_leaks=0"
    return env

passed = 0
failed = 0


def check(name, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print("ok   " + name)
    else:
        failed += 1
        print("FAIL " + name + (": " + detail if detail else ""))


def run(args, env=None, cwd=None, stdin=b""):
    e = dict(os.environ)
    for name in ("VNGRAF", "VNSHOT", "GRX20DRV"):
        e.pop(name, None)
    e.update(env or {})
    p = subprocess.run(args, input=stdin, capture_output=True, env=e, cwd=cwd, timeout=60)
    return p.returncode, p.stdout, p.stderr


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def pixel(rows, x, y):
    r = rows[y]
    return (r[x * 3] << 16) | (r[x * 3 + 1] << 8) | r[x * 3 + 2]


USAGE = b"VGA: VNGRAF variable usage:<width>x<height>x<bits-per-pixel>\nExample:\nset VNGRAF=640x480x4\n"


def test_modes(tmp):
    prog = os.path.join(tmp, "mode.bas")
    write(prog, 'PRINT "ran"\n')
    for label, env, args in [("VNGRAF without x", {"VNGRAF": "800"}, []),
                             ("-x without x", {}, ["-x800"]),
                             ("VNGRAF too long", {"VNGRAF": "640x480x4" + "0" * 60}, [])]:
        code, out, err = run([VORNRUN, "-q", "-g", prog] + args, dict(HEADLESS, **env))
        check("usage text: " + label, code == 1 and err == USAGE and b"ran" not in out, repr((code, out, err)))
    for value, shown in [("10x10", "10x10x4"), ("640x480x7", "640x480x7"), ("9000x480x8", "9000x480x8"),
                         ("64x31", "64x31x4"), ("x", "0x0x4")]:
        code, out, err = run([VORNRUN, "-q", "-g", prog], dict(HEADLESS, VNGRAF=value))
        want = b"\n\nPANIC: VGA: Cannot setup mode " + shown.encode() + b"\a\n\n"
        check("fatal mode " + value, code == 1 and err == want and b"ran" not in out, repr((code, out, err)))
    code, out, err = run([VORNRUN, "-q", "-g", prog], dict(HEADLESS, GRX20DRV="anything", VNGRAF="64x32x1"))
    check("GRX20DRV is ignored", code == 0 and out == b"ran\n" and err == b"", repr((code, out, err)))
    code, out, err = run([VORNRUN, "-q", "-g", prog], with_display(dict(HEADLESS, DISPLAY=":9999")))
    check("no window: one warning, then the headless screen", code == 0 and out == b"ran\n"
          and err.count(b"\n") == 1 and err.startswith(b"VGA: no window"), repr((code, out, err)))


def broken_libraries(tmp):
    """A folder whose SDL2 and libpng are not libraries, for LD_LIBRARY_PATH: the loader finds
    them first and refuses them, as it would a missing or damaged installation."""
    folder = os.path.join(tmp, "broken-libs")
    os.makedirs(folder, exist_ok=True)
    for name in ("libSDL2-2.0.so.0", "libpng16.so.16"):
        write(os.path.join(folder, name), "not a library\n")
    return folder


def test_unloadable_libraries(tmp):
    prog = os.path.join(tmp, "lib.bas")
    write(prog, 'PSET 1, 1, 4\nPRINT "ran"\n')
    env = dict(HEADLESS, LD_LIBRARY_PATH=broken_libraries(tmp), DISPLAY=":9999")
    code, out, err = run([VORNRUN, "-q", "-g", prog], env)
    check("window library that cannot be loaded: one warning, then the headless screen",
          code == 0 and out == b"ran\n" and err.count(b"\n") == 1 and err.startswith(b"VGA: no window (")
          and b"libSDL2" in err, repr((code, out, err)))
    png = os.path.join(tmp, "nolib.png")
    code, out, err = run([VORNRUN, "-q", "-g", prog], dict(env, DISPLAY="", VNSHOT=png))
    check("picture library that cannot be loaded: VNSHOT names the file, the run ends normally",
          code == 0 and out == b"ran\n" and err.startswith(b"VNSHOT: cannot write " + png.encode())
          and err.count(b"\n") == 1 and not os.path.exists(png), repr((code, out, err)))


SHOT_PROGRAM = """COLOR 1, 15
PRINT "Vornic"
COLOR 15, 4
PRINT " white on red "
COLOR 0, 15
LINE 0, 40, 159, 99, 2
LINE 159, 40, 0, 99, RGB(200, 100, 0)
RECT 20, 60, 60, 90, 14 FILLED
RECT 100, 60, 140, 90, 5
PSET 80, 70, 12
"""
# The picture above as 160 x 100 RGB bytes; it changes only when the font or the drawing does.
SHOT_SHA256 = "7576aa6f3f33321cab8776b89eaf90a24b426e8bc54c7ed7d42855ec4b9a4f2a"


def test_shot(tmp):
    prog = os.path.join(tmp, "shot.bas")
    write(prog, SHOT_PROGRAM)
    png = os.path.join(tmp, "shot.png")
    code, out, err = run([VORNRUN, "-q", "-g", prog], dict(HEADLESS, VNGRAF="160x100", VNSHOT=png))
    check("VNSHOT run", code == 0 and out == b"Vornic\n white on red \n", repr((code, out, err)))
    if not os.path.exists(png):
        check("VNSHOT file written", False)
        return
    w, h, rows = png_rgb(png)
    check("VNSHOT size", (w, h) == (160, 100), str((w, h)))
    spots = {(0, 40): 0x00AA00, (159, 99): 0x00AA00, (159, 40): 0xC86400, (40, 75): 0xFFFF55,
             (100, 75): 0xAA00AA, (120, 75): 0xFFFFFF, (80, 70): 0xFF5555, (150, 5): 0xFFFFFF,
             (150, 20): 0xFFFFFF}
    bad = {k: hex(pixel(rows, *k)) for k, v in spots.items() if pixel(rows, *k) != v}
    check("VNSHOT pixels", not bad, str(bad))
    reds = sum(1 for x in range(8, 112) for y in range(16, 32) if pixel(rows, x, y) == 0xAA0000)
    whites = sum(1 for x in range(8, 112) for y in range(16, 32) if pixel(rows, x, y) == 0xFFFFFF)
    check("VNSHOT text in colour", reds > 800 and whites > 100, str((reds, whites)))
    digest = hashlib.sha256(b"".join(rows)).hexdigest()
    check("VNSHOT pixel checksum", digest == SHOT_SHA256, digest)
    write(prog, "PSET 5, 40, 4\nPRINT\nPRINT\nPRINT\nPSET 6, 47, 2\n")
    code, out, err = run([VORNRUN, "-q", "-g", prog], dict(HEADLESS, VNGRAF="64x48", VNSHOT=png))
    w, h, rows = png_rgb(png)
    check("VNSHOT after scrolling", (w, h) == (64, 48) and pixel(rows, 5, 24) == 0xAA0000
          and pixel(rows, 5, 40) == 0xFFFFFF and pixel(rows, 6, 47) == 0x00AA00, str((w, h)))
    # A viewport off the screen is refused only after its area has been filled.
    write(prog, "VIEW 0, 200, 320, 210, 4\n")
    code, out, err = run([VORNRUN, "-q", "-g", prog], dict(HEADLESS, VNGRAF="320x240", VNSHOT=png))
    w, h, rows = png_rgb(png)
    band = {pixel(rows, x, y) for x in range(320) for y in range(200, 211)}
    check("VIEW off the screen fills, then stops", code == 1 and b"Viewport out of screen" in out
          and band == {0xAA0000} and pixel(rows, 0, 199) == 0xFFFFFF and pixel(rows, 0, 211) == 0xFFFFFF,
          repr((code, sorted(hex(c) for c in band))))


def table_text(font):
    out = "unsigned char font8x16[] = {\n"
    for p in range(4096):
        out += "0x%02X, " % font[p]
        if p % 16 == 0:
            out += "\n"
    return out + "0 };\n"


def glyphrin(tmp, *names):
    return run([GLYPHRIN] + list(names), cwd=tmp)


def read(path):
    with open(path, "rb") as f:
        return f.read().decode()


def test_glyphrin(tmp):
    code, out, err = glyphrin(tmp)
    check("Glyphrin without arguments", code == 0 and out == b"" and err == b"")
    with open(os.path.join(tmp, "zero.fnt"), "wb") as f:
        f.write(bytes(4096))
    pattern = bytes((p * 7 + 0xAB) & 255 for p in range(4096))
    os.makedirs(os.path.join(tmp, "fonts"))
    os.makedirs(os.path.join(tmp, "my.fonts"))
    for name in ["fonts/x.fnt", "my.fonts/x", "plain"]:
        with open(os.path.join(tmp, name), "wb") as f:
            f.write(pattern)
    code, out, err = glyphrin(tmp, "zero.fnt", "missing.fnt", "fonts/x.fnt", "my.fonts/x", "plain")
    check("Glyphrin exit code and messages", code == 0 and out == b""
          and err == b"Glyphrin: No such file or directory\n", repr((code, err)))
    zero = read(os.path.join(tmp, "zero.c"))
    lines = zero.split("\n")
    check("all-zero table layout", lines[0] == "unsigned char font8x16[] = {" and lines[1] == "0x00, "
          and all(l == "0x00, " * 16 for l in lines[2:257]) and lines[257] == "0x00, " * 15 + "0 };"
          and lines[258] == "" and len(lines) == 259)
    check("all-zero table exact", zero == table_text(bytes(4096)))
    check("patterned table exact", read(os.path.join(tmp, "fonts/x.c")) == table_text(pattern))
    check("upper-case digits", "0xAB, " in read(os.path.join(tmp, "fonts/x.c")))
    check("output names", os.path.exists(os.path.join(tmp, "my.c")) and os.path.exists(os.path.join(tmp, "plain.c"))
          and not os.path.exists(os.path.join(tmp, "my.fonts/x.c")))
    write(os.path.join(tmp, "self.c"), "keep")
    code, out, err = glyphrin(tmp, "self.c")
    check("input named like its output", code == 0 and read(os.path.join(tmp, "self.c")) == "keep"
          and err == b"Glyphrin: self.c: the output would replace its own input\n", repr(err))
    with open(os.path.join(tmp, "short.bin"), "wb") as f:
        f.write(b"\xff" * 100)
    code, out, err = glyphrin(tmp, "short.bin")
    check("short font", code == 0 and err == b"Glyphrin: short.bin: short font file (100 of 4096 bytes), the rest is zero\n"
          and read(os.path.join(tmp, "short.c")) == table_text(b"\xff" * 100 + bytes(3996)), repr(err))
    code, out, err = glyphrin(tmp, "fonts")
    check("a directory is not a font", code == 0 and err == b"Glyphrin: Is a directory\n"
          and not os.path.exists(os.path.join(tmp, "fonts.c")), repr(err))
    os.chmod(os.path.join(tmp, "fonts"), 0o555)
    if os.geteuid() != 0:
        code, out, err = glyphrin(tmp, "fonts/x.fnt")
        check("unwritable output", code == 0 and err == b"Glyphrin: Permission denied\n", repr(err))
    os.chmod(os.path.join(tmp, "fonts"), 0o755)
    with open(RAW_FONT, "rb") as f:
        raw = f.read()
    built = read(os.path.join(BUILD, "generated", "font8x16.c"))
    check("the build's font table is the committed font", len(raw) == 4096 and built == table_text(raw))


# A window dump (xwd, ZPixmap of 32 bits) as rows of 0xRRGGBB.
def xwd_pixels(data):
    f = struct.unpack(">25I", data[:100])
    header, width, height, order, bpp, stride, ncolours = f[0], f[4], f[5], f[7], f[11], f[12], f[19]
    assert bpp == 32
    base = header + ncolours * 12
    fmt = "<I" if order == 0 else ">I"
    return width, height, [[struct.unpack_from(fmt, data, base + y * stride + x * 4)[0] & 0xFFFFFF
                            for x in range(width)] for y in range(height)]


WINDOW_PROGRAM = """PEN ON
SUB STAGE(C)
  RECT 300, 0, 319, 15, C FILLED
  LOCATE 3, 1
END SUB
FOR I = 1 TO 15
  PRINT "Window"; I
NEXT
LINE 0, 20, 299, 199, 4
STAGE 1
K$ = ""
WHILE K$ = ""
  K$ = INKEY
WEND
WHILE LEN(K$) < 7
  K$ = K$ + INKEY
WEND
IF K$ = "q" + CHR(1) + CHR(27) + CHR(241) + CHR(27) + CHR(4) + CHR(13) THEN STAGE 2 ELSE STAGE 12
WHILE PEN(0) = 0
WEND
IF PEN(4) = 100 AND PEN(5) = 50 THEN STAGE 3 ELSE STAGE 12
PRINT "pen"; PEN(4); PEN(5)
INPUT "Text"; T$
IF T$ = "aXb" THEN STAGE 4 ELSE STAGE 12
WHILE 1
WEND
"""


class Xvfb:
    def __init__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                     pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(r, 16)
            if not chunk:
                break
            number += chunk
        os.close(r)
        self.display = ":" + number.decode().strip()

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def xdo(display, *args):
    return subprocess.run(["xdotool"] + list(args), capture_output=True, env=dict(os.environ, DISPLAY=display),
                          timeout=30).stdout.decode().strip()


def window_rows(display, window):
    data = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True,
                          env=dict(os.environ, DISPLAY=display), timeout=30).stdout
    return xwd_pixels(data)


def wait_for(what, test, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        try:
            value = test()
        except Exception:  # the window may not be mapped yet, or a picture came half written
            value = None
        if value:
            return value
        time.sleep(0.1)
    return None


class TerminalRun:
    """A program on a terminal of its own (a pty), ended and closed on leaving."""

    def __init__(self, args, env, cwd):
        self.master, self.slave = pty.openpty()
        self.before = termios.tcgetattr(self.slave)
        self.proc = subprocess.Popen(args, stdin=self.slave, stdout=self.slave, stderr=self.slave, env=env, cwd=cwd)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        os.close(self.master)
        os.close(self.slave)

    def exit_code(self):
        ended = wait_for("exit", lambda: self.proc.poll() is not None)
        return self.proc.returncode if ended else None


def test_window(tmp):
    missing = [t for t in ("Xvfb", "xdotool", "xwd") if not shutil.which(t)]
    if missing:
        print("skipped: the real-window test needs " + ", ".join(missing))
        return
    server = Xvfb()
    try:
        window_test(tmp, server.display)
        window_signal_test(tmp, server.display)
        window_close_test(tmp, server.display)
    finally:
        server.close()


def window_test(tmp, display):
    prog = os.path.join(tmp, "win.bas")
    write(prog, WINDOW_PROGRAM)
    shot = os.path.join(tmp, "win.png")
    env = with_display(dict(os.environ, DISPLAY=display, WAYLAND_DISPLAY="", VNGRAF="320x200", VNSHOT=shot,
                            VNSOUND="off"))
    with TerminalRun([VORNRUN, "-q", "-g", prog], env, tmp) as run:
        window = wait_for("window", lambda: xdo(display, "search", "--name", "win.bas"))
        check("window opens with the program's name", bool(window))
        if not window:
            return
        window = window.split()[0]
        k = 768 // 200
        size = "%dx%d" % (320 * k, 200 * k)
        # A window that was just found may not have its final size yet.
        geometry = wait_for("window size", lambda: size in xdo(display, "getwindowgeometry", window)
                            and xdo(display, "getwindowgeometry", window), 30)
        geometry = geometry or xdo(display, "getwindowgeometry", window)
        check("window scaled by a whole factor", size in geometry, geometry)

        def stage():
            _, _, rows = window_rows(display, window)
            return rows[5 * k][310 * k]

        def seen():  # for a failure's detail: the picture may not be there at all
            try:
                return hex(stage())
            except Exception as error:
                return repr(error)
        check("program draws", wait_for("stage 1", lambda: stage() == 0x0000AA) is not None, seen())
        xdo(display, "mousemove", "--window", window, str(10 * k), str(100 * k))
        xdo(display, "key", "q", "ctrl+a", "F1", "Left", "Return")
        check("keys reach INKEY with their codes", wait_for("stage 2", lambda: stage() in (0x00AA00, 0xFF5555)) and stage() == 0x00AA00,
              seen())
        xdo(display, "mousemove", "--window", window, str(100 * k + k // 2), str(50 * k + k // 2))
        xdo(display, "click", "1")
        check("a click reaches PEN", wait_for("stage 3", lambda: stage() in (0x00AAAA, 0xFF5555)) and stage() == 0x00AAAA,
              seen())
        xdo(display, "type", "ab")
        xdo(display, "key", "Left", "X", "Return")
        check("the line editor edits typed keys", wait_for("stage 4", lambda: stage() in (0xAA0000, 0xFF5555))
              and stage() == 0xAA0000, seen())
        xdo(display, "key", "ctrl+c")
        check("Ctrl-C breaks; VNSHOT written at the end", wait_for("shot", lambda: os.path.exists(shot)) is not None)
        time.sleep(0.5)
        if os.path.exists(shot):
            w, h, rows = png_rgb(shot)
            _, _, win = window_rows(display, window)
            same = all(pixel(rows, x, y) == win[y * k + k // 2][x * k + k // 2] for y in range(h) for x in range(w))
            check("the window shows the VNSHOT picture", same)
            text = sum(1 for x in range(0, 240) for y in range(184, 200) if pixel(rows, x, y) == 0)
            check("closing line on the last row", text > 150, str(text))
        check("still waiting for the closing key", run.proc.poll() is None)
        xdo(display, "key", "space")
        code = run.exit_code()
        check("the key at the end closes it (exit 1 after a break)", code == 1, str(code))
        check("terminal unchanged", termios.tcgetattr(run.slave) == run.before)


def read_available(fd):
    out = b""
    while True:
        ready, _, _ = select.select([fd], [], [], 0.2)
        if not ready:
            return out
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            return out
        if not chunk:
            return out
        out += chunk


# A program that loops for ever in a small window, on a terminal of its own; yields the run and
# the window (None when it did not open).
@contextlib.contextmanager
def looping_window(tmp, display, name):
    prog = os.path.join(tmp, name + ".bas")
    write(prog, "PRINT 1\nWHILE 1\nWEND\n")
    env = with_display(dict(os.environ, DISPLAY=display, WAYLAND_DISPLAY="", VNGRAF="160x100", VNSOUND="off"))
    env.pop("VNSHOT", None)
    with TerminalRun([VORNRUN, "-q", "-g", prog], env, tmp) as run:
        window = wait_for("window", lambda: xdo(display, "search", "--name", name + ".bas"))
        check(name + " run opens its window", bool(window))
        time.sleep(0.5)
        yield run, window.split()[0] if window else None


# SIGINT from the terminal stays the interpreter's break (the window library must not take it):
# its handler writes the break line to the terminal, and a second break ends the closing wait.
def window_signal_test(tmp, display):
    with looping_window(tmp, display, "sig") as (run, window):
        run.proc.send_signal(2)
        time.sleep(0.5)
        out = read_available(run.master)
        check("SIGINT is the interpreter's break", b"* BREAK AT LINE" in out and run.proc.poll() is None, repr(out))
        run.proc.send_signal(2)
        code = run.exit_code()
        check("a second break ends the closing wait", code == 1, str(code))


# What a window manager sends when the user closes a window: WM_DELETE_WINDOW in a client message.
def send_close(display, window):
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    d = x11.XOpenDisplay(display.encode())
    e = Event()
    e.xclient.type = 33  # ClientMessage
    e.xclient.window = int(window)
    e.xclient.message_type = x11.XInternAtom(d, b"WM_PROTOCOLS", 0)
    e.xclient.format = 32
    e.xclient.data[0] = x11.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(d, int(window), 0, 0, ctypes.byref(e))
    x11.XFlush(d)
    x11.XCloseDisplay(d)


# Closing the window stops the program like a break, and the end does not wait for a key.
def window_close_test(tmp, display):
    with looping_window(tmp, display, "close") as (run, window):
        if not window:
            return
        send_close(display, window)
        code = run.exit_code()
        check("closing the window breaks and ends without a key", code == 1, str(code))
        check("terminal unchanged after closing", termios.tcgetattr(run.slave) == run.before)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        for test in (test_modes, test_unloadable_libraries, test_shot, test_glyphrin, test_window):
            sub = os.path.join(tmp, test.__name__)
            os.makedirs(sub)
            test(sub)
    print("%d passed, %d failed" % (passed, failed))
    sys.exit(1 if failed else 0)


main()
