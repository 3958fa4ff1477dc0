#!/usr/bin/env python3
"""doc_claims.py itself: a phrase that left its document, a figure that no
phrase checks, and a check that would pass a false figure all fail.

    test_doc_claims.py --prog build/qiro
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import doc_claims as dc  # noqa: E402

PROG = None


class DocClaims(unittest.TestCase):
    def run_on_copy(self, edit):
        """doc_claims.py on a copy of this tree's documents, changed by EDIT
        (file name: (old text, new text))."""
        with tempfile.TemporaryDirectory() as tree:
            shutil.copy(os.path.join(SOURCE, "README.md"), tree)
            for folder in ("man", "help"):
                shutil.copytree(os.path.join(SOURCE, folder), os.path.join(tree, folder), symlinks=True)
            for name, (old, new) in edit.items():
                path = os.path.join(tree, name)
                with open(path, encoding="latin-1") as f:
                    text = f.read()
                self.assertIn(old, text)
                with open(path, "w", encoding="latin-1") as f:
                    f.write(text.replace(old, new, 1))
            p = subprocess.run([sys.executable, os.path.join(HERE, "doc_claims.py"), "--prog", PROG,
                                "--source", tree, "--texts-only"], capture_output=True, text=True)
            return p.returncode, p.stdout + p.stderr

    def test_a_phrase_that_changed_fails(self):
        status, out = self.run_on_copy({"help/calhelp1.cal": ("COMB(5,2) is 10", "COMB(5,2) is 11")})
        self.assertEqual(status, 1, out)
        self.assertIn("'n!/(k!*(n-k)!): COMB(5,2) is 10; COMB(49,6) is 13983816.' is no longer in the text", out)

    def test_a_figure_that_no_phrase_checks_fails(self):
        for name, old, new, figure in (
                ("README.md", "## Exit status", "PRIMES lists them all in 9 seconds.\n\n## Exit status", "9"),
                ("man/qiro.1", ".SH FILES", "A save takes 2 ms.\n.SH FILES", "2"),
                ("help/calhelp0.cal", ";HelpEnd", "Try SIN(Pi).\n;HelpEnd", "SIN(Pi).")):
            status, out = self.run_on_copy({name: (old, new)})
            self.assertEqual(status, 1, out)
            self.assertRegex(out, r"FAIL %s:\d+: the figure in '%s' is checked by no phrase" % (name, re.escape(figure)))

    def test_checks_reject_false_figures(self):
        """Each kind of check, given a figure one off or an old wrong text."""
        false = {
            "the old AnyLog example": dc.claim("AnyLog(2,8) is 3"),
            "LCM without its exponent": dc.claim("LCM(65536,65537) is 4295032832"),
            "32 statements": dc.statements_per_line(32),
            "a console line of 157": dc.console_line(157),
            "an argument of 158": dc.argument(158),
            "a file line of 159": dc.file_line(159),
            "a name of 11": dc.name_length(11),
            "a store of 4095 bytes": dc.store_bytes(4095),
            "a string of 160": dc.string_length(160),
            "an expansion of 158": dc.expansion(158),
            "11 parameters": dc.macro_parameters(11, 11),
            "macros 21 deep": dc.macro_nesting(21),
            "files 10 deep": dc.file_nesting(10),
            "a file name of 41": dc.file_name(41),
            "a path of 80": dc.path_length(80),
            "a directory of 157": dc.directory_length(157),
            "6 help topics": dc.help_topics(6, 29),
            "a help file name of 40": dc.help_file_name(40),
            "72 digits": dc.fractional_digits(72),
            "the factorial of 171": dc.factorial_limit(171),
            "pages of 59 lines": dc.help_pages(59),
            "a history of 999 lines": dc.history_lines(999),
            "a script that says otherwise": dc.source_says("fuzz/run", r"FUZZ_JOBS:-3"),
        }
        if not dc.sanitized(PROG):
            false["PRIMES in nothing more than the program"] = dc.primes_memory(0, 1 << 20)
            if dc.statically_linked(PROG):
                false["PRIMES in 2 MB"] = dc.primes_memory(1024, 2048)
        with tempfile.TemporaryDirectory() as tmp:
            program = dc.Program(PROG, tmp)
            for what, check in false.items():
                with self.subTest(what):
                    with self.assertRaises(dc.Failed):
                        check(program)


def main():
    global PROG
    ap = argparse.ArgumentParser()
    ap.add_argument("--prog", required=True)
    args, rest = ap.parse_known_args()
    PROG = os.path.abspath(args.prog)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=1)


if __name__ == "__main__":
    main()
