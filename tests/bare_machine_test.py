#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The README's recipes on a bare Debian 12 machine, as they stand.

A fresh Debian 12 root is made once with `debootstrap --variant=minbase`
from the mirror this machine's apt uses, and kept in a cache folder
between runs. Each recipe then runs in a fresh copy of it, under chroot,
with /proc, /sys and /dev mounted as in a container (in a mount namespace
of its own, so the mounts go with it), in a clean environment without a
locale, with the project copied to /root/bigdiv (a clone in a folder of
its own name in the home folder, without any build folder) and nothing
installed but what the README's blocks install themselves. As root, so
every `sudo` is left out, as the README says to do as root.

  first    the README's first command; it must print the README's example
           (the labels in UTF-8, through --utf8)
  package  the first command, then the package recipe; the installed
           package's bigdiv --version and man bigdiv must answer
  home     the first command, then the recipe that installs into
           ~/.local; the program and its man page, reached as the README
           says, must answer
           (after both, man bigdiv in the C locale must write nothing on
           standard error, no troff warning, and show the example's
           labels plainly, as their bracketed meanings)
  windows  the first command, then the Windows recipe; it must make the
           .zip with bigdiv.exe, the README and the licence
  quick    ./run-tests --quick, as a contributor starts on a fresh
           machine, while another process holds the package locks for a
           few seconds (as a fresh machine's unattended upgrades do): the
           installer must say it waits, and the suite must pass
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
import threading
import time
import zipfile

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


def is_build_folder(path):
    """Whether path is a CMake build folder, whatever its name."""
    return os.path.exists(os.path.join(path, "CMakeCache.txt"))


def project_files(source):
    """The project's files, as a clone has them: those git knows of or
    would add, or else every file but git's own; never one inside a build
    folder, whatever its name."""
    if os.path.isdir(os.path.join(source, ".git")) and shutil.which("git"):
        listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                                 "--exclude-standard"], capture_output=True, check=True)
        files = [p for p in listed.stdout.decode().split("\0")
                 if p and os.path.lexists(os.path.join(source, p))]
    else:
        files = []
        for folder, dirs, names in os.walk(source):
            dirs[:] = [d for d in dirs if not (folder == source and d == ".git")]
            files += [os.path.relpath(os.path.join(folder, n), source) for n in names]
    builds = set()
    for folder, dirs, _ in os.walk(source):
        for d in list(dirs):
            if d == ".git" or is_build_folder(os.path.join(folder, d)):
                builds.add(os.path.relpath(os.path.join(folder, d), source) + os.sep)
                dirs.remove(d)
    return [p for p in files if not any(p.startswith(b) for b in builds)]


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

    # Mounts what a container has ($1 is the root) and runs the rest of
    # the arguments under chroot there.
    MOUNT_AND_CHROOT = ('r="$1"; shift; mount -t proc proc "$r/proc" && '
                        'mount -t sysfs sys "$r/sys" && mount --rbind /dev "$r/dev" && '
                        'exec chroot "$r" "$@"')

    def start(self, script, **popen):
        """Starts the shell script as root in /root/bigdiv with a login's
        bare environment (no locale), with /proc, /sys and /dev mounted in
        a mount namespace of its own."""
        return subprocess.Popen(
            ["unshare", "--mount", "--propagation", "private", "--fork", "sh", "-c",
             self.MOUNT_AND_CHROOT, "sh", self.path,
             "/usr/bin/env", "-i", "HOME=/root", "USER=root", "LOGNAME=root",
             "SHELL=/bin/bash", f"PATH={PATH}", "TERM=dumb", "/bin/bash", "-e", "-c",
             "cd /root/bigdiv\n" + script], **popen)

    def run(self, script, name, timeout=1800):
        """Runs the shell script (start); returns its standard output and
        standard error, kept apart, failing on a non-zero status."""
        started = time.monotonic()
        job = self.start(script, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            out, err = job.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            job.kill()
            out, err = job.communicate()
            fail(f"{name} took more than {timeout} s; its last output:\n"
                 f"{out[-3000:].decode(errors='replace')}\n{err[-3000:].decode(errors='replace')}")
        say(f"{name}: exit status {job.returncode} after {time.monotonic() - started:.0f} s")
        if job.returncode != 0:
            fail(f"{name} failed; its last output:\n{out[-4000:].decode(errors='replace')}\n"
                 f"and on standard error:\n{err[-3000:].decode(errors='replace')}")
        return out, err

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


def expect_answers(ran, name):
    """bigdiv --version's line and man bigdiv's name line in the output of
    a recipe, and no warning of troff's among its messages."""
    out, err = ran
    if not re.search(rb"^bigdiv \d+\.\d+$", out, re.M):
        fail(f"{name}: no 'bigdiv VERSION' line in its output:\n{out[-2000:].decode()}")
    if b"bigdiv - quotient and remainder" not in out:
        fail(f"{name}: man bigdiv did not show the page:\n{out[-2000:].decode()}")
    warned = [line for line in err.decode(errors="replace").splitlines()
              if "troff" in line or "warning" in line]
    if warned:
        fail(f"{name}: man bigdiv warned:\n" + "\n".join(warned))
    say(f"{name}: bigdiv --version and man bigdiv answered, without a warning")


def expect_plain_man_page(machine, path=""):
    """man bigdiv with no locale, on its own (with `path` first on the
    PATH): nothing on standard error, the page in plain ASCII with the
    example's labels in brackets."""
    setup = f'export PATH="{path}:$PATH"\n' if path else ""
    out, err = machine.run(setup + "MANWIDTH=80 man bigdiv", "man bigdiv with no locale")
    if err:
        fail(f"man bigdiv with no locale wrote on standard error:\n{err.decode(errors='replace')}")
    if any(byte >= 0x80 for byte in out):
        fail("man bigdiv with no locale wrote bytes beyond ASCII:\n"
             f"{out.decode(errors='replace')}")
    for label in (b"[quotient]:14", b"[remainder]:2"):
        if label not in out:
            fail(f"man bigdiv with no locale shows no {label.decode()} in its example:\n"
                 f"{out.decode(errors='replace')}")
    say("man bigdiv with no locale: no warning, the labels shown plainly")


def expect_windows_zip(machine, text):
    """The .zip the Windows recipe names, with the program, the README and
    the licence in it."""
    named = re.search(r"#\s*(build-windows/\S+\.zip)", block_with(text, "--preset windows"))
    if not named:
        fail("the README's Windows recipe names no .zip")
    path = os.path.join(machine.path, "root", "bigdiv", named.group(1))
    if not os.path.exists(path):
        fail(f"the Windows recipe made no {named.group(1)}")
    with zipfile.ZipFile(path) as z:
        names = {os.path.basename(n) for n in z.namelist()}
    if not {"bigdiv.exe", "README.md", "LICENSE"} <= names:
        fail(f"{named.group(1)} holds {sorted(names)}")
    say(f"the Windows recipe made {named.group(1)} with bigdiv.exe, README.md and LICENSE")


def recipe(source, root, debs, scratch, name):
    text = readme(source)
    machine = Machine(root, debs, source, os.path.join(scratch, name))
    try:
        out, _ = machine.run(as_root(first_command(text)), "the first command")
        want = example_output(text)
        if not out.endswith(want):
            fail(f"the first command printed, at its end, {out[-200:]!r}; the README shows "
                 f"{want!r}")
        say("the first command printed the README's example")
        if name == "package":
            expect_answers(machine.run(as_root(block_with(text, "--workflow --preset package")),
                                       "the package recipe"), "the package recipe")
            expect_plain_man_page(machine)
        elif name == "home":
            expect_answers(machine.run(as_root(block_with(text, "--prefix ~/.local")),
                                       "the ~/.local recipe"), "the ~/.local recipe")
            # (the block's export does not outlive it; man finds the page
            # through the PATH, as at a login)
            expect_plain_man_page(machine, "$HOME/.local/bin")
        elif name == "windows":
            machine.run(as_root(block_with(text, "--preset windows")), "the Windows recipe")
            expect_windows_zip(machine, text)
        machine.keep_debs()
    finally:
        machine.remove()


# The package locks another apt-get or dpkg holds while it works, below
# the root.
PACKAGE_LOCKS = ("var/lib/dpkg/lock-frontend", "var/lib/dpkg/lock", "var/lib/apt/lists/lock")
HELD_FOR = 15  # seconds


def quick_suite(source, root, debs, scratch):
    """./run-tests --quick on the bare machine, with no locale, while the
    package locks are held at its start."""
    machine = Machine(root, debs, source, os.path.join(scratch, "quick"))
    held = []
    try:
        for lock in PACKAGE_LOCKS:  # fcntl locks, as apt and dpkg take them
            path = os.path.join(machine.path, lock)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            f = open(path, "a")
            fcntl.lockf(f, fcntl.LOCK_EX)
            held.append(f)
        release = threading.Timer(HELD_FOR, lambda: [f.close() for f in held])
        release.start()
        say(f"holding the package locks for {HELD_FOR} s")
        out, err = machine.run("./run-tests --quick", "./run-tests --quick", timeout=2400)
        release.join()
        said = (out + err).decode(errors="replace")
        if "another process holds the package lock" not in said:
            fail("install-packages did not say it waited for the package lock:\n"
                 f"{said[:3000]}")
        say("install-packages waited for the package lock and the quick suite passed")
        machine.keep_debs()
    finally:
        for f in held:
            f.close()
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
    elif name == "quick":
        quick_suite(source, root, debs, scratch)
    elif name in ("first", "package", "home", "windows"):
        recipe(source, root, debs, scratch, name)
    else:
        fail(f"no recipe {name!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
