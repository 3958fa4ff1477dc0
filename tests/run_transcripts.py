#!/usr/bin/env python3
"""Run transcript tests against one calculator program.

A transcript file (tests/transcripts/*.t) holds cases. Each case gives the
program's arguments, optional standard input and fixture files, and the exact
standard output expected:

    ### <case name>          starts a case (names are unique within a file)
    $ <args>                 the arguments, split by POSIX shell rules;
                             exactly one per case; "$" alone: no arguments
    < <text>                 one line of standard input (text + newline);
                             "<" alone is an empty line. Without any "<"
                             line standard input is empty (/dev/null).
    file <relpath>           a fixture file, written before the run, made of
    | <text>                 the "|" lines that follow it (text + newline)
    > <text>                 one line of expected standard output;
                             ">" alone is an empty line
    status <n>               expected exit status (default: not checked)
    timeout <seconds>        overrides the default of 10 seconds
    fsize <bytes>            the largest file the program may write (its
                             RLIMIT_FSIZE; SIGXFSZ keeps its default action,
                             which ends a program that does not ignore it
                             itself); fixtures are written before

Outside those lines, empty lines and lines starting with "# " (or a lone "#")
are comments. Any other line is a harness error.

In "<", "|" and ">" text a backslash starts an escape: \\\\ \\t \\r \\n \\f \\a
\\e (ESC) \\0 (NUL) \\xHH, and a trailing \\c ends the line without its
newline. No other backslash sequence is allowed. Everything after the single
space that follows the marker is text, so trailing blanks count; write them as
\\x20 to keep them visible.

Each case runs in a fresh temporary directory, which is also the working
directory. HOME and QIRO point at its empty subfolders "home" and "sys", so
"file home/qiroini.cal" and "file sys/qirosys.cal" become start-up files. The
environment holds only PATH, LANG=C, HOME and QIRO (plus ASAN_*, UBSAN_* and
LSAN_* settings, if set, so sanitizer runs can be tuned).

A case passes when standard output matches byte for byte, the exit status
matches (if given), the program neither crashed nor timed out, and it wrote
nothing to standard error: the calculator prints everything, messages
included, to standard output, and sanitizer reports land on standard error.

Usage: run_transcripts.py --prog build/qiro [-k NAME] [-v] [-j N]
                          [--wrap 'CMD ARGS'] [--timeout-factor F] [--errors-only]
                          [FILE.t ...]
--wrap puts a command in front of the program (valgrind, for instance), and
--timeout-factor stretches every case's timeout for such slow runs.
--errors-only compares no output, for wrappers that change the arithmetic.
Exit status: 0 all cases passed, 1 some case failed, 2 a harness error
(a malformed transcript or a missing program).
"""

import argparse
import concurrent.futures
import difflib
import os
import shlex
import signal
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path, PurePosixPath

DEFAULT_TIMEOUT = 10.0
PASSED_ENV_PREFIXES = ("ASAN_", "UBSAN_", "LSAN_")

ESCAPES = {
    "\\": b"\\",
    "t": b"\t",
    "r": b"\r",
    "n": b"\n",
    "f": b"\f",
    "a": b"\a",
    "e": b"\x1b",
    "0": b"\0",
}
HEX_DIGITS = "0123456789abcdefABCDEF"


class HarnessError(Exception):
    """A transcript that breaks the format, or a program that cannot run."""


@dataclass
class Case:
    name: str
    path: str
    line: int
    args: list | None = None
    stdin: bytearray | None = None
    files: dict = field(default_factory=dict)
    expected: bytearray = field(default_factory=bytearray)
    status: int | None = None
    timeout: float | None = None
    fsize: int | None = None

    @property
    def where(self):
        return f"{self.path}:{self.line}"


@dataclass
class Result:
    stdout: bytes
    stderr: bytes
    returncode: int | None  # None when the run timed out
    timed_out: bool


def unescape(text, where):
    """Turn the text of one data line into bytes, newline included unless \\c ends it."""
    out = bytearray()
    newline = True
    i = 0
    while i < len(text):
        ch = text[i]
        if ch != "\\":
            out += ch.encode("utf-8")
            i += 1
            continue
        if i + 1 == len(text):
            raise HarnessError(f"{where}: lone backslash at the end of the line (write \\\\)")
        esc = text[i + 1]
        if esc in ESCAPES:
            out += ESCAPES[esc]
            i += 2
        elif esc == "x":
            digits = text[i + 2:i + 4]
            if len(digits) != 2 or any(c not in HEX_DIGITS for c in digits):
                raise HarnessError(f"{where}: \\x needs two hexadecimal digits")
            out.append(int(digits, 16))
            i += 4
        elif esc == "c":
            if i + 2 != len(text):
                raise HarnessError(f"{where}: \\c may only end a line")
            newline = False
            i += 2
        else:
            raise HarnessError(f"{where}: unknown escape \\{esc}")
    if newline:
        out += b"\n"
    return out


def check_fixture_path(rel, where):
    path = PurePosixPath(rel)
    if not rel or path.is_absolute() or ".." in path.parts or rel.endswith("/"):
        raise HarnessError(f"{where}: fixture path must be a relative file path inside the case directory: {rel!r}")
    return str(path)


def parse_transcript(path):
    """Read one transcript file into a list of cases."""
    try:
        text = Path(path).read_bytes().decode("utf-8")
    except UnicodeDecodeError as err:
        raise HarnessError(f"{path}: not UTF-8 text ({err})") from None
    lines = text.split("\n")
    if lines[-1] == "":
        lines.pop()

    cases = []
    names = set()
    case = None
    fixture = None  # the file whose "|" lines are being collected
    for lineno, line in enumerate(lines, 1):
        where = f"{path}:{lineno}"
        if "\r" in line:
            raise HarnessError(f"{where}: raw carriage return; write \\r in data text")
        if line.startswith("### "):
            name = line[4:].strip()
            if not name:
                raise HarnessError(f"{where}: case without a name")
            if name in names:
                raise HarnessError(f"{where}: second case named {name!r}")
            names.add(name)
            case = Case(name, path, lineno)
            cases.append(case)
            fixture = None
            continue
        if line == "" or line == "#" or line.startswith("# "):
            continue
        if case is None:
            raise HarnessError(f"{where}: data before the first '### <case name>' line")

        marker, has_text, rest = line.partition(" ")
        if marker != "|":
            fixture = None
        if marker in ("<", ">", "|"):
            data = unescape(rest, where) if has_text else bytearray(b"\n")
            if marker == "<":
                if case.stdin is None:
                    case.stdin = bytearray()
                case.stdin += data
            elif marker == ">":
                case.expected += data
            else:
                if fixture is None:
                    raise HarnessError(f"{where}: '|' line outside a 'file' block")
                case.files[fixture] += data
        elif marker == "$":
            if case.args is not None:
                raise HarnessError(f"{where}: second '$' line in case {case.name!r}")
            try:
                case.args = shlex.split(rest)
            except ValueError as err:
                raise HarnessError(f"{where}: cannot split arguments: {err}") from None
        elif marker == "file":
            rel = check_fixture_path(rest, where)
            if rel in case.files:
                raise HarnessError(f"{where}: fixture {rel!r} given twice")
            case.files[rel] = bytearray()
            fixture = rel
        elif marker == "status":
            if case.status is not None:
                raise HarnessError(f"{where}: second 'status' line")
            try:
                case.status = int(rest)
            except ValueError:
                raise HarnessError(f"{where}: status needs a whole number") from None
        elif marker == "timeout":
            if case.timeout is not None:
                raise HarnessError(f"{where}: second 'timeout' line")
            try:
                case.timeout = float(rest)
            except ValueError:
                raise HarnessError(f"{where}: timeout needs a number of seconds") from None
            if not case.timeout > 0:
                raise HarnessError(f"{where}: timeout must be positive")
        elif marker == "fsize":
            if case.fsize is not None:
                raise HarnessError(f"{where}: second 'fsize' line")
            try:
                case.fsize = int(rest)
            except ValueError:
                raise HarnessError(f"{where}: fsize needs a whole number of bytes") from None
            if case.fsize < 0:
                raise HarnessError(f"{where}: fsize cannot be negative")
        else:
            raise HarnessError(
                f"{where}: unknown line {line!r} (comments start with '# ', cases with '### ')")

    for case in cases:
        if case.args is None:
            raise HarnessError(f"{case.where}: case {case.name!r} has no '$' line")
    return cases


# Sets the file size limit, then becomes the program. A launcher of its own
# instead of a pre-exec hook, which is not safe while cases run in threads.
# Python ignores SIGXFSZ, and an ignored signal stays ignored across exec:
# the launcher puts the default action back, so that the program meets the
# limit as it would from a shell.
FSIZE_LAUNCHER = ("import os, resource, signal, sys\n"
                  "signal.signal(signal.SIGXFSZ, signal.SIG_DFL)\n"
                  "size = int(sys.argv[1])\n"
                  "resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))\n"
                  "os.execvp(sys.argv[2], sys.argv[2:])\n")


def run_program(prog, args, stdin=None, files=None, timeout=DEFAULT_TIMEOUT, wrap=(), fsize=None):
    """Run prog once in a fresh sandbox directory and collect what it did."""
    with tempfile.TemporaryDirectory(prefix="qiro-case-") as tmp:
        home = os.path.join(tmp, "home")
        sysdir = os.path.join(tmp, "sys")
        os.mkdir(home)
        os.mkdir(sysdir)
        for rel, data in (files or {}).items():
            target = os.path.join(tmp, rel)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(data)
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C",
            "HOME": home,
            "QIRO": sysdir,
        }
        env.update((k, v) for k, v in os.environ.items() if k.startswith(PASSED_ENV_PREFIXES))
        io = {"input": bytes(stdin)} if stdin is not None else {"stdin": subprocess.DEVNULL}
        command = [*wrap, prog, *args]
        if fsize is not None:
            command = [sys.executable, "-c", FSIZE_LAUNCHER, str(fsize), *command]
        try:
            proc = subprocess.run(command, cwd=tmp, env=env, capture_output=True,
                                  timeout=timeout, **io)
        except subprocess.TimeoutExpired as err:
            return Result(err.stdout or b"", err.stderr or b"", None, True)
        except OSError as err:
            raise HarnessError(f"cannot run {prog}: {err}") from None
        return Result(proc.stdout, proc.stderr, proc.returncode, False)


def escape_bytes(data):
    """Write bytes in the escape language of data lines."""
    out = []
    for b in data:
        ch = chr(b)
        if ch == "\\":
            out.append("\\\\")
        elif ch in "\t\r\f\a\x1b\0":
            out.append({"\t": "\\t", "\r": "\\r", "\f": "\\f", "\a": "\\a",
                        "\x1b": "\\e", "\0": "\\0"}[ch])
        elif b < 32 or b >= 127:
            out.append(f"\\x{b:02x}")
        else:
            out.append(ch)
    text = "".join(out)
    if text.endswith(" "):
        # A trailing blank would be invisible in a diff.
        text = text[:-1] + "\\x20"
    return text


def as_data_lines(data, marker=">"):
    """Show bytes as the data lines that would produce them."""
    if not data:
        return []
    pieces = bytes(data).split(b"\n")
    ends_with_newline = pieces[-1] == b""
    if ends_with_newline:
        pieces.pop()
    lines = [f"{marker} {escape_bytes(p)}" if p else marker for p in pieces]
    if not ends_with_newline:
        lines[-1] += "\\c"
    return lines


def first_difference(expected, actual):
    limit = min(len(expected), len(actual))
    pos = next((i for i in range(limit) if expected[i] != actual[i]), limit)
    line = expected[:pos].count(b"\n") + 1
    column = pos - (expected.rfind(b"\n", 0, pos) + 1) + 1
    return f"first difference at byte {pos} (line {line}, column {column})"


def describe_failure(case, result, timeout_factor=1.0, check_output=True):
    """The reasons a case failed, as printable lines; empty when it passed."""
    problems = []
    if result.timed_out:
        problems.append(f"timed out after {(case.timeout or DEFAULT_TIMEOUT) * timeout_factor:g} s")
    elif result.returncode < 0:
        try:
            signame = signal.Signals(-result.returncode).name
        except ValueError:
            signame = str(-result.returncode)
        problems.append(f"killed by signal {signame}")
    elif case.status is not None and result.returncode != case.status:
        problems.append(f"exit status {result.returncode}, expected {case.status}")
    if result.stderr:
        problems.append("wrote to standard error:")
        problems += ["  " + line for line in as_data_lines(result.stderr, "!")]
    if check_output and result.stdout != case.expected:
        problems.append("standard output differs, " + first_difference(bytes(case.expected), result.stdout))
        problems += difflib.unified_diff(as_data_lines(case.expected), as_data_lines(result.stdout),
                                         "expected", "actual", lineterm="")
    return problems


def run_file(path, prog, name_filter=None, verbose=False, wrap=(), timeout_factor=1.0, jobs=1,
             check_output=True):
    """Run the cases of one file; return (passed, failed)."""
    passed = failed = 0
    cases = [c for c in parse_transcript(path) if not name_filter or name_filter in c.name]

    def run(case):
        return run_program(prog, case.args, case.stdin, case.files,
                           (case.timeout or DEFAULT_TIMEOUT) * timeout_factor, wrap, case.fsize)

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        results = list(pool.map(run, cases))
    for case, result in zip(cases, results):
        problems = describe_failure(case, result, timeout_factor, check_output)
        if problems:
            failed += 1
            print(f"FAIL {case.where}: {case.name}")
            print(f"     $ {shlex.join(case.args)}")
            for line in problems:
                print("     " + line)
        else:
            passed += 1
            if verbose:
                print(f"ok   {case.where}: {case.name}")
    return passed, failed


def main(argv=None):
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description="Run calculator transcript tests.")
    parser.add_argument("--prog", required=True, help="the program under test, e.g. build/qiro")
    parser.add_argument("-k", dest="name_filter", help="run only cases whose name contains this text")
    parser.add_argument("-v", "--verbose", action="store_true", help="list passing cases too")
    parser.add_argument("-j", "--jobs", type=int, default=1, help="cases run at once (default 1)")
    parser.add_argument("--wrap", default="",
                        help="a command put in front of the program, e.g. 'valgrind -q --error-exitcode=99'")
    parser.add_argument("--timeout-factor", type=float, default=1.0,
                        help="multiply every case's timeout (for slow wrappers)")
    parser.add_argument("--errors-only", action="store_true",
                        help="do not compare standard output: fail only on a crash, a hang, standard error "
                             "or a wrong exit status")
    parser.add_argument("files", nargs="*", help="transcript files (default: all of tests/transcripts)")
    opts = parser.parse_args(argv)

    prog = os.path.abspath(opts.prog)
    if not os.access(prog, os.X_OK):
        print(f"harness error: {opts.prog} is not an executable program", file=sys.stderr)
        return 2
    files = opts.files or sorted(str(p) for p in (here / "transcripts").glob("*.t"))

    passed = failed = 0
    harness_errors = 0
    for path in files:
        try:
            p, f = run_file(path, prog, opts.name_filter, opts.verbose, shlex.split(opts.wrap),
                            opts.timeout_factor, opts.jobs, not opts.errors_only)
        except (HarnessError, OSError) as err:
            print(f"harness error: {err}")
            harness_errors += 1
            continue
        passed += p
        failed += f
    print(f"{os.path.basename(prog)}: {passed} passed, {failed} failed")
    if harness_errors:
        return 2
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
