#!/usr/bin/env python3
"""HTTPS stand-in for the release service of the update check, on 127.0.0.1:443.

    release_test_server.py start STATE_DIR   make a test CA and a certificate for
                                             localhost and 127.0.0.1, serve in the
                                             background; STATE_DIR gets "ca.der",
                                             "pid", "port" and "server.log"
    release_test_server.py stop STATE_DIR    stop the server started there

Every request is answered from STATE_DIR/answer, read afresh each time: the
first line is the status code, the second a delay in milliseconds before the
answer, the rest the body (404 with an empty body when the file is missing).
Each request is appended to STATE_DIR/requests.log as its request line and
headers, ended by an empty line.
"""

import http.server
import os
import ssl
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import http_test_server  # noqa: E402

PORT = 443


def make_certificates(state):
    """A CA and a server certificate it signed, valid for localhost and 127.0.0.1."""
    def run(*args):
        subprocess.run(["openssl", *args], cwd=state, check=True, capture_output=True)

    run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-subj", "/CN=Zelvor Test CA",
        "-keyout", "ca.key", "-out", "ca.pem", "-addext", "basicConstraints=critical,CA:TRUE",
        "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    run("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout", "server.key",
        "-out", "server.csr")
    with open(os.path.join(state, "server.ext"), "w") as f:
        f.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nextendedKeyUsage=serverAuth\n")
    run("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
        "-days", "30", "-extfile", "server.ext", "-out", "server.pem")
    run("x509", "-in", "ca.pem", "-outform", "DER", "-out", "ca.der")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, fmt, *args):
        sys.stderr.write("%s\n" % (fmt % args))

    def do_GET(self):
        state = self.server.state
        with self.server.log_lock, open(os.path.join(state, "requests.log"), "a") as log:
            log.write(self.requestline + "\n" + str(self.headers).replace("\r\n", "\n"))
        try:
            with open(os.path.join(state, "answer"), "rb") as f:
                status, delay, body = f.read().split(b"\n", 2)
        except (OSError, ValueError):
            status, delay, body = b"404", b"0", b""
        time.sleep(int(delay) / 1000.0)
        try:
            self.send_response(int(status))
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def get_request(self):
        # The handshake runs in the request's thread, not in the accept loop.
        sock, address = self.socket.accept()
        return self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address


def factory(state):
    def make():
        server = Server(("127.0.0.1", PORT), Handler)
        server.state = state
        server.log_lock = threading.Lock()
        server.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        server.context.load_cert_chain(os.path.join(state, "server.pem"), os.path.join(state, "server.key"))
        return server
    return make


def main(argv):
    if len(argv) != 3 or argv[1] not in ("start", "stop"):
        sys.stderr.write(__doc__)
        return 2
    state = os.path.abspath(argv[2])
    if argv[1] == "stop":
        return http_test_server.stop(state)
    http_test_server.stop(state)
    os.makedirs(state, exist_ok=True)
    for name in ("requests.log", "answer"):
        if os.path.exists(os.path.join(state, name)):
            os.remove(os.path.join(state, name))
    make_certificates(state)
    return http_test_server.start(state, factory(state))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
