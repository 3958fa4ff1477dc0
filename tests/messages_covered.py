#!/usr/bin/env python3
"""Checks that every message the calculator defines is expected by a test.

The messages are the rows of the program's message table,
src/report/messages.def (each text a printf format: %s, %c, %d, %ld and %g
stand for what is filled in). Each one must match, with its conversions
filled in, somewhere in the expected output of some transcript case.
Messages that no transcript can bring about are in UNTRIGGERABLE, by id,
with the reason; they are not searched for, and a message listed there that
a transcript does expect is reported too, so the list stays true.

Usage: messages_covered.py [--transcripts DIR] [-v]
"""

import argparse
import ast
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import run_transcripts as rt  # noqa: E402

HERE = Path(__file__).resolve().parent
TABLE = HERE.parent / "src" / "report" / "messages.def"

ROW = re.compile(r'^MESSAGE\((\w+), (\w+), (true|false), (".*")\)\s*$')


def read_table(path=TABLE):
    """The message table's rows as (id, kind, text), in table order."""
    rows = []
    for number, line in enumerate(Path(path).read_text().splitlines(), 1):
        if not line.startswith("MESSAGE("):
            continue
        m = ROW.match(line)
        if not m:
            raise SystemExit(f"{path}:{number}: not a row of the form MESSAGE(id, kind, counts, \"text\")")
        # A C string literal of these messages reads as the same Python one.
        rows.append((m.group(1), m.group(2), ast.literal_eval(m.group(4))))
    return rows


# Messages that no transcript can bring about, by id, with the reason.
UNTRIGGERABLE = {
    "kUnknownOperation":
        "every code that reaches the operators without an earlier error has a rule there: a character "
        "that starts no token is reported by the token scanner first, and a statement shows only its "
        "first error",
    "kMathPartialLoss":
        "no failure of the elementary functions is of this kind",
    "kMathTotalLoss":
        "no failure of the elementary functions is of this kind: the trigonometric functions reduce every "
        "finite argument exactly, in degrees and in radians",
    "kMathUnknown":
        "every failure of the elementary functions has one of the six kinds, so the word is never missing",
    "kNoMemory":
        "the prime listing allocates a few small tables of fixed size, and a new variable one small record "
        "(its name and text go in the store's fixed area); no argument makes them large, and a memory limit "
        "tight enough to refuse them stops the program (and the sanitizer builds) before it reaches PRIMES "
        "or an assignment; the store's report is checked by a unit test that refuses the allocation",
    "kInterrupted":
        "needs Ctrl-C while a statement runs in continuous mode; terminal/pty_test.py checks it",
}

CONVERSIONS = {
    "%s": r"[^\n]*?",
    "%c": r"[\s\S]",
    "%d": r"-?\d+",
    "%ld": r"-?\d+",
    "%g": r"-?(?:\d+(?:\.\d*)?(?:e[-+]\d+)?|inf|nan)",
    "%%": "%",
}


def pattern(message):
    """The regular expression for a message with its conversions filled in."""
    parts = re.split(r"(%ld|%[sdcg%])", message)
    return re.compile("".join(CONVERSIONS[p] if p in CONVERSIONS else re.escape(p) for p in parts))


def expected_outputs(directory):
    """Every transcript case's expected output, as text with one character per byte."""
    outputs = []
    for path in sorted(Path(directory).glob("*.t")):
        for case in rt.parse_transcript(str(path)):
            outputs.append((f"{path.name}: {case.name}", bytes(case.expected).decode("latin-1")))
    return outputs


def main(argv=None):
    parser = argparse.ArgumentParser(description="Check that every message is expected by some transcript.")
    parser.add_argument("--transcripts", default=str(HERE / "transcripts"), help="folder of .t files")
    parser.add_argument("--table", default=str(TABLE), help="the message table")
    parser.add_argument("-v", "--verbose", action="store_true", help="name a case for every message")
    opts = parser.parse_args(argv)

    rows = read_table(opts.table)
    ids = {ident for ident, _, _ in rows}
    unknown = [m for m in UNTRIGGERABLE if m not in ids]
    if unknown:
        print("UNTRIGGERABLE names messages the table lacks:", *unknown, sep="\n  ")
        return 2
    try:
        outputs = expected_outputs(opts.transcripts)
    except rt.HarnessError as err:
        print(f"harness error: {err}")
        return 2

    missing, wrongly_untriggerable = [], []
    for ident, _, message in rows:
        rx = pattern(message)
        where = next((name for name, text in outputs if rx.search(text)), None)
        if ident in UNTRIGGERABLE:
            if where:
                wrongly_untriggerable.append((ident, message, where))
            continue
        if where is None:
            missing.append((ident, message))
        elif opts.verbose:
            print(f"ok   {ident} {message!r}: {where}")

    for ident, message in missing:
        print(f"NOT EXPECTED BY ANY TRANSCRIPT: {ident} {message!r}")
    for ident, message, where in wrongly_untriggerable:
        print(f"LISTED AS UNTRIGGERABLE BUT EXPECTED IN {where}: {ident} {message!r}")
    if opts.verbose:
        for ident, reason in UNTRIGGERABLE.items():
            print(f"--   {ident}: {reason}")
    covered = len(rows) - len(UNTRIGGERABLE) - len(missing)
    print(f"{covered} of {len(rows) - len(UNTRIGGERABLE)} messages expected by transcripts, "
          f"{len(UNTRIGGERABLE)} that none can bring about")
    return 1 if missing or wrongly_untriggerable else 0


if __name__ == "__main__":
    sys.exit(main())
