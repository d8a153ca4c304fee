#!/usr/bin/env python3
"""Load and flood drivers for solk-server (directly, or through the nginx site over HTTPS).

Start a server with the demo data first, for example
    build/server/solk-server --db /tmp/bench.db --seed demo --port 8080
then
    bench/connections.py load  --url http://127.0.0.1:8080/ [--clients 50 --rate 200 --seconds 60]
    bench/connections.py flood --url http://127.0.0.1:8080/ [--idle 200 --seconds 20]
    (add --cafile ca.pem for an https:// address)

load:  keep-alive clients share a signed-in salesman and send, together, --rate requests a
       second for --seconds; prints how many were answered 200 and the latency percentiles,
       measured from when each request was due (a late start counts as waiting).
flood: opens --idle sockets from 127.0.0.2 that send nothing and keeps reopening the ones the
       server closes; meanwhile a signed-in client on 127.0.0.1 asks once every 100 ms on a new
       connection; prints the slowest answer and how the idle sockets were treated.
"""
import argparse
import http.client
import json
import socket
import ssl
import statistics
import sys
import threading
import time
import urllib.parse

SENT_PASSWORD = "1575lkht"  # solk2026 as the application sends it with mask 7


def connection(url, cafile, source=None, timeout=30):
    parts = urllib.parse.urlsplit(url)
    address = (source, 0) if source else None
    if parts.scheme == "https":
        context = ssl.create_default_context(cafile=cafile)
        return http.client.HTTPSConnection(parts.hostname, parts.port, timeout=timeout,
                                           source_address=address, context=context)
    return http.client.HTTPConnection(parts.hostname, parts.port, timeout=timeout,
                                      source_address=address)


def post(conn, path, fields):
    body = urllib.parse.urlencode(fields)
    conn.request("POST", path, body, {"Content-Type": "application/x-www-form-urlencoded"})
    reply = conn.getresponse()
    return reply.status, reply.read().decode("utf-8", "replace")


def sign_in(url, cafile):
    conn = connection(url, cafile)
    status, text = post(conn, urllib.parse.urlsplit(url).path + "api/custlogin",
                        {"auth_name": "TOLV", "custid": "0000000", "auth_sale": "S01",
                         "auth_password": SENT_PASSWORD, "vendor": "10001"})
    conn.close()
    if status != 200:
        sys.exit(f"sign-in answered {status}: {text[:200]}")
    return json.loads(text)["api_token"]


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def load(args):
    token = sign_in(args.url, args.cafile)
    base = urllib.parse.urlsplit(args.url).path
    interval = args.clients / args.rate  # seconds between one client's requests
    latencies, failures = [], []
    lock = threading.Lock()
    start = time.monotonic() + 1.0

    def client(index):
        conn = connection(args.url, args.cafile)
        due = start + index * interval / args.clients
        end = start + args.seconds
        mine, failed = [], []
        while due < end:
            time.sleep(max(0.0, due - time.monotonic()))
            try:
                status, _ = post(conn, base + "api/inputdatacount",
                                 {"sale": "S01", "vendor": "10001", "api_token": token})
                if status != 200:
                    failed.append(f"HTTP {status}")
            except Exception as e:  # the connection broke: count it and open a new one
                failed.append(type(e).__name__)
                conn.close()
                conn = connection(args.url, args.cafile)
            mine.append(time.monotonic() - due)
            due += interval
        conn.close()
        with lock:
            latencies.extend(mine)
            failures.extend(failed)

    threads = [threading.Thread(target=client, args=(i,)) for i in range(args.clients)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    ms = [1000 * x for x in latencies]
    print(f"{args.clients} keep-alive clients, {args.rate} requests/s for {args.seconds} s: "
          f"{len(ms)} sent, {len(ms) - len(failures)} answered 200, {len(failures)} failed"
          + (f" ({', '.join(sorted(set(failures)))})" if failures else ""))
    print(f"latency ms: p50 {percentile(ms, 50):.1f}  p90 {percentile(ms, 90):.1f}  "
          f"p99 {percentile(ms, 99):.1f}  max {max(ms):.1f}  mean {statistics.mean(ms):.1f}")


def flood(args):
    token = sign_in(args.url, args.cafile)
    parts = urllib.parse.urlsplit(args.url)
    stop = threading.Event()
    counts = {"opened": 0, "closed by the server": 0, "refused": 0}

    def open_idle():
        s = socket.socket()
        s.bind((args.source, 0))
        s.settimeout(0.2)
        try:
            s.connect((parts.hostname, parts.port))
            counts["opened"] += 1
            return s
        except OSError:
            counts["refused"] += 1
            s.close()
            return None

    def idler():
        sockets = [open_idle() for _ in range(args.idle)]
        while not stop.is_set():
            for i, s in enumerate(sockets):
                if s is None:
                    sockets[i] = open_idle()
                    continue
                try:
                    s.setblocking(False)
                    if s.recv(4096) == b"":
                        raise OSError
                except BlockingIOError:
                    continue
                except OSError:
                    pass
                counts["closed by the server"] += 1
                s.close()
                sockets[i] = open_idle()
            time.sleep(0.05)
        for s in sockets:
            if s:
                s.close()

    flooding = threading.Thread(target=idler)
    flooding.start()
    time.sleep(1.0)
    latencies, failures = [], []
    end = time.monotonic() + args.seconds
    while time.monotonic() < end:
        began = time.monotonic()
        try:
            conn = connection(args.url, args.cafile, source="127.0.0.1")
            status, _ = post(conn, parts.path + "api/inputdatacount",
                             {"sale": "S01", "vendor": "10001", "api_token": token})
            conn.close()
            if status != 200:
                failures.append(f"HTTP {status}")
        except Exception as e:
            failures.append(type(e).__name__)
        latencies.append(1000 * (time.monotonic() - began))
        time.sleep(0.1)
    stop.set()
    flooding.join()
    print(f"{args.idle} idle sockets from {args.source} for {args.seconds} s; idle sockets "
          + ", ".join(f"{k} {v}" for k, v in counts.items()))
    print(f"signed-in requests from 127.0.0.1: {len(latencies)}, failed {len(failures)}"
          + (f" ({', '.join(sorted(set(failures)))})" if failures else "")
          + f"; latency ms p50 {percentile(latencies, 50):.1f}  max {max(latencies):.1f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["load", "flood"])
    parser.add_argument("--url", default="http://127.0.0.1:8080/")
    parser.add_argument("--cafile", default=None)
    parser.add_argument("--clients", type=int, default=50)
    parser.add_argument("--rate", type=float, default=200)
    parser.add_argument("--seconds", type=float, default=None)
    parser.add_argument("--idle", type=int, default=200)
    parser.add_argument("--source", default="127.0.0.2", help="address of the idle sockets")
    args = parser.parse_args()
    if args.seconds is None:
        args.seconds = 60 if args.mode == "load" else 20
    load(args) if args.mode == "load" else flood(args)


if __name__ == "__main__":
    main()
