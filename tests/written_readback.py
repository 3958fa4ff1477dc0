#!/usr/bin/env python3
"""Every text the writer prints reads back as the value it shows.

Random doubles of every magnitude (those of writer_digits.py, negative ones
among them) are printed with /B in every whole base from 2 to 36 and in
sexagesimal notation, and without a prefix in fractional bases, with
automatic digits and with a random /F. Each printed text is then, here:

- read by the number grammar as one number that takes the whole text (a
  prefix and sign, digits of the base, a fraction, an exponent only where
  e is no digit of the base), its value an exact rational computed from
  the digits (fractions.Fraction, the base taken as the exact double);
- that value must be the double itself, or lie within half a unit of the
  last place the writer rounds at: the fraction digit the count allows, or
  that count of digits after the leading one where the value has no room
  in fixed notation (beyond 2147483647, or a leading digit beyond the last
  digit allowed);

and the program reads the text back, in an input base of another kind
(a prefixed text) or in its own base (a fractional one), and must get the
double nearest to that value: V=text, then V-(that double in decimal with
its prefix 0b10) must print 0.

Options: --prog PROGRAM (required), --seed N, --count N.
"""

import argparse
import math
import random
import sys
from fractions import Fraction
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from run_transcripts import run_program  # noqa: E402
from writer_digits import LONG_LIMIT, automatic_count, floor_log, values  # noqa: E402

LINE_MAX = 158  # the longest command file line
MAX_REPORTS = 10
FRACTIONAL_BASES = [2.5, 3.75, 7.25, 10.5, 14.5, 16.5, 20.25, 35.5]


def digit_value(ch):
    if "0" <= ch <= "9":
        return ord(ch) - ord("0")
    if "A" <= ch.upper() <= "Z":
        return ord(ch.upper()) - ord("A") + 10
    return None


class Reader:
    """The number grammar over one text; None where it does not take the
    whole text as one number."""

    def __init__(self, text, base):
        self.text, self.pos, self.base = text, 0, base

    def peek(self):
        return self.text[self.pos] if self.pos < len(self.text) else ""

    def run(self, base):
        """The digits in base at the position, as a string."""
        start = self.pos
        while self.peek() and digit_value(self.peek()) is not None and digit_value(self.peek()) < base:
            self.pos += 1
        return self.text[start:self.pos]

    def sign(self):
        ch = self.peek()
        if ch in "+-":
            self.pos += 1
        return -1 if ch == "-" else 1

    def number(self):
        base = self.base
        if self.text[:2] in ("0b", "0B"):
            self.pos = 2
            digits = self.run(10)
            if not digits:
                return None
            base = Fraction(int(digits))
            if not (2 <= base <= 36 or base == 60):
                return None
        elif self.peek() in (":", "#", "`"):
            base = Fraction({":": 60, "#": 16, "`": 8}[self.peek()])
            self.pos += 1
        sign = self.sign()
        if base == 60:
            fields = []
            for i in range(3):
                fields.append(int(self.run(10) or "0"))
                if i < 2:
                    if self.peek() != ":":
                        return None
                    self.pos += 1
            value = Fraction(fields[0]) + Fraction(fields[1], 60) + Fraction(fields[2], 3600)
            if self.peek() == ".":
                self.pos += 1
                fraction = self.run(10)
                value += Fraction(int(fraction or "0"), 10 ** len(fraction) * 3600)
            scale = Fraction(10)
        else:
            whole = self.run(base)
            fraction = ""
            if self.peek() == ".":
                self.pos += 1
                fraction = self.run(base)
            value = Fraction(0)
            for ch in whole + fraction:
                value = value * base + digit_value(ch)
            value /= base ** len(fraction)
            scale = base
        if self.peek() in ("e", "E") and not (base != 60 and 14 < base):
            self.pos += 1
            exponent_sign = self.sign()
            exponent = Fraction(0)
            for ch in self.run(10 if base == 60 else base):
                exponent = exponent * (10 if base == 60 else base) + digit_value(ch)
            if exponent.denominator != 1:
                return None  # no rational value; the writer never writes one
            if exponent * math.log2(scale) > 5000:
                return None  # far beyond the doubles either way; none is written so
            value *= scale ** (exponent_sign * int(exponent))
        if self.pos != len(self.text):
            return None
        return sign * value


def denoted(text, base):
    """The exact value of a printed text read in the input base `base`; a
    minus sign in front of an unprefixed text is the operator."""
    negative = text.startswith("-")
    value = Reader(text[1:] if negative else text, Fraction(base)).number()
    return None if value is None else (-value if negative else value)


def rounding_unit(x, base, frac_digits, text):
    """A unit of the last place the writer rounds x at, for the text it
    printed in base (which may be the base-10 text that stands in)."""
    if base != 10 and text[:5] in ("0b10+", "0b10-"):
        base = 10
    mag = abs(Fraction(x))
    if base == 60:
        md = 8 if frac_digits == 0 else frac_digits
        hours = math.floor(mag)
        minutes = math.floor((mag - hours) * 60)
        seconds = (mag - hours - Fraction(minutes, 60)) * 3600
        place = -md
        if hours == 0 and minutes == 0 and seconds != 0 and floor_log(seconds, 10) < -md:
            place = floor_log(seconds, 10) - md
        return Fraction(10) ** place / 3600
    b = Fraction(base)
    md = frac_digits or (automatic_count(base) if base == int(base) else max(7, int(146 / base - 2)))
    p = floor_log(mag, b)
    place = p - md if mag > LONG_LIMIT or p < -md else -md
    return b ** place


def shown(value):
    try:
        return repr(float(value))
    except OverflowError:
        return "beyond the doubles"


def reads_as(value, x):
    try:
        return float(value) == x
    except OverflowError:
        return False


def cases(xs, rng):
    """(output base, /F, value): every value in every base, automatic and
    with a random digit count."""
    bases = list(range(2, 37)) + [60] + FRACTIONAL_BASES
    for base in bases:
        for x in xs:
            if base == 60 and abs(x) > LONG_LIMIT:
                continue
            yield base, 0, x
            yield base, rng.choice([1, 2, 3, 5, 8, 13, 20, 40, 71]), x


def lines_of(pieces):
    """Blank-separated pieces packed into command file lines."""
    lines, line = [], ""
    for piece in pieces:
        if line and (len(line) + 1 + len(piece) > LINE_MAX or line.count(" ") >= 28):
            lines.append(line)
            line = ""
        line = piece if not line else line + " " + piece
    lines.append(line)
    return "\n".join(lines) + "\n"


def write_all(prog, todo):
    pieces, mode = [], None
    for base, frac_digits, x in todo:
        if (base, frac_digits) != mode:
            pieces.append("/O:%s /F:%d" % (base, frac_digits))
            mode = base, frac_digits
        pieces.append(repr(x))
    result = run_program(prog, ["/L:w.cal"], files={"w.cal": ("/B\n" + lines_of(pieces)).encode()}, timeout=600)
    return result, result.stdout.decode("latin-1").split()


def read_all(prog, reads):
    """V=text under its input base, then V less the expected double."""
    pieces = ["/O:10 /NB /F:0"]
    for text, in_base, want in reads:
        pieces += ["/I:%s" % in_base, "V=" + text, "/I:10",
                   "V-0b10%s%r" % ("-" if math.copysign(1, want) < 0 else "+", abs(want))]
    result = run_program(prog, ["/L:r.cal"], files={"r.cal": lines_of(pieces).encode()}, timeout=600)
    return result, [t for t in result.stdout.decode("latin-1").split() if not t.startswith("V=")]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--prog", required=True)
    ap.add_argument("--seed", type=int, default=2627)
    ap.add_argument("--count", type=int, default=250)
    args = ap.parse_args()
    prog = str(Path(args.prog).resolve())
    rng = random.Random(args.seed)
    xs = values(rng, args.count)
    todo = list(cases(xs, rng))

    result, printed = write_all(prog, todo)
    if result.returncode != 0 or result.stderr or len(printed) != len(todo):
        print("writing: exit status %s, %d texts for %d values, standard error %r" % (
            result.returncode, len(printed), len(todo), result.stderr[:300]))
        print(result.stdout.decode("latin-1")[:2000])
        return 1

    failures = []
    reads = []
    for (base, frac_digits, x), text in zip(todo, printed):
        whole = base == int(base)
        # A prefixed text is read in an input base of another kind, a plain
        # one in its own.
        in_base = rng.choice([b for b in list(range(2, 37)) + [60] if b != base]) if whole else base
        value = denoted(text, in_base)
        where = "%r in base %s /F:%d printed %s" % (x, base, frac_digits, text)
        if whole and not text.startswith(("0b", "-0b")):
            failures.append("%s: no prefix after /B" % where)
        elif value is None:
            failures.append("%s: not one number in input base %s" % (where, in_base))
        elif not (reads_as(value, x) or abs(value - Fraction(x)) * 2 <= rounding_unit(x, base, frac_digits, text)):
            failures.append("%s: that is %s, further from the value than the digits allow" % (where, shown(value)))
        else:
            try:
                reads.append((text, in_base, float(value), where))
            except OverflowError:
                pass  # beyond the doubles: the reader reports an overflow

    if reads:
        result, diffs = read_all(prog, [r[:3] for r in reads])
        if result.returncode != 0 or result.stderr or len(diffs) != len(reads):
            print("reading: exit status %s, %d results for %d texts" % (result.returncode, len(diffs), len(reads)))
            print(result.stdout.decode("latin-1")[:2000])
            return 1
        for (text, in_base, want, where), diff in zip(reads, diffs):
            if diff != "0":
                failures.append("%s: read in input base %s, it is %s off %r" % (where, in_base, diff, want))

    for line in failures[:MAX_REPORTS]:
        print(line)
    print("%d of %d texts read back as the values they show" % (len(todo) - len(failures), len(todo)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
