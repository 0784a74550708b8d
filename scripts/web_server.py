#!/usr/bin/python3
"""Serves the built page's folder as a static host should: each file in the
form the browser takes (its .br beside it for `Accept-Encoding: br`, its .gz
for gzip, else the file as it is) with the file's own Content-Type, the
Content-Encoding of the form sent and `Vary: Accept-Encoding`. Only the files
inside the folder are served: no listing, nothing outside it (`..` in any
spelling, links leading out).

  scripts/web_server.py FOLDER PORT     (on 127.0.0.1 only)"""

import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".dat": "application/octet-stream",
}

# The precompressed forms, in the order of preference: (coding, suffix).
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def accepted_codings(header):
    """The codings an Accept-Encoding header allows (those with q above 0)."""
    accepted = set()
    for part in header.split(","):
        coding, _, params = part.strip().partition(";")
        quality = 1.0
        name, _, value = params.strip().partition("=")
        if name.strip() == "q":
            try:
                quality = float(value)
            except ValueError:
                quality = 0.0
        if coding and quality > 0:
            accepted.add(coding.strip().lower())
    return accepted


class PageHandler(http.server.SimpleHTTPRequestHandler):
    def file_inside(self):
        """The served folder's regular file the request names, or None."""
        root = os.path.realpath(self.directory)
        relative = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if relative.endswith("/"):
            relative += "index.html"
        try:
            wanted = os.path.realpath(os.path.join(root, relative.lstrip("/")))
            inside = os.path.commonpath([root, wanted]) == root and os.path.isfile(wanted)
        except ValueError:  # a NUL in the name
            return None
        return wanted if inside else None

    def send_head(self):
        path = self.file_inside()
        if path is None:
            self.send_error(404, "Not found")
            return None
        kind = TYPES.get(os.path.splitext(path)[1]) or self.guess_type(path)
        modified = self.date_time_string(int(os.path.getmtime(path)))
        accepted = accepted_codings(self.headers.get("Accept-Encoding", ""))
        coding = None
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                coding, path = name, path + suffix
                break
        body = open(path, "rb")
        self.send_response(200)
        self.send_header("Content-Type", kind)
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        return body

    def log_message(self, *args):
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = lambda *args: PageHandler(*args, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:  # Ctrl-C ends a server run by hand: no traceback
            pass


if __name__ == "__main__":
    main()
