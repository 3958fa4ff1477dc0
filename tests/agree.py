#!/usr/bin/env python3
"""qiro and qiro87 must print the same bytes for the same statements.

A fixed-seed generator makes batches of statements (switches, number texts in
every notation, expressions, assignments); each batch runs once through both
programs as command-line arguments, in a sandbox like the transcript tests'.
Standard output and exit status must be identical, standard error empty.
A mismatch is narrowed to the first statement of its batch that makes the
outputs differ.

Dense batches then print every function and fractional powers with all the
digits of their doubles, a batch of hard cases: arguments whose
extended-precision result lies a hair from half-way between two doubles,
and every base function of the angle family at the points where the rules
of the angle units act (exact values, zeros, poles, domain edges).

To extend the generator, add to the tables below (SWITCHES,
BINARY_OPERATORS, HARD_CASES) or add a maker to Generator.number /
Generator.statement; FUNCTIONS comes from the function-name table.

Options: --seed N, --batches N, --per-batch N, --per-function N, --show
(print the batches instead of running them).
"""

import argparse
import os
import random
import re
import shlex
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from run_transcripts import as_data_lines, run_program  # noqa: E402

SEED = 1987
BATCHES = 200
PER_BATCH = 20  # the start-up list holds 31 commands
PER_FUNCTION = 100
TIMEOUT = 20.0
MAX_REPORTS = 5
MAX_STATEMENT = 150  # console lines hold 156 characters; keep arguments alike

# Switches that change how numbers are read and written. Each batch starts
# with a few of them, and some appear between statements.
SWITCHES = [
    "/O:16", "/O:2", "/O:60", "/O:16.5", "/O:8", "/O:36", "/O:10", "/O:3", "/O:7",
    "/F:3", "/F:0", "/F:8", "/F:12", "/F:1", "/F:71",
    "/B", "/NB",
    "/I:16", "/I:10", "/I:2", "/I:8", "/I:36", "/I:16.5", "/I:60",
    # Traces that print internal values: the writer's line (level 0) and
    # every operation with its operands (level 1).
    "/D:0", "/D:1", "/ND",
]

# Infix operators, with the weight of each in the mix.
BINARY_OPERATORS = {
    "+": 6, "-": 6, "*": 6, "/": 5, "%": 3, "^": 3,
    "&": 2, "|": 2, "||": 2, "<<": 2, ">>": 2, "~&": 1, "~|": 1,
}

# Every library function with its number of arguments, read from the
# function table so that none is left out. Both programs round every
# elementary function correctly, so all of them belong here.
FUNCTION_TABLE = Path(__file__).resolve().parent.parent / "src" / "eval" / "function_table.h"


def function_table():
    """(name, number of arguments) of each function, in table order: the
    angle family's base functions, the same with the suffixes 2 and 3, then
    the others."""
    text = FUNCTION_TABLE.read_text()

    def rows(start):
        table = text[text.index(start):]
        return table[:table.index("};")]

    bases = re.findall(r'\{"([A-Z]+)",', rows("kAngleEntries[kAngleBases] = {"))
    entries = [(base + suffix, 1) for suffix in ("", "2", "3") for base in bases]
    entries += [(name, int(arity)) for name, arity in
                re.findall(r'\{"([A-Z0-9]+)",\s*(\d+)\s*,', rows("kPlainEntries[] = {"))]
    if not {"ATAN", "PRIMES"} <= {name for name, _ in entries}:
        raise SystemExit(f"agree: cannot read the function table in {FUNCTION_TABLE}")
    return entries


FUNCTIONS = function_table()
# Listings and the random generator get arguments of their own: small, so
# that a listing stays short.
SMALL_ARGUMENTS = {"PRIMES", "FACTOR", "RAND"}

# Arguments a hair from where the C library's extended-precision result,
# rounded once, gives the wrong double (in radians, /R), and the example of
# a degree-mode ATAN that showed even at the default digits.
HARD_CASES = [
    "EXP(685.24365994909681)", "EXP(548.88579308124008)", "LOG(416166.17669088498)",
    "LOG(501218.42886535247)", "SIN(-2.4569572164154936)", "SIN(5.1713388445800064)",
    "COS(2.6521419437948808)", "COS(-6.8467830816112683)", "TAN(-0.4638344929984819)",
    "TAN(1.2690998611830526)", "SINH(15.930565904691903)", "SINH(-11.233065778269649)",
    "COSH(17.067074398555697)", "COSH(2.7716031716790113)", "TANH(1.0061932610604973)",
    "TANH(-2.2860917844949697)", "ASIN(-0.056313187523343577)", "ASIN(0.6523495475937966)",
    "ACOS(-0.36432748729786524)", "ACOS(0.54516162063524876)", "ATAN(6.1558763542098269)",
    "ATAN(-0.29769355711317758)", "33.978405689580192^-10.185738420701178",
    "16.442548528311985^2.2835903297958637", "78.276697915590219^-20.207679743903753",
    "/NR", "ATAN(1.2131552695184737)", "/F:0", "(ATAN(1.2131552695184737)-50.5)*1e15",
]
# The inverse hyperbolic functions and the logarithms of base 10 and 2,
# where the extended result rounded once is the wrong double (radians).
MORE_HARD_CASES = [
    "ASINH(0.27192495010867973)", "ASINH(1.8118669272895709)",
    "ACOSH(15.57596197228942)", "ACOSH(1.0057239587260614)", "ATANH(0.00013089901173313559)",
    "ATANH(0.68672520659762637)", "LOG10(0.34405851119208058)", "LOG10(2.1154170624576754)",
    "LOG2(0.67554556106432317)", "LOG2(0.0094516196556022683)",
]

# The rules of the angle units: exact values and zeros at multiples of 15
# degrees and next to them, reduction of large angles, zeros and poles
# next to multiples of pi/2 in radians, the domain edges of the inverse
# functions and the double range of the hyperbolic ones.
ANGLE_POINTS_DEGREES = ["0", "15", "30", "45", "60", "90", "120", "135", "180", "225", "270", "300", "360",
                        "-30", "-90", "-180", "7200", "1e15", "395824185999390", "89.9999999", "1e-8",
                        "1e-320", "40707.58", "-41000"]
ANGLE_POINTS_RADIANS = ["Pi", "Pi/2", "-Pi", "3*Pi/2", "2*Pi", "1e-10", "1e-320", "710.4758600739439",
                        "711", "1.0000000000000002", "0.9999999999999999", "-1.0000000000000002", "2", "0.5",
                        "1e300", "1e-300"]

VARIABLES = ["A", "B", "X", "Y", "Z", "Q1", "VAL", "N2"]

DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"

EDGE_NUMBERS = [
    "0", "1", "2", "7", "10", "255", "1000", "65535", "65536",
    "2147483647", "2147483648", "4294967295", "4294967296", "9007199254740993",
    "0.1", "0.5", "1.5", "3.25", ".5", "5.", "0.30000000000000004",
    "1e3", "1E-3", "2.5e-7", "1e15", "1e16", "1e22", "1e300", "1e308",
    "1.7976931348623157e308", "2.2250738585072014e-308", "4.9e-324", "1e-320",
    "1e400", "12e", "123456789012345678901234567890",
    # Where the writer's rounding or the reader's digit-by-digit sums matter.
    "0.7", "0.123", "3e-1", "1.0000000000005", "1.0000000000004", "9.9999999999999e12",
    "0.0166666666666666", "4e-13", "5e-13", "-4e-13", "2147483647.5", "2147483647.9999999",
    "0.1111111111111111111111111111111111111111",
    # Powers of the base that lie half-way between doubles, or nearly.
    "1e23", "1e210", "7e-5", "0b3+1e-122200", "0b6+1e54", "0b7+1e203",
]


class Generator:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.assigned = []

    def digits(self, base, count):
        text = "".join(self.rng.choice(DIGITS[:base]) for _ in range(count))
        return text.lower() if self.rng.random() < 0.3 else text

    def sign(self):
        return self.rng.choice(["", "", "", "-", "+"])

    def decimal(self):
        r = self.rng
        whole = r.choice(["", "0", str(r.randint(1, 99)), str(r.randint(1, 10**r.randint(1, 18)))])
        text = whole or "0"
        if r.random() < 0.5:
            text = whole + "." + self.digits(10, r.randint(0, 17))
        if r.random() < 0.3:
            text += r.choice(["e", "E"]) + r.choice(["", "-", "+"]) + str(r.randint(0, 330))
        return text

    def in_base(self, base):
        r = self.rng
        text = self.digits(base, r.randint(1, 12))
        if r.random() < 0.3:
            text += "." + self.digits(base, r.randint(0, 8))
        if base <= 14 and r.random() < 0.15:
            text += "e" + r.choice(["", "-"]) + self.digits(base, 1)
        return text

    def sexagesimal(self):
        r = self.rng
        fields = [str(r.randint(0, 99)) if r.random() < 0.9 else "" for _ in range(3)]
        if r.random() < 0.3:
            fields[2] += "." + self.digits(10, r.randint(1, 4))
        if r.random() < 0.05:
            fields.pop()  # a missing field is a syntax error
        text = ":".join(fields)
        if r.random() < 0.1:
            text += "e" + str(r.randint(0, 3))
        return text

    def number(self):
        """One number text, in any of the notations the reader accepts."""
        r = self.rng
        kind = r.choices(
            ["edge", "decimal", "hex", "octal", "prefixed", "sexagesimal", "plain"],
            weights=[3, 6, 3, 2, 3, 2, 2])[0]
        if kind == "edge":
            return r.choice(EDGE_NUMBERS)
        if kind == "decimal":
            return self.decimal()
        if kind == "plain":
            # Digits of some base without a prefix, read in whatever the
            # input base is; they must start with a digit to be a number.
            return r.choice("0123456789") + self.in_base(r.randint(2, 36))
        if kind == "hex":
            return "#" + self.sign() + self.in_base(16)
        if kind == "octal":
            return "`" + self.sign() + self.in_base(8)
        if kind == "prefixed":
            base = r.choice([2, 3, 8, 10, 16, 36, 60, r.randint(2, 36), r.choice([0, 1, 37, 61])])
            sign = r.choice(["+", "-", "+", ""])
            if base == 60:
                return f"0b60{sign}{self.sexagesimal()}"
            return f"0b{base}{sign}{self.in_base(max(base, 2))}"
        return ":" + self.sign() + self.sexagesimal()

    def operand(self, depth):
        r = self.rng
        if self.assigned and r.random() < 0.15:
            return r.choice(self.assigned)
        if FUNCTIONS and depth > 0 and r.random() < 0.15:
            name, arity = r.choice(FUNCTIONS)
            if name in SMALL_ARGUMENTS:
                args = ",".join(self.small() for _ in range(arity))
                if name == "PRIMES":
                    low = r.randint(0, 1000)
                    args = f"{low},{low + r.randint(0, 100)}"
            else:
                args = ",".join(self.expr(depth - 1) for _ in range(arity))
            return f"{name}({args})"
        return self.number()

    def small(self):
        r = self.rng
        return r.choice([str(r.randint(0, 40)), str(r.randint(0, 171)), "-1", "0.5", "3.5", "-2", "1.5", "170", "171",
                         "31", "32", "65537", "170.5"])

    def expr(self, depth):
        r = self.rng
        choice = r.random()
        if depth <= 0 or choice < 0.25:
            return self.operand(depth)
        if choice < 0.35:
            return "(" + self.expr(depth - 1) + ")"
        if choice < 0.42:
            return "-" + self.operand(depth - 1)
        if choice < 0.47:
            return "~" + self.operand(depth - 1)
        if choice < 0.52:
            return r.choice([self.small(), "(" + self.small() + ")", "(-" + self.small() + ")"]) + "!"
        op = r.choices(list(BINARY_OPERATORS), weights=list(BINARY_OPERATORS.values()))[0]
        left = self.expr(depth - 1)
        if op == "^":
            # Whole exponents, where qiro87 rounds the exact power, and
            # fractional ones, where it tests the rounding of the library's.
            if r.random() < 0.5:
                right = r.choice(["", "-", "(-"]) + str(r.randint(0, 400))
                right += ")" if right.startswith("(") else ""
            else:
                right = r.choice([self.decimal(), "(" + self.expr(depth - 1) + ")"])
        elif op in ("<<", ">>") and r.random() < 0.7:
            right = self.small()
        else:
            right = self.expr(depth - 1)
        return left + op + right

    def statement(self):
        r = self.rng
        kind = r.choices(["expr", "number", "assign", "switch"], weights=[10, 4, 2, 1])[0]
        if kind == "number":
            return self.number()
        if kind == "switch":
            return r.choice(SWITCHES)
        text = self.expr(r.randint(1, 4))
        while len(text) > MAX_STATEMENT:
            text = self.expr(r.randint(1, 3))
        if kind == "assign":
            name = r.choice(VARIABLES)
            if name not in self.assigned:
                self.assigned.append(name)
            return f"{name}={text}"
        return text

    def batch(self, size):
        self.assigned = []
        r = self.rng
        head = r.sample(SWITCHES, r.choice([0, 1, 1, 2, 3]))
        return head + [self.statement() for _ in range(size - len(head))]


def argument(rng):
    """An argument for the dense function batches: all magnitudes, and the
    ranges where the functions do their work."""
    kind = rng.random()
    if kind < 0.3:
        x = rng.uniform(-1, 1)
    elif kind < 0.6:
        x = rng.uniform(-10, 10)
    elif kind < 0.8:
        x = rng.uniform(-720, 720)
    else:
        x = 10 ** rng.uniform(-6, 8) * rng.choice([1, -1])
    return repr(x)


def function_batches(seed, count):
    """Batches that print many results of every function and of fractional
    powers with all their digits (/F:71 writes a double's exact value), in
    radians and in degrees, and the hard cases."""
    rng = random.Random(seed)
    statements = []
    for name, arity in FUNCTIONS:
        if name in SMALL_ARGUMENTS:
            continue
        for _ in range(count):
            statements.append(f"{name}({','.join(argument(rng) for _ in range(arity))})")
    for _ in range(count * 8):
        base = repr(10 ** rng.uniform(-3, 3))
        exponent = repr(rng.uniform(-40, 40)) if rng.random() < 0.8 else str(rng.randint(4097, 10**6))
        statements.append(f"{base}^{exponent}" if exponent[0] != "-" else f"{base}^({exponent})")
    rng.shuffle(statements)
    batches = []
    for i in range(0, len(statements), PER_BATCH):
        mode = ["/R"] if (i // PER_BATCH) % 2 == 0 else []
        batches.append(["/F:71", *mode, *statements[i:i + PER_BATCH]])
    batches.append(["/R", "/F:71", *HARD_CASES])
    batches.append(["/R", "/F:71", *MORE_HARD_CASES])
    # Every base function at every point of the angle rules, in both units.
    bases = [name for name, arity in FUNCTIONS[:24]]
    for unit, points in (([], ANGLE_POINTS_DEGREES), (["/R"], ANGLE_POINTS_RADIANS)):
        statements = [f"{name}({point})" for name in bases for point in points]
        for i in range(0, len(statements), PER_BATCH):
            batches.append(["/F:71", *unit, *statements[i:i + PER_BATCH]])
    return batches


def outcome(prog, args):
    result = run_program(prog, args, timeout=TIMEOUT)
    return result.stdout, result.returncode, result.stderr, result.timed_out


def agrees(soft, hw):
    s_out, s_rc, s_err, s_hung = soft
    h_out, h_rc, h_err, h_hung = hw
    return (s_out, s_rc) == (h_out, h_rc) and not (s_err or h_err or s_hung or h_hung)


def first_disagreeing_statement(opts, args):
    """The shortest prefix of the batch whose outputs already differ."""
    lo, hi = 1, len(args)
    while lo < hi:
        mid = (lo + hi) // 2
        if agrees(outcome(opts.soft, args[:mid]), outcome(opts.hw, args[:mid])):
            lo = mid + 1
        else:
            hi = mid
    return lo


def common_prefix_length(a, b):
    n = min(len(a), len(b))
    return next((i for i in range(n) if a[i] != b[i]), n)


def show(label, result, skip):
    """Print one program's outcome, leaving out the first skip bytes of output."""
    out, rc, err, hung = result
    print(f"  {label}: " + ("timed out" if hung else f"exit status {rc}")
          + (f", output from byte {skip}:" if skip else ":"))
    for line in as_data_lines(out[skip:]):
        print("    " + line)
    for line in as_data_lines(err, "!"):
        print("    " + line)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--soft", required=True, help="path to qiro")
    parser.add_argument("--hw", required=True, help="path to qiro87")
    parser.add_argument("--seed", type=int, default=SEED)
    parser.add_argument("--batches", type=int, default=BATCHES)
    parser.add_argument("--per-batch", type=int, default=PER_BATCH)
    parser.add_argument("--per-function", type=int, default=PER_FUNCTION,
                        help="arguments of each function in the dense batches")
    parser.add_argument("--show", action="store_true", help="print the batches and exit")
    opts = parser.parse_args(argv)
    opts.soft = os.path.abspath(opts.soft)
    opts.hw = os.path.abspath(opts.hw)

    gen = Generator(opts.seed)
    batches = [gen.batch(opts.per_batch) for _ in range(opts.batches)]
    batches += function_batches(opts.seed, opts.per_function)
    if opts.show:
        for args in batches:
            print(shlex.join(args))
        return 0

    def run_both(args):
        return outcome(opts.soft, args), outcome(opts.hw, args)

    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        results = list(pool.map(run_both, batches))

    failed = [(args, res) for args, res in zip(batches, results) if not agrees(*res)]
    for args, _ in failed[:MAX_REPORTS]:
        k = first_disagreeing_statement(opts, args)
        prefix = args[:k]
        print(f"DISAGREE at statement {k} of the batch: {prefix[-1]}")
        print(f"  $ {shlex.join(prefix)}")
        soft, hw = outcome(opts.soft, prefix), outcome(opts.hw, prefix)
        # Results share output lines, so show only the stretch around the difference.
        skip = max(0, common_prefix_length(soft[0], hw[0]) - 60)
        show("qiro", soft, skip)
        show("qiro87", hw, skip)
    if len(failed) > MAX_REPORTS:
        print(f"... and {len(failed) - MAX_REPORTS} more disagreeing batches")
    print(f"agree: {len(batches) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
