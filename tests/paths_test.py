#!/usr/bin/env python3
"""File names as paths: /L, /W and the help's @ name, absolute, relative,
nested, with switches behind them, with backslashes and with the # and *
prefixes. Each case runs in a fresh tree and checks what the program printed
and every file and folder the tree holds afterwards, so that a file read
from the wrong place, or a switch or a file made from a piece of a path,
shows.

    paths_test.py --prog build/qiro [-k NAME]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

PROG = None

# The tree of every case: the program runs in cwd/, with HOME and QIRO
# naming home/ and sys/. Each file that runs prints its own word, so the
# output tells which one was read.
FIXTURES = {
    "up.cal": '"up\\n"\n',
    "data/work/units.cal": '"units\\n"\n',
    "data/h.hlp": ";HelpStart:A\nhelp from data\n;HelpEnd\n",
    "cwd/sub/x.cal": '"x\\n"\n',
    "cwd/sub/c.cal": '"c\\n"\n',
    "cwd/sub/U.CAL": '"U\\n"\n',
    "cwd/sub/dir/name.cal": '"name\\n"\n',
    "cwd/v1.2/x.cal": '"v1.2\\n"\n',
    "home/lib/fn.cal": '"fn\\n"\n',
    "sys/lib/y.cal": '"y\\n"\n',
}

NOT_FOUND = "?Cannot open .CAL file: %s: No such file or directory.\n"

# (name, arguments, output, files written, exit status); {R} is the tree's
# absolute path. Every case ends with 255, which a stray /O or /B would
# change. A written file holds X=7.
CASES = [
    ("an absolute load", ["/L:{R}/data/work/units.cal", "255"], "units\n    255\n", [], 0),
    ("an absolute save", ["X=7", "/W:{R}/data/work/s.cal", "255"],
     "    X=7  Written: {R}/data/work/s.cal      255\n", ["data/work/s.cal"], 0),
    ("an absolute load, then a switch", ["/L:{R}/data/work/units.cal/O:16", "255"], "units\n    #FF\n", [], 0),
    ("an absolute load, then an absolute save", ["X=7", "/L:{R}/data/work/units.cal/W:{R}/data/s.cal", "255"],
     "    X=7units\n  Written: {R}/data/s.cal      255\n", ["data/s.cal"], 0),
    ("a load from ./", ["/L:./sub/x.cal", "255"], "x\n    255\n", [], 0),
    ("a load from ../", ["/L:../up.cal", "255"], "up\n    255\n", [], 0),
    ("a save into ../", ["X=7", "/W:../data/s.cal/B", "255"], "    X=7  Written: ../data/s.cal      0b10+255\n",
     ["data/s.cal"], 0),
    ("a nested load, then a switch", ["/L:sub/dir/name.cal/B", "255"], "name\n    0b10+255\n", [], 0),
    ("a nested save", ["X=7", "/W:sub/dir/x.cal", "255"], "    X=7  Written: sub/dir/x.cal      255\n",
     ["cwd/sub/dir/x.cal"], 0),
    ("a folder whose name begins with a switch letter", ["/L:sub/c.cal", "255"], "c\n    255\n", [], 0),
    ("a folder with a dot", ["/L:v1.2/x.cal/B", "255"], "v1.2\n    0b10+255\n", [], 0),
    (".CAL in capitals ends the name too", ["/L:sub/U.CAL/B", "255"], "U\n    0b10+255\n", [], 0),
    ("two loads", ["/L:sub/x.cal/L:sub/dir/name.cal", "255"], "x\nname\n    255\n", [], 0),
    ("a name without .cal ends before a switch with its colon", ["/L:sub/none/L:sub/x.cal", "255"],
     NOT_FOUND % "sub/none" + "x\n    255\n", [], 1),
    ("a name without .cal runs on over a switch without one", ["/L:sub/none/B", "255"],
     NOT_FOUND % "sub/none/B" + "    255\n", [], 1),
    ("backslashes", ["/L:sub\\dir\\name.cal/L:sub\\x.cal", "255"], "name\nx\n    255\n", [], 0),
    ("a save with backslashes, then a switch", ["X=7", "/W:sub\\s.cal/O:16", "255"],
     "    X=7  Written: sub\\s.cal      #FF\n", ["cwd/sub/s.cal"], 0),
    ("a load from the home directory", ["/L:#lib/fn.cal/B", "255"], "fn\n    0b10+255\n", [], 0),
    ("a save into the home directory", ["X=7", "/W:#lib/s.cal", "255"], "    X=7  Written: #lib/s.cal      255\n",
     ["home/lib/s.cal"], 0),
    ("a load from the system directory", ["/L:*lib/y.cal", "255"], "y\n    255\n", [], 0),
    ("a save with * goes to the current directory", ["X=7", "/W:*sub/dir/s.cal", "255"],
     "    X=7  Written: *sub/dir/s.cal      255\n", ["cwd/sub/dir/s.cal"], 0),
    ("a help file by its absolute path", ["/H:a@{R}/data/h.hlp", "255"], "help from data\n    255\n", [], 0),
    ("a help file from ../", ["/H:a@../data/h.hlp", "255"], "help from data\n    255\n", [], 0),
]


def environment(root):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C", "HOME": os.path.join(root, "home"),
           "QIRO": os.path.join(root, "sys")}
    env.update((k, v) for k, v in os.environ.items() if k.startswith(("ASAN_", "UBSAN_", "LSAN_")))
    return env


def listing(root):
    """Every file and folder under root, relative to it; folders end in /."""
    found = set()
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        for d in dirs:
            found.add(os.path.normpath(os.path.join(rel, d)) + "/")
        for f in files:
            found.add(os.path.normpath(os.path.join(rel, f)))
    return found


class Paths(unittest.TestCase):
    def test_cases(self):
        for name, args, out, written, status in CASES:
            with self.subTest(name):
                # Under /tmp itself, so that the absolute names stay within
                # the 40 characters a name may have.
                root = tempfile.mkdtemp(prefix="q", dir="/tmp")
                try:
                    os.makedirs(os.path.join(root, "cwd"))
                    os.makedirs(os.path.join(root, "home"))
                    os.makedirs(os.path.join(root, "sys"))
                    for path, text in FIXTURES.items():
                        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                        with open(os.path.join(root, path), "w") as f:
                            f.write(text)
                    before = listing(root)
                    argv = [a.replace("{R}", root) for a in args]
                    p = subprocess.run([PROG] + argv, cwd=os.path.join(root, "cwd"), env=environment(root),
                                       stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
                    self.assertEqual(p.stdout.decode("latin-1"), out.replace("{R}", root), argv)
                    self.assertEqual(p.stderr, b"")
                    self.assertEqual(p.returncode, status)
                    self.assertEqual(listing(root), before | set(written), argv)
                    for path in written:
                        with open(os.path.join(root, path)) as f:
                            self.assertIn("\nX=7\n", f.read(), path)
                finally:
                    shutil.rmtree(root, True)


def main():
    global PROG
    ap = argparse.ArgumentParser()
    ap.add_argument("--prog", required=True)
    args, rest = ap.parse_known_args()
    PROG = os.path.abspath(args.prog)
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
