#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The x86-64 program on a processor without AVX2, emulated: it must run
and give Python's quotients and remainders on a table of pairs that
reaches every way of holding a window (words, bytes, limbs, buffers).

The vector kernels are built for AVX2 and AVX-512 in regions of their own
files, and the program asks the processor before it uses one. If any code
built for those instruction sets stood in for the copy that every
processor runs (an inline function compiled in a kernel's region and kept
by the linker for everyone, say), this run would meet an instruction the
emulated processor lacks and end on a signal.

usage: baseline_cpu_test.py PROGRAM QEMU [CPU]
CPU is a model of qemu's without AVX (default Westmere).
"""
import random
import subprocess
import sys

QUOTIENT = b"  \xc9\xcc:"
REMAINDER = b"\xd3\xe0\xca\xfd:"


def number(rng, digits):
    return str(rng.randrange(10 ** (digits - 1), 10 ** digits)) if digits > 1 else str(
        rng.randrange(0, 10))


def pairs(rng):
    """Divisors of every length class the kernels have, and a few of
    every other length, under dividends from as long to capacity."""
    out = []
    for d in list(range(1, 80)) + list(range(80, 1024, 7)) + [1022, 1023]:
        for n in {d, min(1023, d + 1 + rng.randrange(30)), min(1023, 2 * d + 5), 1023}:
            out.append((number(rng, n), number(rng, d).lstrip("0") or "7"))
    return out


def main():
    program, qemu = sys.argv[1], sys.argv[2]
    cpu = sys.argv[3] if len(sys.argv) > 3 else "Westmere"
    rng = random.Random(20261216)
    table = pairs(rng)
    stdin = "".join(f"{u} {v}\n" for u, v in table).encode()
    want = b"".join(b"%s%d\n%s%d\n" % (QUOTIENT, int(u) // int(v), REMAINDER, int(u) % int(v))
                    for u, v in table)
    try:
        run = subprocess.run([qemu, "-cpu", cpu, program], input=stdin, capture_output=True)
    except FileNotFoundError:
        print(f"baseline_cpu_test: no {qemu} to emulate the processor with "
              "(Debian package qemu-user-static)")
        return 1
    if run.returncode != 0:
        print(f"baseline_cpu_test: the program under {qemu} -cpu {cpu} ended with status "
              f"{run.returncode} (a negative status is the signal that ended it)")
        sys.stdout.write(run.stderr.decode(errors="replace"))
        return 1
    if run.stdout != want:
        got = run.stdout.split(b"\n")
        expected = want.split(b"\n")
        for i, (g, e) in enumerate(zip(got, expected)):
            if g != e:
                u, v = table[i // 2]
                print(f"baseline_cpu_test: pair {i // 2 + 1} ({len(u)} by {len(v)} digits): "
                      f"{g!r}, expected {e!r}")
                break
        else:
            print("baseline_cpu_test: the output has the wrong length")
        return 1
    print(f"baseline_cpu_test: {len(table)} pairs under -cpu {cpu}, all as Python divides them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
