#!/usr/bin/python3
"""Serves the browser build's folder on this machine only:

    tools/web/serve.py [DIR] [--port N]      (default build/web/site, port 8080; 0 picks one)

Listens on 127.0.0.1, and prints "Serving DIR at http://127.0.0.1:PORT/" once it listens
(the browser tests read the port from that line). Files are sent with their web types
(application/wasm for the WebAssembly) and never cached, so a rebuilt game is the one loaded.
"""
import argparse
import functools
import http.server
import pathlib
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", nargs="?", default="build/web/site", type=pathlib.Path)
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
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
