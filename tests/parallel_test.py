#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The README's recipes for many cores, run as the README writes them: GNU
parallel cutting a file of pairs into blocks (--pipepart), or input that
comes on standard input, here from zcat (--pipe), one bigdiv a block,
outputs kept in order. Their records must be byte for byte those of one
bigdiv, and their messages and exit status what the README says of them.

The input is 300,000 seeded pairs, one a line, with a bad token in pair 2,
a zero divisor in pair 5 and a lone dividend at the end. Only the job
count and the block size are fixed, through parallel's environment
variable PARALLEL, so that the blocks do not depend on the machine's
cores: three jobs, so three blocks as the recipe's --block -1 makes them;
and blocks of 64 KB, given as an option after the recipe's own.

usage: parallel_test.py PROGRAM [EMULATOR]
"""
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import readme_recipes  # noqa: E402  (beside this script)

PAIRS = 300_000


def main():
    program, emulator = sys.argv[1], sys.argv[2:3]
    if shutil.which("parallel") is None:
        print("parallel_test: GNU parallel is missing (Debian package parallel)")
        return 1
    line = readme_recipes.recipe(["parallel", "--pipepart", "-k"], without=["--sshlogin"])
    piped = readme_recipes.recipe(["parallel", "--pipe", "-k"])
    with tempfile.TemporaryDirectory() as scratch:
        pairs = os.path.join(scratch, "pairs.txt")
        readme_recipes.pairs_file(pairs, PAIRS, 20261215)
        with open(pairs, "r+") as f:
            lines = f.read().split("\n")
            lines[1] = lines[1].split()[0] + " abc"    # pair 2: a bad divisor
            lines[4] = lines[4].split()[0] + " 000"    # pair 5: a zero divisor
            lines[-1] = "42"                           # a lone dividend at the end
            f.seek(0)
            f.write("\n".join(lines) + "\n")
            f.truncate()
        with open(pairs, "rb") as f, gzip.open(pairs + ".gz", "wb") as z:
            z.write(f.read())
        whole, whole_err, whole_status = readme_recipes.one_bigdiv(program, emulator, pairs)
        if whole_status != 1 or whole_err.count(b"\n") != 3:
            print(f"parallel_test: one bigdiv ended with {whole_status} and wrote {whole_err!r}")
            return 1
        path = readme_recipes.bigdiv_on_path(scratch, program, emulator)
        failed = 0
        for command, blocks in ((line, "three blocks"),
                                (line.replace(" bigdiv", " --block 64k bigdiv", 1),
                                 "blocks of 64 KB"),
                                (piped, "from a pipe, blocks of 1 MB")):
            fixed = {"PARALLEL": "-j3"}
            env = dict(os.environ, PATH=path + os.pathsep + os.environ["PATH"], **fixed)
            run = subprocess.run(["sh", "-c", command], cwd=scratch, env=env,
                                 capture_output=True)
            with open(os.path.join(scratch, "results.txt"), "rb") as f:
                out = f.read()
            problems = check(out, run.stderr, run.returncode, whole)
            print(f"parallel_test: {blocks}: exit status {run.returncode}, {len(out):,} bytes, "
                  f"{'as the README says' if not problems else 'NOT as the README says'}")
            for p in problems:
                print(f"parallel_test:   {p}")
            failed |= bool(problems)
        return failed


def check(out, err, status, whole):
    """What differs from the README's account of a run: the records of one
    bigdiv; the first block's messages numbered as in the file, the last
    block's within it; status 2, the two blocks that failed."""
    problems = []
    if out != whole:
        problems.append("the records differ from one bigdiv's")
    messages = err.decode(errors="replace").splitlines()
    want = [r"bigdiv: pair 2: 'abc' is not a non-negative decimal integer",
            r"bigdiv: pair 5: division by zero",
            r"bigdiv: pair [0-9]+: '42' has no divisor: the input ended after it"]
    if len(messages) != len(want) or not all(re.fullmatch(w, m) for w, m in zip(want, messages)):
        problems.append(f"the messages are {messages}")
    if status != 2:
        problems.append(f"the exit status is {status}, not 2 (the first and the last block "
                        "failed)")
    return problems


if __name__ == "__main__":
    sys.exit(main())
