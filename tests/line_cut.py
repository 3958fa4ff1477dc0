#!/usr/bin/env python3
"""A line runs the same whether its commands are found one at a time, as
they run, or all at once before the first runs.

A short line with no trace on is cut as it runs, the end of each statement
found by the token scanner where it can be; a line of more than 62
characters is cut whole first, by the field scan. Leading blanks change
nothing else in a line, so each random line is run twice: as it is, and
behind enough blanks to make it long. Macro texts are padded the same way
in the second run, so that expansions are cut both ways too. The lines mix
what ends or hides a command's end: blanks and tabs inside and outside
quotes, strings and macro texts with blanks, ";" and "!" comments, "$",
"=", parentheses left open or closed twice, commas, macro calls whose
arguments hold quotes or ";", names too long; in one set of lines traces
switched on in the middle of a line and by a macro, run from a command
file, in two others no trace, so that the macro texts can be padded too,
run from a command file and from standard input. The two runs of a set
must print the same bytes and end alike.

Options: --prog PROGRAM (required), --seed N, --count N.
"""

import argparse
import random
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from run_transcripts import run_program  # noqa: E402

SHORT = 62  # the longest line that is cut as it runs
PAD = 70

ATOMS = ["1", "2.5", "0", "10", "3e2", "#FF", ":1:30", "`101", ".5", "A", "B", "X1", "Pi", "M(2)", "M(1,2)",
         "N", "$N", "$M(3)", "S", "P", "SQRT(4)", "SIN(30)", "GCD(4,6)", "GCD(1,2,3)", "LOG(2)", "Q", "K(1)",
         'K("a b")', 'M("x y")', "5!", "ZZZ", "FACTOR(12)", "PRIMES(1,9)", "ROUND(2.5)", 'M($"a b")',
         "M(1;2)", "W", "W+1", "V(2)", "E"]
MARKS = ["+", "-", "*", "/", "^", "%", "&", "|", "<<", ">>", "~", ",", "=", "==", ";", "!", "$", "'", '"',
         "(", ")", " ", "\t", "  ", "@", "{", "}"]
STARTS = ["", "", "", "A=", "B=", "X1=", "Q=", "M(@1)=", "S=", "T=", "Pi=", "$", "=", ")", "!", ";",
          "/O:16 ", "/I:16 ", "/F:3 ", "/R ", "/D:1 ", "/D:7 ", "C(@1,@2)=", "ABCDEFGHIJKL=", "F(X)+1="]
TEXTS = ["'@1*2'", "'3+4'", '"hi"', '"x y"', "'a b'", "'", '"', '"{A}"', "'M(@1)+1'", "'$N'", "'1 2'",
         '"a\\"b"']
MACROS = [("M(@1)", "@1*2"), ("N", "3+4"), ("K(@1)", "@1"), ("G(@1)", "A=@1 B=A+1 B")]
# Macros that switch traces on and off; without traces they run the same
# statements.
TRACING = [("W", "/D:7 1"), ("V(@1)", "@1 /D:3 @1+1"), ("E", "/D:0 2")]
UNTRACED = [("W", "1"), ("V(@1)", "@1 @1+1"), ("E", "2")]
NO_SWITCH = re.compile(r"/(?=[CEHLNQTVWXcehlnqtvwx])")
RESET = "/D:0 /O:10 /I:10 /F:12 A=1 B=2"


def expression(rng, depth=0):
    parts = []
    for _ in range(rng.randint(1, 4)):
        r = rng.random()
        if r < 0.55:
            parts.append(rng.choice(ATOMS))
        elif r < 0.65 and depth < 2:
            parts.append("(" + expression(rng, depth + 1) + ")")
        elif r < 0.72:
            parts.append(rng.choice(TEXTS))
        else:
            parts.append(rng.choice(MARKS))
        if rng.random() < 0.6:
            parts.append(rng.choice(MARKS[:6]))
    return "".join(parts)


def command(rng, traced):
    start = rng.choice(STARTS if traced else [s for s in STARTS if not s.startswith("/D")])
    if start.endswith("=") and rng.random() < 0.3:
        return start + rng.choice(TEXTS + [""])
    # A "/" that would start a command is a division here.
    return start + re.sub(r"(^|\s)/", r"\g<1>1/", expression(rng))


def lines(rng, count, traced):
    out = []
    for i in range(count):
        line = rng.choice([" ", "  ", "\t", " \t"]).join(command(rng, traced) for _ in range(rng.randint(1, 4)))
        if rng.random() < 0.1:
            line += " "
        if rng.random() < 0.05:
            line += rng.choice([" ;comment x", " !comment y"])
        # The switches are those above, also where a macro text holds a
        # line: none that lists the store, echoes lines, shows the time,
        # opens a file or ends the run.
        out.append(NO_SWITCH.sub("/1*", line)[:SHORT])
        if i % 50 == 49:
            out.append(RESET)
    return out


def script(body, traced, padded):
    """The lines behind blanks when padded; the macro texts too where no
    trace shows them."""
    pad = " " * PAD if padded else ""
    inner = pad if not traced else ""
    macros = MACROS + (TRACING if traced else UNTRACED)
    head = ["%s='%s%s'" % (name, inner, text) for name, text in macros]
    head += ['S="hello"', 'P="x y"', "A=1", "B=2"]
    return "".join(line + "\n" for line in head + [pad + line for line in body]).encode()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--prog", required=True)
    ap.add_argument("--seed", type=int, default=20270103)
    ap.add_argument("--count", type=int, default=3000)
    args = ap.parse_args()
    prog = str(Path(args.prog).resolve())
    rng = random.Random(args.seed)
    failed = 0
    # A trace at level 3 pauses for a key, which standard input would give
    # from the lines behind: traces are run from a file only.
    for traced, how in ((True, "file"), (False, "file"), (False, "stdin")):
        body = lines(rng, args.count, traced)
        how += ", traced" if traced else ", macros padded"
        runs = []
        for padded in (False, True):
            text = script(body, traced, padded)
            if how.startswith("file"):
                runs.append(run_program(prog, ["/L:lines.cal"], files={"lines.cal": text}))
            else:
                runs.append(run_program(prog, ["/C"], stdin=text))
        bare, cut_whole = runs
        if bare.timed_out or cut_whole.timed_out:
            print("%s: timed out" % how)
            failed += 1
            continue
        if (bare.stdout, bare.stderr, bare.returncode) != (cut_whole.stdout, cut_whole.stderr,
                                                           cut_whole.returncode):
            a, b = bare.stdout.split(b"\n"), cut_whole.stdout.split(b"\n")
            at = next((k for k in range(min(len(a), len(b))) if a[k] != b[k]), min(len(a), len(b)))
            print("%s: the runs differ at output line %d (exit %s and %s):\n  cut as it runs: %r\n"
                  "  cut whole:      %r" % (how, at + 1, bare.returncode, cut_whole.returncode,
                                            a[at] if at < len(a) else b"", b[at] if at < len(b) else b""))
            failed += 1
    print("line_cut: 3 x %d lines, %s" % (args.count, "FAILED" if failed else "each run twice alike"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
