#!/usr/bin/env python3
"""Latency of an ordinary GET to the real pellora-songserver while slow clients hold connections.

Starts the executable on a free port over a folder with one 3 KB song, opens N connections that
each send a request head one byte a second and never finish it (they reconnect when the server
drops them, as an attacker would), and meanwhile times ordinary GETs of the song, one every
0.1 s, from an address none of the slow clients use.

    bench/songserver_slow_clients.py build/release/app/songserver/pellora-songserver
    bench/songserver_slow_clients.py SERVER --slow 300 --addresses 40 --seconds 20

By default the slow clients are spread over 40 loopback addresses (127.0.1.x, at most 8 each,
within the server's cap per address), so all of them are held open and waiting; --addresses 1
puts them all on one address, where the cap refuses all but a few.

    bench/songserver_slow_clients.py SERVER --readers 13 --file-mb 50

instead asks for a large file from N clients that never read their answers, and reports the
server's peak resident memory (VmHWM) after a few seconds.
"""

import argparse
import os
import re
import select
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time


def ordinary_get(port, timeout):
    started = time.monotonic()
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as sock:
        sock.sendall(b"GET /song.mid HTTP/1.1\r\nHost: bench\r\nConnection: close\r\n\r\n")
        reply = b""
        while True:
            chunk = sock.recv(65536)
            if not chunk:
                break
            reply += chunk
    if not reply.startswith(b"HTTP/1.1 200"):
        raise RuntimeError("unexpected reply: %r" % reply[:40])
    return time.monotonic() - started


class SlowClients:
    def __init__(self, port, count, addresses):
        self.port = port
        self.count = count
        self.addresses = ["127.0.1.%d" % (1 + i % addresses) for i in range(count)]
        self.sockets = [None] * count
        self.dropped = 0
        self.stop = threading.Event()

    def connect(self, index):
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.bind((self.addresses[index], 0))
        sock.setblocking(False)
        try:
            sock.connect(("127.0.0.1", self.port))
        except BlockingIOError:
            pass
        self.sockets[index] = sock
        return sock

    def open_count(self):
        return sum(1 for s in self.sockets if s is not None)

    def run(self):
        for i in range(self.count):
            self.connect(i)
        select.select([], [s for s in self.sockets], [], 2)
        for s in self.sockets:
            try:
                s.send(b"GET /song.mid HTTP/1.1\r\nHost: slow\r\n")
            except OSError:
                pass
        while not self.stop.wait(1.0):
            for i, sock in enumerate(self.sockets):
                try:
                    readable, _, _ = select.select([sock], [], [], 0)
                    if readable and not sock.recv(1024):
                        raise ConnectionError
                    sock.send(b"X")
                except OSError:
                    self.dropped += 1
                    sock.close()
                    try:
                        self.connect(i).send(b"GET / HTTP/1.1\r\n")
                    except OSError:
                        pass

    def close(self):
        self.stop.set()
        for s in self.sockets:
            if s:
                s.close()


def peak_memory_mb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0


def slow_readers(port, count, pid, file_mb):
    readers = []
    for i in range(count):
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.bind(("127.0.2.%d" % (1 + i), 0))
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        sock.connect(("127.0.0.1", port))
        sock.sendall(b"GET /big.mid HTTP/1.1\r\nHost: reader\r\n\r\n")
        readers.append(sock)
    time.sleep(3)
    print("%d readers of a %d MB file that never read: server peak resident %.1f MB; ordinary GET %.2f ms"
          % (count, file_mb, peak_memory_mb(pid), 1000 * ordinary_get(port, 10)))
    for sock in readers:
        sock.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("server", help="the pellora-songserver executable")
    parser.add_argument("--slow", type=int, default=300, help="slow connections (default 300)")
    parser.add_argument("--addresses", type=int, default=40, help="loopback addresses they come from (default 40)")
    parser.add_argument("--seconds", type=float, default=20, help="how long to measure (default 20)")
    parser.add_argument("--readers", type=int, default=0, help="measure N clients that never read a large file instead")
    parser.add_argument("--file-mb", type=int, default=50, help="the large file's size for --readers (default 50)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as root:
        with open(os.path.join(root, "song.mid"), "wb") as song:
            song.write(b"MThd" + b"n" * 3000)
        if args.readers:
            with open(os.path.join(root, "big.mid"), "wb") as big:
                big.truncate(args.file_mb * 1024 * 1024)
        server = subprocess.Popen([args.server, "--root", root, "--port", "0"], stderr=subprocess.PIPE, text=True)
        try:
            port = None
            for line in server.stderr:
                found = re.search(r"on http://127\.0\.0\.1:(\d+)", line)
                if found:
                    port = int(found.group(1))
                    break
            if port is None:
                sys.exit("the server did not start")
            threading.Thread(target=lambda: [None for _ in server.stderr], daemon=True).start()
            if args.readers:
                slow_readers(port, args.readers, server.pid, args.file_mb)
                return

            baseline = [ordinary_get(port, 10) for _ in range(20)]
            slow = SlowClients(port, args.slow, args.addresses)
            attacker = threading.Thread(target=slow.run, daemon=True)
            attacker.start()
            time.sleep(2)  # every slow connection open and trickling

            latencies, failures = [], 0
            end = time.monotonic() + args.seconds
            while time.monotonic() < end:
                try:
                    latencies.append(ordinary_get(port, 10))
                except (OSError, RuntimeError):
                    failures += 1
                time.sleep(0.1)
            slow.close()

            def ms(values, q):
                values = sorted(values)
                return 1000 * values[min(len(values) - 1, int(q * len(values)))]

            print("slow connections: %d from %d address(es); reconnects after a drop: %d"
                  % (args.slow, args.addresses, slow.dropped))
            print("idle server:   median %.2f ms" % (1000 * statistics.median(baseline)))
            if latencies:
                print("under attack:  %d GETs, %d failed; median %.2f ms, p99 %.2f ms, max %.2f ms"
                      % (len(latencies) + failures, failures, ms(latencies, 0.5), ms(latencies, 0.99), 1000 * max(latencies)))
            else:
                print("under attack:  no GET was answered (%d failed)" % failures)
        finally:
            server.terminate()
            server.wait(10)


if __name__ == "__main__":
    main()
