#!/usr/bin/env python3
"""Runs the examples of the documentation: README.md, the manual pages and
the help files, against one program, and checks that each prints exactly
what the text shows.

    doc_examples.py --prog build/qiro [--list] [-k TEXT]

An example is a line "$ COMMAND" followed by the lines it prints:

- README.md: inside a fenced code block; the output runs to the next "$"
  line or the end of the block.
- man/*.1: inside .nf/.fi; roff escapes are read as the page shows them.
- help/*.cal: a line of help text that begins with blanks and "$ "; its
  output is the lines after it that are indented as far as the "$" (that
  indent taken off), up to the next "$" line, a marker line or a line with
  less indent.

COMMAND is "qiro", "qiro87" or "./run" with arguments (the program under
test runs them, with QIRO unset and an empty HOME), or "cat FILE", whose
shown lines become that file. An output line that begins with the prompt
"Qiro>" is typed: the rest of it goes to standard input. The examples of one
block share a folder, so a file one of them writes is there for the next.
An example of --version runs only with the program it names, since that is
what it prints.
SKIPPED lists the examples that cannot run here, by their command line.
"""
import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROMPT = "Qiro>"
PROGRAM_WORDS = ("qiro", "qiro87", "./run")

# Examples that need a terminal or the current time, by command line.
SKIPPED = {
    "qiro /T": "shows the date and time of the moment it runs",
}

ROFF_ESCAPES = {r"\(aq": "'", r"\(dq": '"', r"\e": "\\", r"\&": "", r"\-": "-", r"\(ti": "~", r"\(ha": "^", r"\(ga": "`"}


def where(path, n):
    return "%s:%d" % (os.path.relpath(path, SOURCE), n)


class Example:
    def __init__(self, where, block, command):
        self.where = where      # file:line
        self.block = block      # examples of one block share a folder
        self.command = command  # the text after "$ "
        self.output = []        # the lines shown after it


def unroff(line, where):
    def one(m):
        text = m.group(0)
        if text not in ROFF_ESCAPES:
            raise SystemExit("%s: roff escape %s in an example; add it to ROFF_ESCAPES" % (where, text))
        return ROFF_ESCAPES[text]
    return re.sub(r"\\(\(..|.)", one, line)


def from_readme(path):
    examples, block, current, fenced = [], 0, None, False
    for n, line in enumerate(open(path, encoding="utf-8").read().split("\n"), 1):
        if line.startswith("```"):
            fenced = not fenced
            block += 1
            current = None
        elif fenced and line.startswith("$ "):
            current = Example(where(path, n), (path, block), line[2:])
            examples.append(current)
        elif fenced and current:
            current.output.append(line)
    return examples


def from_man(path):
    examples, block, current, nofill = [], 0, None, False
    for n, line in enumerate(open(path, encoding="utf-8").read().split("\n"), 1):
        here = where(path, n)
        if line.startswith(".nf"):
            nofill, current = True, None
            block += 1
        elif line.startswith(".fi"):
            nofill, current = False, None
        elif nofill and line.startswith("$ "):
            current = Example(here, (path, block), unroff(line[2:], here))
            examples.append(current)
        elif nofill and current:
            if line.startswith((".", "'")):
                raise SystemExit("%s: a roff request inside an example" % here)
            current.output.append(unroff(line, here))
    return examples


def from_help(path):
    examples, block, current, indent = [], 0, None, ""
    lines = open(path, encoding="latin-1").read().split("\n")
    for n, line in enumerate(lines, 1):
        m = re.match(r"( +)\$ (.*)", line)
        if m:
            if current is None:
                block += 1
            indent = m.group(1)
            current = Example(where(path, n), (path, block), m.group(2))
            examples.append(current)
        elif current and line.startswith(indent) and not line.startswith(";"):
            current.output.append(line[len(indent):])
        elif current and line == "" and n < len(lines) and lines[n].startswith(indent + " "):
            current.output.append("")  # an empty line inside the output
        else:
            current = None
    return examples


def collect():
    examples = from_readme(os.path.join(SOURCE, "README.md"))
    for name in sorted(os.listdir(os.path.join(SOURCE, "man"))):
        if name.endswith(".1") and not os.path.islink(os.path.join(SOURCE, "man", name)):
            examples += from_man(os.path.join(SOURCE, "man", name))
    for name in sorted(os.listdir(os.path.join(SOURCE, "help"))):
        if name.endswith(".cal"):
            examples += from_help(os.path.join(SOURCE, "help", name))
    for e in examples:
        # Trailing empty lines end a block; they are not output.
        while e.output and e.output[-1] == "":
            e.output.pop()
    return examples


def shell_words(command):
    """The words of a command line, as the shell splits them: a "#" at the
    start of a word begins a comment, one inside a word does not."""
    quote = None
    for i, ch in enumerate(command):
        if quote:
            if ch == quote:
                quote = None
        elif ch in "'\"":
            quote = ch
        elif ch == "#" and (i == 0 or command[i - 1].isspace()):
            command = command[:i]
            break
    return shlex.split(command)


def for_other_program(prog, e):
    """--version names the program that runs, so its example holds only for
    the program it names ("./run" runs qiro)."""
    words = shell_words(e.command)
    if "--version" not in words[1:]:
        return False
    named = "qiro" if words[0] == "./run" else words[0]
    return named != os.path.basename(prog)


def run_example(prog, e, folder, home):
    words = shell_words(e.command)
    if not words:
        return "an empty command"
    if words[0] == "cat" and len(words) == 2:
        path = os.path.join(folder, words[1])
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("".join(line + "\n" for line in e.output))
        return None
    if words[0] not in PROGRAM_WORDS:
        return "a command this test cannot run: %s (write qiro, qiro87, ./run or cat)" % words[0]
    typed, expected = [], []
    for line in e.output:
        if line.startswith(PROMPT):
            typed.append(line[len(PROMPT):] + "\n")
            line = PROMPT
        expected.append(line)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C", "HOME": home}
    env.update((k, v) for k, v in os.environ.items() if k.startswith(("ASAN_", "UBSAN_", "LSAN_")))
    p = subprocess.run([prog] + words[1:], cwd=folder, env=env, input="".join(typed).encode("latin-1"),
                       capture_output=True, timeout=60)
    want = "".join(line + "\n" for line in expected)
    got = p.stdout.decode("latin-1")
    if got != want or p.stderr:
        return "expected:\n%s\nprinted:\n%s%s" % (
            "".join("| %s\n" % line for line in want.split("\n")[:-1]),
            "".join("| %s\n" % line for line in got.split("\n")[:-1] + ([got.split("\n")[-1]] if not got.endswith("\n") else [])),
            "\nstandard error:\n" + p.stderr.decode("latin-1") if p.stderr else "")
    return None


def version_in_man_pages(prog):
    """The footer of each manual page names the release --version prints."""
    out = subprocess.run([prog, "--version"], capture_output=True).stdout.decode()
    m = re.match(r"qiro(?:87)? (\S+), ", out)
    if not m:
        return ["--version printed %r" % out]
    failures = []
    for name in sorted(os.listdir(os.path.join(SOURCE, "man"))):
        path = os.path.join(SOURCE, "man", name)
        if name.endswith(".1") and not os.path.islink(path):
            th = [l for l in open(path, encoding="utf-8") if l.startswith(".TH ")]
            if not th or '"Qiro %s"' % m.group(1) not in th[0]:
                failures.append("%s: the .TH line does not name Qiro %s: %r" % (path, m.group(1), th[:1]))
    return failures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--prog", required=True)
    ap.add_argument("--source", default=None, help="the tree whose documents to read (default: this one)")
    ap.add_argument("--list", action="store_true", help="list the examples found")
    ap.add_argument("-k", default=None, help="run only examples whose command holds this text")
    args = ap.parse_args()
    prog = os.path.abspath(args.prog)
    if args.source:
        global SOURCE
        SOURCE = os.path.abspath(args.source)
    examples = collect()
    if args.list:
        for e in examples:
            print("%s: $ %s%s" % (e.where, e.command, "   (skipped)" if e.command in SKIPPED else ""))
        return 0
    failures = version_in_man_pages(prog)
    stale = set(SKIPPED) - {e.command for e in examples} if not args.source else set()
    failures += ["SKIPPED names an example that no document holds: %s" % s for s in sorted(stale)]
    ran = skipped = 0
    with tempfile.TemporaryDirectory() as tmp:
        folders = {}
        for e in examples:
            if args.k and args.k not in e.command:
                continue
            if e.command in SKIPPED or for_other_program(prog, e):
                skipped += 1
                continue
            if e.block not in folders:
                folder = os.path.join(tmp, "block%d" % len(folders))
                os.makedirs(os.path.join(folder, "home"))
                folders[e.block] = folder
            folder = folders[e.block]
            problem = run_example(prog, e, folder, os.path.join(folder, "home"))
            ran += 1
            if problem:
                failures.append("%s: $ %s\n%s" % (e.where, e.command, problem))
    for f in failures:
        print("FAIL " + f + "\n")
    print("%d examples run, %d skipped, %d failed" % (ran, skipped, len(failures)))
    return 1 if failures or ran == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
