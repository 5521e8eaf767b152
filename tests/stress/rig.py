"""What the stress runs share: the services behind a proxy that can fail, and a builder that takes one step at a time."""
import http.client
import http.server
import io
import json
import os
import random
import signal
import struct
import subprocess
import tempfile
import threading
import time
import urllib.parse
import zipfile
import zlib
from pathlib import Path

TOKEN = "stress"
ENVIRONMENT = {**os.environ, "AVATAR_TOKEN": TOKEN}


class Finding(Exception):
    """The product did something that it must not."""


def require(condition, complaint):
    if not condition:
        raise Finding(complaint)


def kill(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGKILL)
    process.wait()


def with_extra_entry(archive):
    """The same ZIP archive with one entry more, as someone on its way could make it."""
    try:
        source = zipfile.ZipFile(io.BytesIO(archive))
    except zipfile.BadZipFile:
        return archive + b"\0"
    altered = io.BytesIO()
    with zipfile.ZipFile(altered, "w", zipfile.ZIP_STORED) as target:
        for entry in source.infolist():
            target.writestr(entry, source.read(entry))
        target.writestr("extra", b"not from the services")
    return altered.getvalue()


class Proxy(http.server.ThreadingHTTPServer):
    """Passes requests on, but for number `victim`, which it answers with `how`. While `alter` is set, a successful
    answer to that path gets an entry more, and `genuine` and `altered` keep the last answer both ways."""

    request_queue_size = 64

    def __init__(self, victim=None, how=None, alter=None):
        super().__init__(("127.0.0.1", 0), ProxyHandler)
        self.victim, self.how, self.alter = victim, how, alter
        self.genuine = self.altered = None
        self.rewrite = None  # Given a request's path, the body to answer it with, or None to pass it on.
        self.rewritten = 0
        self.upstream = None
        self.requests = []
        self.lock = threading.Lock()
        self.url = f"http://127.0.0.1:{self.server_port}"
        threading.Thread(target=self.serve_forever, args=(0.02,), daemon=True).start()

    def failed_request(self):
        return self.requests[self.victim] if self.victim is not None and self.victim < len(self.requests) else None

    def handle_error(self, request, address):
        pass  # A builder that cancels a download hangs up.


class ProxyHandler(http.server.BaseHTTPRequestHandler):
    disable_nagle_algorithm = True

    def answer(self):
        proxy = self.server
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with proxy.lock:
            how = proxy.how if len(proxy.requests) == proxy.victim else None
            proxy.requests.append(f"{self.command} {self.path}")
            rewritten = proxy.rewrite(self.path) if proxy.rewrite else None
            proxy.rewritten += rewritten is not None
        if how == "drop":
            return
        if rewritten is not None:
            status, reply = 200, rewritten
        elif how == "status":
            status, reply = 500, b""
        elif how == "garbage":
            status, reply = 200, random.Random(1).randbytes(512)
        else:
            # A write whose answer is cut off has happened all the same.
            status, reply = call(proxy.upstream, self.command, self.path, body, dict(self.headers))
            if status == 200 and self.path == proxy.alter:
                proxy.genuine, reply = reply, with_extra_entry(reply)
                proxy.altered = reply
        self.send_response(status)
        self.send_header("Content-Length", str(len(reply) + (how == "truncate")))
        self.end_headers()
        self.wfile.write(reply[: len(reply) // 2] if how == "truncate" else reply)

    do_GET = do_HEAD = do_POST = do_DELETE = answer

    def log_message(self, *_):
        pass


def lying_png(width, height):
    """62 bytes: a header that states width x height pixels of RGBA, and noise for the picture data."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", b"\x5a" * 17)


def call(port, method, path, body=None, headers=None):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=120)
    try:
        connection.request(method, path, body, headers or {"Authorization": f"Bearer {TOKEN}"})
        response = connection.getresponse()
        return response.status, response.read()
    finally:
        connection.close()


class Services:
    """avatar-services on a data folder, for as long as the block lasts."""

    def __init__(self, programs, folder, proxy=None, options=()):
        # Another run may take the free port before the services do, and they end with status 1; then they try
        # another. A fault that stops every start is still reported.
        for _ in range(5):
            with Proxy() as spare:
                self.port = spare.server_port
                spare.shutdown()
            command = [programs / "avatar-services", "--data-dir", folder, "--port", str(self.port), *options]
            if proxy:
                proxy.upstream = self.port
                command += ["--public-url", proxy.url]
            self.process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True, env=ENVIRONMENT,
                                            start_new_session=True)
            self.link = self.process.stdout.readline().strip()
            if self.link or self.process.wait() != 1:
                break
        require(urllib.parse.urlparse(self.link).netloc, "the services did not start")

    def outfits(self):
        """By id, in lower case."""
        reply = json.loads(call(self.port, "GET", "/inventory/GetUserOutfits")[1])
        return {outfit["Id"].lower(): outfit for outfit in reply["Outfits"]}

    def __enter__(self):
        return self

    def __exit__(self, *_):
        kill(self.process)


class Builder:
    """avatar-builder, reading its script from a pipe. It must end cleanly with the block."""

    def __init__(self, programs, folder, *options, draw=False, alone=False):
        """Unless it is `alone` on the machine, or the environment already says how many, its software GL gets one
        thread."""
        kept = alone or "LP_NUM_THREADS" in ENVIRONMENT
        environment = ENVIRONMENT if kept else {**ENVIRONMENT, "LP_NUM_THREADS": "1"}
        self.scratch = tempfile.TemporaryDirectory(prefix="avatar-stress-")
        self.errors = Path(self.scratch.name) / "stderr"
        command = [programs / "avatar-builder", "--headless", "--script", "/dev/stdin", "--data-dir", folder]
        command += [] if draw else ["--no-draw"]
        with self.errors.open("w") as errors:
            self.process = subprocess.Popen([*command, *options], stdin=subprocess.PIPE, stderr=errors, text=True,
                                            cwd=self.scratch.name, env=environment, start_new_session=True)

    def send(self, *steps):
        try:
            self.process.stdin.write("".join(f"{step}\n" for step in steps))
            self.process.stdin.flush()
        except BrokenPipeError:
            raise Finding(self.last_words()) from None

    def do(self, *steps):
        """Plays the steps, and returns the dump that follows them."""
        dump = Path(self.scratch.name) / "dump.json"
        dump.unlink(missing_ok=True)
        self.send(*steps, "dump dump.json")
        while not dump.exists():
            require(self.process.poll() is None or dump.exists(), self.last_words())
            time.sleep(0.002)
        record = json.loads(dump.read_text())
        require(record["exceptions"] == 0, f"an exception: {self.last_words()}")
        return record

    def last_words(self):
        return self.errors.read_text(errors="replace")[-1500:]

    def __enter__(self):
        return self

    def __exit__(self, failure, *_):
        try:
            if not failure and self.process.poll() is None:
                self.process.stdin.close()
                require(self.process.wait(120) == 0, self.last_words())
        finally:
            kill(self.process)
            self.scratch.cleanup()
