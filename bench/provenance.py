# SPDX-License-Identifier: MIT
"""Where a figure comes from: the line every benchmark script prints above
its table, so that a table pasted into a document carries the processor,
the cores, the system, the compiler that built the program, the commit of
the source and the date it was measured on.

The commit is the checkout's HEAD; a checkout with changes not yet
committed says so, since its figures belong to no commit.
"""
import datetime
import glob
import os
import platform
import re
import shlex
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def processor():
    """The processor's model name with its family and model numbers, which
    tell generations apart where the name does not ("AMD EPYC")."""
    found = {}
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            for entry in f:
                key, _, value = entry.partition(":")
                found.setdefault(key.strip(), value.strip())
    except OSError:
        pass
    name = found.get("model name") or platform.processor() or "unknown processor"
    family, model = found.get("cpu family"), found.get("model")
    if family is not None and model is not None:
        return f"{name} (family {family}, model {model})"
    return name


def compiler(build):
    """The C++ compiler a CMake build folder was configured with, as CMake
    found it (name, version, the command), or None for a folder CMake did
    not configure."""
    found = sorted(glob.glob(os.path.join(build, "CMakeFiles", "*", "CMakeCXXCompiler.cmake")))
    if not found:
        return None
    with open(found[-1], encoding="utf-8") as f:
        text = f.read()
    fields = dict(re.findall(r'^set\(CMAKE_CXX_COMPILER(|_ID|_VERSION) "([^"]*)"\)$', text, re.M))
    if not fields.get("_ID"):
        return None
    return (f"{fields['_ID']} C++ {fields.get('_VERSION', '')} "
            f"({os.path.basename(fields.get('', 'unknown'))})")


def commit():
    """HEAD's short hash, marked when the checkout has uncommitted changes
    to tracked files."""
    def git(*argv):
        return subprocess.run(["git", "-C", ROOT, *argv], capture_output=True, text=True,
                              check=False)
    head = git("rev-parse", "--short=12", "HEAD")
    if head.returncode != 0:
        return "no git commit"
    dirty = git("status", "--porcelain", "--untracked-files=no").stdout.strip()
    return head.stdout.strip() + (" with uncommitted changes" if dirty else "")


def line(build=None, extra=()):
    """One line naming the processor, cores, system, compiler of `build`
    (when given), commit and today's date (UTC), then `extra`'s items."""
    release = re.match(r"\d+(\.\d+)*", platform.release())
    system = f"{platform.system()} {release.group(0) if release else platform.release()}"
    parts = [processor(), f"{os.cpu_count()} cores", system]
    built_with = compiler(build) if build else None
    if built_with:
        parts.append(built_with)
    parts.append(f"commit {commit()}")
    parts.append(datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d"))
    parts.extend(extra)
    return "; ".join(parts)


def command():
    """The command line that ran this script, from the project's root."""
    script = os.path.relpath(os.path.abspath(sys.argv[0]), ROOT)
    return shlex.join([script, *sys.argv[1:]])


def header(build=None, extra=()):
    """The two lines to print above a table: where it was measured and the
    command that measures it again."""
    return f"Measured on: {line(build, extra)}\nCommand: {command()}"
