#!/usr/bin/env python3
"""Checks of the transcript runner itself, against a stand-in program.

The stand-in treats each argument as an action, so a case can make it print
exact bytes, echo its input, show its sandbox, fail or hang.
"""

import io
import os
import sys
import tempfile
import textwrap
import unittest
from contextlib import redirect_stdout
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import run_transcripts as rt  # noqa: E402

STAND_IN = """\
import os, sys, time
for action in sys.argv[1:]:
    verb, _, arg = action.partition(":")
    if verb == "hex":
        sys.stdout.buffer.write(bytes.fromhex(arg))
    elif verb == "stdin":
        data = sys.stdin.buffer.read()
        sys.stdout.write(f"stdin {len(data)} bytes\\n")
        sys.stdout.flush()
        sys.stdout.buffer.write(data)
    elif verb == "sandbox":
        cwd = os.getcwd()
        print("home ok" if os.environ["HOME"] == os.path.join(cwd, "home") else "home wrong")
        print("sys ok" if os.environ["QIRO"] == os.path.join(cwd, "sys") else "sys wrong")
        # Python's own C-locale coercion adds LC_CTYPE in this process.
        print(" ".join(sorted(k for k in os.environ if k != "LC_CTYPE")))
        print(os.environ["LANG"])
    elif verb == "cat":
        sys.stdout.buffer.write(open(arg, "rb").read())
    elif verb == "ls":
        print(" ".join(sorted(os.listdir(arg))))
    elif verb == "err":
        sys.stderr.write(arg)
    elif verb == "exit":
        sys.stdout.flush()
        sys.exit(int(arg))
    elif verb == "sleep":
        time.sleep(float(arg))
    elif verb == "abort":
        sys.stdout.flush()
        os.abort()
    elif verb == "args":
        print("|".join(sys.argv[2:]))
        break
    elif verb == "write":
        fd = os.open("written", os.O_WRONLY | os.O_CREAT)
        for _ in range(2):
            try:
                print("wrote", os.write(fd, b"x" * int(arg)))
            except OSError as err:
                print(err.strerror)
"""


def write_transcript(directory, text):
    path = os.path.join(directory, "case.t")
    Path(path).write_text(textwrap.dedent(text))
    return path


class EscapeTests(unittest.TestCase):
    def test_escapes_decode_to_bytes(self):
        table = [
            ("plain", b"plain\n"),
            ("", b"\n"),
            (r"a\\b", b"a\\b\n"),
            (r"\t\r\n\f\a\e\0", b"\t\r\n\f\a\x1b\0\n"),
            (r"\x41\xff\x0a", b"A\xff\n\n"),
            (r"\01", b"\x001\n"),
            (r"no newline\c", b"no newline"),
            (r"\c", b""),
            ("ü", "ü".encode() + b"\n"),
        ]
        for text, expected in table:
            with self.subTest(text=text):
                self.assertEqual(bytes(rt.unescape(text, "t")), expected)

    def test_bad_escapes_are_harness_errors(self):
        for text in [r"\q", r"\x4", r"\xg0", r"a\cb", "ends in \\", r"\"", r"\u0041"]:
            with self.subTest(text=text):
                with self.assertRaises(rt.HarnessError):
                    rt.unescape(text, "t")

    def test_shown_output_reads_back_as_the_same_bytes(self):
        # Failure reports show actual output as data lines; pasting them into a
        # transcript must expect exactly that output.
        samples = [
            bytes(range(256)),
            b"    4\n",
            b"no end",
            b"\n\n",
            b"trailing blank \n",
            b"\\c\n",
            b"\x000\n",
        ]
        for data in samples:
            with self.subTest(data=data):
                decoded = bytearray()
                for line in rt.as_data_lines(data):
                    marker, has_text, rest = line.partition(" ")
                    self.assertEqual(marker, ">")
                    decoded += rt.unescape(rest, "t") if has_text else b"\n"
                self.assertEqual(bytes(decoded), data)


class ParseTests(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def parse(self, text):
        return rt.parse_transcript(write_transcript(self.tmp.name, text))

    def test_case_fields(self):
        cases = self.parse(r"""
            # a comment
            #
            ### first
            $ 'a b' "c d" e\ f
            < line one
            <
            file home/qiroini.cal
            | A=1
            |
            # comments do not end a file block
            | B=2\c
            file data.txt
            > out
            >
            >  two blanks in front
            status 3
            timeout 2.5

            ### second
            $
            > x\c
            """)
        first, second = cases
        self.assertEqual(first.name, "first")
        self.assertEqual(first.args, ["a b", "c d", "e f"])
        self.assertEqual(bytes(first.stdin), b"line one\n\n")
        self.assertEqual({k: bytes(v) for k, v in first.files.items()},
                         {"home/qiroini.cal": b"A=1\n\nB=2", "data.txt": b""})
        self.assertEqual(bytes(first.expected), b"out\n\n two blanks in front\n")
        self.assertEqual((first.status, first.timeout), (3, 2.5))
        self.assertEqual(first.line, 4)
        self.assertEqual(second.args, [])
        self.assertIsNone(second.stdin)
        self.assertIsNone(second.status)
        self.assertEqual(bytes(second.expected), b"x")

    def test_malformed_files_are_harness_errors(self):
        table = [
            ("data before a case", "$ 1\n"),
            ("no $ line", "### a\n> 1\n"),
            ("two $ lines", "### a\n$ 1\n$ 2\n"),
            ("| outside a file block", "### a\n$ 1\n| x\n"),
            ("| after another line", "### a\n$ 1\nfile f\n> y\n| x\n"),
            ("duplicate case name", "### a\n$ 1\n### a\n$ 2\n"),
            ("unnamed case", "### \n$ 1\n"),
            ("unknown line", "### a\n$ 1\nexpect 4\n"),
            ("marker without space", "### a\n$ 1\n>4\n"),
            ("section-style comment", "## heading\n### a\n$ 1\n"),
            ("bad escape", "### a\n$ 1\n> \\q\n"),
            ("unbalanced quote", "### a\n$ 'x\n"),
            ("bad status", "### a\n$ 1\nstatus one\n"),
            ("two statuses", "### a\n$ 1\nstatus 0\nstatus 1\n"),
            ("bad timeout", "### a\n$ 1\ntimeout 0\n"),
            ("bad fsize", "### a\n$ 1\nfsize big\n"),
            ("absolute fixture", "### a\n$ 1\nfile /etc/x\n"),
            ("escaping fixture", "### a\n$ 1\nfile ../x\n"),
            ("duplicate fixture", "### a\n$ 1\nfile x\nfile x\n"),
            ("raw carriage return", "### a\n$ 1\n> x\r\n"),
        ]
        for label, text in table:
            with self.subTest(label):
                path = os.path.join(self.tmp.name, "bad.t")
                Path(path).write_bytes(text.encode())
                with self.assertRaises(rt.HarnessError):
                    rt.parse_transcript(path)


class RunTests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.prog = os.path.join(cls.tmp.name, "stand-in")
        Path(cls.prog).write_text(f"#!{sys.executable}\n{STAND_IN}")
        os.chmod(cls.prog, 0o755)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def run_cases(self, text, **options):
        path = write_transcript(self.tmp.name, text)
        out = io.StringIO()
        with redirect_stdout(out):
            counts = rt.run_file(path, self.prog, **options)
        return counts, out.getvalue()

    def test_passing_cases(self):
        counts, report = self.run_cases(r"""
            ### exact bytes without a final newline
            $ hex:2020202034 hex:0a1b5b410a hex:7a
            >     4
            > \e[A
            > z\c
            status 0

            ### no stdin lines means empty standard input
            $ stdin
            > stdin 0 bytes

            ### stdin lines are fed with their newlines
            $ stdin
            < 1+1
            <
            < /Q\c
            > stdin 7 bytes
            > 1+1
            >
            > /Q\c

            ### the sandbox has its own home and system folders and a clean environment
            $ sandbox ls:home ls:sys
            > home ok
            > sys ok
            > HOME LANG PATH QIRO
            > C
            > qiroini.cal
            > qirosys.cal
            file home/qiroini.cal
            | X=1
            file sys/qirosys.cal

            ### fixture files hold their lines
            $ cat:home/qiroini.cal cat:notes/a.txt
            file home/qiroini.cal
            | A=2
            | tab\there
            file notes/a.txt
            | last\c
            > A=2
            > tab	here
            > last\c

            ### arguments follow shell quoting
            $ args '1 + 2' "a\"b" \$x
            > 1 + 2|a"b|$x

            ### the status is checked when given
            $ exit:1
            status 1

            ### a file size limit makes a write stop there, then fail
            $ write:100
            fsize 10
            > wrote 10
            > File too large
            """)
        self.assertEqual(counts, (8, 0), report)

    def test_a_wrapper_runs_the_program_and_stretches_the_timeouts(self):
        text = r"""
            ### the wrapper is in front of the program
            $ sandbox sleep:0.4
            timeout 0.2
            > home ok
            > sys ok
            > HOME LANG PATH QIRO WRAPPED
            > C
            """
        counts, report = self.run_cases(text, wrap=["env", "WRAPPED=1"], timeout_factor=10, jobs=2)
        self.assertEqual(counts, (1, 0), report)
        counts, report = self.run_cases(text, wrap=["env", "WRAPPED=1"])
        self.assertIn("timed out after 0.2 s", report)

    def test_errors_only_compares_no_output(self):
        counts, report = self.run_cases("### a\n$ hex:35\n> 4\n", check_output=False)
        self.assertEqual(counts, (1, 0), report)
        counts, report = self.run_cases("### a\n$ hex:35 err:x\n> 4\n", check_output=False)
        self.assertEqual(counts, (0, 1), report)

    def test_each_fault_fails_its_case(self):
        table = [
            ("one byte differs", "$ hex:2020202035\n>     4\\c\n", "standard output differs"),
            ("missing final newline", "$ hex:34\n> 4\n", "standard output differs"),
            ("extra output", "$ hex:340a35\n> 4\n", "standard output differs"),
            ("wrong status", "$ exit:1\nstatus 0\n", "exit status 1, expected 0"),
            ("standard error used", "$ err:oops\n", "wrote to standard error"),
            ("crash", "$ abort\n", "killed by signal SIGABRT"),
            ("hang", "$ sleep:30\ntimeout 0.5\n", "timed out"),
        ]
        for label, body, reason in table:
            with self.subTest(label):
                counts, report = self.run_cases(f"### {label}\n{body}")
                self.assertEqual(counts, (0, 1), report)
                self.assertIn(reason, report)

    def test_report_shows_control_characters_visibly(self):
        _, report = self.run_cases("### c\n$ hex:411b0942\n> A\n")
        self.assertIn("+> A\\e\\tB\\c", report)
        self.assertIn("first difference at byte 1", report)


if __name__ == "__main__":
    unittest.main()
