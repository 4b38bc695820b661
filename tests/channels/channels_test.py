#!/usr/bin/env python3
"""Stream channels and document files seen from outside vornrun: sockets against listeners
on the loopback addresses, serial ports on pseudo-terminals named in VNCOMn, hostile
documents, and the temporary files of documents on the ways a run can end.

Nothing here contacts any address but 127.0.0.1 and ::1.

Usage: channels_test.py VORNRUN
"""
import os
import pty
import select
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

passes = []
failures = []


def check(what, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + what + ("" if ok else ": " + detail))
    (passes if ok else failures).append(what)


class Run:
    """vornrun on a program written to a private folder; output and exit code."""

    def __init__(self, vornrun, folder, source, env=None, start_only=False):
        path = os.path.join(folder, "t.bas")
        with open(path, "w") as f:
            f.write(source)
        full_env = dict(os.environ, DISPLAY="", WAYLAND_DISPLAY="", VNSOUND="off")
        full_env.update(env or {})
        self.proc = subprocess.Popen([vornrun, "-q", "t.bas"], cwd=folder, env=full_env,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT)
        if not start_only:
            self.finish()

    def finish(self, timeout=30):
        try:
            out, _ = self.proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            out, _ = self.proc.communicate()
        self.out = out.decode("latin-1")
        self.code = self.proc.returncode
        return self


def listener(family, address):
    s = socket.socket(family, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind((address, 0))
    s.listen(1)
    s.settimeout(20)
    return s


def read_until(conn, end, limit=4096):
    data = b""
    while not data.endswith(end) and len(data) < limit:
        chunk = conn.recv(1)
        if not chunk:
            break
        data += chunk
    return data


SOCKET_PROGRAM = """OPEN "SOCL:{host}:{port}" AS #1
PRINT #1, "hello"
LINE INPUT #1, A
PRINT "got "; A
N = 5
S = "rec"
WRITE #1; N, S
READ #1; M, T
PRINT "records back: "; M; " "; T
WHILE LOF(1) < 7
WEND
PRINT "waiting:"; LOF(1)
PRINT "bytes: "; INPUT(7, 1)
WHILE NOT EOF(1)
  LINE INPUT #1, L
  PRINT "line: "; L
WEND
PRINT "eof:"; EOF(1)
CLOSE #1
"""

SOCKET_EXPECTED = ("got reply line\nrecords back: 5 rec\nwaiting:7\nbytes: 1234567\n"
                   "line: last\nline: end\neof:1\n")


def socket_peer(server, seen):
    conn, _ = server.accept()
    conn.settimeout(20)
    with conn:
        seen["hello"] = read_until(conn, b"\n")
        conn.sendall(b"reply line\r\n")
        want = 12 + 8 + 3
        records = b""
        while len(records) < want:
            chunk = conn.recv(want - len(records))
            if not chunk:
                break
            records += chunk
        seen["records"] = records
        conn.sendall(records)
        time.sleep(0.2)
        conn.sendall(b"1234567")
        time.sleep(0.2)
        conn.sendall(b"last\nend")


def test_socket(vornrun, folder, family, host, shown):
    try:
        server = listener(family, host)
    except OSError:
        print(f"skip sockets on {host}: no such loopback address here")
        return
    port = server.getsockname()[1]
    seen = {}
    peer = threading.Thread(target=socket_peer, args=(server, seen))
    peer.start()
    run = Run(vornrun, folder, SOCKET_PROGRAM.format(host=shown, port=port))
    peer.join(30)
    server.close()
    check(f"socket {shown}: program output", run.out == SOCKET_EXPECTED and run.code == 0,
          repr(run.out) + f" exit {run.code}")
    check(f"socket {shown}: PRINT # line", seen.get("hello") == b"hello\n", repr(seen.get("hello")))
    record = b"$\x01\x00\x00\x04\x00\x00\x00\x05\x00\x00\x00" + b"$\x01\x03\x00\x03\x00\x00\x00rec"
    check(f"socket {shown}: WRITE # records whole, zero bytes included", seen.get("records") == record,
          repr(seen.get("records")))


def error_of(out):
    lines = [l for l in out.splitlines() if l.strip()]
    return lines[-1] if lines else ""


def free_port():
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def test_socket_errors(vornrun, folder):
    cases = [
        (f'OPEN "SOCL:127.0.0.1:{free_port()}" AS #1', "SOCL: CONNECTION ERROR"),
        ('OPEN "SOCL:127.0.0.1" AS #1', "SOCL: NO PORT IS SPECIFIED"),
        ('OPEN "socl:127.0.0.1:0" AS #1', "SOCL: NO PORT IS SPECIFIED"),
        ('OPEN "SOCL:127.0.0.1:65536" AS #1', "SOCL: NO PORT IS SPECIFIED"),
        ('OPEN "SOCL:localhost:x" AS #1', "SOCL: NO PORT IS SPECIFIED"),
    ]
    for source, message in cases:
        run = Run(vornrun, folder, source + "\n")
        check(f"socket error {source}", run.code == 1 and error_of(run.out) == message, repr(run.out))
    # The end of the stream in the middle of a read, and SEEK on a stream.
    server = listener(socket.AF_INET, "127.0.0.1")
    port = server.getsockname()[1]

    def short_peer():
        conn, _ = server.accept()
        conn.sendall(b"abc")
        conn.close()
    for source, message in [("A = INPUT(5, 1)", "FS(5): INPUT/OUTPUT ERROR"), ("SEEK #1, 0", "Unsupported")]:
        peer = threading.Thread(target=short_peer)
        peer.start()
        run = Run(vornrun, folder, f'OPEN "SOCL:127.0.0.1:{port}" AS #1\n{source}\n')
        peer.join(30)
        check(f"socket error {source}", run.code == 1 and error_of(run.out) == message, repr(run.out))
    server.close()


SERIAL_PROGRAM = """OPEN "COM1:19200" AS #1
PRINT "waiting at open:"; LOF(1)
PRINT #1, "ping"
LINE INPUT #1, A
PRINT "got "; A
PRINT #1, "ready"
WHILE LOF(1) = 0
WEND
PRINT "waiting:"; LOF(1)
PRINT "byte: "; INPUT(1, 1); ", eof:"; EOF(1)
CLOSE #1
"""


def test_serial(vornrun, folder):
    master, slave = pty.openpty()
    name = os.ttyname(slave)
    run = Run(vornrun, folder, SERIAL_PROGRAM, env={"VNCOM1": name}, start_only=True)
    got = b""
    speed = None
    end = time.time() + 20
    stage = 0
    while time.time() < end and stage < 2:
        ready, _, _ = select.select([master], [], [], 0.5)
        if ready:
            got += os.read(master, 100)
        if stage == 0 and b"ping\n" in got:
            speed = termios.tcgetattr(slave)[5]
            os.write(master, b"pong\r\n")
            stage = 1
        if stage == 1 and b"ready\n" in got:
            time.sleep(0.2)
            os.write(master, b"z")
            stage = 2
    run.finish()
    os.close(master)
    os.close(slave)
    check("serial: bytes both ways, LOF and EOF",
          run.out == "waiting at open:0\ngot pong\nwaiting:1\nbyte: z, eof:0\n" and run.code == 0,
          repr(run.out))
    check("serial: raw bytes reach the line", got == b"ping\nready\n", repr(got))
    check("serial: the baud rate of the name is applied", speed == termios.B19200, repr(speed))
    cases = [
        ("COM2:", {"VNCOM2": os.path.join(folder, "no-such-port")}, "FS(2): NO SUCH FILE OR DIRECTORY"),
        ("COMX:", {}, "UNKNOWN DEVICE OR FS"),
        ("IRD3:", {"VNIRD3": os.path.join(folder, "no-ir")}, "FS(2): NO SUCH FILE OR DIRECTORY"),
    ]
    master, slave = pty.openpty()
    cases.append(("COM1:12345", {"VNCOM1": os.ttyname(slave)}, "FS(22): INVALID ARGUMENT"))
    cases.append(("COM1:", {"VNCOM1": os.ttyname(slave)}, "Unsupported"))
    for device, env, message in cases:
        run = Run(vornrun, folder, f'OPEN "{device}" AS #1\nSEEK #1, 0\n', env=env)
        check(f"serial error {device}", run.code == 1 and error_of(run.out) == message, repr(run.out))
    os.close(master)
    os.close(slave)


def pdoc(records, compression=2, count=None, total=None):
    """A document laid out by hand: record 0, then the given records."""
    count = len(records) if count is None else count
    entries = [struct.pack(">HHIHHI", compression, 0, sum(map(len, records)), count, 4096, 0)] + records
    total = len(entries) if total is None else total
    head = bytearray(78)
    head[0:4] = b"hand"
    head[60:68] = b"TEXtREAd"
    head[76:78] = struct.pack(">H", total)
    at = 78 + 8 * len(entries)
    table = b""
    for e in entries:
        table += struct.pack(">IB3s", at, 0, b"\0\0\0")
        at += len(e)
    return bytes(head) + table + b"".join(entries)


def test_documents(vornrun, folder):
    hostile = {
        "truncated": pdoc([b"abc"])[:60],
        "backwards": pdoc([b"abc", b"def"])[:86] + struct.pack(">I", 10) + pdoc([b"abc", b"def"])[90:],
        "before-start": pdoc([b"a\x80\x10"]),
        "cut-literals": pdoc([b"a\x07b"]),
        "too-long": pdoc([b"x" * 7000], compression=1),
        "flood": pdoc([b"a" + b"\x80\x0f" * 700]),
        "count": pdoc([b"abc"], count=5),
    }
    for name, data in hostile.items():
        with open(os.path.join(folder, name + ".pdc"), "wb") as f:
            f.write(data)
        run = Run(vornrun, folder, f'OPEN "PDOC:{name}" FOR INPUT AS #1\nPRINT "opened"\n')
        check(f"hostile document {name}", run.code == 1 and
              error_of(run.out) == f"PDOCFS: SIGNATURE ERROR [{name}.pdc]", repr(run.out))
    with open(os.path.join(folder, "other.pdc"), "wb") as f:
        f.write(pdoc([b"Made\xe2y another tool\n", b"bookmark"], count=1))
    run = Run(vornrun, folder, 'TLOAD "PDOC:other", L\nPRINT L(0); "|"\n')
    check("a document of another tool with a record after its text", run.out == "Made by another tool|\n",
          repr(run.out))


def temp_files(folder):
    return sorted(os.listdir(folder))


def test_temporary_files(vornrun, folder):
    temp = os.path.join(folder, "tmp")
    os.mkdir(temp)
    env = {"TMPDIR": temp}
    run = Run(vornrun, folder, 'OPEN "PDOC:err" FOR OUTPUT AS #1\nPRINT #1, "saved"\nX = 1 / 0\n', env=env)
    check("an error with a document open leaves no temporary file",
          run.code == 1 and temp_files(temp) == [], repr(temp_files(temp)))
    run = Run(vornrun, folder, 'TLOAD "PDOC:err", L\nPRINT L(0)\n', env=env)
    check("a document open at an error is written back on the way out", run.out == "saved\n", repr(run.out))
    for sig in (signal.SIGTERM, signal.SIGHUP):
        run = Run(vornrun, folder, 'OPEN "PDOC:sig" FOR OUTPUT AS #1\nWHILE 1\nWEND\n', env=env, start_only=True)
        end = time.time() + 10
        while not temp_files(temp) and time.time() < end:
            time.sleep(0.05)
        had = temp_files(temp)
        run.proc.send_signal(sig)
        run.finish()
        check(f"signal {sig.name} removes the temporary file",
              len(had) == 1 and run.code == -sig and temp_files(temp) == [], f"{had} {run.code} {temp_files(temp)}")


def main():
    vornrun = os.path.realpath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        test_socket(vornrun, folder, socket.AF_INET, "127.0.0.1", "127.0.0.1")
        test_socket(vornrun, folder, socket.AF_INET6, "::1", "[::1]")
        test_socket_errors(vornrun, folder)
        test_serial(vornrun, folder)
        test_documents(vornrun, folder)
        test_temporary_files(vornrun, folder)
    print(f"{len(passes)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
