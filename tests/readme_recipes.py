# SPDX-License-Identifier: MIT
"""What the tests of the README's recipes share: the recipes as the README
writes them, a folder where `bigdiv` on the PATH is the program under
test, and the inputs and outputs of one bigdiv to hold them against."""
import os
import random
import re
import stat
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
QUOTIENT = b"  \xc9\xcc:"
REMAINDER = b"\xd3\xe0\xca\xfd:"


def section_blocks():
    """The code blocks of the README's "Many cores and many machines"
    section, exactly as they stand."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        text = f.read()
    part = text.split("## Many cores and many machines", 1)[1].split("\n## ", 1)[0]
    return re.findall(r"^```[^\n]*\n(.*?)^```", part, re.M | re.S)


def has_words(line, words, without):
    return all(w in line.split() for w in words) and not any(w in line.split() for w in without)


def recipes(words, without=()):
    """The README's command lines, in its "Many cores and many machines"
    section, that have every one of `words` and none of `without`, exactly
    as they stand."""
    found = [line for block in section_blocks() for line in block.splitlines()
             if has_words(line, words, without)]
    if not found:
        raise SystemExit(f"no command line of the README has all of {words}")
    return found


def recipe_blocks(words, without=()):
    """The whole code blocks of that section that have a line with every
    one of `words` and none of `without`: a recipe of several lines."""
    found = [block for block in section_blocks()
             if any(has_words(line, words, without) for line in block.splitlines())]
    if not found:
        raise SystemExit(f"no code block of the README has a line with all of {words}")
    return found


def recipe(words, without=()):
    """The one such line."""
    found = recipes(words, without)
    if len(found) != 1:
        raise SystemExit(f"the README has {len(found)} command lines with all of {words}")
    return found[0]


def bigdiv_on_path(folder, program, emulator):
    """Makes `bigdiv` in folder run the program (behind its emulator, if
    any); returns folder, to go first on the PATH."""
    path = os.path.join(folder, "bigdiv")
    with open(path, "w") as f:
        f.write("#!/bin/sh\nexec " + " ".join(emulator + [os.path.abspath(program)]) +
                ' "$@"\n')
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
    return folder


def number(rng, digits):
    return str(rng.randrange(10 ** (digits - 1), 10 ** digits)) if digits > 1 else str(
        rng.randrange(1, 10))


def pairs_file(path, count, seed):
    """count seeded pairs, one a line: everyday numbers, and every
    hundredth pair long."""
    rng = random.Random(seed)
    with open(path, "w") as f:
        for i in range(count):
            n = rng.randint(1, 400) if i % 100 == 0 else rng.randint(1, 30)
            f.write(f"{number(rng, n)} {number(rng, rng.randint(1, n))}\n")


def one_bigdiv(program, emulator, path):
    """What one bigdiv writes on the file: (output, messages, status)."""
    with open(path, "rb") as f:
        run = subprocess.run(emulator + [program], stdin=f, capture_output=True)
    return run.stdout, run.stderr, run.returncode
