#!/usr/bin/env python3
"""Where the programs look for their files when QIRO and HOME say nothing:
from the build tree, and once installed with `cmake --install` into a
temporary prefix. Also the manual pages, from the source tree and installed.

    locations_test.py --build build [-k NAME]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = None
CMAKE = "cmake"
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAMS = ("qiro", "qiro87")
# A start-up file and a help directory in the folder the user stands in:
# neither may be read.
HOSTILE = {
    "qirosys.cal": '"Ran qirosys.cal from the current folder\\n"\n',
    "calibdir.cal": "calhelp0.cal\n",
    "calhelp0.cal": ";HelpStart:SIN\nHelp text from the current folder\n;HelpEnd\n",
}


def run(prog, args, cwd, env_extra=None, unset=("QIRO", "qiro")):
    env = {k: v for k, v in os.environ.items() if k not in unset}
    env.update(env_extra or {})
    return subprocess.run([prog] + args, cwd=cwd, env=env, capture_output=True, timeout=60)


class Case(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.cwd = os.path.join(self.tmp.name, "cwd")
        self.home = os.path.join(self.tmp.name, "home")
        os.makedirs(self.cwd)
        os.makedirs(self.home)
        for name, text in HOSTILE.items():
            with open(os.path.join(self.cwd, name), "w") as f:
                f.write(text)

    def tearDown(self):
        self.tmp.cleanup()

    def check_program(self, prog):
        env = {"HOME": self.home}
        p = run(prog, ["2+2"], self.cwd, env)
        self.assertEqual(p.stdout, b"    4\n", prog)
        self.assertEqual(p.stderr, b"")
        p = run(prog, ["/H:SIN"], self.cwd, env)
        self.assertIn(b"SIN(x)     sine", p.stdout, prog)
        self.assertNotIn(b"current folder", p.stdout)
        self.assertNotIn(b"Cannot open", p.stdout)
        # QIRO set still names the system directory, also an empty folder.
        sysdir = os.path.join(self.tmp.name, "sys")
        os.makedirs(sysdir, exist_ok=True)
        with open(os.path.join(sysdir, "qirosys.cal"), "w") as f:
            f.write("X=5\n")
        p = run(prog, ["X*2"], self.cwd, dict(env, QIRO=sysdir))
        self.assertEqual(p.stdout, b"    X=5\n    10\n")
        p = run(prog, ["/H:SIN"], self.cwd, dict(env, QIRO=sysdir))
        self.assertIn(b"?Cannot open QIRO's Master Help Directory file", p.stdout)

    def test_build_tree_programs_use_the_source_help(self):
        for name in PROGRAMS:
            self.check_program(os.path.join(BUILD, name))

    def test_a_copy_outside_the_build_tree_does_not_use_the_current_folder(self):
        bindir = os.path.join(self.tmp.name, "bin")
        os.makedirs(bindir)
        prog = os.path.join(bindir, "qiro")
        shutil.copy(os.path.join(BUILD, "qiro"), prog)
        p = run(prog, ["2+2"], self.cwd, {"HOME": self.home})
        self.assertEqual(p.stdout, b"    4\n")

    def test_a_link_to_a_build_tree_program_uses_the_source_help(self):
        # A link on the PATH must not count as an installation: the help
        # would then be looked for in a share/qiro that is not there, or
        # worse, in an older installation's.
        bindir = os.path.join(self.tmp.name, "bin")
        os.makedirs(bindir)
        for name in PROGRAMS:
            link = os.path.join(bindir, name)
            os.symlink(os.path.join(BUILD, name), link)
            self.check_program(link)
            p = run(link, ["/D:2", "/H:SIN"], self.cwd, {"HOME": self.home})
            self.assertIn(b"qiro==>" + os.path.join(SOURCE, "help").encode() + b"/\n", p.stdout, name)

    def test_installed_programs_find_their_help_and_manual(self):
        prefix = os.path.join(self.tmp.name, "prefix")
        p = subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix], capture_output=True)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        for name in PROGRAMS:
            self.check_program(os.path.join(prefix, "bin", name))
        mandir = os.path.join(prefix, "share", "man")
        for name in PROGRAMS:
            # A whole page under each name, not a redirection to another.
            with open(os.path.join(mandir, "man1", name + ".1")) as f:
                self.assertTrue(f.readline().startswith(".TH "), name)
        if shutil.which("man") is None:
            self.skipTest("man is not installed")
        for name in PROGRAMS:
            page = subprocess.run(["man", "-M", mandir, name], capture_output=True,
                                  env=dict(os.environ, MANPAGER="cat", PAGER="cat", MANWIDTH="80"))
            self.assertEqual(page.returncode, 0, page.stderr)
            self.assertIn(b"qiro87", page.stdout)
            self.assertIn(b"EXAMPLES", page.stdout)


class ManualPages(unittest.TestCase):
    def test_each_page_opens_from_the_source_tree(self):
        for name in PROGRAMS:
            with open(os.path.join(SOURCE, "man", name + ".1")) as f:
                self.assertTrue(f.readline().startswith(".TH "), name)
        if shutil.which("man") is None:
            self.skipTest("man is not installed")
        for name in PROGRAMS:
            page = subprocess.run(["man", "-l", os.path.join("man", name + ".1")], cwd=SOURCE,
                                  capture_output=True,
                                  env=dict(os.environ, MANPAGER="cat", PAGER="cat", MANWIDTH="80"))
            self.assertEqual(page.returncode, 0, page.stderr)
            self.assertEqual(page.stderr, b"")
            self.assertIn(b"EXAMPLES", page.stdout)


def main():
    global BUILD, CMAKE
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--cmake", default="cmake")
    ap.add_argument("-k", default=None)
    args, rest = ap.parse_known_args()
    BUILD = os.path.abspath(args.build)
    CMAKE = args.cmake
    argv = [sys.argv[0]] + rest
    if args.k:
        argv += ["-k", args.k]
    unittest.main(argv=argv, verbosity=1)


if __name__ == "__main__":
    main()
