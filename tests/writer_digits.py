#!/usr/bin/env python3
"""Every digit the writer prints is the exact value of the double, rounded
once, in the layout of the results.

A fixed-seed generator picks doubles of every magnitude (random bit
patterns, the ends of the range, values near the long limit, near powers of
ten and exact halves). Each is printed in base 10 with /F:1 to /F:17 and
with automatic digits, in bases 2, 8, 16 and 36 with automatic digits and a
few digit counts, and (within the long limit) in sexagesimal notation. The expected text is computed here from the exact
rational value of the double (fractions.Fraction):

- /F:n: the value rounded once at the n-th fraction digit, half away from
  zero (of the mantissa in exponent form); trailing zeros removed;
- automatic: the text with the fewest significant digits that reads back as
  the same double (the nearer of two, then the one with the even last
  digit), unless it needs more fraction digits than the automatic count of
  the base, which then rounds as /F does;
- exponent form above 2147483647 and when the leading digit lies beyond the
  last digit written; the exponent in the base; '#' and '`' in bases 16
  and 8, the sign in front;
- above base 14, where e is a digit, the digits of the exponent form
  without an exponent, or where those would make a text longer than 156
  characters, the base-10 text with the prefix 0b10;
- sexagesimal: hours, minutes and the exact remainder of seconds, which
  follow the same rules in base 10 with 8 automatic fraction digits (in
  fixed notation after hours or minutes), the whole text reading back, and
  a carry from 60 seconds.

The statements go to the program as one command file, so one run prints
them all. Options: --prog PROGRAM (required), --seed N, --count N.
"""

import argparse
import math
import random
import struct
import sys
from fractions import Fraction
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from run_transcripts import run_program  # noqa: E402

LONG_LIMIT = 2147483647
FIXED_TEXT_MAX = 156  # the longest text without an exponent
LINE_MAX = 150  # a command file line holds 157 characters
DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
MAX_REPORTS = 10


def automatic_count(base):
    return max(7, 146 // base - 2)


def floor_log(mag, base):
    """floor(log_base(mag)) for a positive Fraction, exactly."""
    p = math.floor((math.log2(mag.numerator) - math.log2(mag.denominator)) / math.log2(base))
    while Fraction(base) ** p > mag:
        p -= 1
    while Fraction(base) ** (p + 1) <= mag:
        p += 1
    return p


def reads_back(value, x):
    """Whether the exact value value is read as the double x."""
    try:
        return float(value) == x
    except OverflowError:
        return False


def round_away(q):
    """A positive Fraction rounded to a whole number, halves up."""
    n, r = divmod(q.numerator, q.denominator)
    return n + 1 if 2 * r >= q.denominator else n


def shortest(mag, x, base, p, min_place, offset=0, scale=1):
    """(N, j) of the shortest text N * base^j that reads back as x with
    j >= min_place, or None. A text stands for (offset + its value) / scale."""
    for count in range(1, p - min_place + 2):
        j = p - count + 1
        unit = Fraction(base) ** j
        low = math.floor(mag / unit)
        fits = [n for n in (low, low + 1) if reads_back((offset + n * unit) / scale, x)]
        if not fits:
            continue
        if len(fits) == 2:
            d_low, d_high = mag - low * unit, (low + 1) * unit - mag
            if d_low != d_high:
                return (low if d_low < d_high else low + 1), j
            return (low if (low % base) % 2 == 0 else low + 1), j
        return fits[0], j
    return None


def digits_of(n, base):
    text = ""
    while True:
        n, d = divmod(n, base)
        text = DIGITS[d] + text
        if n == 0:
            return text


def expected_text(x, base, frac_digits, prefix=False):
    """The text the writer must print for the double x."""
    if base == 60:
        return expected_sexagesimal(x, frac_digits)
    mag = abs(Fraction(x))
    if prefix:
        lead = "0b%02d%s" % (base, "-" if x < 0 else "+")
    else:
        lead = ("-" if x < 0 else "") + {8: "`", 16: "#"}.get(base, "")
    if mag == 0:
        return "0b%02d+0" % base if prefix else {8: "`", 16: "#"}.get(base, "") + "0"
    automatic = frac_digits == 0
    md = automatic_count(base) if automatic else frac_digits
    p = floor_log(mag, base)
    exponent_form = mag > LONG_LIMIT or p < -md
    min_place = p - md if exponent_form else -md
    found = shortest(mag, abs(x), base, p, min_place) if automatic else None
    if found is None:
        found = round_away(mag / Fraction(base) ** min_place), min_place
    n, j = found
    if base > 14 and exponent_form:
        text = lead + layout(digits_of(n, base), j, False, base)
        return text if len(text) <= FIXED_TEXT_MAX else expected_text(x, 10, frac_digits, True)
    return lead + layout(digits_of(n, base), j, exponent_form, base)


def layout(digits, j, exponent_form, base):
    while len(digits) > 1 and digits[-1] == "0":
        digits, j = digits[:-1], j + 1
    if digits == "0":
        j = 0
    if exponent_form and digits != "0":
        ex = j + len(digits) - 1
        mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
        return mantissa + "e" + ("-" if ex < 0 else "+") + digits_of(abs(ex), base)
    point = j + len(digits)
    if point <= 0:
        return "0." + "0" * -point + digits
    whole = digits[:point] + "0" * (point - len(digits))
    fraction = digits[point:]
    return whole + ("." + fraction if fraction else "")


def expected_sexagesimal(x, frac_digits):
    """Hours, minutes and the exact remainder of seconds, the seconds by
    the same rule; with automatic digits the whole text must read back.
    Seconds that round to 60 carry."""
    mag = abs(Fraction(x))
    lead = ":-" if x < 0 else ":+"
    total = mag * 3600
    hours = math.floor(total / 3600)
    minutes = math.floor((total - 3600 * hours) / 60)
    seconds = total - 3600 * hours - 60 * minutes
    automatic = frac_digits == 0
    md = 8 if automatic else frac_digits
    before = 3600 * hours + 60 * minutes
    found, exponent_form = None, False
    if seconds == 0 or (automatic and reads_back(Fraction(before, 3600), abs(x))):
        found = 0, 0
    else:
        p = floor_log(seconds, 10)
        # After hours or minutes an exponent would scale the whole value.
        exponent_form = hours == 0 and minutes == 0 and p < -md
        min_place = p - md if exponent_form else -md
        if automatic and p >= min_place:
            found = shortest(seconds, abs(x), 10, p, min_place, before, 3600)
        elif automatic and reads_back((before + Fraction(10) ** min_place) / 3600, abs(x)):
            found = 1, min_place
        if found is None:
            found = round_away(seconds / Fraction(10) ** min_place), min_place
    n, j = found
    if n * Fraction(10) ** j >= 60:
        n, j = 0, 0
        minutes += 1
        if minutes == 60:
            minutes, hours = 0, hours + 1
    return "%s%d:%d:%s" % (lead, hours, minutes, layout(str(n), j, exponent_form, 10))


def from_bits(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def values(rng, count):
    """Doubles of every magnitude, the hard ones first."""
    out = [1.7976931348623157e308, 5e-324, 2.2250738585072014e-308, 2147483647.5, 2147483648.0,
           9.9999999999999e12, 0.1 + 0.2, 1 / 3, 2 / 3, 2 / 3 * 1e6, 123456.789, 1 / 7, 0.12499,
           0.125, 0.375, 2.5, 4e-13, 1e-14, 6.674e-11, 1e23, 1e22, 5e-13, 0.0499, 2 ** -13]
    while len(out) < count:
        kind = rng.randrange(6)
        if kind == 0:
            x = from_bits(rng.getrandbits(64))
        elif kind == 1:
            x = rng.uniform(-1e6, 1e6)
        elif kind == 2:
            x = rng.randrange(1, 1 << 20) / 2 ** rng.randrange(1, 24)  # halves at some place
        elif kind == 3:
            x = float("%.*e" % (rng.randrange(0, 17), rng.uniform(1, 10))) * 10.0 ** rng.randrange(-30, 30)
        elif kind == 4:
            x = math.nextafter(10.0 ** rng.randrange(-300, 300), rng.choice([0, math.inf]))
        else:
            x = rng.uniform(0, 1) * 2.0 ** rng.randrange(-1074, 1024)
        if math.isfinite(x):
            out.append(-x if rng.random() < 0.3 else x)
    return out


def statements(xs):
    """(switch line prefix, value) pairs: every mode of every value."""
    for base, modes in ((10, [0] + list(range(1, 18))), (2, [0, 5, 71]), (8, [0, 3, 16]),
                        (16, [0, 2, 7, 15]), (36, [0, 1, 7, 12]), (60, [0, 3, 12])):
        for frac_digits in modes:
            for x in xs:
                if base != 60 or abs(x) <= LONG_LIMIT:
                    yield base, frac_digits, x


def command_file(cases):
    lines, line, current = [], "", None
    for base, frac_digits, x in cases:
        mode = (base, frac_digits)
        text = repr(x)
        if mode != current or len(line) + len(text) + 1 > LINE_MAX or line.count(" ") >= 28:
            if line:
                lines.append(line)
            line = "/O:%d /F:%d" % mode
            current = mode
        line += " " + text
    lines.append(line)
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--prog", required=True)
    ap.add_argument("--seed", type=int, default=2020)
    ap.add_argument("--count", type=int, default=2500)
    args = ap.parse_args()

    prog = str(Path(args.prog).resolve())
    xs = values(random.Random(args.seed), args.count)
    # The shortest texts found here are those of Python's repr, which is an
    # independent implementation of the same rule in base 10.
    for x in xs:
        if x == 0:
            continue
        mag = abs(Fraction(x))
        n, _ = shortest(mag, abs(x), 10, floor_log(mag, 10), -2000)
        theirs = repr(abs(x)).partition("e")[0].replace(".", "").strip("0")
        if str(n).rstrip("0") != theirs:
            print("harness: the shortest digits of %r are %s here, %s by repr" % (x, n, theirs))
            return 1
    cases = list(statements(xs))
    result = run_program(prog, ["/L:digits.cal"], files={"digits.cal": command_file(cases).encode()},
                         timeout=600)
    if result.returncode != 0 or result.stderr:
        print("exit status %s, standard error %r" % (result.returncode, result.stderr[:300]))
        return 1
    printed = result.stdout.decode().split()
    if len(printed) != len(cases):
        print("%d results printed for %d statements" % (len(printed), len(cases)))
        print(result.stdout.decode()[:2000])
        return 1
    failures = 0
    for (base, frac_digits, x), text in zip(cases, printed):
        want = expected_text(x, base, frac_digits)
        if text != want:
            failures += 1
            if failures <= MAX_REPORTS:
                print("%r in base %d /F:%d: printed %s, the exact rule gives %s" % (x, base, frac_digits, text, want))
    print("%d of %d texts as the exact rule gives them" % (len(cases) - failures, len(cases)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
