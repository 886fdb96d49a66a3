#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the Windows bigdiv.exe under wine on a table of inputs and checks its
raw output bytes: the GBK labels unchanged, or in UTF-8 with --utf8, and
every line ended by CR LF, as a Windows console program writes them; input
with CR LF line ends is read like any other whitespace. Then where its
output cannot go: a full disk is reported, and a pipe whose reader has
gone ends it quietly with status 1 (Windows has no SIGPIPE).

usage: wine_test.py WINE PATH/TO/bigdiv.exe VERSION
Prints a line per failing case and a last line 'N passed, M failed'; exits 0
iff none failed."""
import os
import subprocess
import sys
import tempfile
import threading
import time

WINE, EXE, VERSION = sys.argv[1], sys.argv[2], sys.argv[3]
ENV = dict(os.environ, WINEDEBUG="-all")
Q, R = b"  \xc9\xcc:", b"\xd3\xe0\xca\xfd:"
UTF8_Q, UTF8_R = b"  \xe5\x95\x86:", b"\xe4\xbd\x99\xe6\x95\xb0:"


def rec(q, r, labels=(Q, R)):
    return labels[0] + str(q).encode() + b"\r\n" + labels[1] + str(r).encode() + b"\r\n"


def utf8_rec(q, r):
    return rec(q, r, (UTF8_Q, UTF8_R))


# (name, stdin, stdout, exit status, messages expected on stderr), and the
# arguments (none unless given)
CASES = [
    ("empty input", b"", b"", 0, False),
    ("3 and 7, exact bytes", b"3 7",
     bytes.fromhex("2020C9CC3A300D0AD3E0CAFD3A330D0A"), 0, False),
    ("LF input", b"100 7\n125 12\n", rec(14, 2) + rec(10, 5), 0, False),
    ("CR LF input", b"100 7\r\n125 12\r\n", rec(14, 2) + rec(10, 5), 0, False),
    ("pair split over CR LF lines", b"\r\n100\r\n\t\r\n 7\r\n", rec(14, 2), 0, False),
    ("two pairs on a line", b"3 7 12 4\r\n", rec(0, 3) + rec(3, 0), 0, False),
    ("leading zeros", b"0003 007\r\n", rec(0, 3), 0, False),
    ("1023-digit tokens", b"9" * 1023 + b" " + b"9" * 1023 + b"\r\n", rec(1, 0), 0, False),
    ("1024-digit token rejected", b"100 7 " + b"1" * 1024 + b" 7 100 7",
     rec(14, 2) * 2, 1, True),
    ("bad token between good pairs", b"100 7\r\nabc 5\r\n100 7\r\n", rec(14, 2) * 2, 1, True),
    ("zero divisor", b"0012 000\r\n", rec(12, 0), 1, True),
    ("lone last token", b"100 7 5", rec(14, 2), 1, True),
    # Standard input is in text mode: a Ctrl-Z byte ends the input, as the
    # console's own end-of-input key does.
    ("Ctrl-Z at the start of a line", b"100 7\r\n\x1a125 12\r\n", rec(14, 2), 0, False),
    ("Ctrl-Z inside a line", b"100 7\r\n125 12\x1a 3 7\r\n", rec(14, 2) + rec(10, 5), 0,
     False),
    ("many pairs", b"98765432109876543210 123456789\r\n" * 2000,
     rec(800000007370, 8280) * 2000, 0, False),
    ("--utf8, 3 and 7, exact bytes", b"3 7",
     bytes.fromhex("2020E595863A300D0AE4BD99E695B03A330D0A"), 0, False, ["--utf8"]),
    ("--utf8, messages as without it", b"100 7\r\nabc 5\r\n125 12\r\n12 0\r\n9",
     utf8_rec(14, 2) + utf8_rec(10, 5) + utf8_rec(12, 0), 1, True, ["--utf8"]),
    ("--version", b"100 7\r\n", f"bigdiv {VERSION}\r\n".encode(), 0, False, ["--version"]),
    ("unknown option", b"100 7\r\n", b"", 2, True, ["--frobnicate"]),
    ("stray operand", b"100 7\r\n", b"", 2, True, ["numbers.txt"]),
]

# --help: the start of its text, every line ended by CR LF.
HELP_START = b"Usage: bigdiv [--utf8]\r\n"


def run(data, args=()):
    return subprocess.run([WINE, EXE, *args], input=data, capture_output=True, env=ENV,
                          timeout=120)


def output_failures():
    """What goes wrong where standard output cannot be written: a full
    disk must be reported with status 1; a pipe whose reader has gone, as
    `bigdiv | head` leaves it, must end the program with status 1 and
    nothing said, while input is still coming. (name, problem or None)
    for each."""
    results = []
    with open("/dev/full", "wb") as full:
        p = subprocess.run([WINE, EXE], input=b"100 7\r\n", stdout=full, stderr=subprocess.PIPE,
                           env=ENV, timeout=120)
    reported = p.returncode == 1 and p.stderr == b"bigdiv: write error: No space left on device\r\n"
    results.append(("full disk", None if reported else
                    f"exit {p.returncode}, stderr {p.stderr!r}"))
    p = subprocess.Popen([WINE, EXE], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, env=ENV)

    def feed():  # endless input until the program has gone
        deadline = time.monotonic() + 60
        try:
            while time.monotonic() < deadline:
                p.stdin.write(b"100 7\r\n" * 1000)
                p.stdin.flush()
        except OSError:
            pass
    feeder = threading.Thread(target=feed)
    feeder.start()
    first = p.stdout.read(len(rec(14, 2)))
    p.stdout.close()  # the reader has what it wanted
    try:
        status = p.wait(timeout=60)
    except subprocess.TimeoutExpired:
        p.kill()
        status = "none: it did not stop"
    feeder.join()
    err = p.stderr.read()
    quiet = first == rec(14, 2) and status == 1 and err == b""
    results.append(("reader gone", None if quiet else
                    f"first record {first!r}, exit {status}, stderr {err!r}"))
    return results


def main():
    run(b"")  # the first start sets up wine's prefix; its noise does not count
    passed = failed = 0
    for name, data, out, code, messages, *args in CASES:
        p = run(data, *args)
        problems = []
        if p.stdout != out:
            problems.append(f"stdout {p.stdout[:100]!r}, want {out[:100]!r}")
        if p.stdout.count(b"\n") != p.stdout.count(b"\r\n"):
            problems.append("a line ends without CR LF")
        if p.returncode != code:
            problems.append(f"exit {p.returncode}, want {code}")
        if (p.stderr != b"") != messages:
            problems.append(f"stderr {p.stderr[:200]!r}")
        if problems:
            failed += 1
            print(f"FAIL {name}: " + "; ".join(problems))
        else:
            passed += 1
    # The same from a file rather than a pipe.
    with tempfile.TemporaryFile() as f:
        f.write(b"100 7\r\n\x1a125 12\r\n3 7\r\n")
        f.seek(0)
        p = subprocess.run([WINE, EXE], stdin=f, capture_output=True, env=ENV, timeout=120)
    if p.stdout == rec(14, 2) and p.returncode == 0 and p.stderr == b"":
        passed += 1
    else:
        failed += 1
        print(f"FAIL Ctrl-Z in a file: exit {p.returncode}, stdout {p.stdout!r}, "
              f"stderr {p.stderr!r}")
    for name, problem in output_failures():
        if problem:
            failed += 1
            print(f"FAIL {name}: {problem}")
        else:
            passed += 1
    p = run(b"100 7\r\n", ["--help"])
    if (p.returncode == 0 and p.stdout.startswith(HELP_START) and p.stderr == b"" and
            p.stdout.count(b"\n") == p.stdout.count(b"\r\n") > 10):
        passed += 1
    else:
        failed += 1
        print(f"FAIL --help: exit {p.returncode}, stdout {p.stdout[:100]!r}, stderr {p.stderr!r}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
