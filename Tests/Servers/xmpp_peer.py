#!/usr/bin/env python3
"""A scripted XMPP server for what a real server will not do: stalls, broken XML, forged answers.

    xmpp_peer.py --mode MODE [--script FILE]

Listens on a loopback port and prints "READY port=<port> ca=<ca file>", then serves one connection and exits.
Modes:
  login        STARTTLS with a certificate from its own throwaway CA, SASL PLAIN (any password but "wrong"),
               bind and session; then runs the script.
  no-tls       offers no STARTTLS, only PLAIN authentication.
  wrong-host   STARTTLS with a certificate that names another host.
  untrusted    STARTTLS with a certificate from an authority nobody trusts.
  stall        accepts the connection and sends nothing.
  stall-tls    proceeds to TLS and then sends nothing.
Every chunk it receives is printed as "RECV <text>" (for TLS modes, after decryption); a plain-text
authentication is printed as "PLAIN-AUTH". The script, one command a line, runs after login:
  send TEXT      sends TEXT; {name} is replaced with a value captured by await
  await REGEX    waits until the client has sent text matching REGEX (named groups are captured)
  close          closes the connection
  sleep SECONDS
  serve-roster N answers the roster request with N contacts and each of the N + 1 vCard requests that
                 follow with a full name
"""
import argparse
import os
import re
import shutil
import socket
import ssl
import sys
import tempfile
import threading
import time

import throwaway_ca

HEADER = ("<?xml version='1.0'?><stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'"
          " id='{id}' from='{host}' version='1.0' xml:lang='en'>")
TLS_FEATURES = ("<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/></starttls>"
                "</stream:features>")
AUTH_FEATURES = ("<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><mechanism>PLAIN</mechanism>"
                 "</mechanisms></stream:features>")
BIND_FEATURES = ("<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/>"
                 "<session xmlns='urn:ietf:params:xml:ns:xmpp-session'/></stream:features>")


class Connection:
    def __init__(self, sock):
        self.sock = sock
        self.buffer = ""
        self.captured = {}

    def send(self, text):
        self.sock.sendall(text.encode())

    def read_until(self, pattern, timeout=20.0):
        regex = re.compile(pattern, re.S)
        deadline = time.monotonic() + timeout
        while True:
            match = regex.search(self.buffer)
            if match:
                self.buffer = self.buffer[match.end():]
                self.captured.update({k: v for k, v in match.groupdict().items() if v is not None})
                return match
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError(pattern)
            self.sock.settimeout(remaining)
            data = self.sock.recv(65536)
            if not data:
                raise ConnectionError("client closed")
            text = data.decode(errors="replace")
            print("RECV " + text.replace("\n", "\\n"), flush=True)
            self.buffer += text

    def idle(self, seconds):
        """Reads and prints without answering, for a client that must give up by itself."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.sock.settimeout(max(0.01, deadline - time.monotonic()))
            try:
                data = self.sock.recv(65536)
            except (socket.timeout, TimeoutError):
                continue
            if not data:
                return
            print("RECV " + data.decode(errors="replace"), flush=True)


def open_stream(conn, host, features):
    conn.read_until(r"<stream:stream[^>]*>")
    conn.send(HEADER.format(id=os.urandom(4).hex(), host=host) + features)


def serve(conn, mode, host, contexts, script):
    if mode == "stall":
        conn.idle(60)
        return
    open_stream(conn, host, AUTH_FEATURES if mode == "no-tls" else TLS_FEATURES)
    if mode == "no-tls":
        match = conn.read_until(r"<auth[^>]*>|</stream:stream>")
        if match.group(0).startswith("<auth"):
            print("PLAIN-AUTH", flush=True)
        conn.idle(2)
        return
    conn.read_until(r"<starttls[^>]*/>")
    conn.send("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>")
    if mode == "stall-tls":
        conn.idle(60)
        return
    context = contexts[mode]
    try:
        conn.sock = context.wrap_socket(conn.sock, server_side=True)
    except (ssl.SSLError, OSError) as error:
        print(f"TLS-REFUSED {error}", flush=True)
        return
    print("TLS-OK", flush=True)
    open_stream(conn, host, AUTH_FEATURES)
    match = conn.read_until(r"<auth[^>]*>(?P<credentials>[^<]*)</auth>")
    import base64
    _, user, password = base64.b64decode(match.group("credentials")).split(b"\0")
    if password == b"wrong":
        conn.send("<failure xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><not-authorized/></failure>")
        conn.idle(2)
        return
    conn.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>")
    open_stream(conn, host, BIND_FEATURES)
    match = conn.read_until(r"<iq type=\"set\" id=\"(?P<bind>[^\"]+)\"><bind[^>]*>(?:<resource>(?P<resource>[^<]*)"
                            r"</resource>)?")
    full = f"{user.decode()}@{host}/{conn.captured.get('resource') or 'peer'}"
    conn.captured["jid"] = full
    conn.send(f"<iq type='result' id='{match.group('bind')}'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
              f"<jid>{full}</jid></bind></iq>")
    match = conn.read_until(r"<iq type=\"set\" id=\"(?P<session>[^\"]+)\"><session")
    conn.send(f"<iq type='result' id='{match.group('session')}'/>")
    for line in script:
        command, _, argument = line.partition(" ")
        if command == "send":
            conn.send(argument.format(**conn.captured))
        elif command == "await":
            conn.read_until(argument)
        elif command == "sleep":
            time.sleep(float(argument))
        elif command == "serve-roster":
            serve_roster(conn, int(argument))
        elif command == "close":
            conn.sock.close()
            return
    conn.idle(60)


def serve_roster(conn, count):
    match = conn.read_until(r'<iq type="get" id="(?P<id>[^"]+)"><query xmlns="jabber:iq:roster"/>')
    items = "".join(f"<item jid='c{index}@localhost' name='Contact {index}' subscription='both'>"
                    f"<group>Friends</group></item>" for index in range(count))
    conn.send(f"<iq type='result' id='{match.group('id')}'><query xmlns='jabber:iq:roster'>{items}</query></iq>")
    for _ in range(count + 1):
        match = conn.read_until(r'<iq type="get"(?: to="(?P<to>[^"]+)")? id="(?P<id>[^"]+)"><vCard')
        sender = f" from='{match.group('to')}'" if match.group("to") else ""
        name = match.group("to") or "me"
        conn.send(f"<iq type='result' id='{match.group('id')}'{sender}><vCard xmlns='vcard-temp'>"
                  f"<FN>Card of {name}</FN></vCard></iq>")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", default="login")
    parser.add_argument("--host", default="localhost")
    parser.add_argument("--script")
    options = parser.parse_args()
    # A test program under Wine hands us a socket as input and output, and it comes non-blocking.
    for stream in (0, 1):
        os.set_blocking(stream, True)
    script = []
    if options.script:
        with open(options.script) as source:
            script = [line.rstrip("\n") for line in source if line.strip() and not line.startswith("#")]

    folder = tempfile.mkdtemp(prefix="xmpp-peer-")
    try:
        ca = throwaway_ca.make_ca(folder)
        contexts = {}
        for mode, names, authority in (("login", [options.host], "ca"), ("wrong-host", ["wrong.example"], "ca"),
                                       ("untrusted", [options.host], "other")):
            if mode != options.mode:
                continue
            if authority == "other":
                throwaway_ca.make_ca(folder, "other")
            addresses = () if mode == "wrong-host" else ("127.0.0.1",)
            certificate, key, _ = throwaway_ca.make_server_certificate(folder, authority, names, addresses, mode)
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(certificate, key)
            contexts[mode] = context
        listener = socket.socket()
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind(("127.0.0.1", 0))
        listener.listen(1)
        print(f"READY port={listener.getsockname()[1]} ca={ca}", flush=True)
        # The test closes our input when it is done with us: end then, connected or not.
        threading.Thread(target=lambda: (sys.stdin.read(), shutil.rmtree(folder, ignore_errors=True), os._exit(0)),
                         daemon=True).start()
        listener.settimeout(60)
        sock, _ = listener.accept()
        try:
            serve(Connection(sock), options.mode, options.host, contexts, script)
        except (TimeoutError, ConnectionError, OSError, ssl.SSLError) as error:
            print(f"ENDED {type(error).__name__} {error}", flush=True)
        print("DONE", flush=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
