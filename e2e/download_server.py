"""A loopback HTTP server for the download layer's tests and benchmark
(Python standard library only; reachable from Wine at 127.0.0.1).

Every body is the same deterministic byte pattern, so a client's file can be
checked with expected(size). Paths:
  /file/<size>[/<name>]    Range (206), HEAD, Last-Modified, If-Modified-Since (304)
  /cut/<size>[/<name>]     a request without Range gets half the body, then the connection drops
  /short/<size>            announces <size> bytes, sends 100 fewer, then closes
  /nolength/<size>         no Content-Length, the body ends when the connection closes
  /zero                    Content-Length: 0
  /slow/<size>             half the body at once, then 1 KB every 50 ms
  /loop                    302 to itself
  /redirect/<n>/<size>     n redirections (relative Location), then /file/<size>
  /gzip/<size>             the pattern gzip-compressed, Content-Encoding: gzip
  /text                    a small UTF-8 text with a byte-order mark
  POST /echo               answers the posted body
  anything else            404
Usage as a program: download_server.py [--port N] (prints the port, serves until killed).
"""
import gzip
import http.server
import random
import re
import sys
import threading
import time

LAST_MODIFIED = "Wed, 21 Oct 2015 07:28:00 GMT"
TEXT = "\ufeffCantora download text\r\nline two\r\n".encode("utf-8")
_BLOCK = random.Random(23).randbytes(65521)


def expected(size, start=0):
    """The pattern's bytes [start, size)."""
    out = bytearray()
    offset = start
    while offset < size:
        at = offset % len(_BLOCK)
        piece = _BLOCK[at:at + min(len(_BLOCK) - at, size - offset)]
        out += piece
        offset += len(piece)
    return bytes(out)


def _pieces(start, end, chunk=256 * 1024):
    offset = start
    while offset < end:
        at = offset % len(_BLOCK)
        length = min(len(_BLOCK) - at, end - offset)
        data = _BLOCK[at:at + length]
        while len(data) < chunk and offset + len(data) < end:
            more = min(len(_BLOCK), end - offset - len(data))
            data += _BLOCK[:more]
        yield data
        offset += len(data)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def _record(self):
        self.server.requests.append({
            "method": self.command,
            "path": self.path,
            "range": self.headers.get("Range"),
            "if_modified_since": self.headers.get("If-Modified-Since"),
            "accept_encoding": self.headers.get("Accept-Encoding"),
            "extra": self.headers.get("X-Brenix-Test"),
        })

    def do_HEAD(self):
        self._record()
        self._serve(head=True)

    def do_POST(self):
        self._record()
        body = self.rfile.read(int(self.headers.get("Content-Length") or 0))
        self.server.requests[-1].update(body=body, content_type=self.headers.get("Content-Type"))
        if self.path == "/echo":
            self._send(200, [("Content-Length", str(len(body)))], body)
        else:
            self._send(404, [("Content-Length", "0")])

    def do_GET(self):
        self._record()
        try:
            self._serve(head=False)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def _send(self, status, headers, body=b"", head=False):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        if not head and body:
            self.wfile.write(body)

    def _range_start(self):
        match = re.match(r"bytes=(\d+)-$", self.headers.get("Range") or "")
        return int(match.group(1)) if match else None

    def _serve_file(self, size, head, cut=False):
        if self.headers.get("If-Modified-Since") == LAST_MODIFIED:
            self._send(304, [("Last-Modified", LAST_MODIFIED)], head=True)
            return
        start = self._range_start()
        if start is not None and start >= size:
            self._send(416, [("Content-Range", "bytes */%d" % size), ("Content-Length", "0")], head=True)
            return
        first = start or 0
        headers = [("Last-Modified", LAST_MODIFIED), ("Accept-Ranges", "bytes"),
                   ("Content-Length", str(size - first))]
        if start is not None:
            headers.append(("Content-Range", "bytes %d-%d/%d" % (first, size - 1, size)))
        if cut and start is None and not head:
            headers.append(("Connection", "close"))
        self._send(206 if start is not None else 200, headers, head=True)
        if head:
            return
        end = first + (size - first) // 2 if cut and start is None else size
        for piece in _pieces(first, end):
            self.wfile.write(piece)
        if end < size:
            self.wfile.flush()
            self.close_connection = True

    def _serve(self, head):
        path = self.path.split("?")[0]
        parts = [p for p in path.split("/") if p]
        kind = parts[0] if parts else ""
        number = int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else None
        if kind == "file" and number is not None:
            self._serve_file(number, head)
        elif kind == "cut" and number is not None:
            self._serve_file(number, head, cut=True)
        elif kind == "short" and number is not None:
            self._send(200, [("Content-Length", str(number)), ("Connection", "close")], head=True)
            if not head:
                for piece in _pieces(0, number - 100):
                    self.wfile.write(piece)
            self.close_connection = True
        elif kind == "nolength" and number is not None:
            self._send(200, [("Connection", "close")], head=True)
            if not head:
                for piece in _pieces(0, number):
                    self.wfile.write(piece)
            self.close_connection = True
        elif kind == "zero":
            self._send(200, [("Content-Length", "0")], head=head)
        elif kind == "slow" and number is not None:
            self._send(200, [("Content-Length", str(number)), ("Connection", "close")], head=True)
            if head:
                return
            half = number // 2
            self.wfile.write(expected(half))
            self.wfile.flush()
            offset = half
            deadline = time.monotonic() + 60
            while offset < number and time.monotonic() < deadline:
                time.sleep(0.05)
                piece = expected(min(number, offset + 1024), offset)
                self.wfile.write(piece)
                self.wfile.flush()
                offset += len(piece)
                self.server.slow_sent = offset
            self.close_connection = True
        elif kind == "loop":
            self._send(302, [("Location", "/loop"), ("Content-Length", "0")], head=True)
        elif kind == "redirect" and number is not None and len(parts) > 2:
            target = "../%d/%s" % (number - 1, parts[2]) if number > 1 else "/file/%s" % parts[2]
            self._send(302, [("Location", target), ("Content-Length", "0")], head=True)
        elif kind == "gzip" and number is not None:
            body = gzip.compress(expected(number))
            self._send(200, [("Content-Length", str(len(body))), ("Content-Encoding", "gzip")], body, head)
        elif kind == "text":
            self._send(200, [("Content-Length", str(len(TEXT))), ("Content-Type", "text/plain")], TEXT, head)
        else:
            body = b"not found"
            self._send(404, [("Content-Length", str(len(body)))], body, head)


class DownloadServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port=0):
        super().__init__(("127.0.0.1", port), Handler)
        self.requests = []
        self.slow_sent = 0
        self._thread = None

    @property
    def port(self):
        return self.server_address[1]

    def url(self, path):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def start(self):
        self._thread = threading.Thread(target=self.serve_forever, daemon=True)
        self._thread.start()
        return self

    def stop(self):
        self.shutdown()
        self.server_close()


if __name__ == "__main__":
    port = int(sys.argv[sys.argv.index("--port") + 1]) if "--port" in sys.argv else 0
    server = DownloadServer(port)
    print(server.port, flush=True)
    server.serve_forever()
