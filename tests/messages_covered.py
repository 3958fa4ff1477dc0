#!/usr/bin/env python3
"""Checks that every message the calculator defines is expected by a test.

MESSAGES holds each message text as the program's sources print it (a
printf format: %s, %c, %d, %ld and %g stand for what is filled in). Each one
must match, with its conversions filled in, somewhere in the expected output
of some transcript case. Messages that no transcript can bring about are in
UNTRIGGERABLE, with the reason; they are not searched for, and a message
listed there that a transcript does expect is reported too, so the list
stays true.

Usage: messages_covered.py [--transcripts DIR] [-v]
"""

import argparse
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import run_transcripts as rt  # noqa: E402

# The messages, in the order of the subsystems that print them.
MESSAGES = [
    # command reader, statement interpreter, switches
    '?Too many commands (Max=%d) in line or macro:\n "%s"\n Discarding remainder of text, continuing...\n',
    "?Variables must be A..Z [A..Z 0..9].\n",
    '?Variable name "%s" too long.\n',
    '?Cannot alter or delete permanent variable "Pi".\n',
    "?Variable %s was not defined.\n",
    '?Illegal switch "/N%c", ignored.\n',
    '?Invalid switch syntax "%c", ignored.\n',
    # token scanner
    '?Found "(" when expecting an operator.\n',
    '?Found ")" when expecting a value.\n',
    '?Unmatched ")".\n',
    '?Unmatched "(".\n',
    '?Variable "%s" not found.\n',
    '?Macro "%s" not found.\n',
    '?Macro "%s" definition syntax error.\n',
    '?Unknown operator "%c".\n',
    # precedence evaluator; the token is shown as a text ("end of text", ",")
    "?Found value %g when expecting an operator.\n",
    '?Found "%s" when expecting a value.\n',
    "?Comma argument delimiter missing.\n",
    # operators and functions
    "?Division by Zero\n",
    "?Modulus by Zero\n",
    "?Factorial overflow %g!\n",
    "?Factorial of %g is not defined.\n",
    '?Unknown operator "%c" found.\n',
    "?%s() Division by Zero.\n",
    "?%s() DOMAIN error.\n",
    "?Permutations of %g taken %g at a time is not defined.\n",
    # failures of the elementary functions, one per kind
    "?DOMAIN error %s(%g)=%g  from  %s\n",
    "?SINGULARITY error %s(%g)=%g  from  %s\n",
    "?OVERFLOW error %s(%g)=%g  from  %s\n",
    "?UNDERFLOW error %s(%g)=%g  from  %s\n",
    "?TOTAL-LOSS of SIGNIFICANCE error %s(%g)=%g  from  %s\n",
    "?PARTIAL-LOSS of SIGNIFICANCE error %s(%g)=%g  from  %s\n",
    "? error %s(%g)=%g  from  %s\n",
    # display options, number reading and writing
    '?Illegal base "%g", must be [2..36] or 60, ignored.\n',
    "?Max fractional digits must be [0..71], ignored.\n",
    '?Illegal syntax "%c" after /S\n',
    "?Base Prefix (%g) must be [2..36] or 60.\n",
    "?Illegal sexagesimal syntax.\n",
    "?Cannot convert %g to sexagesimal notation.\n",
    # texts that stand in for a failed substitution in a string
    "?Undef-Macro.",
    "?Undef-Var.",
    "?Illegal String Syntax.",
    "?$%s",
    # variable store and macros
    "?Var string buffer overflow.\n",
    "?Max nested macro depth exceeded; max=%d.\n",
    "?Too many macro parameters; max=%d.\n",
    "?Macro parameter name too long; max=%d chars.\n",
    "?Macro argument list not terminated\n",
    "?Wrong number of parameters in macro.\n",
    "?Macro expansion buffer overflow; Max=%d chars.\n",
    # command files and help
    "?QIRO file nested too deep; max depth=%d\n",
    "?Cannot open .CAL file: %s.\n",
    "?Cannot open .CAL file: %s (name longer than %d characters).\n",
    "?Cannot write .CAL file: %s.\n",
    "?Cannot open QIRO's Master Help Directory file %s.\n Trying default help.\n",
    "?Cannot open help file %s.\n",
    '%%Help not available on "%s"\n',
    # FACTOR and PRIMES
    "?Cannot FACTOR any integer greater than %ld.\n",
    "?Zero has no prime factors.\n",
    "?Primes(min=>0,max<=%s): Arguments out of range.\n",
    "?Not enough free memory.\n",
    # Ctrl-C in continuous mode
    "?Interrupted.\n",
]

UNTRIGGERABLE = {
    "?Variables must be A..Z [A..Z 0..9].\n":
        "the field scanner takes a statement as an assignment only when the run of letters and digits "
        "that begins it ends at \"=\" or \"(\", so the statement interpreter's walk over the same run "
        "always ends at one of the two",
    '?Unknown operator "%c" found.\n':
        "every code that reaches the operators without an earlier error has a rule there: a character "
        "that starts no token is reported by the token scanner first, and a statement shows only its "
        "first error",
    "?PARTIAL-LOSS of SIGNIFICANCE error %s(%g)=%g  from  %s\n":
        "no failure of the elementary functions is of this kind",
    "? error %s(%g)=%g  from  %s\n":
        "every failure of the elementary functions has one of the six kinds, so the word is never missing",
    "?Not enough free memory.\n":
        "the prime listing allocates a few small tables of fixed size; no argument makes them large, and "
        "a memory limit tight enough to refuse them stops the program (and the sanitizer builds) before "
        "it reaches PRIMES",
    "?Interrupted.\n":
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
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description="Check that every message is expected by some transcript.")
    parser.add_argument("--transcripts", default=str(here / "transcripts"), help="folder of .t files")
    parser.add_argument("-v", "--verbose", action="store_true", help="name a case for every message")
    opts = parser.parse_args(argv)

    unknown = [m for m in UNTRIGGERABLE if m not in MESSAGES]
    if unknown:
        print("UNTRIGGERABLE names messages that MESSAGES lacks:", *map(repr, unknown), sep="\n  ")
        return 2
    try:
        outputs = expected_outputs(opts.transcripts)
    except rt.HarnessError as err:
        print(f"harness error: {err}")
        return 2

    missing, wrongly_untriggerable = [], []
    for message in MESSAGES:
        rx = pattern(message)
        where = next((name for name, text in outputs if rx.search(text)), None)
        if message in UNTRIGGERABLE:
            if where:
                wrongly_untriggerable.append((message, where))
            continue
        if where is None:
            missing.append(message)
        elif opts.verbose:
            print(f"ok   {message!r}: {where}")

    for message in missing:
        print(f"NOT EXPECTED BY ANY TRANSCRIPT: {message!r}")
    for message, where in wrongly_untriggerable:
        print(f"LISTED AS UNTRIGGERABLE BUT EXPECTED IN {where}: {message!r}")
    if opts.verbose:
        for message, reason in UNTRIGGERABLE.items():
            print(f"--   {message!r}: {reason}")
    covered = len(MESSAGES) - len(UNTRIGGERABLE) - len(missing)
    print(f"{covered} of {len(MESSAGES) - len(UNTRIGGERABLE)} messages expected by transcripts, "
          f"{len(UNTRIGGERABLE)} that none can bring about")
    return 1 if missing or wrongly_untriggerable else 0


if __name__ == "__main__":
    sys.exit(main())
