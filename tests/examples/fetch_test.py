#!/usr/bin/env python3
"""examples/fetch.bas against a web server started here on 127.0.0.1: the page arrives whole,
a refused port is a clear error, and no address is the usage line.

Usage: fetch_test.py VORNRUN
"""
import functools
import http.server
import os
import subprocess
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLE = os.path.join(os.path.dirname(os.path.dirname(HERE)), "examples", "fetch.bas")
passed = failed = 0


def check(name, ok, detail=""):
    global passed, failed
    passed, failed = (passed + 1, failed) if ok else (passed, failed + 1)
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else ": " + detail))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def fetch(vornrun, *args):
    env = dict(os.environ, DISPLAY="", WAYLAND_DISPLAY="", VNSOUND="off")
    p = subprocess.run([vornrun, "-q", EXAMPLE, *args], capture_output=True, env=env, timeout=30,
                       stdin=subprocess.DEVNULL)
    return p.returncode, p.stdout.decode(errors="replace")


def main():
    vornrun = os.path.abspath(sys.argv[1])
    handler = functools.partial(QuietHandler, directory=os.path.join(HERE, "www"))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_address[1]
    try:
        code, out = fetch(vornrun, "127.0.0.1:%d" % port, "/index.txt")
        expected = open(os.path.join(HERE, "fetch_page.txt")).read()
        check("a page from the local server", code == 0 and out == expected, repr((code, out)))
        code, out = fetch(vornrun, "127.0.0.1:%d" % port, "/missing.txt")
        check("a missing page shows the server's status", code == 0 and out.startswith("Status: HTTP/1.0 404"),
              repr((code, out[:200])))
    finally:
        server.shutdown()
        server.server_close()
    code, out = fetch(vornrun, "127.0.0.1:%d" % port)
    check("a closed port is a connection error", code == 1 and "SOCL: CONNECTION ERROR" in out, repr((code, out)))
    code, out = fetch(vornrun)
    check("no address gives the usage line", code == 2 and out.startswith("usage:"), repr((code, out)))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
