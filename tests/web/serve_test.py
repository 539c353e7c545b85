#!/usr/bin/env python3
"""tools/web/serve.py sends the build's compressed copies as a browser asks for them."""
import gzip
import os
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WASM = b"\0asm\1\0\0\0" + bytes(range(256)) * 40


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.TemporaryDirectory()
        site = cls.site.name
        os.makedirs(os.path.join(site, "v", "1"))
        files = {"index.html": b"<!doctype html><title>t</title>" * 20, "v/1/tablefoot.wasm": WASM,
                 "icon-192.png": b"\x89PNG not compressed"}
        for name, body in files.items():
            with open(os.path.join(site, name), "wb") as f:
                f.write(body)
            if name.endswith(".png"):
                continue
            with open(os.path.join(site, name + ".gz"), "wb") as f:
                f.write(gzip.compress(body))
            # Any bytes do as the brotli copy: the test looks at which file is sent.
            with open(os.path.join(site, name + ".br"), "wb") as f:
                f.write(b"brotli of " + name.encode())
        port_file = os.path.join(site, "..", os.path.basename(site) + ".port")
        cls.port_file = port_file
        cls.server = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools/web/serve.py"), "--quiet",
                                       "--port", "0", "--port-file", port_file, site])
        for _ in range(100):
            if os.path.exists(port_file):
                break
            time.sleep(0.05)
        with open(port_file) as f:
            cls.base = "http://127.0.0.1:%s/" % f.read()

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        os.remove(cls.port_file)
        cls.site.cleanup()

    def get(self, path, accept):
        request = urllib.request.Request(self.base + path, headers={"Accept-Encoding": accept})
        with urllib.request.urlopen(request) as response:
            return response.headers, response.read()

    def test_chooses_the_encoding_the_browser_takes(self):
        cases = [  # Accept-Encoding, the encoding sent
            ("gzip, deflate, br", "br"),
            ("gzip", "gzip"),
            ("br;q=0, gzip;q=0.5", "gzip"),
            ("identity", None),
            ("", None),
        ]
        for accept, expected in cases:
            with self.subTest(accept=accept):
                headers, body = self.get("v/1/tablefoot.wasm", accept)
                self.assertEqual(headers.get("Content-Encoding"), expected)
                self.assertEqual(headers["Content-Type"], "application/wasm")
                self.assertEqual(headers["Vary"], "Accept-Encoding")
                self.assertEqual(int(headers["Content-Length"]), len(body))
                if expected == "br":
                    self.assertEqual(body, b"brotli of v/1/tablefoot.wasm")
                elif expected == "gzip":
                    self.assertEqual(gzip.decompress(body), WASM)
                else:
                    self.assertEqual(body, WASM)

    def test_the_page_is_checked_each_time_and_a_version_kept(self):
        headers, body = self.get("", "gzip")
        self.assertEqual(headers["Content-Type"], "text/html; charset=utf-8")
        self.assertEqual(headers["Content-Encoding"], "gzip")
        self.assertIn(b"<title>t</title>", gzip.decompress(body))
        self.assertEqual(headers["Cache-Control"], "no-cache")
        headers, _ = self.get("v/1/tablefoot.wasm", "")
        self.assertIn("immutable", headers["Cache-Control"])

    def test_a_file_without_copies_goes_as_it_is(self):
        headers, body = self.get("icon-192.png", "br, gzip")
        self.assertIsNone(headers.get("Content-Encoding"))
        self.assertIsNone(headers.get("Vary"))
        self.assertEqual(body, b"\x89PNG not compressed")

    def test_missing_files_and_the_copies_themselves_are_not_found(self):
        for path in ["nothing.js", "v/1/tablefoot.wasm.br", "../etc/passwd"]:
            with self.subTest(path=path):
                with self.assertRaises(urllib.error.HTTPError) as caught:
                    self.get(path, "br")
                self.assertEqual(caught.exception.code, 404)


if __name__ == "__main__":
    unittest.main()
