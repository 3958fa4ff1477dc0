#!/usr/bin/env python3
"""The trigonometric functions of angles of every size, and the inverse
reciprocal functions of tiny arguments, are the true functions rounded
once to the nearest double.

A fixed-seed generator picks arguments of every magnitude up to the largest
double (random exponents and bit patterns, whole numbers beyond 2^53, the
doubles nearest to multiples of pi and of pi/2 on both sides of 2^24) for
SIN, COS, TAN, COT, SEC and CSC, and arguments from 1e-33 down to the
smallest subnormal for ACOT, ACSCH and ASECH. Every statement runs in
degrees and in radians and prints with /F:17. The expected text is that of
the double nearest to the true value, from mpmath at 320 bits (an angle in
degrees reduced exactly with Python's integers first), in the layout that
writer_digits.py checks. The expected rules around the true value:

- in degrees the exact values are exact: SIN and TAN are 0 at multiples of
  180, COS at odd multiples of 90;
- in radians, for arguments below 2^24, a result smaller than half a unit
  in the last place of the argument is 0;
- where a reciprocal's partner is 0, and where TAN's cosine is, the
  statement reports "?F() DOMAIN error.".

The statements go to the program as one command file, one a line, so that
each prints one line. Options: --prog PROGRAM (required), --seed N,
--count N.
"""

import argparse
import math
import random
import struct
import sys
from fractions import Fraction
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from mpref import mpmath  # noqa: E402
from run_transcripts import run_program  # noqa: E402
from writer_digits import expected_text  # noqa: E402

mp = mpmath.mp
mp.prec = 320
MAX_REPORTS = 10
CLEAN_LIMIT = 2.0 ** 24
DIRECT = ("SIN", "COS", "TAN", "COT", "SEC", "CSC")
INVERSE = ("ACOT", "ACSCH", "ASECH")
# The partner whose zero is a reciprocal's pole.
PARTNER = {"COT": "TAN", "SEC": "COS", "CSC": "SIN"}


def from_bits(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def half_unit(y):
    _, e = math.frexp(y)
    return math.ldexp(1.0, e - 54)


def nearest(v):
    """The double nearest to the mpf v (a normal or zero value here)."""
    return float(v)


def angle_arguments(rng, count):
    out = [1e18, 6e17, -1e300, 2.0 ** 53, 1e22, 1.7976931348623157e308, 9007199254740991.0,
           float.fromhex("0x1.6ac5b262ca1ffp+849"), 16777213.752376214, 16777216.893968865]
    while len(out) < count:
        kind = rng.randrange(6)
        if kind == 0:
            x = 10.0 ** rng.uniform(-300, 308.25)
        elif kind == 1:
            x = from_bits(rng.getrandbits(63))
        elif kind == 2:
            x = float(rng.randrange(1 << 53, 1 << 64) << rng.randrange(0, 900))
        elif kind == 3:
            x = rng.uniform(-1e4, 1e4)
        else:
            # Next to a multiple of pi or of pi/2, below and above 2^24.
            k = int(10 ** rng.uniform(0, 15.5)) * 2 + (kind - 4)
            x = nearest(k * mp.pi / 2)
            x = math.nextafter(x, math.inf) if rng.random() < 0.2 else x
        # Below about 1e-307 COT and CSC overflow, a report of its own.
        if math.isfinite(x) and abs(x) > 1e-300:
            out.append(-x if rng.random() < 0.4 else x)
    return out


def tiny_arguments(rng, count):
    out = [9.99e-34, 9.999999999999999e-34, 1e-300, 5e-324, 2.2250738585072014e-308]
    while len(out) < count:
        if rng.random() < 0.2:
            x = from_bits(rng.getrandbits(52))  # subnormal
        else:
            x = 10.0 ** rng.uniform(-323.3, -33)
        if x:
            out.append(-x if rng.random() < 0.4 else x)
    return out


def degree_value(name, x):
    """The true value of name of x degrees, or None at a pole."""
    r = Fraction(x) % 360
    sin_zero, cos_zero = r % 180 == 0, r % 180 == 90
    if r > 180:
        r -= 360  # a small negative angle keeps its digits
    zero = {"SIN": sin_zero, "COS": cos_zero, "TAN": sin_zero, "COT": cos_zero, "SEC": False, "CSC": False}
    pole = {"SIN": False, "COS": False, "TAN": cos_zero, "COT": sin_zero, "SEC": cos_zero, "CSC": sin_zero}
    if pole[name]:
        return None
    if zero[name]:
        return 0.0
    t = mp.pi * r.numerator / (180 * r.denominator)
    return nearest(true_function(name, t))


def true_function(name, t):
    return {"SIN": mpmath.sin, "COS": mpmath.cos, "TAN": mpmath.tan, "COT": mpmath.cot, "SEC": mpmath.sec,
            "CSC": mpmath.csc}[name](t)


def radian_value(name, x):
    """The true value of name of x radians under the rule below 2^24, or
    None at a pole."""
    t = mpmath.mpf(x)
    h = half_unit(x) if abs(x) < CLEAN_LIMIT else 0.0

    def zero(f):
        return abs(true_function(f, t)) < h

    if zero(PARTNER[name]) if name in PARTNER else name == "TAN" and zero("COS"):
        return None
    v = true_function(name, t)
    return 0.0 if abs(v) < h else nearest(v)


def inverse_value(name, x, degrees):
    t = 1 / mpmath.mpf(x)
    s = -1 if x < 0 else 1
    if name == "ACOT":
        v = mpmath.atan(t)
    elif name == "ACSCH":
        v = s * mpmath.asinh(abs(t))
    else:
        v = s * mpmath.acosh(abs(t))
    return nearest(v * 180 / mp.pi if degrees else v)


def cases(rng, count):
    """(statement, expected line) pairs."""
    for x in angle_arguments(rng, count):
        for degrees in (True, False):
            for name in DIRECT:
                v = degree_value(name, x) if degrees else radian_value(name, x)
                yield (degrees, name, x), "?%s() DOMAIN error." % name if v is None else expected_text(v, 10, 17)
    for x in tiny_arguments(rng, count // 4):
        for degrees in (True, False):
            for name in INVERSE:
                if name == "ASECH" and abs(x) >= 1:
                    continue
                yield (degrees, name, x), expected_text(inverse_value(name, x, degrees), 10, 17)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--prog", required=True)
    ap.add_argument("--seed", type=int, default=2027)
    ap.add_argument("--count", type=int, default=2000)
    args = ap.parse_args()

    prog = str(Path(args.prog).resolve())
    table = list(cases(random.Random(args.seed), args.count))
    lines = ["/F:17 %s %s(%r)" % ("/NR" if degrees else "/R", name, x) for (degrees, name, x), _ in table]
    result = run_program(prog, ["/L:angles.cal"], files={"angles.cal": ("\n".join(lines) + "\n").encode()},
                         timeout=300)
    if result.stderr or result.timed_out:
        print("standard error %r%s" % (result.stderr[:300], ", timed out" if result.timed_out else ""))
        return 1
    printed = [line.strip() for line in result.stdout.decode().splitlines()]
    if len(printed) != len(table):
        print("%d lines printed for %d statements" % (len(printed), len(table)))
        print(result.stdout.decode()[:2000])
        return 1
    failures = 0
    for ((degrees, name, x), want), got in zip(table, printed):
        if got != want:
            failures += 1
            if failures <= MAX_REPORTS:
                print("%s(%r) in %s: printed %s, the true function gives %s" % (
                    name, x, "degrees" if degrees else "radians", got, want))
    print("%d of %d results the true functions give" % (len(table) - failures, len(table)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
