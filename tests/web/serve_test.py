#!/usr/bin/python3
"""scripts/web-serve against what any program on the machine, or a page of another site
through the browser, can send it: only the page's own files, only under its own name, no
thread held by a silent client, no traceback for one that goes away.

    serve_test.py BUILD_WEB_FOLDER
"""
import gzip
import os
import socket
import struct
import subprocess
import sys
import time
import unittest
from importlib.machinery import SourceFileLoader

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "web-serve")
web_serve = SourceFileLoader("web_serve", SCRIPT).load_module()
FOLDER = None


def request(port, path="/", host=None, method="GET", headers=()):
    """(status, headers, body) of one request, Host 127.0.0.1:port unless given."""
    lines = ["%s %s HTTP/1.1" % (method, path)]
    if host is not False:
        lines.append("Host: " + (host or "127.0.0.1:%d" % port))
    lines += list(headers) + ["Connection: close", "", ""]
    with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
        s.sendall("\r\n".join(lines).encode())
        answer = b""
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            answer += chunk
    head, _, body = answer.partition(b"\r\n\r\n")
    status, *fields = head.decode("latin-1").split("\r\n")
    return int(status.split()[1]), dict(f.lower().split(": ", 1) for f in fields), body


def read(name):
    with open(os.path.join(FOLDER, name), "rb") as f:
        return f.read()


class InProcess(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        import threading
        cls.server = web_serve.serve(FOLDER, 0, ("converter",), idle_seconds=0.5)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.port = cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()

    def test_the_page_and_its_files_only(self):
        for path, name in (("/", "converter.html"), ("/converter.html", "converter.html"),
                           ("/converter.js", "converter.js"), ("/converter.wasm", "converter.wasm"),
                           ("/converter-icon.png", "converter-icon.png"),
                           ("/?from=mail", "converter.html")):
            with self.subTest(path=path):
                status, headers, body = request(self.port, path)
                self.assertEqual((status, body), (200, read(name)))
                self.assertNotIn("content-encoding", headers)
        self.assertEqual(request(self.port, "/converter.wasm")[1]["content-type"], "application/wasm")
        for path in ("/CMakeCache.txt", "/build.log", "/CMakeFiles/", "/stopwatch.html",
                     "/../CMakeCache.txt", "/%2e%2e/CMakeLists.txt", "/converter.html/",
                     "//etc/passwd", "/Makefile", "/converter.js.map"):
            with self.subTest(path=path):
                status, _, body = request(self.port, path)
                self.assertEqual(status, 404)
                self.assertLess(len(body), 40, "no listing, nothing of the folder")

    def test_compressed_where_the_browser_accepts_it(self):
        for accept, zipped in (("gzip, deflate, br", True), ("br;q=1.0, gzip;q=0.8", True),
                               ("identity", False), ("x-gzip-not", False)):
            with self.subTest(accept=accept):
                _, headers, body = request(self.port, "/converter.wasm",
                                           headers=["Accept-Encoding: " + accept])
                self.assertEqual(headers.get("content-encoding") == "gzip", zipped)
                self.assertEqual(gzip.decompress(body) if zipped else body, read("converter.wasm"))

    def test_a_browser_that_has_a_file_is_told_so(self):
        _, headers, _ = request(self.port, "/converter.wasm")
        status, again, body = request(self.port, "/converter.wasm",
                                      headers=["If-None-Match: " + headers["etag"]])
        self.assertEqual((status, body, again["etag"]), (304, b"", headers["etag"]))
        self.assertEqual(request(self.port, "/converter.wasm", headers=['If-None-Match: "old"'])[0], 200)

    def test_only_under_its_own_name(self):
        port = self.port
        for host, status in (("127.0.0.1:%d" % port, 200), ("localhost:%d" % port, 200),
                             ("LOCALHOST:%d" % port, 200), ("[::1]:%d" % port, 200),
                             ("evil.example:%d" % port, 421), ("evil.example", 421),
                             ("127.0.0.1:%d" % (port + 1), 421), ("127.0.0.1", 421),
                             ("localhost.evil.example:%d" % port, 421), (False, 421)):
            with self.subTest(host=host):
                code, _, body = request(port, "/", host=host)
                self.assertEqual(code, status)
                if status != 200:
                    self.assertNotIn(b"<", body, "nothing of the page")

    def test_other_methods_are_refused(self):
        for method in ("POST", "PUT", "DELETE", "OPTIONS"):
            with self.subTest(method=method):
                self.assertEqual(request(self.port, "/", method=method)[0], 501)
        status, headers, body = request(self.port, "/", method="HEAD")
        self.assertEqual((status, body), (200, b""))

    def test_a_silent_client_is_let_go(self):
        clients = []
        for _ in range(web_serve.MAX_CONNECTIONS + 8):
            s = socket.create_connection(("127.0.0.1", self.port), timeout=5)
            s.sendall(b"GET / HT")  # and nothing more
            clients.append(s)
        start = time.monotonic()
        for s in clients:
            self.assertEqual(s.recv(100), b"")  # closed, by the timeout or as one too many
            s.close()
        self.assertLess(time.monotonic() - start, 4)
        self.assertEqual(request(self.port, "/")[0], 200)


class AsAProgram(unittest.TestCase):
    def run_script(self, *args, timeout=10):
        return subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, text=True,
                              timeout=timeout)

    def test_a_bad_port_is_refused_saying_why(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            used = str(taken.getsockname()[1])
            for port, words in (("65536", "from 0 to 65535"), ("70000", "from 0 to 65535"),
                                ("-1", "from 0 to 65535"), ("80x", "from 0 to 65535"),
                                ("", "from 0 to 65535"), (used, "in use")):
                for args in (("--check", port), (FOLDER, port)):
                    with self.subTest(args=args):
                        run = self.run_script(*args)
                        self.assertNotEqual(run.returncode, 0)
                        self.assertIn(words, run.stderr)
                        self.assertEqual(len(run.stderr.strip().splitlines()), 1, run.stderr)
        self.assertEqual(self.run_script("--check", "0").returncode, 0)

    def test_port_0_prints_the_port_taken_and_logs_one_line_per_failure(self):
        process = subprocess.Popen([sys.executable, SCRIPT, FOLDER, "0"], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True)
        try:
            first = process.stdout.readline()
            port = int(first.split("http://127.0.0.1:")[1].split("/")[0])
            self.assertNotEqual(port, 0)
            sizes = "".join(process.stdout.readline() for _ in range(4))
            self.assertIn("converter.wasm", sizes)
            self.assertEqual(request(port, "/")[0], 200)
            for _ in range(50):  # clients that go away mid-answer
                s = socket.create_connection(("127.0.0.1", port))
                s.sendall(b"GET /converter.wasm HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port)
                s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                s.close()
            self.assertEqual(request(port, "/CMakeCache.txt")[0], 404)
            self.assertEqual(request(port, "/", host="evil.example")[0], 421)
            time.sleep(0.3)
        finally:
            process.terminate()
            _, err = process.communicate(timeout=10)
        self.assertNotIn("Traceback", err)
        lines = err.strip().splitlines()
        self.assertEqual(len(lines), 2, err)
        self.assertIn("CMakeCache.txt", lines[0])
        self.assertIn("421", lines[1])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    FOLDER = sys.argv[1]
    sys.exit(0 if unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result.wasSuccessful() else 1)
