#!/usr/bin/python3
"""The local patch server: publishes a folder of game files in the launcher's format and serves it over
HTTP, or HTTPS with a certificate given, on loopback, on a port the system picks.

    patch_server.py SOURCE_FOLDER PUBLISH_FOLDER [--version 1.0.0.1] [--certificate CERT KEY]

publishes SOURCE_FOLDER into PUBLISH_FOLDER ("Update.lst", "Update.lst.mz" and "_primary/<name>.mz",
each compressed by the xdelta3 command), prints "patch server listening on http://127.0.0.1:PORT" and
serves until it is stopped. Tests import it and use publish() and PatchServer directly; a server's
faults (a slow or cut-short body, a missing file) are set on it while it runs.
"""
import argparse
import http.server
import os
import ssl
import subprocess
import sys
import threading
import time
import zlib

# FILETIME counts 100-ns units from 1601; Unix time counts from 1970.
FILETIME_UNIX_EPOCH = 116444736000000000
LIST_NAME = "Update.lst"


def compress(source, target):
    """A self-contained VCDIFF stream of one file, as the xdelta3 command makes it by default."""
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "wb") as out:
        subprocess.run(["xdelta3", "-e", "-f", "-c", source], check=True, stdout=out)


def make_delta(installed, new, target):
    """A VCDIFF delta that turns the installed file into the new one."""
    os.makedirs(os.path.dirname(target), exist_ok=True)
    subprocess.run(["xdelta3", "-e", "-f", "-s", installed, new, target], check=True)


def file_crc(path):
    crc = 0
    with open(path, "rb") as data:
        for chunk in iter(lambda: data.read(1 << 20), b""):
            crc = zlib.crc32(chunk, crc)
    return crc & 0xFFFFFFFF


def filetime(path):
    return os.stat(path).st_mtime_ns // 100 + FILETIME_UNIX_EPOCH


def signed32(value):
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value >= 1 << 31 else value


def list_line(compressed_size, size, time_value, name, crc):
    """One entry line: the numbers as the list's writer prints them (signed 32-bit), the quoted name,
    the CRC as lower-case hexadecimal without leading zeros."""
    return '%d %d %d %d %d "%s" %x' % (signed32(compressed_size), signed32(size), signed32(time_value),
                                       signed32(time_value >> 32), 0, name, crc)


def publish(source, target, version="1.0.0.1", names=None):
    """Publishes every file below source (or only the given relative names) into target."""
    entries = []
    for folder, _, files in sorted(os.walk(source)):
        for file_name in sorted(files):
            path = os.path.join(folder, file_name)
            name = os.path.relpath(path, source).replace(os.sep, "\\")
            if names is not None and name not in names:
                continue
            packed = os.path.join(target, "_primary", name.replace("\\", os.sep) + ".mz")
            compress(path, packed)
            entries.append(list_line(os.path.getsize(packed), os.path.getsize(path), filetime(path), name,
                                     file_crc(path)))
    write_list(target, version, entries)
    return entries


def write_list(target, version, entries):
    os.makedirs(target, exist_ok=True)
    listing = os.path.join(target, LIST_NAME)
    with open(listing, "w", newline="\r\n") as out:
        out.write("Vantor update list\n%s\n0\n0 0 0 0\n%d\n" % (version, len(entries)))
        for entry in entries:
            out.write(entry + "\n")
    compress(listing, listing + ".mz")


class PatchServer:
    """Serves a published folder. Faults, by request path (as "/_primary/a.txt.mz"):
    slow[path] = seconds per 32 KiB chunk; short[path] = bytes to leave out of the body;
    missing = paths answered 404; moved[path] = the address a path is redirected to (302). requests lists
    every path asked for. With a certificate (its file and its key's file) it speaks HTTPS, and its address
    names the host the certificate is for."""

    def __init__(self, folder, certificate=None, host="127.0.0.1"):
        self.folder = os.path.realpath(folder)
        self.slow = {}
        self.short = {}
        self.missing = set()
        self.moved = {}
        self.requests = []
        self.lock = threading.Lock()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def do_GET(self):
                path = self.path.split("?")[0]
                with server.lock:
                    server.requests.append(path)
                if path in server.moved:
                    self.send_response(302)
                    self.send_header("Location", server.moved[path])
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                if path in server.missing or not server.publishes(path):
                    body = b"<html><body>404 Not Found</body></html>"
                    self.send_response(404)
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                    return
                with open(server.local_path(path), "rb") as data:
                    body = data.read()
                cut = server.short.get(path, 0)
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                # A body cut short ends with the connection, as a dropped transfer does.
                if cut:
                    body = body[:max(0, len(body) - cut)]
                    self.send_header("Connection", "close")
                    self.close_connection = True
                else:
                    self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                delay = server.slow.get(path, 0)
                for offset in range(0, len(body), 32768):
                    try:
                        self.wfile.write(body[offset:offset + 32768])
                        self.wfile.flush()
                    except (BrokenPipeError, ConnectionResetError):
                        return
                    if delay:
                        time.sleep(delay)

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        scheme = "http"
        if certificate:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(*certificate)
            # The handshake runs in the request's own thread: a client that refuses the certificate
            # stalls no other.
            self.httpd.socket = context.wrap_socket(self.httpd.socket, server_side=True,
                                                    do_handshake_on_connect=False)
            scheme = "https"
            # A client that refuses the certificate ends its connection in the handshake: not a server fault.
            self.httpd.handle_error = lambda request, address: None
        self.url = "%s://%s:%d" % (scheme, host, self.port)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def local_path(self, path):
        return os.path.realpath(os.path.join(self.folder, *path.lstrip("/").split("/")))

    def publishes(self, path):
        """The request names a file inside the published folder (not merely one whose path begins alike)."""
        local = self.local_path(path)
        return os.path.commonpath([self.folder, local]) == self.folder and os.path.isfile(local)

    def start(self):
        self.thread.start()
        return self

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()

    def count(self, path):
        with self.lock:
            return self.requests.count(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("source")
    parser.add_argument("publish")
    parser.add_argument("--version", default="1.0.0.1")
    parser.add_argument("--certificate", nargs=2, metavar=("CERT", "KEY"))
    arguments = parser.parse_args()
    publish(os.path.abspath(arguments.source), os.path.abspath(arguments.publish), arguments.version)
    server = PatchServer(os.path.abspath(arguments.publish), arguments.certificate).start()
    print("patch server listening on %s" % server.url, flush=True)
    try:
        server.thread.join()
    except KeyboardInterrupt:
        server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
