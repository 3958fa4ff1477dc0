#!/usr/bin/env python3
"""Functions whose result is one rounding of an exact value give the nearest
double to it.

A fixed-seed generator picks arguments for the squared and cubed forms of
every function of the angle family in both angle units, for DEG and RAD over
every magnitude, for n! from 0 to 170, for COMB and PERM beyond 170 (up to
arguments near the largest double), and for ROUND of large numbers and of
numbers a hair from a half. The reference is independent of the program:
mpmath at 320 bits for the functions (an angle in degrees first reduced
exactly with fractions), Python's integers and fractions for the counts and
ROUND, each rounded once to a double by Python's exact conversion.

Every statement is the program's value minus the reference, written as a
literal that reads back as that double: near each other, the difference of
two doubles is exact, so it prints 0 exactly when the program's double is
the reference's, whatever the magnitude. Counts and powers beyond the double
range must be overflow reports. All statements go to the program as one
command file. Options: --prog PROGRAM (required), --seed N, --count N (per
function form).
"""

import argparse
import math
import random
import sys
from fractions import Fraction
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from mpref import mpmath  # noqa: E402
from run_transcripts import run_program  # noqa: E402

mp = mpmath.mp
mp.prec = 320
MAX_REPORTS = 10
SMALLEST_NORMAL = 2.2250738585072014e-308

ANGLE_BASES = ["ACOS", "ASIN", "ATAN", "ACOT", "ASEC", "ACSC", "ACOSH", "ASINH", "ATANH", "ACOTH", "ASECH",
               "ACSCH", "COS", "SIN", "TAN", "COT", "SEC", "CSC", "COSH", "SINH", "TANH", "COTH", "SECH", "CSCH"]


def nearest_double(v):
    """An mpf or a Fraction rounded once to a double; None beyond the range."""
    if isinstance(v, mpmath.mpf):
        man, exp = v.man_exp  # the magnitude's
        v = Fraction(-abs(man) if v < 0 else abs(man)) * Fraction(2) ** exp
    try:
        return float(v)
    except OverflowError:
        return None


def half_unit(y):
    """Half a unit in the last place of the double y."""
    return math.ulp(y) / 2


def degrees_reduced(x):
    """x degrees as an exact angle in [0, 360), then in radians at 320 bits."""
    r = Fraction(x) % 360
    return mpmath.pi * (mpmath.mpf(r.numerator) / r.denominator) / 180


def plain_value(name, x, degrees):
    """The true function of the calculator's argument x, or None where the
    calculator gives 0 (a radian result below half a unit of its argument)."""
    base = ANGLE_BASES.index(name)
    reciprocal = base % 6 >= 3
    # The partner of a reciprocal function: ATAN for ACOT, COS for SEC, ...
    partner = (base % 3 + 2) % 3 if reciprocal else base % 3
    if base < 12:
        if base >= 6:
            m = mpmath.mpf(abs(x))
            inner = [mpmath.acosh, mpmath.asinh, mpmath.atanh][partner]
            v = inner(1 / m if reciprocal else m)
            v = -v if x < 0 else v
        else:
            y = mpmath.mpf(x)
            inner = [mpmath.acos, mpmath.asin, mpmath.atan][partner]
            v = inner(1 / y if reciprocal else y)
        return v * 180 / mpmath.pi if degrees else v
    if base < 18:
        z = degrees_reduced(x) if degrees else mpmath.mpf(x)
        v = [mpmath.cos, mpmath.sin, mpmath.tan][partner](z)
        if not degrees and abs(v) < half_unit(x):
            return None
        return 1 / v if reciprocal else v
    z = mpmath.pi * mpmath.mpf(x) / 180 if degrees else mpmath.mpf(x)
    v = [mpmath.cosh, mpmath.sinh, mpmath.tanh][partner](z)
    return 1 / v if reciprocal else v


def signed(rng, lo, hi):
    """A random double of magnitude 10^lo to 10^hi, of either sign."""
    return rng.choice((-1, 1)) * 10 ** rng.uniform(lo, hi)


def angle_argument(rng, name, degrees, n):
    """An argument inside the function's domain whose power stays in range."""
    d = 57.29577951308232 if degrees else 1
    if name in ("ACOS", "ASIN", "ATANH", "ASECH"):
        return rng.uniform(-1, 1)
    if name in ("ASEC", "ACSC", "ACOSH"):
        return signed(rng, 0, 8)
    if name == "ACOTH":
        return rng.choice((-1, 1)) * (1 + 10 ** rng.uniform(-9, 6))
    if name in ("ATAN", "ACOT", "ASINH", "ACSCH"):
        return signed(rng, -6, 9)
    if name in ("COSH", "SINH", "SECH", "CSCH"):
        # cosh(x)^n stays in range up to about 709 / n radians.
        return rng.choice((signed(rng, -6, 0) * d, rng.uniform(-700 / n, 700 / n) * d))
    if name in ("TANH", "COTH"):
        return rng.choice((signed(rng, -6, 0) * d, rng.uniform(-20, 20) * d))
    return rng.choice((rng.uniform(-10, 10) * d, signed(rng, -6, 6) * d))


def angle_cases(rng, count):
    """(statement, expected double or None for an overflow) of the squared and
    cubed forms, in radians and degrees."""
    cases = [("SIN2(1)", "/NR", 0.0003045864904521349871)]
    for name in ANGLE_BASES:
        for degrees in (False, True):
            for n in (2, 3):
                made = 0
                while made < count:
                    x = angle_argument(rng, name, degrees, n)
                    if x == 0:
                        continue
                    v = plain_value(name, x, degrees)
                    if v is None:
                        continue
                    want = nearest_double(v ** n)
                    if want is None or abs(want) < SMALLEST_NORMAL:
                        continue
                    cases.append(("%s%d(%r)" % (name, n, x), "/NR" if degrees else "/R", want))
                    made += 1
    # Powers beyond the range, of plain values in it and beyond it.
    for text in ("COSH2(400)", "SINH3(-300)", "CSCH3(1e-110)", "COSH2(800)"):
        cases.append((text, "/R", None))
    cases.append(("COSH3(15000)", "/NR", None))
    return cases


def exact_cases(rng, count):
    """(statement, mode, expected) of DEG, RAD, n!, COMB, PERM and ROUND."""
    cases = []
    for _ in range(count):
        x = signed(rng, -300, 300)
        cases.append(("DEG(%r)" % x, "", nearest_double(mpmath.mpf(x) * 180 / mpmath.pi)))
        cases.append(("RAD(%r)" % x, "", nearest_double(mpmath.mpf(x) * mpmath.pi / 180)))
    cases.append(("RAD(60)", "", nearest_double(mpmath.pi / 3)))
    cases.append(("DEG(1e307)", "", None))
    for n in range(171):
        cases.append(("%d!" % n, "", float(math.factorial(n))))
    for _ in range(count):
        n = rng.choice((rng.randint(171, 3000), rng.randint(171, 10 ** 6), rng.randint(10 ** 6, 2 ** 53)))
        k = rng.randint(0, min(n, 150))
        cases.append(("PERM(%d,%d)" % (n, k), "", nearest_double(math.perm(n, k))))
        if rng.random() < 0.5:
            k = n - k
        cases.append(("COMB(%d,%d)" % (n, k), "", nearest_double(math.comb(n, k))))
    for n, k in ((200, 2), (1000, 500), (1029, 514), (1030, 515), (1e300, 1), (1e300, 0)):
        cases.append(("COMB(%r,%r)" % (n, k), "", nearest_double(math.comb(int(n), int(k)))))
    for n, k in ((171, 1), (171, 169), (1e300, 1), (2 ** 53 + 2, 3)):
        cases.append(("PERM(%r,%r)" % (n, k), "", nearest_double(math.perm(int(n), int(k)))))
    # Fractions take the factorials of whole parts: a! / ((a-b)! b!), a - b exact.
    for _ in range(count // 5):
        a = rng.uniform(171, 3000)
        b = rng.choice((rng.uniform(0, 40), a - rng.uniform(0, 40)))
        n, k, j = math.floor(a), math.floor(Fraction(a) - Fraction(b)), math.floor(b)
        cases.append(("COMB(%r,%r)" % (a, b), "", nearest_double(Fraction(math.perm(n, n - k), math.factorial(j)))))
        cases.append(("PERM(%r,%r)" % (a, b), "", nearest_double(math.perm(n, n - k)) if n - k < 200 else None))
    for text in ("COMB(1100,550)", "PERM(1e300,2)", "PERM(2000,2000)", "COMB(2e9,1e9)", "PERM(1e15,1e15)"):
        cases.append((text, "", None))
    for _ in range(count):
        whole = rng.choice((rng.randint(2 ** 52, 2 ** 53), rng.randint(2 ** 53, 2 ** 60) & ~7))
        whole = float(rng.choice((1, -1)) * whole)
        near_half = rng.choice((0.5, math.nextafter(0.5, 0), math.nextafter(0.5, 1)))
        small = rng.choice((1, -1)) * (rng.randint(0, 2 ** 20) + near_half)
        for x in (whole, small, rng.uniform(-1e15, 1e15)):
            cases.append(("ROUND(%r)" % x, "", float(math.floor(Fraction(x) + Fraction(1, 2)))))
    return cases


def command_file(cases):
    lines = ["/F:17"]
    for text, mode, want in cases:
        if mode:
            lines.append(mode)
        lines.append(text if want is None else "%s-(%r)" % (text, want))
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--prog", required=True)
    ap.add_argument("--seed", type=int, default=2026)
    ap.add_argument("--count", type=int, default=6)
    args = ap.parse_args()

    rng = random.Random(args.seed)
    cases = angle_cases(rng, args.count) + exact_cases(rng, args.count * 25)
    result = run_program(str(Path(args.prog).resolve()), ["/L:exact.cal"],
                         files={"exact.cal": command_file(cases).encode()}, timeout=300)
    if result.stderr or result.timed_out:
        print("standard error %r, timed out %s" % (result.stderr[:300], result.timed_out))
        return 1
    printed = result.stdout.decode().splitlines()
    if len(printed) != len(cases):
        print("%d lines printed for %d statements" % (len(printed), len(cases)))
        print("\n".join(printed[:40]))
        return 1
    failures = 0
    for (text, mode, want), line in zip(cases, printed):
        if want is None:
            ok = line.startswith("?OVERFLOW error ")
            wanted = "an overflow report"
        else:
            ok = line == "    0"
            wanted = "the difference 0 from %r" % want
        if not ok:
            failures += 1
            if failures <= MAX_REPORTS:
                print("%s %s: printed %r, expected %s" % (mode or "/NR", text, line, wanted))
    print("%d of %d statements give the nearest double" % (len(cases) - failures, len(cases)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
