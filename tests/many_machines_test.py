#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The README's recipes for many machines, really run over ssh: a private
OpenSSH server on a free port of this machine, with a host key of its own
and a throwaway client key, is the second machine ("server" in the
README's lines, `:` being this one). Each code block with a --sshlogin
line runs as it stands (a block of several lines as one shell script that
stops at a failing line), in a folder that holds pairs.txt and the
program; only the ssh command is put in, through parallel's environment
variable PARALLEL_SSH (the port, the key, the address), and the job count
is fixed to one a machine through PARALLEL, so that there are two blocks
whatever the machine's cores. Its output must be byte for byte what one
bigdiv writes, and the server must have run a block.

The server's sessions start in a home folder of their own (HOME, and the
folder they start in), which already holds a `bigdiv`: in one round a
folder, as where the project was cloned as ~/bigdiv, in another a file of
its own. Whatever a recipe copies there must collide with neither, and
the home must be left as it was, byte for byte; the folder the recipe ran
in must hold no more than before but results.txt.

The server makes `bigdiv` on the PATH of its sessions the program under
test, as an install of the package would on another machine. As root it
needs its privilege-separation folder, which it makes when it is missing.
When the server cannot start, the test fails and says why.

usage: many_machines_test.py PROGRAM [EMULATOR]
"""
import os
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import readme_recipes  # noqa: E402  (beside this script)

PAIRS = 50_000


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_sshd(scratch, path, home):
    """A private sshd on a free port, whose sessions start in `home`;
    returns (process, port, client key)."""
    sshd = shutil.which("sshd") or "/usr/sbin/sshd"
    if not os.access(sshd, os.X_OK):
        raise SystemExit("many_machines: no sshd here (Debian package openssh-server)")
    for name in ("host_key", "client_key"):
        subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f",
                        os.path.join(scratch, name)], check=True)
    shutil.copy(os.path.join(scratch, "client_key.pub"), os.path.join(scratch, "authorized_keys"))
    if os.geteuid() == 0:
        os.makedirs("/run/sshd", mode=0o755, exist_ok=True)
    port = free_port()
    config = os.path.join(scratch, "sshd_config")
    with open(config, "w") as f:
        f.write(f"""Port {port}
ListenAddress 127.0.0.1
HostKey {scratch}/host_key
PidFile {scratch}/sshd.pid
AuthorizedKeysFile {scratch}/authorized_keys
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
StrictModes no
UsePAM no
SetEnv PATH={path}:/usr/local/bin:/usr/bin:/bin HOME={home}
ForceCommand cd "$HOME" && exec "$SHELL" -c "$SSH_ORIGINAL_COMMAND"
""")
    log = os.path.join(scratch, "sshd.log")
    server = subprocess.Popen([sshd, "-D", "-e", "-f", config], stdout=subprocess.DEVNULL,
                              stderr=open(log, "wb"))
    for _ in range(100):
        if server.poll() is not None:
            break
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                return server, port, os.path.join(scratch, "client_key")
        except OSError:
            time.sleep(0.1)
    server.kill()
    with open(log, encoding="utf-8", errors="replace") as f:
        raise SystemExit(f"many_machines: sshd did not start on port {port}:\n{f.read()}")


def snapshot(folder):
    """Every path under folder with its kind, mode and content."""
    seen = {}
    for here, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(here, name)
            st = os.lstat(path)
            content = b""
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as f:
                    content = f.read()
            seen[os.path.relpath(path, folder)] = (stat.S_IFMT(st.st_mode), st.st_mode, content)
    return seen


HOMES = {
    "a folder bigdiv": lambda home: (os.mkdir(os.path.join(home, "bigdiv")),
                                     open(os.path.join(home, "bigdiv", "README.md"),
                                          "w").write("# bigdiv\n")),
    "a file bigdiv": lambda home: open(os.path.join(home, "bigdiv"), "w").write(
        "not a program\n"),
}


def main():
    program, emulator = sys.argv[1], sys.argv[2:3]
    for tool in ("parallel", "ssh", "ssh-keygen"):
        if shutil.which(tool) is None:
            print(f"many_machines: {tool} is missing (Debian packages parallel, openssh-client)")
            return 1
    blocks = readme_recipes.recipe_blocks(["parallel", "--sshlogin"])
    failed = 0
    for holding, make in HOMES.items():
        with tempfile.TemporaryDirectory() as scratch:
            os.chmod(scratch, 0o755)  # the server's sessions read the program through it
            home = os.path.join(scratch, "home")
            os.mkdir(home)
            make(home)
            work = os.path.join(scratch, "work")
            os.mkdir(work)
            failed |= run_blocks(program, emulator, blocks, scratch, work, home, holding)
    return failed


def run_blocks(program, emulator, blocks, scratch, work, home, holding):
    """Runs every block in work with a server whose home holds what
    `holding` says; returns 1 if any went wrong."""
    path = readme_recipes.bigdiv_on_path(work, program, emulator)
    server, port, key = start_sshd(scratch, path, home)
    failed = 0
    try:
        pairs = os.path.join(work, "pairs.txt")
        readme_recipes.pairs_file(pairs, PAIRS, 20261216)
        whole, _, _ = readme_recipes.one_bigdiv(program, emulator, pairs)
        ssh = (f"ssh -p {port} -i {key} -o IdentitiesOnly=yes -o BatchMode=yes "
               "-o HostName=127.0.0.1 -o StrictHostKeyChecking=no "
               "-o UserKnownHostsFile=/dev/null -o LogLevel=ERROR")
        env = dict(os.environ, PATH=path + os.pathsep + os.environ["PATH"],
                   PARALLEL_SSH=ssh, PARALLEL="-j1")
        log_path = os.path.join(scratch, "sshd.log")
        home_before = snapshot(home)
        work_before = set(os.listdir(work)) | {"results.txt"}
        for block in blocks:
            sessions = open(log_path, encoding="utf-8", errors="replace").read().count(
                "Accepted publickey")
            run = subprocess.run(["sh", "-e", "-c", block], cwd=work, env=env,
                                 capture_output=True, timeout=600)
            with open(os.path.join(work, "results.txt"), "rb") as f:
                out = f.read()
            with open(log_path, encoding="utf-8", errors="replace") as f:
                log = f.read()
            over_ssh = log.count("Accepted publickey") > sessions
            same = out == whole
            home_kept = snapshot(home) == home_before
            left = sorted(set(os.listdir(work)) - work_before)
            print(f"many_machines: {block.rstrip()}\nmany_machines:   over this machine and "
                  f"an sshd on port {port}, whose home holds {holding}: exit status "
                  f"{run.returncode}, {len(out):,} bytes, "
                  f"{'the same as one bigdiv' if same else 'NOT the same as one bigdiv'}"
                  f"{'' if over_ssh else ', and no block went over ssh'}"
                  f"{'' if home_kept else ', and the home is NOT as it was'}"
                  f"{', and left behind here: ' + ' '.join(left) if left else ''}")
            if (run.returncode != 0 or not same or run.stderr or not over_ssh or
                    not home_kept or left):
                sys.stdout.write(run.stderr.decode(errors="replace"))
                failed = 1
    finally:
        server.terminate()
        server.wait()
    return failed


if __name__ == "__main__":
    sys.exit(main())
