#!/usr/bin/env python3
"""The calculator driven through pipes, the way another program drives it.

A driver that writes each line only once the prompt for it has come hangs
(and fails here) if the calculator holds its output back before a read that
waits. Whatever the calculator reads ahead of standard input must reach
whoever reads it next: a command file opened on standard input, a key read
in the middle of a line's statements, the program that runs after it.

    pipe_test.py --prog build/qiro [-k NAME]
"""
import argparse
import os
import select
import subprocess
import sys
import tempfile
import time
import unittest

PROG = None


def start(args, **kw):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C"}
    for k, v in os.environ.items():
        if k.startswith(("ASAN_", "UBSAN_", "LSAN_")):
            env[k] = v
    home = tempfile.mkdtemp(prefix="qiro-pipes-")
    env["HOME"] = home
    env["QIRO"] = home
    return subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, cwd=home, env=env, **kw)


class Driver:
    """Reads the calculator's output as it comes, with a time limit."""

    def __init__(self, proc):
        self.proc, self.seen = proc, b""

    def read_until(self, text, timeout=10.0):
        want = text.encode()
        deadline = time.time() + timeout
        while want not in self.seen:
            left = deadline - time.time()
            if left <= 0:
                raise AssertionError("no %r before the calculator waited; output so far: %r" % (text, self.seen))
            r, _, _ = select.select([self.proc.stdout], [], [], left)
            if r:
                chunk = os.read(self.proc.stdout.fileno(), 4096)
                if not chunk:
                    raise AssertionError("the calculator ended; output: %r" % self.seen)
                self.seen += chunk
        cut = self.seen.index(want) + len(want)
        before, self.seen = self.seen[:cut], self.seen[cut:]
        return before.decode()

    def send(self, line):
        self.proc.stdin.write(line.encode() + b"\n")
        self.proc.stdin.flush()


class PipeTest(unittest.TestCase):
    def run_with(self, args, text):
        p = start(args)
        out, _ = p.communicate(text.encode(), timeout=60)
        return p.returncode, out.decode()

    def test_each_prompt_and_result_comes_before_the_calculator_waits(self):
        p = start([PROG, "/C"])
        d = Driver(p)
        try:
            self.assertEqual(d.read_until("Qiro>"), "Qiro>")
            for line, shown in [("2+3", "    5\n"), ("A=6*7", "    A=42\n"), ('"text"', "text"),
                                ("A/2 A-2", "    21    40\n"), ('CalPrompt="next: "', "")]:
                d.send(line)
                self.assertEqual(d.read_until("next: " if line.startswith("CalPrompt") else "Qiro>"),
                                 "\n" + shown + ("next: " if line.startswith("CalPrompt") else "Qiro>"))
            d.send("/Q")
            self.assertEqual(p.wait(timeout=10), 0)
        finally:
            p.kill()
            p.stdin.close()
            p.stdout.close()

    def test_a_command_file_on_standard_input_reads_the_lines_after_its_load(self):
        status, out = self.run_with([PROG, "/C"], "/L:\\dev\\stdin\n1+1\n2+2\n")
        self.assertEqual(out, "Qiro>\n    2\n    4\nQiro>\n")

    def test_keys_read_by_a_statement_are_the_bytes_after_its_line(self):
        # At debug level 3 a macro pauses twice for a key; "K" and "L" after
        # the macro's line are those keys, and the rest runs as a line.
        status, out = self.run_with([PROG, "/C"], "M='5'\n/D:3\nM\nKL/D:0\n7\n")
        self.assertIn("pause...", out)
        self.assertTrue(out.endswith("\n    7\nQiro>\n"), out[-200:])
        self.assertNotIn("?", out)

    def test_the_next_program_reads_on_where_the_calculator_stopped(self):
        lines = "".join("%d+1\n" % i for i in range(6000))  # several blocks of input
        text = lines + "/Q\nrest of the input\n"
        expected_results = "".join("    %d\n" % (i + 1) for i in range(6000))
        script = '"$0" /C >/dev/null; cat'
        # Through a pipe, as in a shell's pipeline.
        status, out = self.run_with(["sh", "-c", script, PROG], text)
        self.assertEqual(out, "rest of the input\n")
        status, out = self.run_with([PROG, "/C"], text)
        self.assertEqual(out.replace("Qiro>\n", ""), expected_results)
        # From a file, as with "<".
        with tempfile.TemporaryFile() as f:
            f.write(text.encode())
            f.seek(0)
            out = subprocess.run(["sh", "-c", script, PROG], stdin=f, stdout=subprocess.PIPE, timeout=60).stdout
        self.assertEqual(out.decode(), "rest of the input\n")


def main():
    global PROG
    ap = argparse.ArgumentParser()
    ap.add_argument("--prog", required=True)
    ap.add_argument("-k", dest="pattern")
    args = ap.parse_args()
    PROG = os.path.abspath(args.prog)
    argv = [sys.argv[0]] + (["-k", args.pattern] if args.pattern else [])
    unittest.main(argv=argv, verbosity=2)


if __name__ == "__main__":
    main()
