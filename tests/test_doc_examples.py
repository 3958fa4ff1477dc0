#!/usr/bin/env python3
"""doc_examples.py itself: it finds the examples of each kind of document,
runs them, and fails on every one that does not print what is shown.

    test_doc_examples.py --prog build/qiro
"""
import argparse
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PROG = None
MAN_HEADER = '.TH QIRO 1 "" "Qiro %s" "User Commands"\n'

GOOD_README = """Intro

```
$ qiro 2+2
    4
$ cat sub/x.cal
X=7
$ ./run '/L:sub\\\\x.cal' 'X*2'   # a comment for the reader
    X=7
    14
```

```sh
./run /H:SIN
```
"""

GOOD_MAN = """.SH EXAMPLES
.nf
$ qiro \\(aqX=(1+2)\\(aq \\(aq"a\\e\\e"\\(aq
    X=3a\\e
.fi
"""

GOOD_HELP = """;HelpStart:X
Text:
  $ qiro /C
  Qiro>A=2 A*3
      A=2    6
  Qiro>/Q
Text again, and an output with an empty line in it:
     $ qiro 'PRIMES(0,3)'
       1  2  3

          3 primes were calculated.
          3 primes between 0 and 3.
         3
;HelpEnd
"""


class DocExamples(unittest.TestCase):
    def run_on(self, readme="", man="", help_text=""):
        with tempfile.TemporaryDirectory() as tree:
            os.makedirs(os.path.join(tree, "man"))
            os.makedirs(os.path.join(tree, "help"))
            version = subprocess.run([PROG, "--version"], capture_output=True).stdout.split()[1].decode().rstrip(",")
            files = {"README.md": readme, "man/qiro.1": MAN_HEADER % version + man, "help/h.cal": help_text}
            for name, text in files.items():
                with open(os.path.join(tree, name), "w") as f:
                    f.write(text)
            p = subprocess.run([sys.executable, os.path.join(HERE, "doc_examples.py"), "--prog", PROG,
                                "--source", tree], capture_output=True, text=True)
            return p.returncode, p.stdout + p.stderr

    def test_examples_of_every_kind_pass(self):
        status, out = self.run_on(GOOD_README, GOOD_MAN, GOOD_HELP)
        self.assertEqual(status, 0, out)
        self.assertIn("6 examples run", out)

    def test_a_wrong_output_fails_with_its_place(self):
        for readme, man, help_text, where in (
                (GOOD_README.replace("    14", "    15"), "", "", "README.md:8"),
                ("", GOOD_MAN.replace("X=3", "X=4"), "", "man/qiro.1:4"),
                ("", "", GOOD_HELP.replace("A=2    6", "A=2    7"), "help/h.cal:3"),
                # An output line too many: the end of the block is part of the example.
                ("", "", GOOD_HELP.replace("         3\n", "         3\n         4\n"), "help/h.cal:8")):
            status, out = self.run_on(readme, man, help_text)
            self.assertEqual(status, 1, out)
            self.assertIn("FAIL " + where, out)

    def test_commands_it_cannot_run_fail(self):
        status, out = self.run_on("```\n$ ls\nx\n```\n")
        self.assertEqual(status, 1)
        self.assertIn("cannot run: ls", out)

    def test_the_manual_page_footer_names_the_release(self):
        global MAN_HEADER
        saved = MAN_HEADER
        MAN_HEADER = '.TH QIRO 1 "" "Qiro 0.0.%s" "User Commands"\n'
        try:
            status, out = self.run_on(GOOD_README)
        finally:
            MAN_HEADER = saved
        self.assertEqual(status, 1)
        self.assertIn("does not name Qiro", out)


def main():
    global PROG
    ap = argparse.ArgumentParser()
    ap.add_argument("--prog", required=True)
    args, rest = ap.parse_known_args()
    PROG = os.path.abspath(args.prog)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=1)


if __name__ == "__main__":
    main()
