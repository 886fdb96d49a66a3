#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that the documents, and the comments of the source, name only
what the repository has.

README.md and doc/*.md may name repository paths (in code, inline or in
blocks, and as link targets, anchors included), presets (--preset NAME, and
the first column of a table headed "preset"), CMake options (-DBIGDIV_...)
and scripts to run. Every one must exist: the path in the tree, the preset
in CMakePresets.json, the option in CMakeLists.txt, and a path run as a
command (the first word of a command, written with a slash) must be an
executable file. A token counts as a repository path
when its first component is something at the top of the tree (build
folders aside), so install destinations and build outputs are not checked.
Besides, the options and exit statuses that README.md lists under
"Options" and "Exit status" must be the ones `bigdiv --help` prints; and
the messages: every text the program keeps in src/console/message_texts.h
must be a row of README.md's table of messages and an entry of the man
page's DIAGNOSTICS (as the built page renders), and no other; and the
program, run on one input for each, must print each of them with its
placeholders filled in, in the order and with the exit status the table
gives. And the examples: every `$ ... bigdiv ...` command that README.md
and the man page show with its output must print that output, byte for
byte, run with the program under test as `bigdiv`; and the bytes README.md
gives under "Output", with and without --utf8, must be the program's.

And every comment under src/ that names a path (in backticks or not) or a
name in backticks, and every name of code in backticks in doc/*.md (one
with an underscore, `::` or `()`), must be in the tree: the path a file,
the name a word of the code outside its comments.

Before it trusts itself, the check is run on the documents with one broken
reference of each kind added, and must report each.

usage: docs_test.py SOURCE_DIR PROGRAM [EMULATOR]
(the built man page is read beside PROGRAM, as bigdiv.1)
"""
import errno
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

PRESET_KINDS = {"configure": "configurePresets", "build": "buildPresets",
                "test": "testPresets", "workflow": "workflowPresets"}


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class Repository:
    def __init__(self, root):
        self.root = root
        self.top = {name for name in os.listdir(root)
                    if not name.startswith("build") and name != ".git"}
        presets = json.loads(read(os.path.join(root, "CMakePresets.json")))
        self.presets = {kind: {p["name"] for p in presets.get(key, []) if not p.get("hidden")}
                        for kind, key in PRESET_KINDS.items()}
        cmake = read(os.path.join(root, "CMakeLists.txt"))
        self.options = set(re.findall(r"option\((BIGDIV_\w+)", cmake))
        self.options |= set(re.findall(r"set\((BIGDIV_\w+)[^)]*\bCACHE\b", cmake))

    def is_repository_path(self, token):
        first = token.split("/")[0]
        return first in self.top

    def exists(self, path):
        full = os.path.join(self.root, path)
        return bool(glob.glob(full)) if "*" in path else os.path.exists(full)


def slug(heading):
    """The anchor a Markdown heading gets: lower case, spaces to hyphens,
    other punctuation dropped."""
    text = re.sub(r"[`*_]", "", heading.strip().lower())
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def code_spans(text):
    """The code of the text: (line, whether it is a line of commands) for
    every line of a code block (a block fenced as `text` holds no
    commands) and every inline code span (commands when it has more than
    one word)."""
    spans = []
    for info, block in re.findall(r"^```([^\n]*)\n(.*?)^```", text, re.M | re.S):
        spans += [(line, info.strip() != "text") for line in block.splitlines()]
    outside = re.sub(r"^```[^\n]*\n.*?^```", "", text, flags=re.M | re.S)
    spans += [(span, len(span.split()) > 1) for span in re.findall(r"`([^`\n]+)`", outside)]
    return spans


def commands(span):
    """The words of each command in a line of code."""
    for part in re.split(r"&&|\|\||[;|()]", span):
        words = part.split()
        if words:
            yield words


def runs_a_script(word):
    """Whether a command's first word names a file to run, not a program
    on the PATH."""
    return word.startswith("./") or "/" in word


def clean(token):
    """A word of code as a path: without quotes, a leading ./, and
    punctuation or a slash at its end."""
    token = token.strip("'\"")
    if token.startswith("./"):
        token = token[2:]
    return token.rstrip(",:.;/")


def problems(repo, name, text):
    """What `text` (the document `name`, relative to the repository) names
    that the repository lacks."""
    found = []
    here = os.path.dirname(name)
    for span, has_commands in code_spans(text):
        for words in commands(span):
            for i, word in enumerate(words):
                token = clean(word)
                if not token or not repo.is_repository_path(token):
                    continue
                full = os.path.join(repo.root, token)
                if not repo.exists(token):
                    found.append(f"{name}: no path {token} in the repository")
                elif (has_commands and i == 0 and runs_a_script(word) and
                      not (os.path.isfile(full) and os.access(full, os.X_OK))):
                    found.append(f"{name}: {token} is run as a command but is no executable file")
    for target in re.findall(r"\]\(([^)\s]+)\)", text):
        if re.match(r"[a-z]+:", target):
            continue
        path, _, anchor = target.partition("#")
        path = os.path.normpath(os.path.join(here, path)) if path else name
        if not repo.exists(path):
            found.append(f"{name}: the link {target} leads nowhere")
        elif anchor and path.endswith(".md"):
            headings = re.findall(r"^#+ (.+)$", read(os.path.join(repo.root, path)), re.M)
            if anchor not in {slug(h) for h in headings}:
                found.append(f"{name}: the link {target} names no heading of {path}")
    for line in text.splitlines():
        for match in re.finditer(r"--preset[ =]([\w-]+)", line):
            before = line[:match.start()]
            command = before[max(before.rfind("cmake"), before.rfind("ctest")):]
            kind = ("workflow" if "--workflow" in command else
                    "test" if command.startswith("ctest") else
                    "build" if "--build" in command else "configure")
            if match.group(1).isupper():
                continue  # a placeholder such as NAME
            if match.group(1) not in repo.presets[kind]:
                found.append(f"{name}: no {kind} preset {match.group(1)}")
    for table in re.findall(r"^\| *preset *\|.*\n\|[-| ]+\|\n((?:\|.*\n)+)", text, re.M):
        for row in table.splitlines():
            for preset in re.findall(r"`([\w-]+)`", row.split("|")[1]):
                if preset not in repo.presets["configure"]:
                    found.append(f"{name}: no configure preset {preset} (presets table)")
    for option in re.findall(r"-D(BIGDIV_\w+)", text):
        if option not in repo.options:
            found.append(f"{name}: no CMake option {option} in CMakeLists.txt")
    return found


def section(text, heading):
    match = re.search(rf"^#+ {heading}\n(.*?)(?=^#|\Z)", text, re.M | re.S)
    return match.group(1) if match else ""


def help_disagrees(readme, help_text):
    """Where README.md's options and exit statuses differ from --help's."""
    listed_options = set(re.findall(r"`(--[a-z][a-z0-9-]*)`", section(readme, "Options")))
    listed_statuses = set(re.findall(r"^\| *(\d+) *\|", section(readme, "Exit status"), re.M))
    options_part = help_text.split("Options:", 1)[-1].split("\n\n", 1)[0]
    status_part = help_text.split("Exit status:", 1)[-1]
    help_options = set(re.findall(r"^ +(--[a-z][a-z0-9-]*)", options_part, re.M))
    help_statuses = set(re.findall(r"^ +(\d+) ", status_part, re.M))
    found = []
    if not help_options or not help_statuses:
        found.append("--help lists no options or no exit statuses")
    if listed_options != help_options:
        found.append(f"README.md lists the options {sorted(listed_options)}, "
                     f"--help {sorted(help_options)}")
    if listed_statuses != help_statuses:
        found.append(f"README.md lists the exit statuses {sorted(listed_statuses)}, "
                     f"--help {sorted(help_statuses)}")
    return found


def message_formats(root):
    """name -> text of every message in src/console/message_texts.h."""
    text = read(os.path.join(root, "src", "console", "message_texts.h"))
    formats = {}
    for name, literals in re.findall(r'inline constexpr char (\w+)\[\] =\s*((?:"(?:[^"\\]|\\.)*"\s*)+);',
                                     text):
        formats[name] = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', literals))
    return formats


def readme_messages(readme):
    """The messages of README.md's table of messages (the second column)."""
    rows = re.findall(r"^\| *[^|]*\| *`([^`]+)` *\|", section(readme, "Messages"), re.M)
    return rows


def man_messages(page):
    """The messages the man page lists under DIAGNOSTICS, as rendered."""
    rendered = subprocess.run(["groff", "-man", "-Tascii", "-P-cbou", "-rLL=1000n", page],
                              check=True, capture_output=True, text=True).stdout
    part = rendered.split("DIAGNOSTICS", 1)[-1].split("EXIT STATUS", 1)[0]
    return [line.strip() for line in part.splitlines() if line.strip().startswith("bigdiv: ")]


def record(q, r):
    return b"  \xc9\xcc:" + q.encode() + b"\n\xd3\xe0\xca\xfd:" + r.encode() + b"\n"


def fill(fmt, **values):
    for name, value in values.items():
        fmt = fmt.replace("{" + name + "}", value)
    if "{" in fmt:
        raise SystemExit(f"docs_test: a placeholder this test does not know in {fmt!r}")
    return fmt.encode() + b"\n"


def program_disagrees(program, emulator, formats):
    """Where the program, run on one input for each message, does not
    print it as the table says: its text filled in, its place among the
    records (both streams in one pipe), its exit status."""
    f = formats
    ones = "1" * 1030
    cases = [
        # (message, arguments, input, combined output, exit status)
        ("not_a_number", [], b"1 2 abc 5 7 3",
         record("0", "1") + fill(f["not_a_number"], pair="2", token="'abc'") + record("2", "1"), 1),
        ("too_long", [], b"1 2 " + ones.encode() + b" 5 7 3",
         record("0", "1") + fill(f["too_long"], pair="2", token=f"'{ones[:40]}'... (1030 bytes)")
         + record("2", "1"), 1),
        ("division_by_zero", [], b"1 2 5 0 7 3",
         record("0", "1") + fill(f["division_by_zero"], pair="2") + record("5", "0")
         + record("2", "1"), 1),
        ("no_divisor", [], b"1 2 7 3 42",
         record("0", "1") + record("2", "1") + fill(f["no_divisor"], pair="3", token="'42'"), 1),
        ("read_error", [], None, fill(f["read_error"], reason=os.strerror(errno.EISDIR)), 1),
        ("write_error", [], b"1 2 7 3",
         fill(f["write_error"], reason=os.strerror(errno.ENOSPC)), 1),
        ("unrecognized_option", ["--frobnicate"], b"1 2",
         fill(f["unrecognized_option"], argument="'--frobnicate'"), 2),
        ("unexpected_argument", ["numbers.txt"], b"1 2",
         fill(f["unexpected_argument"], argument="'numbers.txt'"), 2),
    ]
    found = []
    tried = {name for name, *_ in cases}
    for name in sorted(set(formats) - tried):
        found.append(f"the message {name} has no input here to show it")
    for name, args, stdin, want, status in cases:
        with tempfile.TemporaryDirectory() as scratch:
            if stdin is None:  # standard input a directory: reading it fails
                fin = os.open(scratch, os.O_RDONLY)
            else:
                path = os.path.join(scratch, "in")
                with open(path, "wb") as w:
                    w.write(stdin)
                fin = os.open(path, os.O_RDONLY)
            try:
                if name == "write_error":  # standard output a full disk
                    with open("/dev/full", "wb") as full:
                        run = subprocess.run(emulator + [program] + args, stdin=fin, stdout=full,
                                             stderr=subprocess.PIPE)
                    got = run.stderr
                else:
                    run = subprocess.run(emulator + [program] + args, stdin=fin,
                                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                    got = run.stdout
            finally:
                os.close(fin)
        if got != want or run.returncode != status:
            found.append(f"the program on the input for {name} wrote {got!r} with status "
                         f"{run.returncode}; the documents say {want!r} with status {status}")
    return found


def messages_disagree(root, program, emulator, readme, page):
    """Where the documents' messages and the program's differ."""
    formats = message_formats(root)
    found = []
    if not formats:
        return ["no message texts found in src/console/message_texts.h"]
    # No message text anywhere else in the program.
    for path in glob.glob(os.path.join(root, "src", "**", "*.*"), recursive=True):
        if path.endswith("message_texts.h"):
            continue
        for literal in re.findall(r'"(bigdiv: [^"]*)"', read(path)):
            found.append(f"{os.path.relpath(path, root)} writes a message of its own: {literal!r}")
    texts = set(formats.values())
    for where, listed in (("README.md", readme_messages(readme)),
                          ("the man page", man_messages(page))):
        for text in sorted(texts - set(listed)):
            found.append(f"{where} does not list the message {text!r}")
        for text in sorted(set(listed) - texts):
            found.append(f"{where} lists a message the program does not have: {text!r}")
    return found + program_disagrees(program, emulator, formats)


def examples(text):
    """(command, output) of every example in text that runs bigdiv: a
    line "$ command" followed by the lines it prints, in a code block."""
    found = []
    for block in re.findall(r"^```[^\n]*\n(.*?)^```", text, re.M | re.S):
        lines = block.splitlines()
        for i, line in enumerate(lines):
            if line.startswith("$ ") and re.search(r"\bbigdiv\b", line):
                shown = []
                for more in lines[i + 1:]:
                    if more.startswith("$ "):
                        break
                    shown.append(more)
                found.append((line[2:], "".join(s + "\n" for s in shown).encode()))
    return found


def man_examples(page):
    """The same from the man page's EXAMPLES, rendered in UTF-8: each run
    of lines indented as an example's command is, is one block."""
    rendered = subprocess.run(["groff", "-man", "-Tutf8", "-P-cbou", "-rLL=1000n", page],
                              check=True, capture_output=True, text=True).stdout
    part = rendered.split("EXAMPLES", 1)[-1].split("NOTES", 1)[0].splitlines()
    commands = [line for line in part if line.lstrip().startswith("$ ")]
    if not commands:
        return []
    indent = len(commands[0]) - len(commands[0].lstrip())
    text, inside = "", False
    for line in part:
        example = line.startswith(" " * indent) and line.strip()
        if example and not inside:
            text += "```\n"
        elif not example and inside:
            text += "```\n"
        inside = bool(example)
        if example:
            text += line[indent:] + "\n"
    return examples(text + ("```\n" if inside else ""))


def examples_disagree(program, emulator, readme, page):
    """Where an example's shown output is not what its command prints, and
    where the Output section's bytes are not the program's."""
    found = []
    shown = [("README.md", c, o) for c, o in examples(readme)]
    shown += [("the man page", c, o) for c, o in man_examples(page)]
    runnable = [(w, c, o) for w, c, o in shown if o and c.startswith("printf ")]
    if not any(w == "README.md" and "--utf8" in c for w, c, _ in runnable):
        found.append("README.md shows no example of --utf8 with its output")
    if not any(w == "the man page" and "--utf8" in c for w, c, _ in runnable):
        found.append("the man page shows no example of --utf8 with its output")
    with tempfile.TemporaryDirectory() as scratch:
        wrapper = os.path.join(scratch, "bigdiv")
        with open(wrapper, "w") as f:
            f.write("#!/bin/sh\nexec " + " ".join(emulator + [os.path.abspath(program)]) +
                    ' "$@"\n')
        os.chmod(wrapper, 0o755)
        env = dict(os.environ, PATH=scratch + os.pathsep + os.environ["PATH"])
        for where, command, output in runnable:
            got = subprocess.run(["sh", "-c", command], env=env, capture_output=True).stdout
            if got != output:
                found.append(f"{where}: `{command}` prints {got!r}, the example shows {output!r}")
    blocks = re.findall(r"^```\n([0-9A-F ]+)\n```", section(readme, "Output"), re.M)
    wanted = [(["3 7"], []), (["3 7"], ["--utf8"])]
    if len(blocks) != len(wanted):
        found.append(f"README.md's Output section shows {len(blocks)} byte listings, not 2")
    for listing, (pair, args) in zip(blocks, wanted):
        got = subprocess.run(emulator + [program] + args, input=pair[0].encode(),
                             capture_output=True).stdout
        if got != bytes.fromhex(listing):
            found.append(f"README.md's Output shows {listing} for {pair[0]!r} {' '.join(args)}; "
                         f"the program writes {got.hex(' ').upper()}")
    return found


CODE_SUFFIXES = (".h", ".cpp", ".py", ".cmake", ".txt", ".json", ".in")


def code_names(root):
    """Every word of the tree's code outside its comments, and patterns for
    the names CMake makes in loops (`name_${var}`)."""
    words, made = set(), []
    for path in glob.glob(os.path.join(root, "**", "*"), recursive=True):
        rel = os.path.relpath(path, root)
        if (not os.path.isfile(path) or rel.startswith(("build", ".git", "fuzz/corpus")) or
                not (path.endswith(CODE_SUFFIXES) or os.access(path, os.X_OK)) or
                os.path.samefile(path, __file__)):
            continue
        try:
            text = read(path)
        except UnicodeDecodeError:
            continue
        text = re.sub(r"//[^\n]*", "", text) if path.endswith((".h", ".cpp")) else text
        words |= set(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", text))
        if path.endswith(("CMakeLists.txt", ".cmake")):
            for name in re.findall(r"[\w${}]*\$\{\w+\}[\w${}]*", text):
                literal = re.sub(r"\$\{\w+\}", "", name)
                if len(literal) >= 4:
                    made.append(re.compile(re.sub(r"\\\$\\\{\w+\\\}", r"\\w+",
                                                  re.escape(name))))
    return words, made


def comment_problems(root, extra=()):
    """What the comments under src/ name in backticks or as paths, and what
    doc/ names in backticks as code, that the tree lacks: a path must be a
    file (from the tree's top, from src/ or src/arithmetic/, or from the
    commenting file's folder), a name a word of the code. `extra` adds
    (file, comment) pairs, for the check of the check."""
    words, made = code_names(root)
    tree = {os.path.relpath(p, root) for p in glob.glob(os.path.join(root, "**", "*"),
                                                         recursive=True)}

    def is_file(token, here):
        token = token.rstrip(".,:;)")
        return any(os.path.normpath(os.path.join(base, token)) in tree
                   for base in ("", "src", "src/arithmetic", os.path.dirname(here)))

    def is_name(token):
        name = token.replace("()", "").split("::")[-1]
        return name in words or any(m.fullmatch(name) for m in made)

    chunks = []
    for path in sorted(glob.glob(os.path.join(root, "src", "**", "*.*"), recursive=True)):
        rel = os.path.relpath(path, root)
        chunks += [(rel, c, True) for c in re.findall(r"//([^\n]*)", read(path))]
    for path in sorted(glob.glob(os.path.join(root, "doc", "*.md"))):
        chunks.append((os.path.relpath(path, root), read(path), False))
    chunks += [(rel, c, True) for rel, c in extra]
    found = []
    for rel, text, in_code in chunks:
        for token in re.findall(r"`([^`\n]+)`", text):
            token = token.strip()
            if in_code and re.fullmatch(r"[\w.-]+(/[\w.-]+)*\.(h|cpp|md|py|cmake)", token):
                if not is_file(token, rel):
                    found.append(f"{rel}: a comment names {token}, which is no file")
            elif re.fullmatch(r"[A-Za-z_]\w*(::[A-Za-z_]\w*)*(\(\))?", token) and (
                    in_code or "_" in token or "::" in token or token.endswith("()")):
                if not is_name(token):
                    found.append(f"{rel}: {'a comment' if in_code else 'it'} names {token}, "
                                 "which the code does not have")
        if in_code:
            for token in re.findall(r"(?<![\w`/.])((?:[\w-]+/)+[\w-]+\.(?:h|cpp|md|py|cmake))",
                                    text):
                if not is_file(token, rel):
                    found.append(f"{rel}: a comment names {token}, which is no file")
    return found


def main():
    root, program = sys.argv[1], sys.argv[2]
    emulator = sys.argv[3:4]
    repo = Repository(root)
    documents = ["README.md"] + sorted(
        os.path.relpath(p, root) for p in glob.glob(os.path.join(root, "doc", "*.md")))
    texts = {name: read(os.path.join(root, name)) for name in documents}

    # The check must see each kind of broken reference before it is trusted.
    broken = ("\n`src/arithmetic/no_such_file.h` `scripts/no-such-script` "
              "[x](doc/no-such-page.md) [y](doc/design.md#no-such-heading)\n"
              "```\ncmake --preset no-such-preset && ctest --preset no-such-tests\n"
              "cmake -S . -B build -DBIGDIV_NO_SUCH_OPTION=ON\n./LICENSE\n```\n")
    caught = problems(repo, "README.md", texts["README.md"] + broken)
    for needle in ["no_such_file.h", "no-such-script", "no-such-page.md", "no-such-heading",
                   "preset no-such-preset", "preset no-such-tests", "BIGDIV_NO_SUCH_OPTION",
                   "LICENSE is run as a command"]:
        if not any(needle in c for c in caught):
            print(f"docs_test: the check missed a broken reference: {needle}")
            return 1

    # And the check of the comments, on a comment naming a file and a name
    # that are not there.
    caught = comment_problems(root, [("src/x.h", " see numbers/no_such_file.h and `no_such_name`")])
    for needle in ["no_such_file.h", "no_such_name"]:
        if not any(needle in c for c in caught):
            print(f"docs_test: the check of the comments missed {needle}")
            return 1

    found = comment_problems(root)
    for name, text in texts.items():
        found += problems(repo, name, text)
    help_text = subprocess.run(emulator + [program, "--help"], check=True, capture_output=True,
                               text=True).stdout
    found += help_disagrees(texts["README.md"], help_text)
    page = os.path.join(os.path.dirname(program), "bigdiv.1")
    found += messages_disagree(root, program, emulator, texts["README.md"], page)
    found += examples_disagree(program, emulator, texts["README.md"], page)
    for f in found:
        print(f"docs_test: {f}")
    print(f"docs_test: {len(documents)} documents checked, {len(found)} problems")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
