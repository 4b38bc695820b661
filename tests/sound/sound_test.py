#!/usr/bin/env python3
"""Sound tests: programs run with VNSOUND=wav:FILE, the capture cut into tones and rests by
wav_tones.py and compared with the expected (Hz, ms, volume) sequences; then timing checks
with VNSOUND=off and the audio device path through SDL's dummy driver.

Usage: sound_test.py VORNRUN
"""
import concurrent.futures
import fcntl
import os
import select
import signal
import subprocess
import sys
import tempfile
import termios
import time

sys.dont_write_bytecode = True  # the source tree stays as it is
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wav_tones  # noqa: E402

VORNRUN = os.path.abspath(sys.argv[1])
REST = 0


def tones(*items):
    """Expected pieces from (hz, ms[, volume]) items; a volume of 75 unless given."""
    out = []
    for item in items:
        hz, ms = item[0], item[1]
        vol = item[2] if len(item) > 2 else 75
        if hz == REST or vol == 0:
            if out and out[-1][0] == 0:
                out[-1] = (0, out[-1][1] + ms, 0)
                continue
            out.append((0, ms, 0))
        else:
            out.append((hz, ms, vol))
    return out


def scale(count):
    """count notes of octave 4, climbing by semitones and starting over: their pitches."""
    names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
    hz = [1047, 1109, 1175, 1245, 1319, 1397, 1480, 1568, 1661, 1760, 1865, 1976]
    return "".join(names[i % 12] for i in range(count)), [hz[i % 12] for i in range(count)]


BIG_TUNE, BIG_HZ = scale(300)

# (name, program, expected pieces, other files of the case[, options of vornrun])
CASES = [
    ("initial quarter and a dotted eighth", 'PLAY "T120L4C"\nPLAY "T240C8."\n',
     tones((262, 500), (262, 187)), {}),
    ("accidentals", 'PLAY "L8C C# D- E+ F- B- B"\n',
     tones((262, 125), (277, 125), (277, 125), (349, 125), (330, 125), (466, 125), (494, 125)), {}),
    ("lengths and dots", 'PLAY "L16C C4 C2. C1"\n',
     tones((262, 62), (262, 250), (262, 750), (262, 1000)), {}),
    ("exact lengths of dotted notes", 'PLAY "T150L6C.T50L9C.T200L36C."\n', tones((262, 400), (262, 800), (262, 50)), {}),
    ("a dot enters the next recompute", 'PLAY "C8.N1"\n', tones((262, 187), (65, 375)), {}),
    ("each PLAY recomputes the default length", 'PLAY "N1C."\nPLAY "N1"\n', tones((65, 250), (262, 375), (65, 375)), {}),
    ("tempo", 'PLAY "T255L4E T200L8E T32L64E"\n', tones((330, 235), (330, 150), (330, 117)), {}),
    ("articulation", 'PLAY "L8MSC MNC MLC"\n',
     tones((262, 62), (REST, 63), (262, 93), (REST, 32), (262, 125)), {}),
    ("octaves and their limits", 'PLAY "L16O0C<C O6B>B O3C O0C- O6B# O2>>>>>>>>C"\n',
     tones((65, 62), (65, 62), (7902, 62), (7902, 62), (523, 62), (62, 62), (8372, 62), (4186, 62)), {}),
    ("pitches by number", 'PLAY "L8N1N34N84N0N13"\n',
     tones((65, 125), (440, 125), (7902, 125), (REST, 125), (131, 125)), {}),
    ("pauses", 'PLAY "L8CP4CP8.C"\n', tones((262, 125), (REST, 250), (262, 125), (REST, 187), (262, 125)), {}),
    ("volume", 'PLAY "L8V100CV10CV0CV50C"\n', tones((262, 125, 100), (262, 125, 10), (REST, 125), (262, 125, 50)), {}),
    ("blanks dropped, letters upper-cased", 'PLAY "l8 c d' + "\t" + 'e"\n', tones((262, 125), (294, 125), (330, 125)), {}),
    ("state carried between statements", 'PLAY "T255"\nPLAY "L16O3"\nPLAY "MS"\nPLAY "C"\n',
     tones((523, 29), (REST, 29)), {}),
    ("state reset by CHAIN", 'PLAY "O4V20L16"\nPLAY "C"\nCHAIN "second"\n',
     tones((1047, 62, 20), (262, 250)), {"second.bas": 'PLAY "C"\n'}),
    ("queued notes play on across CHAIN, whose PLAY starts from the initial state",
     'PLAY "MBL8CDE"\nCHAIN "second"\n', tones((262, 125), (294, 125), (330, 125), (392, 250)),
     {"second.bas": 'PLAY "G"\n'}),
    ("the BEL byte on the text screen is the console's bell, not a tone", 'PRINT CHR$(7);\nSOUND 500, 50\n',
     tones((500, 50, 100)), {}),
    ("the BEL byte on the graphics screen is BEEP's tone", 'PRINT "a"; CHR$(7); "b"\nSOUND 500, 50\n',
     tones((440, 125), (500, 50, 100)), {}, ["-g"]),
    ("an unsupported M letter is reported and PLAY goes on", 'PLAY "L8MXC"\nPLAY "D"\n', tones((262, 125)), {}),
    ("background notes in order, then a foreground note after them", 'PLAY "MBL8CDE"\nPLAY "MFG"\n',
     tones((262, 125), (294, 125), (330, 125), (392, 125)), {}),
    # DELAY lets the queue play on; the rest of SOUND 0, 1 follows whatever is still queued.
    ("300 queued notes all present in order", 'PLAY "MBT255L32O4' + BIG_TUNE + '"\nDELAY 3000\nSOUND 0, 1\n',
     tones(*[(hz, 29) for hz in BIG_HZ], (REST, 1)), {}),
    ("the queue plays on during DELAY", 'PLAY "MBT255L16CDEFG"\nDELAY 1000\n',
     tones((262, 58), (294, 58), (330, 58), (349, 58), (392, 58)), {}),
    ("a tune played with MB ends with the run", 'PLAY "MBT120L4CDEFGAB"\n', None, {}),
    ("SOUND and BEEP",
     "SOUND 440, 200\nSOUND 1000, 100, 50\nSOUND 0, 100\nSOUND 25000, 50\nSOUND -3, 20\n"
     "SOUND 300, -5\nSOUND 300, 80, 150\nSOUND 2000.4, 60, -4\nSOUND 500, 70.9, 33\nBEEP\n",
     tones((440, 200, 100), (1000, 100, 50), (REST, 170), (300, 80, 100), (REST, 60), (500, 70, 33),
           (440, 125, 75)), {}),
]


def close(got, want):
    if len(got) != len(want):
        return False
    for (gh, gm, gv), (wh, wm, wv) in zip(got, want):
        if gm != wm or abs(gv - wv) > 1 or abs(gh - wh) > max(1.5, wh * 0.003):
            return False
    return True


def run_case(case):
    name, program, want, files, *options = case
    with tempfile.TemporaryDirectory() as work:
        for file, text in files.items():
            with open(os.path.join(work, file), "w") as f:
                f.write(text)
        with open(os.path.join(work, "case.bas"), "w") as f:
            f.write(program)
        capture = os.path.join(work, "capture.wav")
        env = dict(os.environ, VNSOUND="wav:" + capture, DISPLAY="", WAYLAND_DISPLAY="")
        subprocess.run([VORNRUN, "-q"] + (options[0] if options else []) + ["case.bas"], cwd=work, env=env,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        got = wav_tones.pieces(wav_tones.read_samples(capture))
    if want is None:  # the MB tune of 3.5 s: what sounded before the run ended, then nothing
        tune = [262, 294, 330, 349, 392, 440, 494]
        ok = 0 < len(got) < len(tune) and [p[0] for p in got] == tune[:len(got)] and sum(p[1] for p in got) < 1000
        return name, ok, "the tune's beginning, cut, got %s" % got, got
    return name, close(got, want), want, got


def difference(want, got):
    """The first piece that differs, so a long tune's failure stays readable."""
    for i, (w, g) in enumerate(zip(want, got)):
        if not close([g], [w]):
            return "piece %d: expected %s, got %s" % (i, w, g)
    return "expected %d pieces, got %d: %s" % (len(want), len(got), got[:40])


passes, failures = [], []


def check(name, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else ": " + detail))
    (passes if ok else failures).append(name)


def timed(program, env_extra, stdin=None):
    """Runs a program in a fresh folder: (seconds, exit code, stdout, stderr)."""
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "case.bas"), "w") as f:
            f.write(program)
        env = dict(os.environ, DISPLAY="", WAYLAND_DISPLAY="", **env_extra)
        env.pop("VNSOUND", None) if "VNSOUND" not in env_extra else None
        start = time.monotonic()
        p = subprocess.run([VORNRUN, "-q", "case.bas"], cwd=work, env=env, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=60)
        return time.monotonic() - start, p.returncode, p.stdout.decode(), p.stderr.decode()


def timing_checks():
    # The machine may be busy: lower bounds are firm, upper bounds generous.
    t, code, _, err = timed("SOUND 440, 500\n", {"VNSOUND": "off"})
    check("VNSOUND=off: SOUND 440, 500 takes about half a second", code == 0 and 0.5 <= t < 2.5 and not err,
          "%.3f s, exit %d, %r" % (t, code, err))
    t, code, out, _ = timed('PLAY "MB"\nPLAY "T32L1CDEFGAB"\nPRINT "back"\n', {"VNSOUND": "off"})
    check("VNSOUND=off: a PLAY after PLAY \"MB\" is background and returns at once", code == 0 and out == "back\n" and t < 2.0,
          "%.3f s, %r" % (t, out))
    t, code, _, err = timed("SOUND 440, 300\nBEEP\n", {"SDL_AUDIODRIVER": "dummy"})
    check("audio device (dummy driver): tones wait their length, nothing on standard error",
          code == 0 and 0.425 <= t < 3.0 and err == "", "%.3f s, exit %d, %r" % (t, code, err))
    t, code, _, err = timed("SOUND 440, 200\n", {"SDL_AUDIODRIVER": "nosuchdriver"})
    check("no audio device: one line of warning, notes timed silently",
          code == 0 and 0.2 <= t < 2.5 and err.count("\n") == 1 and err.startswith("vornrun: no audio device"),
          "%.3f s, %r" % (t, err))
    with tempfile.TemporaryDirectory() as broken:
        with open(os.path.join(broken, "libSDL2-2.0.so.0"), "w") as f:
            f.write("not a library\n")
        t, code, _, err = timed("SOUND 440, 200\n", {"LD_LIBRARY_PATH": broken})
    check("audio library that cannot be loaded: one line of warning naming it, notes timed silently",
          code == 0 and 0.2 <= t < 2.5 and err.count("\n") == 1 and err.startswith("vornrun: no audio device (")
          and "libSDL2" in err, "%.3f s, %r" % (t, err))
    _, code, _, err = timed("SOUND 440, 10\n", {"VNSOUND": "loud"})
    check("an unknown VNSOUND is named in one line", code == 0 and err.count("\n") == 1 and "VNSOUND=loud" in err, repr(err))
    _, code, _, err = timed("SOUND 440, 10\n", {"VNSOUND": "wav:/nonexistent/dir/x.wav"})
    check("an unwritable WAV file is named in one line", code == 0 and err.count("\n") == 1 and "/nonexistent/dir/x.wav" in err,
          repr(err))


def break_check(duration, output):
    """SOUND 440, duration is stopped by the interrupt signal; a duration of centuries is
    rendered like any other."""
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "case.bas"), "w") as f:
            f.write('SOUND 440, %s\nPRINT "not reached"\n' % duration)
        output = output.replace("WORK", work)
        env = dict(os.environ, VNSOUND=output, DISPLAY="", WAYLAND_DISPLAY="")
        name = "a break stops SOUND 440, %s (VNSOUND=%s)" % (duration, output.split(":")[0])
        p = subprocess.Popen([VORNRUN, "-q", "case.bas"], cwd=work, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        time.sleep(0.5)
        start = time.monotonic()
        p.send_signal(signal.SIGINT)
        try:
            out, _ = p.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.communicate()
            check(name, False, "still running 10 s after the break")
            return
        t = time.monotonic() - start
        text = out.decode()
        check(name, p.returncode == 1 and "BREAK AT LINE 1" in text and "not reached" not in text and t < 2.0,
              "%.3f s, exit %d, %r" % (t, p.returncode, text))


def pty_break_check():
    """Ctrl-C typed on the program's terminal ends a PLAY of long notes at once."""
    master, slave = os.openpty()
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "case.bas"), "w") as f:
            f.write('PLAY "T32L1CDEFGAB"\nPRINT "not reached"\n')
        env = dict(os.environ, VNSOUND="off", TERM="xterm", DISPLAY="", WAYLAND_DISPLAY="")
        def own_terminal():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        p = subprocess.Popen([VORNRUN, "-q", "case.bas"], cwd=work, env=env, stdin=slave, stdout=slave,
                             stderr=slave, close_fds=True, preexec_fn=own_terminal)
        os.close(slave)
        time.sleep(0.7)
        start = time.monotonic()
        os.write(master, b"\x03")
        text = b""
        try:
            p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        t = time.monotonic() - start
        while True:
            r, _, _ = select.select([master], [], [], 0.2)
            if not r:
                break
            try:
                chunk = os.read(master, 4096)
            except OSError:
                break
            if not chunk:
                break
            text += chunk
        os.close(master)
        out = text.decode(errors="replace")
        check("Ctrl-C on a terminal stops a PLAY of long notes", "BREAK AT LINE 1" in out and "not reached" not in out
              and t < 2.0, "%.3f s, %r" % (t, out[-300:]))


def main():
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(CASES) + 2) as pool:
        futures = [pool.submit(run_case, c) for c in CASES]
        side = [pool.submit(timing_checks), pool.submit(break_check, "2000000000", "off"),
                pool.submit(break_check, "1E15", "wav:WORK/capture.wav"), pool.submit(pty_break_check)]
        for f in futures:
            name, ok, want, got = f.result()
            check(name, ok, want if isinstance(want, str) else difference(want, got))
        for f in side:
            f.result()
    print("%d passed, %d failed" % (len(passes), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
