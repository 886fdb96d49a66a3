#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The README's recipes on a bare Debian 12 machine, as they stand.

A fresh Debian 12 root is made once with `debootstrap --variant=minbase`
from the mirror this machine's apt uses, and kept in a cache folder
between runs. Each recipe then runs in a fresh copy of it, under chroot,
in a clean environment, with the project copied to /root/bigdiv (a clone
in a folder of its own name in the home folder) and nothing installed but
what the README's blocks install themselves. As root, so every `sudo` is
left out, as the README says to do as root.

  first    the README's first command; it must print the README's example
           (the labels in UTF-8, through --utf8)
  package  the first command, then the package recipe; the installed
           package's bigdiv --version and man bigdiv must answer
  home     the first command, then the recipe that installs into
           ~/.local; the program and its man page, reached as the README
           says, must answer
  interrupted
           scripts/install-packages interrupted (SIGINT, as Ctrl-C sends
           it, and SIGTERM) while apt-get installs: its temporary
           policy-rc.d must be gone afterwards. apt-get is a stand-in here
           that waits to be interrupted.

It needs root (debootstrap, chroot): as root it fails when it cannot make
or use the root; as another user it says why it did not run and exits 77,
which CTest reports as skipped.

usage: bare_machine_test.py SOURCE_DIR SCRATCH_DIR RECIPE
(the cache: $XDG_CACHE_HOME/bigdiv-tests, or ~/.cache/bigdiv-tests)
"""
import fcntl
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import time

SKIPPED = 77
SUITE = "bookworm"  # Debian 12
PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"


def say(text):
    print(f"bare_machine: {text}", flush=True)


def fail(text):
    say(text)
    sys.exit(1)


def mirror():
    """The first Debian mirror of this machine's apt sources that carries
    the suite's main component."""
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        with open(path, encoding="utf-8") as f:
            for stanza in re.split(r"\n\s*\n", f.read()):
                fields = dict(re.findall(r"^(\w[\w-]*):[ \t]*(.*)$", stanza, re.M))
                if (SUITE in fields.get("Suites", "").split()
                        and "main" in fields.get("Components", "").split()
                        and "deb" in fields.get("Types", "").split()
                        and fields.get("Enabled", "yes") != "no"):
                    return fields["URIs"].split()[0]
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            for line in f:
                words = re.sub(r"\[[^]]*\]", "", line.split("#")[0]).split()
                if len(words) >= 4 and words[0] == "deb" and words[2] == SUITE and "main" in words:
                    return words[1]
    fail(f"no Debian {SUITE} mirror with main in this machine's apt sources")


def cached_root():
    """The bare root, made on first use; later runs reuse it."""
    cache = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"),
                         "bigdiv-tests")
    os.makedirs(cache, exist_ok=True)
    root = os.path.join(cache, f"{SUITE}-minbase")
    done = root + ".complete"
    with open(os.path.join(cache, "lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)  # one maker; the others wait for it
        if not os.path.exists(done):
            shutil.rmtree(root, ignore_errors=True)
            if shutil.which("debootstrap") is None:
                fail("debootstrap is missing (Debian package debootstrap)")
            source = mirror()
            say(f"making a bare Debian {SUITE} root (debootstrap --variant=minbase), once")
            started = time.monotonic()
            run = subprocess.run(["debootstrap", "--variant=minbase", SUITE, root, source],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                fail(f"debootstrap failed ({run.returncode}):\n{run.stdout[-3000:]}"
                     f"{run.stderr[-3000:]}")
            open(done, "w").close()
            say(f"made in {time.monotonic() - started:.0f} s")
    return root, os.path.join(cache, "debs")


def project_files(source):
    """The project's files, as a clone has them: those git knows of or
    would add, or else every file but the build folders."""
    if os.path.isdir(os.path.join(source, ".git")) and shutil.which("git"):
        listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                                 "--exclude-standard"], capture_output=True, check=True)
        return [p for p in listed.stdout.decode().split("\0")
                if p and os.path.lexists(os.path.join(source, p))]
    files = []
    for folder, dirs, names in os.walk(source):
        dirs[:] = [d for d in dirs if not (folder == source and (d.startswith("build") or
                                                                  d == ".git"))]
        files += [os.path.relpath(os.path.join(folder, n), source) for n in names]
    return files


class Machine:
    """A fresh copy of the bare root with the project in /root/bigdiv."""

    def __init__(self, root, debs, source, scratch):
        self.path = scratch
        self.debs = debs
        shutil.rmtree(scratch, ignore_errors=True)
        subprocess.run(["cp", "-a", root, scratch], check=True)
        shutil.copy("/etc/resolv.conf", os.path.join(scratch, "etc", "resolv.conf"))
        # Packages fetched by an earlier run, so each is downloaded once.
        archives = os.path.join(scratch, "var", "cache", "apt", "archives")
        for deb in glob.glob(os.path.join(debs, "*.deb")):
            shutil.copy(deb, archives)
        clone = os.path.join(scratch, "root", "bigdiv")
        for rel in project_files(source):
            to = os.path.join(clone, rel)
            os.makedirs(os.path.dirname(to), exist_ok=True)
            shutil.copy2(os.path.join(source, rel), to, follow_symlinks=False)

    def run(self, script, name):
        """Runs the shell script as root in /root/bigdiv with a login's
        bare environment; returns its output, failing on a non-zero
        status."""
        started = time.monotonic()
        done = subprocess.run(["chroot", self.path, "/usr/bin/env", "-i", "HOME=/root",
                               "USER=root", "LOGNAME=root", "SHELL=/bin/bash", f"PATH={PATH}",
                               "TERM=dumb", "/bin/bash", "-e", "-c",
                               "cd /root/bigdiv\n" + script],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=1800)
        out = done.stdout.decode(errors="replace")
        say(f"{name}: exit status {done.returncode} after {time.monotonic() - started:.0f} s")
        if done.returncode != 0:
            fail(f"{name} failed; its last output:\n{out[-4000:]}")
        return done.stdout

    def keep_debs(self):
        os.makedirs(self.debs, exist_ok=True)
        for deb in glob.glob(os.path.join(self.path, "var", "cache", "apt", "archives", "*.deb")):
            kept = os.path.join(self.debs, os.path.basename(deb))
            if not os.path.exists(kept):
                shutil.copy(deb, kept + ".part")
                os.replace(kept + ".part", kept)

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


def readme(source):
    with open(os.path.join(source, "README.md"), encoding="utf-8") as f:
        return f.read()


def as_root(block):
    """A README block as root runs it: every sudo left out."""
    return re.sub(r"\bsudo ", "", block)


def block_with(text, needle):
    """The README's code block that holds `needle`."""
    found = [b for b in re.findall(r"^```[^\n]*\n(.*?)^```", text, re.M | re.S) if needle in b]
    if len(found) != 1:
        fail(f"README.md has {len(found)} code blocks with {needle!r}, not one")
    return found[0]


def first_command(text):
    return block_with(text, "cmake -S . -B build")


def example_output(text):
    """The records of the README's first example, after its `$` line."""
    block = re.findall(r"^```[^\n]*\n(.*?)^```", text, re.M | re.S)[0]
    lines = block.splitlines()
    if not lines[0].startswith("$ ") or "--utf8" not in lines[0]:
        fail(f"README.md's first example is not a command with --utf8: {lines[0]!r}")
    return ("\n".join(lines[1:]) + "\n").encode()


def expect_answers(out, name):
    """bigdiv --version's line and man bigdiv's name line in out."""
    if not re.search(rb"^bigdiv \d+\.\d+$", out, re.M):
        fail(f"{name}: no 'bigdiv VERSION' line in its output:\n{out[-2000:].decode()}")
    if b"bigdiv - quotient and remainder" not in out:
        fail(f"{name}: man bigdiv did not show the page:\n{out[-2000:].decode()}")
    say(f"{name}: bigdiv --version and man bigdiv answered")


def recipe(source, root, debs, scratch, name):
    text = readme(source)
    machine = Machine(root, debs, source, os.path.join(scratch, name))
    try:
        out = machine.run(as_root(first_command(text)), "the first command")
        want = example_output(text)
        if not out.endswith(want):
            fail(f"the first command printed, at its end, {out[-200:]!r}; the README shows "
                 f"{want!r}")
        say("the first command printed the README's example")
        if name == "package":
            expect_answers(machine.run(as_root(block_with(text, "--workflow --preset package")),
                                       "the package recipe"), "the package recipe")
        elif name == "home":
            expect_answers(machine.run(as_root(block_with(text, "--prefix ~/.local")),
                                       "the ~/.local recipe"), "the ~/.local recipe")
        machine.keep_debs()
    finally:
        machine.remove()


STAND_IN_APT_GET = """#!/bin/sh
# A stand-in for apt-get: update does nothing, install waits to be stopped.
case "$*" in
  *install*) echo "apt-get: installing" >&2; exec sleep 600 ;;
esac
"""


def interrupted(source, root, debs, scratch):
    machine = Machine(root, debs, source, os.path.join(scratch, "interrupted"))
    policy = os.path.join(machine.path, "usr", "sbin", "policy-rc.d")
    stand_in = os.path.join(machine.path, "usr", "local", "sbin", "apt-get")
    try:
        with open(stand_in, "w") as f:
            f.write(STAND_IN_APT_GET)
        os.chmod(stand_in, 0o755)
        for sig in (signal.SIGINT, signal.SIGTERM):
            if os.path.exists(policy):
                fail("the bare root has a policy-rc.d of its own")
            script = subprocess.Popen(
                ["chroot", machine.path, "/usr/bin/env", "-i", "HOME=/root", f"PATH={PATH}",
                 "/bin/bash", "-c", "cd /root/bigdiv && scripts/install-packages quick"],
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
            deadline = time.monotonic() + 60
            while not os.path.exists(policy) and time.monotonic() < deadline:
                time.sleep(0.1)
            if not os.path.exists(policy):
                script.kill()
                fail(f"install-packages put no policy-rc.d in place:\n"
                     f"{script.communicate()[0].decode()}")
            time.sleep(1)  # apt-get's stand-in is waiting now
            os.killpg(script.pid, sig)  # as Ctrl-C does: the whole foreground group
            try:
                out = script.communicate(timeout=60)[0].decode()
            except subprocess.TimeoutExpired:
                os.killpg(script.pid, signal.SIGKILL)
                fail(f"install-packages did not stop on {sig.name}")
            if "apt-get: installing" not in out:
                fail(f"the signal came before apt-get install:\n{out}")
            if os.path.exists(policy):
                fail(f"{sig.name} during apt-get install left policy-rc.d behind:\n{out}")
            if script.returncode == 0:
                fail(f"install-packages ended with status 0 after {sig.name}")
            say(f"{sig.name} during apt-get install: status {script.returncode}, "
                "policy-rc.d removed")
    finally:
        machine.remove()


def main():
    source, scratch, name = sys.argv[1], sys.argv[2], sys.argv[3]
    if os.geteuid() != 0:
        say("not run: it needs root, to make a Debian root with debootstrap and to chroot "
            "into it (run it as root, as .ci/run does)")
        return SKIPPED
    root, debs = cached_root()
    os.makedirs(scratch, exist_ok=True)
    if name == "interrupted":
        interrupted(source, root, debs, scratch)
    elif name in ("first", "package", "home"):
        recipe(source, root, debs, scratch, name)
    else:
        fail(f"no recipe {name!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
