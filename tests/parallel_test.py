#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The README's recipe for many cores, tried: GNU parallel cutting a file
of pairs, one pair a line, into blocks, one bigdiv a block, outputs kept in
order, must write byte for byte what one bigdiv writes on the whole file.

It runs on 300,000 seeded pairs (everyday numbers, and every hundredth one
long), with one block a job slot as the README has it, and with blocks of
64 KB, so that many blocks end in the middle of the stream.

usage: parallel_test.py PROGRAM [EMULATOR]
Prints "skipped: ..." and exits 0 where GNU parallel is not installed.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

PAIRS = 300_000


def number(rng, digits):
    return str(rng.randrange(10 ** (digits - 1), 10 ** digits)) if digits > 1 else str(
        rng.randrange(1, 10))


def main():
    # The program, behind its emulator where there is one.
    program = sys.argv[2:3] + sys.argv[1:2]
    if shutil.which("parallel") is None:
        print("skipped: GNU parallel is not installed (Debian package parallel)")
        return 0
    rng = random.Random(20261215)
    with tempfile.TemporaryDirectory() as scratch:
        pairs = os.path.join(scratch, "pairs.txt")
        with open(pairs, "w") as f:
            for i in range(PAIRS):
                n = rng.randint(1, 400) if i % 100 == 0 else rng.randint(1, 30)
                f.write(f"{number(rng, n)} {number(rng, rng.randint(1, n))}\n")
        with open(pairs, "rb") as f:
            whole = subprocess.run(program, stdin=f, capture_output=True, check=True).stdout
        lines = whole.count(b"\n")
        if lines != 2 * PAIRS:
            print(f"one bigdiv wrote {lines} lines for {PAIRS} pairs")
            return 1
        failed = 0
        for block in ["-1", "64k"]:
            recipe = ["parallel", "--will-cite", "--pipepart", "-a", pairs, "--block", block,
                      "-k"] + program
            run = subprocess.run(recipe, capture_output=True)
            same = run.stdout == whole
            print(f"--block {block}: exit status {run.returncode}, "
                  f"{len(run.stdout):,} bytes, {'the same' if same else 'DIFFERENT'}")
            if run.returncode != 0 or not same or run.stderr:
                failed = 1
                sys.stdout.write(run.stderr.decode(errors="replace"))
        return failed


if __name__ == "__main__":
    sys.exit(main())
