#!/usr/bin/python3
"""An SMTP server on loopback for tests: every message it accepts is written to a folder.

usage: smtp_sink.py FOLDER [--cert CERT --key KEY] [--user USER --password PASSWORD]

It listens on a free port of 127.0.0.1 and prints "port N" once it does. Each message becomes
FOLDER/<n>.eml (as received) and FOLDER/<n>.json (sender, recipients, decoded subject and body,
whether the session ran under TLS and who logged in), written before the message is accepted.
With --cert and --key it offers STARTTLS; with --user and --password it requires a login, over
TLS only. It runs until it is terminated.
"""

import argparse
import asyncio
import email
import email.policy
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Sink:
    def __init__(self, folder, user):
        self.folder = folder
        self.user = user
        self.count = 0

    def write(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path + ".part", "wb") as out:
            out.write(data)
        os.replace(path + ".part", path)

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        stem = "%04d" % self.count
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        body = message.get_body(preferencelist=("plain",))
        record = {
            "from": envelope.mail_from,
            "to": list(envelope.rcpt_tos),
            "subject": str(message.get("Subject", "")),
            "body": body.get_content() if body is not None else "",
            "tls": session.ssl is not None,
            "login": self.user if session.authenticated else "",
        }
        self.write(stem + ".eml", raw)
        self.write(stem + ".json", json.dumps(record, ensure_ascii=False).encode())
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user")
    parser.add_argument("--password")
    args = parser.parse_args()

    tls = None
    if args.cert:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(args.cert, args.key)

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and
              auth_data.login.decode() == args.user and
              auth_data.password.decode() == args.password)
        return AuthResult(success=ok, handled=False)

    sink = Sink(args.folder, args.user or "")

    def session():
        options = {"hostname": "localhost", "tls_context": tls}
        if args.user:
            options.update(authenticator=authenticate, auth_required=True,
                           auth_require_tls=True)
        else:
            options.update(auth_require_tls=False)
        return SMTP(sink, **options)

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(loop.create_server(session, "127.0.0.1", 0))
    print("port", server.sockets[0].getsockname()[1], flush=True)
    try:
        loop.run_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
