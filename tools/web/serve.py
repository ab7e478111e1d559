#!/usr/bin/python3
"""Serves the browser build's folder on this machine only:

    tools/web/serve.py [DIR] [--port N] [--gzip]   (default build/web/site, port 8080; 0 picks one)

Listens on 127.0.0.1, and prints "Serving DIR at http://127.0.0.1:PORT/" once it listens
(the browser tests read the port from that line). Files are sent with their web types
(application/wasm for the WebAssembly) and never cached by the browser, so a rebuilt game is the
one loaded (the game's own service worker keeps it for offline play). With --gzip, what
compresses goes compressed when the browser accepts it, as a web host sends it.
"""
import argparse
import functools
import gzip
import http.server
import pathlib
import sys

# Already compressed: sent as they are.
COMPRESSED = {".png", ".webp", ".ogg"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
        ".html": "text/html; charset=utf-8",
        ".webmanifest": "application/manifest+json",
    }
    compress = False

    def send_head(self):
        path = pathlib.Path(self.translate_path(self.path))
        if path.is_dir() and self.path.split("?")[0].endswith("/"):
            path = path / "index.html"
        if (not self.compress or not path.is_file() or path.suffix in COMPRESSED or
                "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        body = gzip.compress(path.read_bytes(), 6)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return BodyFile(body)

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


class BodyFile:
    """What send_head answers for a body made in memory."""

    def __init__(self, body):
        self.body = body

    def read(self, *args):
        body, self.body = self.body, b""
        return body

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", nargs="?", default="build/web/site", type=pathlib.Path)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--gzip", action="store_true")
    args = parser.parse_args()
    Handler.compress = args.gzip
    if not (args.folder / "index.html").is_file():
        sys.exit(f"serve: {args.folder} holds no index.html; build it with `make web`")
    handler = functools.partial(Handler, directory=str(args.folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"Serving {args.folder} at http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
