#!/usr/bin/env python3
"""Runs Debian's ejabberd on loopback in a temporary folder, with a throwaway certificate authority.

    chat_server.py [--host localhost] [--account user:password ...] [--account-hex HEX ...]

--account-hex gives an account as the hexadecimal UTF-8 bytes of "user:password", so that any password
passes through every program's command line unchanged.

Prints one line "READY port=<port> ca=<ca file> dir=<folder>" once the server takes logins, then serves until
its standard input closes or it is told to stop; the folder goes with it. The server offers STARTTLS with a
certificate for the host name and for 127.0.0.1, signed by the folder's own authority, and the roster, disco,
ping, vCard, privacy and multi-user-chat modules (rooms on "game." + host).
"""
import argparse
import glob
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

import throwaway_ca

def ejabberd_libs():
    """The folder that holds Debian's ejabberd application, whatever the machine's architecture."""
    for found in sorted(glob.glob("/usr/lib/*/ejabberd-*/ebin/ejabberd.app")):
        return os.path.dirname(os.path.dirname(os.path.dirname(found)))
    return "/usr/lib/x86_64-linux-gnu"


def make_certificates(folder, host):
    """A certificate authority of the folder's own and a server certificate for host and 127.0.0.1."""
    ca = throwaway_ca.make_ca(folder)
    _, _, pem = throwaway_ca.make_server_certificate(folder, "ca", [host, f"game.{host}"])
    return ca, pem


def erlang_binary(text):
    """An Erlang binary of the text's UTF-8 bytes, written in ASCII whatever the text holds."""
    return f"list_to_binary({list(text.encode('utf-8'))})"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def write_config(folder, host, port, pem):
    config = f"""hosts:
  - "{host}"
loglevel: warning
certfiles:
  - "{pem}"
define_macro:
  'TLS_OPTIONS':
    - "no_sslv3"
listen:
  -
    port: {port}
    ip: "127.0.0.1"
    module: ejabberd_c2s
    starttls_required: true
    max_stanza_size: 262144
    shaper: none
auth_method: internal
acl:
  local:
    user_regexp: ""
access_rules:
  local:
    allow: local
  c2s:
    allow: all
  muc_create:
    allow: local
shaper_rules:
  max_user_sessions: 10
modules:
  mod_roster: {{}}
  mod_disco: {{}}
  mod_ping: {{}}
  mod_vcard:
    search: false
  mod_privacy: {{}}
  mod_muc:
    host: "game.@HOST@"
    access_create: muc_create
    default_room_options:
      public: true
"""
    path = os.path.join(folder, "ejabberd.yml")
    with open(path, "w") as out:
        out.write(config)
    return path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="localhost")
    parser.add_argument("--account", action="append", default=[])
    parser.add_argument("--account-hex", action="append", default=[])
    parser.add_argument("--timeout", type=float, default=30.0)
    options = parser.parse_args()
    # A test program under Wine hands us a socket as input and output, and it comes non-blocking.
    for stream in (0, 1):
        os.set_blocking(stream, True)

    folder = tempfile.mkdtemp(prefix="chat-server-")
    server = None
    try:
        ca, pem = make_certificates(folder, options.host)
        port = free_port()
        config = write_config(folder, options.host, port, pem)
        os.makedirs(os.path.join(folder, "logs"))
        accounts = options.account + [bytes.fromhex(account).decode("utf-8") for account in options.account_hex]
        registrations = "".join(
            f"ejabberd_auth:try_register({erlang_binary(name)}, {erlang_binary(options.host)}, "
            f"{erlang_binary(password)}), "
            for name, password in (account.split(":", 1) for account in accounts))
        ready = f'{registrations}io:format("ejabberd up~n").'
        environment = dict(os.environ, ERL_LIBS=ejabberd_libs(), EJABBERD_CONFIG_PATH=config,
                           EJABBERD_LOG_PATH=os.path.join(folder, "logs", "ejabberd.log"), HOME=folder)
        server = subprocess.Popen(
            ["erl", "-noinput", "-noshell", "-start_epmd", "false", "-mnesia", "dir", f'"{folder}/db"',
             "-s", "ejabberd", "-eval", ready],
            cwd=folder, env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, start_new_session=True, text=True)
        deadline = time.monotonic() + options.timeout
        output = []
        while True:
            line = server.stdout.readline()
            if not line or time.monotonic() > deadline:
                sys.stderr.write("ejabberd did not start:\n" + "".join(output))
                return 1
            output.append(line)
            if "ejabberd up" in line:
                break
        # Keep draining the server's output so that it never blocks on a full pipe.
        threading.Thread(target=lambda: [None for _ in server.stdout], daemon=True).start()
        print(f"READY port={port} ca={ca} dir={folder}", flush=True)
        stop = threading.Event()
        signal.signal(signal.SIGTERM, lambda *_: stop.set())
        threading.Thread(target=lambda: (sys.stdin.read(), stop.set()), daemon=True).start()
        while not stop.is_set() and server.poll() is None:
            stop.wait(0.2)
        return 0
    finally:
        if server and server.poll() is None:
            os.killpg(server.pid, signal.SIGKILL)
            server.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
