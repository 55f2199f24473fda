#!/usr/bin/env python3
"""Local HTTP server for the download tests and benchmarks, on 127.0.0.1 only.

    http_test_server.py start STATE_DIR   serve on a free port in the background;
                                          STATE_DIR gets "port", "pid" and "server.log"
    http_test_server.py stop STATE_DIR    stop the server started there
    http_test_server.py serve STATE_DIR   serve in the foreground

Every body byte i is i % 251, so a client can rebuild any body to compare it.

    /bytes/N                      200, N bytes with Content-Length
    /nolength/N                   200, N bytes without Content-Length, then close
    /status/CODE                  CODE with a short body
    /short/ANNOUNCED/SENT         Content-Length ANNOUNCED, SENT bytes, then close
    /slow/N                       Content-Length N, 4096 bytes every 50 ms
    /redirect/CODE/KIND/N/HOPS    CODE to the same chain with HOPS - 1, as a Location
                                  of KIND absolute, scheme (//host), host (/path) or
                                  relative (last segment); /bytes/N once HOPS is 0
    /redirect-nolocation/CODE     CODE without a Location header
    /file/NAME                    200, the bytes of STATE_DIR/files/NAME (404 when missing)
    /__count?target=T             how many requests for the exact target T arrived

The query string is ignored for routing, so tests make each target unique
with one and then count its requests.
"""

import collections
import http.server
import os
import signal
import socket
import sys
import threading
import time
import urllib.parse

PERIOD = 251
CHUNK = bytes(i % PERIOD for i in range(PERIOD * 4177))  # about 1 MiB, a whole number of periods


def body_bytes(start, count):
    """The body bytes [start, start + count)."""
    offset = start % PERIOD
    out = bytearray()
    while count > 0:
        piece = CHUNK[offset:offset + count]
        out += piece
        count -= len(piece)
        offset = 0
    return bytes(out)


class Counter:
    def __init__(self):
        self.lock = threading.Lock()
        self.counts = collections.Counter()

    def add(self, target):
        with self.lock:
            self.counts[target] += 1

    def get(self, target):
        with self.lock:
            return self.counts[target]


class Handler(http.server.BaseHTTPRequestHandler):
    # HTTP/1.0: one response per connection, so a body without a length ends at close.
    protocol_version = "HTTP/1.0"

    def log_message(self, fmt, *args):
        sys.stderr.write("%s\n" % (fmt % args))

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        parts = [p for p in url.path.split("/") if p]
        if parts[:1] == ["__count"]:
            target = urllib.parse.parse_qs(url.query).get("target", [""])[0]
            self.send_text(200, str(self.server.counter.get(target)))
            return
        self.server.counter.add(self.path)
        try:
            self.route(parts)
        except (ValueError, IndexError):
            self.send_text(400, "bad request")
        except (BrokenPipeError, ConnectionResetError):
            pass

    def route(self, parts):
        kind = parts[0] if parts else ""
        if kind == "bytes":
            self.send_body(200, int(parts[1]), int(parts[1]))
        elif kind == "nolength":
            self.send_body(200, None, int(parts[1]))
        elif kind == "status":
            self.send_text(int(parts[1]), "status %s" % parts[1])
        elif kind == "short":
            self.send_body(200, int(parts[1]), int(parts[2]))
            self.close_now()
        elif kind == "slow":
            self.send_slow(int(parts[1]))
        elif kind == "redirect":
            self.send_redirect(int(parts[1]), parts[2], int(parts[3]), int(parts[4]))
        elif kind == "file":
            self.send_file(parts[1])
        elif kind == "redirect-nolocation":
            self.send_text(int(parts[1]), "moved somewhere")
        else:
            self.send_text(404, "not found")

    def send_text(self, code, text):
        data = text.encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def send_body(self, code, announced, sent):
        self.send_response(code)
        self.send_header("Content-Type", "application/octet-stream")
        if announced is not None:
            self.send_header("Content-Length", str(announced))
        self.end_headers()
        done = 0
        while done < sent:
            count = min(len(CHUNK) - PERIOD, sent - done)
            self.wfile.write(body_bytes(done, count))
            done += count

    def send_file(self, name):
        try:
            with open(os.path.join(self.server.files, os.path.basename(name)), "rb") as f:
                data = f.read()
        except OSError:
            self.send_text(404, "no such file")
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def send_slow(self, total):
        self.send_response(200)
        self.send_header("Content-Length", str(total))
        self.end_headers()
        done = 0
        while done < total:
            count = min(4096, total - done)
            self.wfile.write(body_bytes(done, count))
            self.wfile.flush()
            done += count
            time.sleep(0.05)

    def send_redirect(self, code, kind, size, hops):
        if hops == 0:
            self.send_body(200, size, size)
            return
        rest = "/redirect/%d/%s/%d/%d" % (code, kind, size, hops - 1)
        host = "127.0.0.1:%d" % self.server.server_port
        location = {
            "absolute": "http://" + host + rest,
            "scheme": "//" + host + rest,
            "host": rest,
            "relative": str(hops - 1),
        }[kind]
        self.send_response(code)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def close_now(self):
        # The announced length is not reached: end the connection at once.
        self.wfile.flush()
        self.connection.shutdown(socket.SHUT_RDWR)
        self.close_connection = True


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64


def make_server():
    server = Server(("127.0.0.1", 0), Handler)
    server.counter = Counter()
    return server


def serve(state, server):
    server.files = os.path.join(state, "files")
    os.makedirs(server.files, exist_ok=True)
    with open(os.path.join(state, "pid.tmp"), "w") as f:
        f.write("%d\n" % os.getpid())
    os.replace(os.path.join(state, "pid.tmp"), os.path.join(state, "pid"))
    # The port file appears last: its presence means the server is listening.
    with open(os.path.join(state, "port.tmp"), "w") as f:
        f.write("%d\n" % server.server_port)
    os.replace(os.path.join(state, "port.tmp"), os.path.join(state, "port"))
    # Nothing is kept between requests, so stopping is just leaving.
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    server.serve_forever()


def start(state):
    stop(state)
    os.makedirs(state, exist_ok=True)
    server = make_server()
    child = os.fork()
    if child == 0:
        # Detach from the caller's session and descriptors so that a test runner
        # waiting for its pipes to close is never held by the server.
        os.setsid()
        if os.fork() != 0:
            os._exit(0)
        devnull = os.open(os.devnull, os.O_RDONLY)
        log = os.open(os.path.join(state, "server.log"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        os.dup2(devnull, 0)
        os.dup2(log, 1)
        os.dup2(log, 2)
        for fd in range(3, 256):
            if fd != server.fileno():
                try:
                    os.close(fd)
                except OSError:
                    pass
        try:
            serve(state, server)
        finally:
            os._exit(0)
    server.server_close()
    os.waitpid(child, 0)
    for _ in range(100):
        if os.path.exists(os.path.join(state, "port")):
            return 0
        time.sleep(0.05)
    sys.stderr.write("the test server did not start; see %s\n" % os.path.join(state, "server.log"))
    return 1


def running(pid):
    """False once the process is gone or only waits to be reaped."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def stop(state):
    pid_file = os.path.join(state, "pid")
    try:
        with open(pid_file) as f:
            pid = int(f.read())
    except (OSError, ValueError):
        return 0
    try:
        os.kill(pid, signal.SIGTERM)
        for _ in range(100):
            if not running(pid):
                break
            time.sleep(0.05)
        else:
            os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    for name in ("pid", "port"):
        try:
            os.remove(os.path.join(state, name))
        except FileNotFoundError:
            pass
    return 0


def main(argv):
    if len(argv) != 3 or argv[1] not in ("start", "stop", "serve"):
        sys.stderr.write(__doc__)
        return 2
    state = os.path.abspath(argv[2])
    if argv[1] == "start":
        return start(state)
    if argv[1] == "stop":
        return stop(state)
    os.makedirs(state, exist_ok=True)
    serve(state, make_server())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
