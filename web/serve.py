#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 (scripts/web): the page, its wasm with the right type,
no caching (a rebuilt game is fetched again), and the cross-origin isolation headers a build
with browser threads would need. Usage: serve.py FOLDER PORT (0: a free port, printed)"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):  # quiet: the browser's console tells what matters
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        port = server.server_address[1]
        print(f"web: serving {folder} on http://127.0.0.1:{port}/zoble-gixo.html", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
