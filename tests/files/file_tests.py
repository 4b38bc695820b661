#!/usr/bin/env python3
"""File cases that need a prepared directory or a look at the bytes: every file message, hostile
READ # records, read-only files, a file over 2 GiB, a RENAME whose copy fails.

Each case writes its program into a fresh temporary directory, runs `vornrun -q` there and
compares the message of the error frame (or the whole output). Usage: file_tests.py VORNRUN
"""
import os
import shutil
import stat
import struct
import subprocess
import sys
import tempfile

VORNRUN = os.path.abspath(sys.argv[1])
passed = 0
failed = 0


def run(directory, program, user=None, stdin=subprocess.DEVNULL):
    with open(os.path.join(directory, "prog.bas"), "w") as f:
        f.write(program)
    command = [VORNRUN, "-q", "prog.bas"]
    if user is not None:
        command = ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups"] + command
    env = dict(os.environ, DISPLAY="", WAYLAND_DISPLAY="", VNSOUND="off")
    done = subprocess.run(command, cwd=directory, env=env, stdin=stdin, capture_output=True, timeout=120)
    return done.stdout.decode("latin-1"), done.returncode


def message(output):
    """The description of the last error frame, or None."""
    marker = "Description:\n"
    at = output.rfind(marker)
    return None if at < 0 else output[at + len(marker):].split("\n", 1)[0]


def report(name, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAIL: %s %s" % (name, detail))


def case(name, program, expected, setup=None, user=None, whole=False):
    """Runs program in its own directory; expected is the error message, or the whole output."""
    with tempfile.TemporaryDirectory() as d:
        if setup:
            setup(d)
        out, code = run(d, program, user)
        got = out if whole else message(out)
        report(name, got == expected, "\n  expected %r\n  got      %r (exit %d)" % (expected, got, code))


def make(path, data=b""):
    with open(path, "wb") as f:
        f.write(data)


def files(**contents):
    return lambda d: [make(os.path.join(d, n), c) for n, c in contents.items()]


# One case per message of the file statements and functions.
MESSAGES = [
    ("too many", 'FOR I = 1 TO 256\n OPEN "f" + STR(I) FOR OUTPUT AS #I\nNEXT\nPRINT FREEFILE\n',
     "FS: TOO MANY OPEN FILES", None),
    ("number 257", 'OPEN "x" FOR OUTPUT AS #257\n', "FS: INVALID USER HANDLE", None),
    ("number 0", 'PRINT EOF(0)\n', "FS: INVALID USER HANDLE", None),
    ("close 0", 'CLOSE #0\n', "FS: INVALID USER HANDLE", None),
    ("unknown device", 'OPEN "2024:a" FOR OUTPUT AS #1\n', "UNKNOWN DEVICE OR FS", None),
    ("prefix any case", 'OPEN "abcd:x" AS #1\n', "UNKNOWN DEVICE OR FS", None),
    ("kill directory", 'MKDIR "d"\nKILL "d"\n', "FS: CANNOT KILL FILE", None),
    ("open missing", 'OPEN "missing" AS #1\n', "FS(2): NO SUCH FILE OR DIRECTORY", None),
    ("append missing", 'OPEN "missing" FOR APPEND AS #1\n', "FS(2): NO SUCH FILE OR DIRECTORY", None),
    ("name too long", 'OPEN STRING(5000, "a") FOR OUTPUT AS #1\n', "FS(36): FILE NAME TOO LONG", None),
    ("open directory", 'MKDIR "d"\nOPEN "d" FOR OUTPUT AS #1\n', "FS(21): IS A DIRECTORY", None),
    ("already open", 'OPEN "a" FOR OUTPUT AS #1\nOPEN "b" FOR OUTPUT AS #1\n', "OPEN: FILE IS ALREADY OPENED", None),
    ("close free", 'CLOSE #4\n', "CLOSE: FILE IS NOT OPENED", None),
    ("close twice", 'OPEN "a" FOR OUTPUT AS #1\nCLOSE #1\nCLOSE #1\n', "CLOSE: FILE IS NOT OPENED", None),
    ("seek free", 'SEEK #2, 0\n', "SEEK: FILE IS NOT OPENED", None),
    ("seek negative", 'OPEN "a" FOR OUTPUT AS #1\nSEEK #1, -1\n', "FS(22): INVALID ARGUMENT", None),
    ("write free", 'A = 1\nWRITE #2; A\n', "FIO: FILE IS NOT OPENED", None),
    ("read free", 'READ #2; A\n', "FIO: FILE IS NOT OPENED", None),
    ("write expression", 'OPEN "a" FOR OUTPUT AS #1\nA = 1\nWRITE #1; A, 5\n', "WRITE: ONLY VARIABLES ARE ALLOWED", None),
    ("read text file", 'OPEN "a" FOR OUTPUT AS #1\nPRINT #1, "hello"\nSEEK #1, 0\nREAD #1; A\n',
     "READ: BAD SIGNATURE", None),
    ("copy missing", 'COPY "none", "b"\n', "COPY/RENAME: FILE DOES NOT EXIST", None),
    ("rename missing", 'RENAME "none", "b"\n', "COPY/RENAME: FILE DOES NOT EXIST", None),
    ("dirwalk missing", 'DIRWALK "none"\n', "DIRWALK: can't open none", None),
    ("print free", 'PRINT #3, "x"\n', "VFS: Bad file number (Use OPEN)", None),
    ("print free alone", 'PRINT #3\n', "VFS: Bad file number (Use OPEN)", None),
    ("input free", 'INPUT #3, A\n', "VFS: Bad file number (Use OPEN)", None),
    ("eof free", 'PRINT EOF(3)\n', "VFS: Bad file number (Use OPEN)", None),
    ("lof free", 'PRINT LOF(3)\n', "VFS: Bad file number (Use OPEN)", None),
    ("input() free", 'PRINT INPUT(2, 3)\n', "VFS: Bad file number (Use OPEN)", None),
    ("input() negative", 'OPEN "a" FOR OUTPUT AS #1\nPRINT INPUT(-1, 1)\n', "Invalid parameter", None),
    ("input() past end", 'OPEN "a" AS #1\nPRINT INPUT(20, 1)\n', "FS(5): INPUT/OUTPUT ERROR", files(a=b"0123456789")),
    ("input() huge", 'OPEN "a" AS #1\nPRINT INPUT(1000000000, 1)\n', "FS(5): INPUT/OUTPUT ERROR", files(a=b"0123456789")),
    ("open for other word", 'OPEN "a" FOR RANDOM AS #1\n', "files (1): Syntax error!", None),
    ("open without as", 'OPEN "a" FOR OUTPUT #1\n', "files (2): Syntax error!", None),
    ("chmod missing", 'CHMOD "none", 420\n', "FS(2): NO SUCH FILE OR DIRECTORY", None),
    ("mkdir twice", 'MKDIR "d"\nMKDIR "d"\n', "FS(17): FILE EXISTS", None),
    ("rmdir missing", 'RMDIR "d"\n', "FS(2): NO SUCH FILE OR DIRECTORY", None),
    ("chdir missing", 'CHDIR "d"\n', "FS(2): NO SUCH FILE OR DIRECTORY", None),
    ("tsave into directory", 'MKDIR "d"\nA = 1\nTSAVE "d", A\n', "FS(21): IS A DIRECTORY", None),
]


def long_tree(d):
    path = d
    for k in range(5):
        path = os.path.join(path, chr(ord("a") + k) * 250)
        os.mkdir(path)


def messages():
    for name, program, expected, setup in MESSAGES:
        case(name, program, expected, setup)
    # The frame shows at most 1023 bytes of a message.
    text = "DIRWALK: name ./" + "/".join(c * 250 for c in "abcd") + "/" + "e" * 250 + " too long"
    case("dirwalk too long", 'DIRWALK "."\n', text[:1023], long_tree)


def record(type_, size, body=b"", signature=b"$"):
    return signature + bytes([1, type_, 0]) + struct.pack("<i", size) + body


def array_record(dims, count, elements=b""):
    body = bytes([len(dims)]) + b"".join(struct.pack("<ii", lo, hi) for lo, hi in dims)
    return record(4, count, body + elements)


def nested(depth):
    inner = record(0, 4, struct.pack("<i", 9))
    for _ in range(depth):
        inner = array_record([(0, 0)], 1, inner)
    return inner


# Records READ # must refuse before it takes room or reads anything into the variable.
HOSTILE = [
    ("huge string", record(3, 0x7FFFFFFF, b"abc")),
    ("negative string", record(3, -1, b"abc")),
    ("integer of 8 bytes", record(0, 8, b"\0" * 8)),
    ("real of 4 bytes", record(2, 4, b"\0" * 8)),
    ("type 1", record(1, 4, b"\0" * 4)),
    ("type 5", record(5, 4, b"\0" * 4)),
    ("signature", record(0, 4, b"\0" * 4, b"#")),
    ("no dimensions", array_record([], 1, record(0, 4, b"\0" * 4))),
    ("seven dimensions", array_record([(0, 0)] * 7, 1, record(0, 4, b"\0" * 4))),
    ("count against bounds", array_record([(0, 2)], 2, record(0, 4, b"\0" * 4) * 3)),
    ("count beyond the file", array_record([(0, 0x7FFFFFFE)], 0x7FFFFFFF)),
    ("count overflowing", array_record([(0, 65535), (0, 65535)], 0)),
    ("upper below lower", array_record([(3, 1)], 3)),
    ("nesting 65 deep", nested(65)),
]


def hostile():
    for name, data in HOSTILE:
        case("hostile " + name, 'OPEN "r" AS #1\nA = "kept"\nREAD #1; A\nPRINT A\n', "READ: BAD SIGNATURE",
             files(r=data))
    for name, data in [("header", b"$\x01\x00"), ("integer", record(0, 4, b"\x01"))]:
        case("truncated " + name, 'OPEN "r" AS #1\nREAD #1; A\n', "FS(5): INPUT/OUTPUT ERROR", files(r=data))
    case("nesting 64 deep", 'OPEN "r" AS #1\nREAD #1; A\nPRINT EOF(1)\n', "1\n", files(r=nested(64)), whole=True)
    case("empty array", 'OPEN "r" AS #1\nREAD #1; A\nPRINT LEN(A); ISARRAY(A)\n', "01\n",
         files(r=array_record([(0, 0)], 0)), whole=True)


def read_only():
    """A file that may not be written is still read FOR INPUT, TLOADed and copied."""
    user = 65534 if os.geteuid() == 0 else None

    def setup(d):
        os.chmod(d, 0o777)
        make(os.path.join(d, "ro.txt"), b"line 1\nline 2\n")
        os.chmod(os.path.join(d, "ro.txt"), 0o444)

    program = ('OPEN "ro.txt" FOR INPUT AS #1\nLINE INPUT #1, L\nPRINT L\nCLOSE #1\n'
               'OPEN "ro.txt" AS #1\nPRINT LOF(1)\nCLOSE #1\n'
               'TLOAD "ro.txt", T\nPRINT T\nCOPY "ro.txt", "copy.txt"\nPRINT ACCESS("copy.txt")\n'
               'OPEN "ro.txt" FOR APPEND AS #2\n')
    expected = "line 1\n14\n[line 1,line 2]\n33060\n"
    with tempfile.TemporaryDirectory() as d:
        setup(d)
        out, _ = run(d, program, user)
        report("read-only file", out.startswith(expected) and message(out) == "FS(13): PERMISSION DENIED", repr(out))


def big_file():
    """Offsets past 2 GiB: a sparse file is enough for LOF, SEEK and EOF; COPY where space allows."""
    size = 2 ** 31 + 10
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "big")
        try:
            with open(path, "wb") as f:
                f.truncate(size - 1)
                f.seek(size - 1)
                f.write(b"Z")
        except OSError as e:
            print("skipped: a file over 2 GiB cannot be made here (%s)" % e)
            return
        free = shutil.disk_usage(d).free
        copy = free > 3 * size
        program = ('OPEN "big" AS #1\nPRINT LOF(1); " "; LOF(1) > 2147483647\nSEEK #1, LOF(1) - 1\n'
                   'PRINT SEEK(1); " "; INPUT(1, 1); " "; EOF(1)\nSEEK #1, 2147483648\nPRINT EOF(1)\nCLOSE #1\n')
        if copy:
            program += 'COPY "big", "big2"\nOPEN "big2" AS #1\nPRINT LOF(1) = 2147483658\nCLOSE #1\n'
        else:
            print("skipped: COPY of a file over 2 GiB (%d bytes free)" % free)
        out, code = run(d, program)
        expected = "2.147483658E+9 1\n2.147483657E+9 Z 1\n0\n" + ("1\n" if copy else "")
        report("file over 2 GiB", out == expected, "\n  expected %r\n  got      %r (exit %d)" % (expected, out, code))


def failed_copy():
    """A RENAME across file systems copies; when the copy fails the source stays."""
    with tempfile.TemporaryDirectory() as d:
        if not stat.S_ISCHR(os.stat("/dev/full").st_mode) or os.stat("/dev").st_dev == os.stat(d).st_dev:
            print("skipped: RENAME across a failed copy needs /dev/full on another file system")
            return
        make(os.path.join(d, "a.txt"), b"keep me")
        out, _ = run(d, 'RENAME "a.txt", "/dev/full"\n')
        with open(os.path.join(d, "a.txt"), "rb") as f:
            kept = f.read() == b"keep me"
        report("rename across a failed copy",
               kept and message(out) == "FS(28): NO SPACE LEFT ON DEVICE" and stat.S_ISCHR(os.stat("/dev/full").st_mode),
               repr(out))


def copy_stream():
    """COPY reads until the source ends, so files whose length stat cannot tell copy whole."""
    with tempfile.TemporaryDirectory() as d:
        out, code = run(d, 'COPY "/proc/self/status", "s.txt"\nTLOAD "s.txt", T\nPRINT LEN(T) > 5; " "; LEFT(T(0), 5)\n')
        report("copy of a /proc file", out == "1 Name:\n", repr(out))


def no_inherited_descriptors():
    with tempfile.TemporaryDirectory() as d:
        out, _ = run(d, 'OPEN "held.txt" FOR OUTPUT AS #1\nPRINT RUN("ls -l /proc/self/fd/ | grep -c held.txt");\n')
        report("descriptors closed on exec", out == "0\n", repr(out))


def hard_link_copy():
    """COPY onto another name of the same file changes nothing."""
    with tempfile.TemporaryDirectory() as d:
        make(os.path.join(d, "a"), b"content")
        os.link(os.path.join(d, "a"), os.path.join(d, "b"))
        out, _ = run(d, 'COPY "a", "b"\nRENAME "a", "b"\nTLOAD "b", T, 1\nPRINT T\n')
        report("copy onto a hard link of itself", out == "content\n", repr(out))


messages()
hostile()
read_only()
big_file()
failed_copy()
copy_stream()
no_inherited_descriptors()
hard_link_copy()
print("%d passed, %d failed" % (passed, failed))
sys.exit(1 if failed else 0)
