#!/usr/bin/env python3
"""Checks what the prose of the documentation states: README.md, the manual
pages and the help files, outside the examples that doc_examples.py runs.

    doc_claims.py --prog build/qiro [--source TREE] [--list]

CLAIMS lists, per document, each phrase that states a figure or an example
("COS(60) is 0.5", "at most 31", "159 characters") with a check that runs
the program and fails when it no longer does what the phrase says. The test
fails when a phrase is no longer in its document (the text changed and the
table must follow it), and when a figure of the prose, any digit outside
the examples, lies in no listed phrase: a new figure needs its check.
NOT_CHECKED holds the few figures that are not about the calculator, each
with the reason.

Phrases are compared with the text as a reader sees it: help comment lines
left out, roff requests and escapes of the manual pages resolved, and every
run of blanks and line ends read as one blank.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import doc_examples  # noqa: E402  (its readers of the example blocks)

SOURCE = os.path.dirname(HERE)
MAX = 2147483647


class Failed(Exception):
    pass


class Program:
    """Runs the program under test in a fresh folder with an empty home."""

    def __init__(self, path, tmp):
        self.path = path
        self.tmp = tmp
        self.count = 0

    def folder(self):
        self.count += 1
        d = os.path.join(self.tmp, "run%d" % self.count)
        os.makedirs(os.path.join(d, "home"))
        return d

    def run(self, args, stdin="", cwd=None, env=None):
        cwd = cwd or self.folder()
        e = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C", "HOME": os.path.join(cwd, "home")}
        e.update((k, v) for k, v in os.environ.items() if k.startswith(("ASAN_", "UBSAN_", "LSAN_")))
        e.update(env or {})
        p = subprocess.run([self.path] + list(args), cwd=cwd, env=e, input=stdin.encode("latin-1"),
                           capture_output=True, timeout=120)
        return p.stdout.decode("latin-1"), p.stderr.decode("latin-1"), p.returncode


# The checks. Each takes the Program and raises Failed with what it saw.

def expect(cond, what):
    if not cond:
        raise Failed(what)


def prints(args, want, stdin="", status=0):
    """The program run with ARGS (a string of blank-separated arguments or a
    list) prints exactly WANT and nothing on standard error."""
    def check(p):
        a = args.split() if isinstance(args, str) else args
        out, err, rc = p.run(a, stdin)
        expect(out == want and not err and rc == status, "%r printed %r%s (status %d), expected %r" % (
            a, out, " and %r on standard error" % err if err else "", rc, want))
    return check


def value(args, text):
    """ARGS print one result, TEXT."""
    return prints(args, "    %s\n" % text)


def fails(args, message):
    """ARGS report an error whose message begins with MESSAGE and print no
    result; the status is 1."""
    def check(p):
        a = args.split() if isinstance(args, str) else args
        out, err, rc = p.run(a)
        expect(out.startswith(message) and "\n    " not in "\n" + out and rc == 1,
               "%r printed %r (status %d), expected the message %r and no result" % (a, out, rc, message))
    return check


def claim(phrase):
    """A phrase "EXPR is VALUE" (or "gives"), where EXPR may follow
    switches: the arguments are the words of EXPR."""
    m = re.match(r"(.*?) (?:is|gives) (.*)$", phrase)
    return value(m.group(1), m.group(2))


def both(*checks):
    def check(p):
        for c in checks:
            c(p)
    return check


def at_limit(ok, too_long, refused):
    """OK runs, TOO_LONG (one more) is refused with the message REFUSED."""
    def check(p):
        okout, _, rc = p.run(ok[0], ok[1] if len(ok) > 1 else "")
        expect(rc == 0 and "?" not in okout, "at the limit: %r printed %r" % (ok, okout))
        out, _, rc = p.run(too_long[0], too_long[1] if len(too_long) > 1 else "")
        expect(refused in out and rc == 1, "past the limit: %r printed %r (status %d)" % (too_long, out, rc))
    return check


def expr_of(n):
    text = "1" + "+0" * ((n - 1) // 2)
    if len(text) < n:
        text = "01" + "+0" * ((n - 2) // 2)
    assert len(text) == n, (n, text)
    return text


def statements_per_line(n):
    """N statements run on a line, in a macro and in a command file; the
    next one is refused with the Max=32 message."""
    def check(p):
        for count in (n, n + 1):
            line = " ".join(["1"] * count)
            runs = (p.run(["/C"], line + "\n")[0], p.run(["M='%s'" % line, "$M"])[0])
            expect(runs[0].count("    1") == n, "%d statements on a line: %r" % (count, runs[0]))
            for out in runs:
                expect(("?Too many commands (Max=32)" in out) == (count > n), "%d statements: %r" % (count, out))
    return check


def console_line(n):
    return at_limit((["/C"], expr_of(n) + "\n"), (["/C"], expr_of(n + 1) + "\n"),
                    "?Line longer than %d characters, ignored." % n)


def argument(n):
    return at_limit(([expr_of(n)],), ([expr_of(n + 1)],), "?Argument longer than %d characters, ignored." % n)


def file_line(n):
    def check(p):
        d = p.folder()
        with open(os.path.join(d, "f.cal"), "w") as f:
            f.write(expr_of(n) + "\nX=2\n" + expr_of(n + 1) + "\nY=3\n")
        out, _, rc = p.run(["/L:f.cal"], cwd=d)
        want = "    1\n    X=2\n?Line longer than %d characters, ignored.\n    Y=3\n" % n
        expect(out == want and rc == 1, "a file with lines of %d and %d characters printed %r" % (n, n + 1, out))
    return check


def comment_past_limit(p):
    d = p.folder()
    line = "2+2 ;" + "x" * 170
    with open(os.path.join(d, "f.cal"), "w") as f:
        f.write(line + "\n")
    for args, stdin in ((["/L:f.cal"], ""), (["/C"], line + "\n")):
        out = p.run(args, stdin, cwd=d)[0]
        expect("    4" in out and "?" not in out, "a comment past the limit: %r printed %r" % (args, out))


def name_length(n):
    return both(value("%s=1" % ("A" * n), "%s=1" % ("A" * n)),
                fails("%s=1" % ("A" * (n + 1)), "?Variable name"))


def macro_parameters(n, chars):
    def check(p):
        names = ["P%d" % i for i in range(n)]  # not @1 and @10: one holds the other
        out = p.run(["M(%s)='%s'" % (",".join(names), "+".join(names)), "M(%s)" % ",".join(["1"] * n)])[0]
        expect(out.endswith("    %d\n" % n) and "?" not in out, "%d parameters: %r" % (n, out))
        names.append("Q")
        out = p.run(["M(%s)='1'" % ",".join(names), "M(%s)" % ",".join(["1"] * (n + 1))])[0]
        expect("?Too many macro parameters" in out, "%d parameters: %r" % (n + 1, out))
        long_name = "P" * chars
        out = p.run(["M(%s)='%s+1'" % (long_name, long_name), "M(1)"])[0]
        expect(out.endswith("    2\n") and "?" not in out, "a parameter of %d characters: %r" % (chars, out))
        out = p.run(["M(%s)='1'" % (long_name + "P"), "M(1)"])[0]
        expect("?Macro parameter name too long" in out, "a parameter of %d characters: %r" % (chars + 1, out))
    return check


def macro_nesting(n):
    def check(p):
        out, _, rc = p.run(["/S:Q", "N=0", "S='N=N+1 S'", "S", "/S:E", "N"])
        expect(out.endswith("    %d\n" % n) and "?Max nested macro depth exceeded" in out,
               "a macro that calls itself: %r" % out)
    return check


def expansion(n):
    """A macro expansion of N characters runs, one of N+1 overflows."""
    def check(p):
        for size, good in ((n, True), (n + 1, False)):
            # '@1+@1+@2' expands to twice the first argument, the second and two signs.
            first = expr_of(50)
            second = expr_of(size - 2 * len(first) - 2)
            out, _, rc = p.run(["M(@1,@2)='@1+@1+@2'", "M(%s,%s)" % (first, second)])
            if good:
                expect(out == "    3\n", "an expansion of %d characters: %r" % (size, out))
            else:
                expect("?Macro expansion buffer overflow" in out, "an expansion of %d characters: %r" % (size, out))
    return check


def string_length(n):
    def check(p):
        s = "a" * (n - 9)
        out = p.run(['S="%s"' % s, 'T="{$S}123456789"', '"{$T}"'])[0]
        expect(out == s + "123456789", "a string of %d characters: %r" % (n, out))
        out = p.run(['S="%s"' % s, 'T="{$S}1234567890"', '"{$T}"'])[0]
        expect(s + "1234567890" not in out and "?String longer than %d characters.\n" % n in out,
               "a string of %d characters was kept or not reported: %r" % (n + 1, out))
    return check


def store_bytes(n):
    """The fullest store that /X shows holds N bytes; a byte more overflows."""
    def used(p, args):
        out = p.run(["/S:Q"] + args + ["/S:E", "/X"])[0]
        if "overflow" in out:
            return None
        dump = out.rstrip("\n").split("\n")[-1]
        return len(dump) - dump.count("^")

    def check(p):
        fill = []
        while True:
            more = fill + ['S%d="%s"' % (len(fill), "x" * 140)]
            if used(p, more) is None:
                break
            fill = more
        lo, hi = 0, 150  # the length of one more string that still fits, and one that does not
        expect(used(p, fill + ['T="%s"' % ("y" * hi)]) is None, "the store did not fill up")
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if used(p, fill + ['T="%s"' % ("y" * mid)]) is None:
                hi = mid
            else:
                lo = mid
        got = used(p, fill + ['T="%s"' % ("y" * lo)])
        expect(got == n, "the fullest store shows %s bytes" % got)
        out = p.run(["/S:Q"] + fill + ['T="%s"' % ("y" * hi)])[0]
        expect("?Var string buffer overflow." in out, "one byte more printed %r" % out)
    return check


def file_nesting(n):
    def check(p):
        d = p.folder()
        for i in range(1, n + 3):
            with open(os.path.join(d, "n%d.cal" % i), "w") as f:
                f.write("D=%d /L:n%d.cal\n" % (i, i + 1))
        out, _, rc = p.run(["/S:Q", "/L:n1.cal", "/S:E", "D"], cwd=d)
        expect(out.endswith("    %d\n" % n) and "?QIRO file nested too deep" in out and rc == 1,
               "files that load files printed %r" % out)
    return check


def file_name(n):
    def check(p):
        d = p.folder()
        for k in (n, n + 1):
            with open(os.path.join(d, "a" * (k - 4) + ".cal"), "w") as f:
                f.write("X=%d\n" % k)
        out = p.run(["/L:%s.cal" % ("a" * (n - 4)), "/L:%s.cal" % ("a" * (n - 3))], cwd=d)[0]
        expect(out.startswith("    X=%d\n?Cannot open .CAL file" % n) and "X=%d" % (n + 1) not in out,
               "names of %d and %d characters: %r" % (n, n + 1, out))
    return check


def path_length(n):
    def check(p):
        d = p.folder()
        for k in (n, n + 1):
            home = os.path.join(d, "h" * (k - len(d) - len("/a.cal") - 1))
            os.makedirs(home)
            with open(os.path.join(home, "a.cal"), "w") as f:
                f.write("X=%d\n" % k)
            expect(len(os.path.join(home, "a.cal")) == k, "the path is not %d long" % k)
            out = p.run(["/L:#a.cal"], cwd=d, env={"HOME": home})[0]
            if k == n:
                expect(out == "    X=%d\n" % n, "a path of %d characters: %r" % (k, out))
            else:
                expect(out.startswith("?Cannot open .CAL file"), "a path of %d characters: %r" % (k, out))
    return check


def directory_length(n):
    """A home directory of N characters is taken (the locator's trace shows
    it), one of N+1 is not."""
    def check(p):
        for k in (n, n + 1):
            home = "/" + "h" * (k - 1)
            out = p.run(["/D:2", "/L:#a.cal"], env={"HOME": home})[0]
            taken = "home==>%s/" % home in out or "home==>%s\n" % home in out
            expect(taken == (k == n), "a home directory of %d characters: %r" % (k, out[:400]))
    return check


def help_topics(count, chars):
    def check(p):
        names = ["ABS", "DEG", "RAD", "EXP", "EXP2", "SIGN"][:count + 1]
        out = p.run(["/H:" + ",".join(names)])[0]
        shown = [n for n in names if re.search(r"^%s\(x\)" % n, out, re.M)]
        expect(shown == names[:count] and "?Invalid switch syntax" in out,
               "/H with %d topics showed %s: %r" % (count + 1, shown, out[-200:]))
        # A topic is cut after CHARS characters: the rest is the next one.
        out = p.run(["/H:" + "x" * chars + "SIN"])[0]
        expect("SIN(x)" in out, "a topic of %d characters and SIN: %r" % (chars, out[-200:]))
        out = p.run(["/H:" + "x" * (chars - 1) + "SIN"])[0]
        expect("SIN(x)" not in out and "%Help not available" in out, "a topic of %d characters: %r" % (chars + 2, out))
    return check


def help_file_name(n):
    def check(p):
        d = p.folder()
        for k in (n, n + 1):
            with open(os.path.join(d, "c" * (k - 4) + ".cal"), "w") as f:
                f.write(";HelpStart:T\nshown %d\n;HelpEnd\n" % k)
        out = p.run(["/H:T@%s.cal" % ("c" * (n - 4))], cwd=d)[0]
        expect("shown %d" % n in out, "a help file name of %d characters: %r" % (n, out))
        out = p.run(["/H:T@%s.cal" % ("c" * (n - 3))], cwd=d)[0]
        expect("shown" not in out and "?Cannot open help file" in out, "a help file name of %d: %r" % (n + 1, out))
    return check


def fractional_digits(n):
    return both(prints("/F:%d 1/4" % n, "    0.25\n"),
                prints("/F:%d 1/4" % (n + 1), "?Max fractional digits must be [0..%d], ignored.\n    0.25\n" % n,
                       status=1))


def bases(p):
    for b in (2, 36, 60):
        out, _, rc = p.run(["/O:%d" % b, "/I:%d" % b, "1:0:0" if b == 60 else "1"])
        expect(rc == 0 and "?" not in out, "base %d: %r" % (b, out))
    for b in (1, 37, 59, 61):
        out, _, rc = p.run(["/O:%d" % b])
        expect(out.startswith("?Illegal base") and rc == 1, "base %d: %r" % (b, out))


def factorial_limit(n):
    return both(fails("%d!" % (n + 1), "?Factorial overflow"), lambda p: expect(
        p.run(["%d!" % n])[0].startswith("    7.2574156153"), "%d! printed %r" % (n, p.run(["%d!" % n])[0])))


def whole_numbers(p):
    expect(p.run(["FACTOR(%d)" % MAX])[0] == "    1*%d=%d\n" % (MAX, MAX), "FACTOR of the largest")
    expect(p.run(["FACTOR(%d)" % (MAX - 1)])[0] == "    1*2*3^2*7*11*31*151*331=%d\n" % (MAX - 1),
           "FACTOR below the largest")
    expect(p.run(["%d&%d" % (MAX, MAX)])[0] == "    %d\n" % MAX, "the bitwise operators at the largest")
    out = p.run(["PRIMES(%d,%d)" % (MAX - 100, MAX)])[0]
    expect(" %d\n" % MAX in out and out.endswith("\n    6\n"), "PRIMES at the top: %r" % out)
    expect(p.run([str(MAX), str(MAX + 1)])[0] == "    %d    2.147483648e+9\n" % MAX, "the exponent form")
    out, _, rc = p.run(["FACTOR(%d)" % (MAX + 1)])
    expect(rc == 1, "FACTOR(%d) printed %r" % (MAX + 1, out))


def help_pages(lines):
    """/H:? into a pipe: pages of LINES lines or fewer, split by form feeds,
    most of them full."""
    def check(p):
        out = p.run(["/H:?"])[0]
        pages = out.split("\f")
        sizes = [page.count("\n") for page in pages[:-1]]
        expect(len(pages) > 3 and max(sizes) <= lines and sizes.count(lines) >= 1,
               "the printed pages hold %s lines" % sizes)
    return check


def help_at_file(p):
    d = p.folder()
    out = p.run(["/H:SIN@*calhelp1.cal"], cwd=d)[0]
    expect("SIN(x)     sine" in out and "?" not in out, "/H:SIN@*calhelp1.cal printed %r" % out)
    out = p.run(["/H:SIN@calhelp1.cal"], cwd=d)[0]
    expect(out.startswith("?Cannot open help file calhelp1.cal: No such file or directory.\n"), "/H:SIN@calhelp1.cal printed %r" % out)
    with open(os.path.join(d, "home", "mine.cal"), "w") as f:
        f.write(";HelpStart:SIN\nmy own sine\n;HelpEnd\n")
    out = p.run(["/H:SIN@#mine.cal"], cwd=d)[0]
    expect(out == "my own sine\n", "/H:SIN@#mine.cal printed %r" % out)
    # @@: the directory's files, and the named one only without a directory.
    out = p.run(["/H:SIN@@#mine.cal"], cwd=d)[0]
    expect("SIN(x)     sine" in out and "my own sine" not in out, "/H:SIN@@#mine.cal printed %r" % out)
    out = p.run(["/H:SIN@@#mine.cal"], cwd=d, env={"QIRO": os.path.join(d, "home")})[0]
    expect(out.endswith("Trying default help.\nmy own sine\n"), "/H:SIN@@#mine.cal without a directory: %r" % out)


def sanitized(prog):
    with open(prog, "rb") as f:
        return b"AddressSanitizer" in f.read()


def statically_linked(prog):
    """No program interpreter among the ELF program headers."""
    import struct
    with open(prog, "rb") as f:
        head = f.read(64)
        phoff, = struct.unpack_from("<Q", head, 32)
        size, count = struct.unpack_from("<HH", head, 54)
        f.seek(phoff)
        table = f.read(size * count)
    return all(struct.unpack_from("<I", table, i * size)[0] != 3 for i in range(count))  # 3: PT_INTERP


def address_space_kb(p, args, lo=256, hi=1 << 20):
    """The least address space, to 16 kB, in which ARGS print what they
    print without a limit."""
    want = p.run(args)[0]
    while hi - lo > 16:
        mid = (lo + hi) // 2

        def limit(kb=mid):
            import resource
            resource.setrlimit(resource.RLIMIT_AS, (kb * 1024, kb * 1024))
        d = p.folder()
        r = subprocess.run([p.path] + args, cwd=d, capture_output=True, preexec_fn=limit, timeout=60,
                           env={"PATH": "/usr/bin:/bin", "HOME": os.path.join(d, "home")})
        if r.returncode == 0 and r.stdout.decode("latin-1") == want:
            hi = mid
        else:
            lo = mid
    return hi


def primes_memory(extra_kb, static_kb):
    """The widest listings run within EXTRA_KB kilobytes of address space
    more than a statement that lists nothing needs, and a statically linked
    program in STATIC_KB in all. A program built with a sanitizer reserves
    far more and is not checked."""
    def check(p):
        if sanitized(p.path):
            return
        kb = address_space_kb(p, ["1"]) + extra_kb
        if statically_linked(p.path):
            kb = min(kb, static_kb)
        for lo, hi, count in ((0, MAX, 105097566), (MAX - 483647, MAX, 22451)):
            # The whole listing is some 170 MB: only its end is kept.
            d = p.folder()

            def limit():
                import resource
                resource.setrlimit(resource.RLIMIT_AS, (kb * 1024, kb * 1024))
            proc = subprocess.Popen([p.path, "PRIMES(%d,%d)" % (lo, hi)], cwd=d, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, preexec_fn=limit,
                                    env={"PATH": "/usr/bin:/bin", "HOME": os.path.join(d, "home")})
            tail = b""
            while True:
                chunk = proc.stdout.read(1 << 16)
                if not chunk:
                    break
                tail = (tail + chunk)[-200:]
            proc.stdout.close()
            rc = proc.wait(timeout=120)
            expect(rc == 0 and tail.endswith(b"    %d\n" % count),
                   "PRIMES(%d,%d) under a limit of %d kB: status %d, %r" % (lo, hi, kb, rc, tail))
    return check


def history_lines(n):
    """At a terminal the history file keeps the last N lines."""
    def check(p):
        import pty
        import select
        d = p.folder()
        home = os.path.join(d, "home")
        with open(os.path.join(home, ".qiro_history"), "w") as f:
            f.write("".join("%d\n" % i for i in range(n + 50)))
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(d)
            os.execve(p.path, [p.path, "/C"], {"HOME": home, "TERM": "dumb", "PATH": "/usr/bin:/bin"})
        seen = b""
        sent = False
        while True:
            r, _, _ = select.select([fd], [], [], 20)
            if not r:
                break
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            seen += chunk
            if not sent and b"Qiro>" in seen:
                os.write(fd, b"1+1\r/Q\r")
                sent = True
        os.waitpid(pid, 0)
        with open(os.path.join(home, ".qiro_history")) as f:
            kept = f.read().split("\n")
        kept = [k for k in kept if k]
        expect(len(kept) == n and kept[-1] == "/Q" and kept[-2] == "1+1",
               "the history file holds %d lines, ending %r" % (len(kept), kept[-3:]))
    return check


def source_says(path, pattern):
    """A file of the tree (a script or a test that checks the figure)
    matches PATTERN."""
    def check(p):
        with open(os.path.join(SOURCE, path)) as f:
            text = f.read()
        expect(re.search(pattern, text, re.M), "%s no longer matches %r" % (path, pattern))
    return check


def quiet(args):
    """ARGS run without a message."""
    def check(p):
        a = args.split() if isinstance(args, str) else args
        out, err, rc = p.run(a)
        expect(rc == 0 and "?" not in out and not err, "%r printed %r (status %d)" % (a, out, rc))
    return check


def differ(a, b):
    def check(p):
        x, y = p.run(a.split())[0], p.run(b.split())[0]
        expect(x != y, "%s and %s both printed %r" % (a, b, x))
    return check


ANGLE_BASES = ("SIN COS TAN COT SEC CSC ASIN ACOS ATAN ACOT ASEC ACSC SINH COSH TANH COTH SECH CSCH "
               "ASINH ACOSH ATANH ACOTH ASECH ACSCH").split()


def angle_family(p):
    """24 base functions, each also squared (2) and cubed (3): 72 in all."""
    names = [b + s for b in ANGLE_BASES for s in ("", "2", "3")]
    expect(len(set(names)) == 72, "the angle functions are not 72")
    def arg(name):
        return "2" if name.rstrip("23") in ("ASEC", "ACSC", "ACOSH", "ACOTH") else "0.5"
    out = "".join(p.run(["/R"] + ["%s(%s)" % (n, arg(n)) for n in names[k:k + 24]])[0] for k in (0, 24, 48))
    values = out.split()
    expect(len(values) == 72 and "?" not in out, "the 72 angle functions: %r" % out)
    for base in ANGLE_BASES:
        a = arg(base)
        x = p.run(["/R", "X=%s(%s)" % (base, a), "%s2(%s)/X^2" % (base, a), "%s3(%s)/X^3" % (base, a)])[0].split()
        expect(x[1:] == ["1", "1"], "%s2 and %s3 are not the square and cube of %s: %r" % (base, base, base, x))


def reciprocal(f, g, arg="0.7"):
    """F(x) is 1/G(x) (or G(1/x) for the inverse ones, given as G with x)."""
    return run_same("/R %s(%s)" % (f, arg), "/R 1/%s(%s)" % (g, arg))


def run_same(a, b):
    def check(p):
        x, y = p.run(a.split())[0], p.run(b.split())[0]
        expect(x == y and x.startswith("    ") and "?" not in x, "%s printed %r, %s printed %r" % (a, x, b, y))
    return check


def domain(f, lo, hi, outside):
    """F runs at LO and HI, and fails at OUTSIDE."""
    return both(quiet("/R %s(%s)" % (f, lo)), quiet("/R %s(%s)" % (f, hi)), fails("/R %s(%s)" % (f, outside), "?"))


def rand_range(p):
    out = p.run(["RAND(7)", "RAND(7)", "RAND(0)", "RAND(0)"] + ["RAND(0)"] * 25)[0].split()
    expect(out[0] == out[1] and out[2] != out[3], "RAND(7) twice and RAND(0) twice: %r" % out[:4])
    expect(all(v.isdigit() and 0 <= int(v) <= 32767 for v in out), "RAND gave %r" % out)


def primes_columns(p):
    expect(p.run(["/O:16", "PRIMES(0,10)"])[0].startswith("  01=#1  02=#2  03=#3  05=#5  07=#7\n"),
           "PRIMES in base 16")
    expect(p.run(["/M:2", "PRIMES(0,10)"])[0].startswith("  01  02\n  03  05\n  07\n"), "/M:2 PRIMES")


def matches(args, pattern, stdin=""):
    """The output of ARGS matches the regular expression PATTERN whole."""
    def check(p):
        a = args.split() if isinstance(args, str) else args
        out = p.run(a, stdin)[0]
        expect(re.fullmatch(pattern, out, re.S), "%r printed %r, which does not match %r" % (a, out, pattern))
    return check


def help_shows(topic, text):
    """/H:TOPIC shows a section that holds TEXT."""
    def check(p):
        out = p.run(["/H:" + topic])[0]
        expect(text in out and "%Help not available" not in out, "/H:%s printed %r" % (topic, out[:300]))
    return check


def bitwise_range(p):
    for e, v in (("-1&255", "255"), ("~0", "2147483647"), ("2147483647&2147483647", "2147483647"),
                 ("-2147483647&1", "1"), ("7.9&15", "7")):
        out = p.run([e])[0]
        expect(out == "    %s\n" % v, "%s printed %r, expected %s" % (e, out, v))
    for e, shown in (("3e9&1", "3e+09"), ("2147483648&1", "2.14748e+09"), ("1&-2147483648", "-2.14748e+09"),
                     ("~3e9", "3e+09"), ("1<<3e9", "3e+09")):
        out, _, rc = p.run([e, "X=" + e, "X"])
        want = "?%s is outside the integer range -2147483647..2147483647.\n" % shown
        expect(out == want * 2 + "    0\n" and rc == 1, "%s printed %r (status %d)" % (e, out, rc))


def debug_levels(p):
    """/D:n shows the levels 1 to n; /D alone and values outside 0 to 9 are 1."""
    traced = [p.run(["/D:%d" % n, "1+1"])[0] for n in range(10)]
    expect(traced[0] == p.run(["/D:0", "1+1"])[0] and "Number=" in traced[0] and " eval(" not in traced[0],
           "/D:0 printed %r" % traced[0])
    for n in range(2, 10):
        expect(len(traced[n]) >= len(traced[n - 1]), "level %d shows less than level %d" % (n, n - 1))
    one = traced[1]
    for args in (["/D", "1+1"], ["/D:10", "1+1"], ["/D:99", "1+1"]):
        expect(p.run(args)[0] == one, "%r is not level 1" % args)
    expect(p.run(["/D:9", "/ND", "1+1"])[0].endswith(")    2\n"), "/ND does not end the tracing")


def sexagesimal_top(p):
    expect(p.run(["/O:60", "2147483647"])[0] == "    :+2147483647:0:0\n", "/O:60 at the top")
    out, _, rc = p.run(["/O:60", "2147483648"])
    expect(out.startswith("?Cannot convert") and rc == 1, "/O:60 above the top: %r" % out)


def date_pieces(p):
    day = r"(Sun|Mon|Tues|Wednes|Thurs|Fri|Satur)day"
    short = r"\d{1,2}-[A-Z][a-z]{2}-\d\d"
    long = r"[A-Z][a-z]+ \d{1,2}, \d{4}"
    time = r"\d\d:\d\d:\d\d"
    for n, pattern in ((1, day + " "), (2, short + " "), (4, long + " "), (8, time), (16, r"\[Timer Reset\]"),
                       (32, "00:00:0\\d"), (48, r"\[Timer Reset\]00:00:00"), (11, day + " " + short + " " + time)):
        out = p.run(["/T:%d" % n])[0]
        expect(re.fullmatch("    " + pattern + "\n", out), "/T:%d printed %r" % (n, out))
    expect(re.fullmatch("    " + day + " " + short + " " + time + "\n", p.run(["/T"])[0]), "/T is not /T:11")


def in_folder(files, args, want, status=0, stdin="", home_files=None):
    """ARGS run in a folder that holds FILES (name: text), its home folder
    HOME_FILES; they print WANT."""
    def check(p):
        d = p.folder()
        for where, table in ((d, files), (os.path.join(d, "home"), home_files or {})):
            for name, text in table.items():
                path = os.path.join(where, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(text)
        a = args(d) if callable(args) else args.split() if isinstance(args, str) else args
        out, err, rc = p.run(a, stdin, cwd=d)
        expect(out == want and rc == status, "%r beside %s printed %r (status %d), expected %r" % (
            a, sorted(files) + sorted(home_files or {}), out, rc, want))
    return check


def primes_width(p):
    for hi in (1000, 100000, MAX):
        out = p.run(["PRIMES(%d,%d)" % (max(0, hi - 1000), hi)])[0]
        rows = out.split("\n\n")[0].split("\n")
        width = len(rows[0]) // len(rows[0].split())
        expect(max(len(r) for r in rows) <= 79 < len(rows[0]) + width,
               "PRIMES up to %d: rows of %d characters, entries of %d" % (hi, len(rows[0]), width))


def saved(args, *texts):
    """ARGS end with a /W:s.cal whose file holds each of TEXTS as a line."""
    def check(p):
        d = p.folder()
        p.run(args.split() + ["/W:s.cal"], cwd=d)
        with open(os.path.join(d, "s.cal")) as f:
            lines = f.read().split("\n")
        for text in texts:
            expect(text in lines, "%s wrote %r, without the line %r" % (args, lines, text))
        out, _, rc = p.run(["/S:Q", "/L:s.cal", "/S:E"] + args.split()[:1] + ["/V"], cwd=d)
        again = out.split("\n")
        for text in texts:
            expect(text in again, "the save of %s loaded again lists %r" % (args, again))
    return check


def debug_level_contents(p):
    expect(" eval(" in p.run(["/D:1", "1+1"])[0], "/D:1 does not trace the evaluator")
    expect("calopen(" not in p.run(["/D:1", "/L:x.cal"])[0] and "calopen(" in p.run(["/D:2", "/L:x.cal"])[0],
           "the file locator is not traced from level 2")


def lost_output(p):
    """Standard output on a full device: one message, the status 1."""
    d = p.folder()
    with open("/dev/full", "w") as full:
        r = subprocess.run([p.path, "1"], cwd=d, stdout=full, stderr=subprocess.PIPE, timeout=60,
                           env={"PATH": "/usr/bin:/bin", "HOME": os.path.join(d, "home")})
    err = r.stderr.decode("latin-1")
    expect(r.returncode == 1 and err.endswith(": cannot write standard output: No space left on device\n")
           and err.count("\n") == 1, "to /dev/full: status %d, %r" % (r.returncode, err))


def only_argument(p):
    """--help and --version act only as the only argument."""
    expect(p.run(["--help"])[0] == p.run([])[0], "--help is not the run without arguments")
    name = os.path.basename(p.path)
    kind = "hardware" if name.endswith("87") else "software"
    version = p.run(["--version"])[0]
    expect(re.match(re.escape(name) + r" \S+, " + kind + r" floating point \(.*\)\n$", version),
           "--version printed %r" % version)
    for word in ("--help", "--version"):
        out, _, rc = p.run([word, "1"])
        expect(out.startswith("?Variable") and out.endswith("    1\n") and rc == 1, "%s 1 printed %r" % (word, out))


TWO_PROGRAMS = source_says("tests/CMakeLists.txt", r"^set\(QIRO_PROGRAMS qiro qiro87\)")
DOUBTED = source_says("tests/unit/test_real_functions.cpp", r"TEST\(RealFunctions, ExtendedResultsNearHalfWayAreDoubted\)")


def absolute_backslash_path(p):
    """/W:\\dir\\s.cal writes /dir/s.cal, from another folder."""
    d, elsewhere = p.folder(), p.folder()
    name = d.replace("/", "\\") + "\\s.cal"
    out = p.run(["X=3", "/W:" + name], cwd=elsewhere)[0]
    expect(out == "    X=3  Written: %s  \n" % name and os.path.exists(os.path.join(d, "s.cal")),
           "/W:%s printed %r" % (name, out))
    with open(os.path.join(d, "s.cal")) as f:
        expect("X=3\n" in f.read(), "the save does not hold X=3")


def path_rule(p):
    """Where a file name of /L and /W ends: the examples of the rule."""
    cases = [
        ({"data/work/units.cal": '"units\\n"\n'}, "", ["/L:/proc/self/cwd/data/work/units.cal"], "units\n", 0),
        ({"lib/x.cal": '"x\\n"\n', "run/y": ""}, "run", ["/L:../lib/x.cal/C"], "x\nQiro>\n", 0),
        ({"x.cal": '"x\\n"\n'}, "", ["/L:x.cal/C"], "x\nQiro>\n", 0),
        ({"a.cal": '"a\\n"\n', "b.cal": '"b\\n"\n'}, "", ["/L:a.cal/L:b.cal"], "a\nb\n", 0),
        ({"lib/x": '"lib/x\\n"\n'}, "", ["/L:lib/x/O:16", "255"], "lib/x\n    #FF\n", 0),
        ({"lib/x/C": '"lib/x/C\\n"\n'}, "", ["/L:lib/x/C"], "lib/x/C\n", 0),
        ({}, "", ["1", "/W/E"], "    1\n?Cannot open .CAL file: : No such file or directory.\n", 1),
    ]
    for files, sub, args, want, status in cases:
        d = p.folder()
        for name, text in files.items():
            path = os.path.join(d, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        out, _, rc = p.run(args, cwd=os.path.join(d, sub))
        expect(out == want and rc == status and not os.path.exists(os.path.join(d, sub, "qirosav.cal")),
               "%r printed %r (status %d), expected %r" % (args, out, rc, want))


def switch_range(letter, lo, hi):
    """/LETTER takes LO to HI and refuses the values just beyond them."""
    message = "?/%s value must be [%d..%d], ignored.\n" % (letter, lo, hi)

    def check(p):
        for v, refused in (("%d" % (hi + 1), True), ("0b10-%d" % (1 - lo), True), ("%d" % hi, False),
                           ("0b10-%d" % -lo, False)):
            out, _, rc = p.run(["/%s:%s" % (letter, v)])
            expect((out == message and rc == 1) if refused else ("?" not in out and rc == 0),
                   "/%s:%s printed %r (status %d)" % (letter, v, out, rc))
    return check


# Phrases of the limits that the help, the README and both manual pages
# list, with their checks; the same figures are checked once per document.
LIMITS = {
    "statements": statements_per_line(31),
    "console": console_line(156),
    "argument": argument(159),
    "file line": file_line(158),
    "name": name_length(10),
    "store": store_bytes(4096),
    "string": string_length(159),
    "expansion": expansion(159),
    "parameters": macro_parameters(10, 11),
    "macro nesting": macro_nesting(20),
    "file nesting": file_nesting(11),
    "file name": file_name(40),
    "path": path_length(79),
    "directory": directory_length(158),
    "topics": help_topics(5, 29),
    "help file name": help_file_name(39),
    "digits": fractional_digits(71),
    "bases": bases,
    "factorial": factorial_limit(170),
    "whole": whole_numbers,
    "history": history_lines(1000),
    "primes memory": primes_memory(1024, 4096),
}


# Reading the documents as a reader sees them.

ROFF_FONTS = {r"\fB": "", r"\fI": "", r"\fR": "", r"\fP": ""}


def roff_text(line):
    for k, v in ROFF_FONTS.items():
        line = line.replace(k, v)
    line = line.replace(r"\c", "\x00")  # joins with the next line
    return doc_examples.unroff(line, "")


def roff_args(text):
    return [a[1:-1] if a.startswith('"') else a for a in re.findall(r'"[^"]*"|\S+', text)]


def example_lines(examples):
    """The lines of a file that its examples take, as doc_examples reads them."""
    taken = set()
    for e in examples:
        n = int(e.where.rsplit(":", 1)[1])
        taken.update(range(n, n + len(e.output) + 1))
    return taken


def prose_readme(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    taken = example_lines(doc_examples.from_readme(path))
    pieces = []
    for n, line in enumerate(lines, 1):
        if line.startswith("```"):
            continue
        if n not in taken:
            pieces.append((n, line.replace("`", "")))
    return pieces


def prose_man(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    pieces, nofill = [], False
    for n, line in enumerate(lines, 1):
        if line.startswith(".nf"):
            nofill = True
        elif line.startswith(".fi"):
            nofill = False
        elif nofill or line.startswith((".TH", ".SH", '.\\"')):
            continue
        elif re.match(r"\.(B|I|SM)\s", line):
            pieces.append((n, roff_text(" ".join(roff_args(line[3:])))))
        elif re.match(r"\.(BR|RB|IR|RI|BI|IB)\s", line):
            pieces.append((n, roff_text("".join(roff_args(line[4:])))))
        elif line.startswith("."):
            continue
        else:
            pieces.append((n, roff_text(line)))
    return pieces


def prose_help(path):
    with open(path, encoding="latin-1") as f:
        lines = f.read().split("\n")
    taken = example_lines(doc_examples.from_help(path))
    return [(n, line) for n, line in enumerate(lines, 1) if not line.startswith(";") and n not in taken]


FUNCTIONS = [b + s for b in ANGLE_BASES for s in ("", "2", "3")] + (
    "ABS DEG RAD EXP EXP10 EXP2 INT TRUNC FRAC ROUND SIGN SQRT LOG LOG10 LOG2 RAND FACTOR GCD LCM COMB PERM PRIMES "
    "AnyLog").split()
# A call with an argument; "SIN(x)" and "GCD(a,b)" name a function's form.
FUNCTION_CALL = re.compile(r"(?<![A-Za-z0-9])(?:%s)\((?!(?-i:[a-z]+(?:,[a-z]+)?\)))" % "|".join(
    sorted(FUNCTIONS, key=len, reverse=True)), re.I)

# Figures written as words ("one" is left out: it is mostly no figure).
NUMBER_WORD = re.compile(r"^(?:two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|twenty|hundred|thousand)"
                         r"(?![A-Za-z-])", re.I)


class Prose:
    """A document's prose as one text, every run of blanks one blank, with
    the line each character comes from."""

    def __init__(self, name, pieces):
        self.name = name
        chars, where = [], []
        for n, text in pieces:
            glued = text.endswith("\x00")
            text = text.rstrip("\x00")
            for ch in text:
                chars.append(ch)
                where.append(n)
            if not glued:
                chars.append(" ")
                where.append(n)
        text, self.where = "", []
        for ch, n in zip(chars, where):
            if ch.isspace():
                if text.endswith(" ") or not text:
                    continue
                ch = " "
            text += ch
            self.where.append(n)
        self.text = text
        self.covered = [False] * len(text)

    def find(self, phrase):
        """Marks every place of PHRASE as checked; false when there is none."""
        phrase = " ".join(phrase.split())
        found, start = False, 0
        while True:
            i = self.text.find(phrase, start)
            if i < 0:
                return found
            found = True
            for k in range(i, i + len(phrase)):
                self.covered[k] = True
            start = i + 1

    def unchecked_figures(self):
        """The words holding a figure or a function call that no phrase
        took, with their lines."""
        out = []
        for m in re.finditer(r"\S+", self.text):
            word = m.group(0)
            # A digit inside a name (LOG10, @1, calhelp0.cal) is no figure.
            figures = [k for f in re.finditer(r"(?<![A-Za-z@_0-9])[0-9]+", word) for k in range(*f.span())]
            figures += [k for f in FUNCTION_CALL.finditer(word) for k in range(*f.span())]
            figures += [k for f in NUMBER_WORD.finditer(word) for k in range(*f.span())]
            if any(not self.covered[m.start() + k] for k in figures):
                out.append((self.where[m.start()], m.group(0)))
        return out


def documents(source):
    docs = {"README.md": Prose("README.md", prose_readme(os.path.join(source, "README.md")))}
    for name in sorted(os.listdir(os.path.join(source, "man"))):
        path = os.path.join(source, "man", name)
        if name.endswith(".1") and not os.path.islink(path):
            docs["man/" + name] = Prose("man/" + name, prose_man(path))
    for name in sorted(os.listdir(os.path.join(source, "help"))):
        if name.endswith(".cal") and name != "calibdir.cal":  # the directory is not shown
            docs["help/" + name] = Prose("help/" + name, prose_help(os.path.join(source, "help", name)))
    return docs


HELP1 = [
    ("two args GCD(a,b) LCM(a,b) COMB(n,k) PERM(n,k) PRIMES(min,max)",
     both(*[fails("%s(12)" % f, "?Comma argument delimiter missing.") for f in ("GCD", "LCM", "COMB", "PERM", "PRIMES")])),
    ("SIN(30), LOG10(X+1)", both(value("SIN(30)", "0.5"), value("X=99 LOG10(X+1)", "X=99    2"))),
    ("with the suffix 2 (squared) or 3 (cubed)", angle_family),
    ("?DOMAIN error sqrt(-4)=0 from SQRT(-4)", fails("SQRT(-4)", "?DOMAIN error sqrt(-4)=0  from  SQRT(-4)\n")),
    ("?SINGULARITY error log(0)=-1.79769e+308 from LOG(0)",
     fails("LOG(0)", "?SINGULARITY error log(0)=-1.79769e+308  from  LOG(0)\n")),
    ("?OVERFLOW error exp(1000)=1.79769e+308 from EXP(1000)",
     fails("EXP(1000)", "?OVERFLOW error exp(1000)=1.79769e+308  from  EXP(1000)\n")),
    ("?DOMAIN error log(-8)=-1.79769e+308 from -8^0.333333",
     fails("-8^0.333333", "?DOMAIN error log(-8)=-1.79769e+308  from  -8^0.333333\n")),
    ("EXP, COSH, SINH and the powers report OVERFLOW only when the result is beyond the largest double, and EXP reports "
     "UNDERFLOW only when its result rounds to 0: EXP(-710) is 4.476286225675e-309.",
     both(claim("EXP(-710) is 4.476286225675e-309"), claim("/R EXP(709.7825) is 1.797310458624e+308"),
          fails("/R EXP(709.79)", "?OVERFLOW"), fails("EXP(-746)", "?UNDERFLOW"),
          claim("/R COSH(710.4758600739439) is 1.797693134862e+308"), fails("2^1024", "?OVERFLOW"),
          claim("2^1023*1.5 is 1.348269851147e+308"))),
    ("Sums, differences, products and quotients beyond the double range fail the same way: ?OVERFLOW error "
     "exp(711.499)=1.79769e+308 from 1e+308*10",
     both(fails("1e308*10", "?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10\n"),
          fails("1e308+1e308", "?OVERFLOW"), fails("-1e308-1e308", "?OVERFLOW"), fails("1e308/0.1", "?OVERFLOW"))),
    ("?OVERFLOW error exp(921.034)=1.79769e+308 from (no operation)",
     both(fails("1e400", "?OVERFLOW error exp(921.034)=1.79769e+308  from  (no operation)\n"),
          prints("3-1 1e400", "    2\n?OVERFLOW error exp(921.034)=1.79769e+308  from  (no operation)\n", status=1),
          fails("(3-1)+1e400", "?OVERFLOW error exp(921.034)=1.79769e+308  from  3-1\n"))),
    ("These are all the reports there are, with the functions that give them: DOMAIN acos, asin: ACOS and ASIN beyond "
     "-1..1, ASEC and ACSC within it; sqrt: SQRT below 0, ACOSH within -1..1, ASECH beyond it; log: LOG, LOG10 and LOG2 "
     "below 0, ATANH beyond -1..1, ACOTH within it, a negative number to a fractional power; pow: 0 to a negative "
     "power SINGULARITY log: LOG, LOG10 and LOG2 of 0; atanh: ATANH and ACOTH of 1 and -1 OVERFLOW exp: EXP, and as "
     "the exponential of the result's logarithm every other result beyond the double range (powers, EXP10, EXP2, "
     "+ - * /, DEG, COMB, PERM, the squared and cubed forms, a number read, such as 1e400); cosh, sinh: COSH, SINH; "
     "cot, csc, coth, csch: the reciprocal functions (CSC(1e-320) after /R) UNDERFLOW exp: EXP whose result rounds "
     "to 0",
     both(*[fails(a, m) for a, m in (
         ("ACOS(1.5)", "?DOMAIN error acos(1.5)"), ("ASIN(-2)", "?DOMAIN error asin(-2)"),
         ("ASEC(0.5)", "?DOMAIN error acos(2)"), ("ACSC(-0.5)", "?DOMAIN error asin(-2)"),
         ("SQRT(-1)", "?DOMAIN error sqrt(-1)"), ("ACOSH(0.5)", "?DOMAIN error sqrt("),
         ("ASECH(2)", "?DOMAIN error sqrt("), ("LOG(-1)", "?DOMAIN error log(-1)"),
         ("LOG10(-1)", "?DOMAIN error log(-1)"), ("LOG2(-1)", "?DOMAIN error log(-1)"),
         ("ATANH(2)", "?DOMAIN error log("), ("ACOTH(0.5)", "?DOMAIN error log("),
         ("(-2)^0.5", "?DOMAIN error log(-2)"), ("0^-1", "?DOMAIN error pow(0)"),
         ("LOG(0)", "?SINGULARITY error log(0)"), ("LOG10(0)", "?SINGULARITY error log(0)"),
         ("LOG2(0)", "?SINGULARITY error log(0)"), ("ATANH(-1)", "?SINGULARITY error atanh(-1)"),
         ("ACOTH(1)", "?SINGULARITY error atanh(1)"), ("EXP(1000)", "?OVERFLOW error exp(1000)"),
         ("10^400", "?OVERFLOW error exp("), ("EXP10(400)", "?OVERFLOW error exp("),
         ("EXP2(2000)", "?OVERFLOW error exp("), ("1e308-(-1e308)", "?OVERFLOW error exp("),
         ("1e308/1e-10", "?OVERFLOW error exp("), ("DEG(1e307)", "?OVERFLOW error exp("),
         ("COMB(1100,550)", "?OVERFLOW error exp("), ("PERM(2000,2000)", "?OVERFLOW error exp("),
         ("/R COSH2(400)", "?OVERFLOW error exp("), ("1e400", "?OVERFLOW error exp("),
         ("/R COSH(800)", "?OVERFLOW error cosh(800)"), ("/R SINH(-800)", "?OVERFLOW error sinh(-800)"),
         ("/R COT(1e-320)", "?OVERFLOW error cot("), ("/R CSC(1e-320)", "?OVERFLOW error csc("),
         ("/R COTH(1e-320)", "?OVERFLOW error coth("), ("/R CSCH(1e-320)", "?OVERFLOW error csch("),
         ("EXP(-800)", "?UNDERFLOW error exp(-800)=0"))],
          quiet("/R SIN(2^53-1)"), quiet("/R SEC(1e-320)"), quiet("SEC(90-1e-14)"), quiet("EXP(-745)"))),
    ("LOG10 and LOG2 give the substitute of log, -1.79769e+308, as LOG does. No result is ever infinite or not a number.",
     both(prints(["M=LOG2(0)", "N=LOG10(0)", "L=LOG(0)", "\"{M} {N} {L}\\n\""],
                 "?SINGULARITY error log(0)=-1.79769e+308  from  LOG2(0)\n"
                 "?SINGULARITY error log(0)=-1.79769e+308  from  LOG10(0)\n"
                 "?SINGULARITY error log(0)=-1.79769e+308  from  LOG(0)\n"
                 "-1.797693134862e+308 -1.797693134862e+308 -1.797693134862e+308\n", status=1),
          prints(["/R", "X=COSH2(800)", "X"], "?OVERFLOW error cosh(800)=1.79769e+308  from  COSH2(800)\n"
                 "    1.797693134862e+308\n", status=1))),
    ("The 72 angle functions are 24 base functions, each also with the suffix 2", angle_family),
    ("SIN2(30) is 0.25", claim("SIN2(30) is 0.25")),
    ("3 (cubed: COS3(60) is 0.125)", claim("COS3(60) is 0.125")),
    ("The power is that of the true result, rounded once, and fails with ?OVERFLOW beyond the largest double.",
     both(claim("/F:22 SIN2(1) is 0.0003045864904521349871"), claim("/R /F:17 COS3(1) is 0.15772860525099341"),
          fails("/R SINH3(240)", "?OVERFLOW error exp("))),
    ("SINH(x) is the hyperbolic sine of x*Pi/180.",
     both(run_same("SINH(180)", "/R SINH(Pi)"), claim("SINH(1e-10)/1e-10-Pi/180 is 0"))),
    ("Every function is the true function of its argument, rounded once to the nearest double, however large the "
     "argument.",
     both(claim("/R ASINH(1e200) is 461.210165779369"), claim("/R ATANH(1e-8)*1e8 is 1"),
          claim("LOG10(1000)-3 is 0"), claim("ACOS(0.5)-60 is 0"), claim("/R COS(1e300) is -0.575386111958"),
          claim("TAN(2^70) is -1.482560968513"), claim("ACOT(9.99e-34) is 90"))),
    ("In degrees the angle is reduced exactly, so multiples of 30, 45 and 90 degrees give exact values: SIN(30) is "
     "0.5, COS(90) and SIN(180) are 0, TAN(45) is 1, ASIN(0.5) is 30, COS(6e17) is -0.5.",
     both(claim("SIN(30)-0.5 is 0"), claim("COS(90) is 0"), claim("SIN(180) is 0"), claim("SIN(-540) is 0"),
          claim("TAN(45)-1 is 0"), claim("ASIN(0.5)-30 is 0"), claim("COS(60)-0.5 is 0"),
          claim("SIN(3630)-0.5 is 0"), claim("COS(6e17) is -0.5"), claim("COS(6e17)+0.5 is 0"),
          claim("SIN(1e18) is -0.984807753012"))),
    ("In radians, for an argument below 2^24 (16777216), a result smaller than half a unit in the last place of the "
     "argument is 0, since the argument then lies within its own rounding of a zero: after /R, SIN(Pi) and COS(Pi/2) "
     "are 0 and TAN(Pi/2) is a pole, while SIN(1e-10) is 0.0000000001.",
     both(claim("2^24 is 16777216"), claim("/R SIN(Pi) is 0"), claim("/R COS(Pi/2) is 0"),
          fails("/R TAN(Pi/2)", "?TAN() DOMAIN error."), claim("/R SIN(1e-10) is 0.0000000001"),
          claim("/R SIN(1e-10)-1e-10 is 0"), claim("/R SIN(5e-10) is 0.0000000005"),
          claim("/R SIN(16777213.752376214) is 0"))),
    ("From 2^24 on every result is kept: after /R, SIN(2^53) is -0.848925964815 and SIN(1e22) is -0.852200849767.",
     both(claim("/R SIN(16777216.893968865)*1e9 is -1.404813935837"), claim("/R SIN(2^53) is -0.848925964815"),
          claim("/R SIN(1e22) is -0.852200849767"))),
    ("The reciprocal functions are 1 over their partners: COT is 1/TAN, SEC is 1/COS, CSC is 1/SIN",
     both(reciprocal("COT", "TAN"), reciprocal("SEC", "COS"),
          reciprocal("CSC", "SIN"))),
    ("where the partner is 0 they report ?COT() DOMAIN error, and TAN at a pole (TAN(90); after /R, TAN(Pi/2)) "
     "reports ?TAN() DOMAIN error.",
     both(fails("COT(0)", "?COT() DOMAIN error."), fails("TAN(90)", "?TAN() DOMAIN error."),
          fails("TAN(-270)", "?TAN() DOMAIN error."), fails("/R TAN(Pi/2)", "?TAN() DOMAIN error."),
          fails("/R SEC(Pi/2)", "?SEC() DOMAIN error."))),
    ("1 over their argument first: ACOT(x) is ATAN(1/x), and ACOT(0) reports ?ACOT() Division by Zero, while any "
     "other argument, however small, has its value: ACOT(9.99e-34) is 90.",
     both(run_same("ACOT(0.7)", "ATAN(1/0.7)"), fails("ACOT(0)", "?ACOT() Division by Zero."),
          claim("ACOT(9.99e-34) is 90"), claim("ACOT(-5e-324) is -90"),
          claim("/R ACSCH(1e-300)-691.4686750787737 is 0"),
          claim("ASECH(1e-40)/ASECH(1e-20) is 1.985171688543"))),
    ("ACOSH(-2) is -ACOSH(2).", run_same("ACOSH(-2)", "-ACOSH(2)")),
    ("COS(60) is 0.5", claim("COS(60) is 0.5")),
    ("COS(90) is 0.", claim("COS(90) is 0")),
    ("SIN(30) is 0.5", claim("SIN(30) is 0.5")),
    ("after /R, SIN(Pi/6) is 0.5.", claim("/R SIN(Pi/6) is 0.5")),
    ("TAN(45) is 1.", claim("TAN(45) is 1")),
    ("COT(x) cotangent, 1/TAN(x): COT(45) is 1; COT(0) is a DOMAIN error.",
     both(reciprocal("COT", "TAN"), claim("COT(45) is 1"), fails("COT(0)", "?COT() DOMAIN error."))),
    ("SEC(x) secant, 1/COS(x): SEC(60) is 2; SEC(90) is a DOMAIN error.",
     both(reciprocal("SEC", "COS"), claim("SEC(60) is 2"), fails("SEC(90)", "?SEC() DOMAIN error."))),
    ("CSC(x) cosecant, 1/SIN(x): CSC(30) is 2.", both(reciprocal("CSC", "SIN"), claim("CSC(30) is 2"))),
    ("ACOS(x) arc cosine of x from -1 to 1: ACOS(0.5) is 60 (degrees).",
     both(domain("ACOS", -1, 1, 1.0001), domain("ACOS", -1, 1, -1.0001), claim("ACOS(0.5) is 60"))),
    ("ASIN(x) arc sine of x from -1 to 1: ASIN(1) is 90; ASIN(2) fails.",
     both(domain("ASIN", -1, 1, -1.0001), claim("ASIN(1) is 90"), fails("ASIN(2)", "?DOMAIN error"))),
    ("ATAN(1) is 45.", claim("ATAN(1) is 45")),
    ("ATAN2 is its square, not a two-argument arc tangent.", both(claim("ATAN2(1) is 2025"), fails("ATAN2(1,1)", "?Too many arguments for ATAN2()."))),
    ("ACOT(x) arc cotangent, ATAN(1/x): ACOT(1) is 45.", both(run_same("ACOT(3)", "ATAN(1/3)"), claim("ACOT(1) is 45"))),
    ("ASEC(x) arc secant, ACOS(1/x): ASEC(2) is 60.", both(run_same("ASEC(3)", "ACOS(1/3)"), claim("ASEC(2) is 60"))),
    ("ACSC(x) arc cosecant, ASIN(1/x): ACSC(2) is 30.", both(run_same("ACSC(3)", "ASIN(1/3)"), claim("ACSC(2) is 30"))),
    ("/R COSH(0) is 1.", claim("/R COSH(0) is 1")),
    ("/R SINH(1) is 1.175201193644.", claim("/R SINH(1) is 1.175201193644")),
    ("TANH(x) hyperbolic tangent, between -1 and 1.", both(claim("/R TANH(30) is 1"), claim("/R TANH(-30) is -1"),
                                                          claim("/R TANH(0.5) is 0.46211715726"))),
    ("COTH(x) hyperbolic cotangent, 1/TANH(x).", reciprocal("COTH", "TANH")),
    ("SECH(x) hyperbolic secant, 1/COSH(x).", reciprocal("SECH", "COSH")),
    ("CSCH(x) hyperbolic cosecant, 1/SINH(x).", reciprocal("CSCH", "SINH")),
    ("for x of 1 or more (of -1 or less it gives -ACOSH(-x)): /R ACOSH(2) is 1.316957896925.",
     both(domain("ACOSH", 1, -1, 0.5), run_same("/R ACOSH(-3)", "/R -ACOSH(3)"), claim("/R ACOSH(2) is 1.316957896925"))),
    ("/R ASINH(1) is 0.88137358702.", claim("/R ASINH(1) is 0.88137358702")),
    ("for x between -1 and 1: /R ATANH(0.5) is 0.549306144334.",
     both(domain("ATANH", -0.99, 0.99, 1.5), claim("/R ATANH(0.5) is 0.549306144334"))),
    ("ATANH(1) and ATANH(-1) report ?SINGULARITY error atanh(1)=1.79769e+308 from ATANH(1).",
     both(fails("ATANH(1)", "?SINGULARITY error atanh(1)=1.79769e+308  from  ATANH(1)\n"),
          fails("ATANH(-1)", "?SINGULARITY error atanh(-1)=-1.79769e+308  from  ATANH(-1)\n"))),
    ("ACOTH(x) inverse hyperbolic cotangent, ATANH(1/x): /R ACOTH(2) is 0.549306144334.",
     both(run_same("/R ACOTH(3)", "/R ATANH(1/3)"), claim("/R ACOTH(2) is 0.549306144334"))),
    ("ASECH(x) inverse hyperbolic secant, ACOSH(1/x), for x up to 1.",
     both(run_same("/R ASECH(0.3)", "/R ACOSH(1/0.3)"), domain("ASECH", 0.5, 1, 1.1))),
    ("ACSCH(x) inverse hyperbolic cosecant, ASINH(1/x).", run_same("/R ACSCH(0.3)", "/R ASINH(1/0.3)")),
    ("ABS(-3) is 3.", claim("ABS(-3) is 3")),
    ("DEG(Pi) is 180. The result is x*180/pi rounded once.",
     both(claim("DEG(Pi) is 180"), claim("/R DEG(Pi) is 180"), claim("/F:17 DEG(0.2) is 11.45915590261646422"),
          claim("/F:17 DEG(0.1) is 5.72957795130823211"))),
    ("RAD(180) is Pi. The result is x*pi/180 rounded once.",
     both(run_same("RAD(180)", "Pi"), run_same("/R RAD(180)", "Pi"), claim("RAD(180)-Pi is 0"),
          claim("/F:17 RAD(60) is 1.04719755119659785"))),
    ("EXP(1) is 2.718281828459. EXP(1000) overflows.", both(claim("EXP(1) is 2.718281828459"),
                                                          fails("EXP(1000)", "?OVERFLOW"))),
    ("EXP10(x) 10 to the power x: EXP10(3) is 1000.", both(claim("EXP10(3) is 1000"), run_same("EXP10(0.5)", "10^0.5"))),
    ("EXP2(x) 2 to the power x: EXP2(10) is 1024.", both(claim("EXP2(10) is 1024"), run_same("EXP2(0.5)", "2^0.5"))),
    ("INT(-2.5) is -2,", claim("INT(-2.5) is -2")),
    ("INT(3e9) is 3e+9. TRUNC(x) is the same function.",
     both(run_same("TRUNC(-2.5)", "INT(-2.5)"), run_same("TRUNC(7.9)", "INT(7.9)"), claim("INT(3e9) is 3e+9"),
          claim("INT(3e9+0.5)-3e9 is 0"), claim("INT(2147483647) is 2147483647"), claim("INT(-1e300) is -1e+300"))),
    ("FRAC(-2.5) is -0.5; FRAC(3e9) is 0.", both(claim("FRAC(-2.5) is -0.5"), claim("FRAC(3e9) is 0"),
                                               claim("FRAC(3e9+0.5) is 0.5"))),
    ("the largest whole number not above x+0.5. ROUND(2.5) is 3, ROUND(-2.5) is -2, ROUND(-2.2) is -2.",
     both(claim("ROUND(2.5) is 3"), claim("ROUND(-2.5) is -2"), claim("ROUND(-2.2) is -2"), claim("ROUND(2.49) is 2"))),
    ("ROUND(3e9+0.4) is 3e9.", both(claim("ROUND(3e9+0.4) is 3e+9"), claim("ROUND(3e9+0.4)-3e9 is 0"))),
    ("The sum x+0.5 is exact, never rounded: a whole number stays itself (ROUND(4503599627370497) is "
     "4503599627370497) and ROUND(0.49999999999999994) is 0.",
     both(claim("ROUND(4503599627370497)-4503599627370497 is 0"), claim("ROUND(-4503599627370497)+4503599627370497 is 0"),
          claim("ROUND(0.49999999999999994) is 0"), claim("ROUND(-0.5000000000000001) is -1"))),
    ("SIGN(x) -1 for x below 0, else 1; SIGN(0) is 1.", both(claim("SIGN(-0.1) is -1"), claim("SIGN(0.1) is 1"),
                                                            claim("SIGN(0) is 1"))),
    ("SQRT(2) is 1.414213562373; SQRT(-4) fails.", both(claim("SQRT(2) is 1.414213562373"), fails("SQRT(-4)", "?DOMAIN"))),
    ("roots: X^(1/3) for positive X.", both(claim("X=27 X^(1/3) gives X=27    3"), prints("X=-27 X^(1/3)",
     "    X=-27\n?DOMAIN error log(-27)=-1.79769e+308  from  -27^0.333333\n", status=1))),
    ("LOG(EXP(2)) is 2; LOG(0) fails.", both(claim("LOG(EXP(2)) is 2"), fails("LOG(0)", "?SINGULARITY"))),
    ("LOG10(x) logarithm to base 10: LOG10(1000) is 3.", claim("LOG10(1000) is 3")),
    ("LOG2(x) logarithm to base 2: LOG2(8) is 3.", claim("LOG2(8) is 3")),
    ("AnyLog(81,3) is 4.", claim("AnyLog(81,3) is 4")),
    ("the next pseudo-random whole number from 0 to 32767. When the whole part of x is not 0", rand_range),
    ("RAND(7) gives the same number every time, RAND(0) goes on.", rand_range),
    ("FACTOR(360) 1*2^3*3^2*5=360", value("FACTOR(360)", "1*2^3*3^2*5=360")),
    ("X=FACTOR(-12) X=-1*2^2*3=-12", value("X=FACTOR(-12)", "X=-1*2^2*3=-12")),
    ("FACTOR(97)+1 1*97=98", value("FACTOR(97)+1", "1*97=98")),
    ("Numbers from -2147483647 to 2147483647 can be split, their fraction dropped; any other, 2147483647.5 and "
     "-2147483648 included, reports ?Cannot FACTOR any integer greater than 2147483647. FACTOR(0.5) reports ?Zero has "
     "no prime factors.",
     both(whole_numbers, value("FACTOR(-2147483647)", "-1*2147483647=-2147483647"), value("FACTOR(12.7)", "1*2^2*3=12"),
          *[fails("FACTOR(%s)" % x, "?Cannot FACTOR any integer greater than 2147483647.")
            for x in ("2147483647.5", "-2147483648", "-2147483647.5", "1e300")],
          fails("FACTOR(0.5)", "?Zero has no prime factors."))),
    ("GCD(12,18) is 6,", claim("GCD(12,18) is 6")),
    ("GCD(-12,18) is 6, GCD(7,0) is 7. Exact for whole parts up to 2^63; beyond it ?GCD() argument 1e+19 is outside "
     "the integer range -2^63..2^63.",
     both(claim("GCD(-12,18) is 6"), claim("GCD(7,0) is 7"), claim("GCD(6e9,4e9) is 2000000000"),
          claim("GCD(2^63,2^62) is 4.611686018427e+18"),
          fails("GCD(1e19,6)", "?GCD() argument 1e+19 is outside the integer range -2^63..2^63."))),
    ("LCM(4,6) is 12,", claim("LCM(4,6) is 12")),
    ("LCM(-4,6) is 12, LCM(5,0) and LCM(0,0) are 0.", both(claim("LCM(-4,6) is 12"), claim("LCM(5,0) is 0"),
                                                         claim("LCM(0,0) is 0"))),
    ("It is exact up to 2^63 (rounded once to a double) and written with an exponent beyond 2147483647: "
     "LCM(65536,65537) is 4.295032832e+9, LCM(3e9,2) is 3e+9.",
     both(claim("LCM(65536,65537) is 4.295032832e+9"), claim("LCM(65536,65537)-4295032832 is 0"),
          claim("LCM(3e9,2) is 3e+9"), claim("LCM(2^62,3)-3*2^62 is 0"),
          fails("LCM(2^64,3)", "?LCM() argument 1.84467e+19 is outside the integer range -2^63..2^63."))),
    ("n!/(k!*(n-k)!): COMB(5,2) is 10; COMB(49,6) is 13983816.", both(claim("COMB(5,2) is 10"), claim("COMB(49,6) is 13983816"))),
    ("The result is the exact number rounded once: COMB(60,30) is 118264581564861424, written 1.182645815649e+17.",
     both(claim("COMB(60,30) is 1.182645815649e+17"), claim("COMB(60,30)-118264581564861424 is 0"),
          claim("PERM(170,2) is 28730"))),
    ("That holds for any n: COMB(200,2) is 19900, COMB(1000,500) is 2.702882409454e+299; only a result beyond the "
     "largest double fails, with ?OVERFLOW.",
     both(claim("COMB(200,2) is 19900"), claim("COMB(1000,500) is 2.702882409454e+299"),
          claim("COMB(1e15,2)-499999999999999500000000000000 is 0"), fails("COMB(1100,550)", "?OVERFLOW error exp("))),
    ("PERM(5,2) is 20. As with COMB the result is the exact number rounded once, for any n: PERM(200,2) is 39800.",
     both(claim("PERM(5,2) is 20"), claim("PERM(200,2) is 39800"), claim("/F:17 PERM(30,30) is 2.65252859812191068e+32"),
          fails("PERM(171,171)", "?OVERFLOW error exp("))),
    ("their count (1 counts as a prime here)",
     prints("PRIMES(1,2)", "  1  2\n\n     2 primes were calculated.\n     2 primes between 1 and 2.\n    2\n")),
    ("With an output base other than 10 each entry also shows the number in that base; /M:n sets n columns.",
     primes_columns),
    ("max may be 2147483647: even then PRIMES needs less than 1 MB of memory beyond what the program needs anyway "
     "(less than 4 MB in all when it is linked statically, the default)", LIMITS["primes memory"]),
]


COMPLETION = source_says("tests/terminal/pty_test.py", r'for typed in \("SQ", "sq", "sQr"\):\n.*\n\s*s.read_until\(r"SQRT\\\("\)')

HELP0 = [
    ("Statements run from left to right. A result is printed as four blanks and its value;",
     prints("X=1 X=X+1 X*10", "    X=1    X=2    20\n")),
    ("Sexagesimal numbers have three fields, hours (or degrees), minutes and seconds",
     both(claim(":1:30:36 is 1.51"), fails(":1:30", "?Illegal sexagesimal syntax"))),
    ("Tab completes the word before the cursor: function names (SQ becomes SQRT( )", COMPLETION),
    ("The built-in AnyLog(@1,@2)='log(@1)/log(@2)' gives the logarithm of @1 to base @2;",
     both(claim("AnyLog(8,2) is 3"), matches("/V", r"(?s).*\nAnyLog\(@1,@2\)='log\(@1\)/log\(@2\)'.*"))),
    ("suffixes 2 and 3 included: SIN, SIN2, ACOSH3, LOG10, FACTOR, PRIMES, GCD.",
     both(*[help_shows(n, n.rstrip("23") + "(") for n in ("SIN", "SIN2", "ACOSH3", "LOG10", "FACTOR", "PRIMES", "GCD")])),
    ("expression 2+3*4 prints its value: 14", value("2+3*4", "14")),
    ("NAME=expression X=2^0.5 stores and prints X=1.414213562373", value("X=2^0.5", "X=1.414213562373")),
    ("NAME='text' M='X*2' stores a macro", prints(["X=4", "M='X*2'", "M"], "    X=4    8\n")),
    ("/switches /O:16 changes a setting", value("/O:16 255", "#FF")),
    ("An argument may hold 159 characters; a longer one does not run at all: it is reported as "
     "?Argument longer than 159 characters, ignored.", LIMITS["argument"]),
    ("A line holds statements separated by blanks (at most 31) and runs like arguments:", LIMITS["statements"]),
    ("A line may hold 156 characters; a longer one does not run at all: it is reported as ?Line longer than 156 "
     "characters, ignored. Only where nothing but a comment lies past the limit does the line run.",
     both(LIMITS["console"], comment_past_limit)),
    ("line: 2+2 ; the rest is ignored. The comment needs a blank (or the start of the line) in front of it: in "
     "2+2;x the ; belongs to the statement and is reported as an unknown operator.",
     both(prints("/C", "Qiro>\n    4\nQiro>\n", "2+2 ; the rest is ignored\n"),
          fails("2+2;x", '?Unknown operator ";".'))),
    ("At debug level 2 and above (/D:2) messages are shown without them.",
     both(matches(["CalEPrefix=\"<\"", "/D:1", "1/0"], r"(?s).*<\?Division by Zero.*"),
          matches(["CalEPrefix=\"<\"", "/D:2", "1/0"], r"(?s)(?!.*<\?).*\?Division by Zero.*"))),
    ("The exit status is 0 when no statement reported an error, else 1.",
     both(prints("1", "    1\n"), prints("1/0 1", "?Division by Zero\n    1\n", status=1))),
]


HELP0 += [
    ("All numbers are IEEE double-precision values (about 15 decimal digits).",
     both(claim("123456789012345+1-123456789012345 is 1"), claim("9007199254740993-9007199254740992 is 0"))),
    ("They are read in the input base set with /I (default 10) and written in the output base set with /O (default "
     "10); both may be 2 to 36, or 60 for hours, minutes and seconds", both(claim("10+1 is 11"), bases)),
    ("Digits are 0 to 9 and then the letters A to Z for 10 to 35, in either case.",
     both(claim("/I:36 Z+0 is 35"), claim("/I:36 z+0 is 35"), claim("/I:36 A+0 is 10"), claim("/I:36 9+0 is 9"))),
    ("in bases up to 14 an optional exponent after E or e: 1.5 .25 5. 1e3 (1000) 2.5E-3 in base 2: 1.1 is 1.5",
     both(prints("1.5 .25 5. 1e3 2.5E-3", "    1.5    0.25    5    1000    0.0025\n"), claim("/I:2 1.1 is 1.5"),
          claim("/I:14 1E2 is 196"))),
    ("The exponent is written in the same base and scales by powers of that base: in base 8, 1e10 is 8^8.",
     both(claim("/I:8 1e10 is 16777216"), claim("8^8 is 16777216"))),
    ("In bases above 14 E is a digit: in base 16, 1E3 is 483.", both(claim("/I:16 1E3 is 483"), claim("/I:15 1E3 is 438"))),
    ("In bases above 10 a word that starts with a digit letter is read as a number: after /I:16, ABS(1) begins with "
     "the number AB.", fails("/I:16 ABS(1)", '?Variable "S" not found.')),
    ("Switch values such as /O:16 are always decimal, whatever /I says.", claim("/I:16 /O:16 FF is #FF")),
    ("#FF hexadecimal: 255 #-FF is -255 `17 octal (grave accent): 15 :1:30:0 sexagesimal: 1.5",
     prints("#FF #-FF `17 :1:30:0", "    255    -255    15    1.5\n")),
    ("0b02+101 base prefix 0b or 0B, the base in decimal, then a sign: 5 0B16FF base 16 without a sign: 255 "
     "(0B2101 fails: the base is 2101)",
     both(prints("0b02+101 0b2+101 0B2+101 0B16FF", "    5    5    5    255\n"), claim("/B /O:2 5 is 0b02+101"),
          fails("0B2101", "?Base Prefix (2101)"))),
    ("The base of 0b must be 2 to 36 or 60.", both(quiet("0b2+1 0b36+Z 0b60+1:0:0"), fails("0b37+1", "?Base Prefix"),
                                                    fails("0b1+1", "?Base Prefix"))),
    ("Results in base 16 are written with #, in base 8 with ` and in base 60 with : in front.",
     prints("/O:16 255 /O:8 8 /O:60 1.5", "    #FF    `10    :+1:30:0\n")),
    ("After /B every result carries the 0b form with its base in two digits and its sign, 0b02+101, 0b10+10 or "
     "0b16-FF (a fractional base has none); /NB switches that off again.",
     prints("/B /O:2 5 /O:10 10 /O:16 -255 /O:16.5 -255.5 /NB /O:16 255",
            "    0b02+101    0b10+10    0b16-FF    -F8    #FF\n")),
    ("A text with a prefix reads back in any input base as the value it shows (see /H:output).",
     prints("/I:7 #FF `17 0b10+255 #10000000000 0b16-0.8", "    255    15    255    1.099511627776e+12    -0.5\n")),
    ("a leading colon or the input base 60 (/I:60) selects them: :1:30:0 1.5 :-1:30:0 -1.5 :0:90:0 1.5 :1:30:15.5 1 + "
     "30/60 + 15.5/3600 :1:0:0e1 10",
     both(prints(":1:30:0 :-1:30:0 :0:90:0 :1:0:0e1", "    1.5    -1.5    1.5    10\n"), claim("/I:60 1:30:0 is 1.5"),
          run_same(":1:30:15.5", "1+30/60+15.5/3600"))),
    ("Both colons are needed (:1:30 reports ?Illegal sexagesimal syntax); any field may be empty and none has a limit.",
     both(fails(":1:30", "?Illegal sexagesimal syntax"), claim("::90: is 1.5"), claim(":0:0:7200 is 2"))),
    ("The seconds are the exact remainder, with up to 8 fractional digits (no finer than the 12 of the hours in base "
     "10) or /F's count, the shortest for which the whole text reads back as the same value; seconds that round up to "
     "60 carry into the minutes, and 60 minutes into the hours: /O:60 /F:3 0.0166666666 gives :+0:1:0.",
     both(claim("/O:60 1/7 is :+0:8:34.28571429"), claim("1/7 is 0.142857142857"), claim("/F:3 /O:60 1/7 is :+0:8:34.286"),
          claim("/F:12 /O:60 1/7 is :+0:8:34.285714285714"), claim("/O:60 :1:30:0+:2:45:30 is :+4:15:30"),
          claim("/O:60 /F:3 0.0166666666 is :+0:1:0"), claim("/O:60 /F:3 0.99999999 is :+1:0:0"),
          claim("/O:60 12.5824413 is :+12:34:56.78868"))),
    ("Values above 2147483647 hours cannot be written this way and give an error.", sexagesimal_top),
    ("Every digit written is the exact value of the double, rounded once at the last digit written (halves away from "
     "zero); trailing zeros are removed.",
     both(claim("/F:2 0.12499 is 0.12"), claim("/F:2 0.125 is 0.13"), claim("/F:20 1/7 is 0.14285714285714284921"),
          claim("/F:17 0.1 is 0.10000000000000001"), claim("/O:2 /F:3 0.4375 is 0.1"), claim("/O:2 /F:3 0.4374 is 0.011"))),
    ("/F:0 (the default) is automatic: the shortest text that reads back as the same double, but never more "
     "fractional digits than 12 in base 10, 7 in bases 15 to 36, 71 in base 2 (beyond that the value is rounded "
     "there). /F:n writes n digits (0 to 71); /F alone sets 1.",
     both(claim("1/3 is 0.333333333333"), claim("123456.789 is 123456.789"), claim("2/3*1e6 is 666666.6666666666"), claim("/F:0 1/3 is 0.333333333333"), claim("/O:16 1/3 is #0.5555555"),
          claim("/O:36 1/7 is 0.5555555"), claim("/O:15 1/7 is 0.2222222"), claim("/O:2 2^-71 is 0.%s1" % ("0" * 70)),
          claim("/F:3 1/3 is 0.333"), claim("/F 1/3 is 0.3"), LIMITS["digits"])),
    ("1/3 0.333333333333 with /F:3 0.333 in base 16 #0.5555555 0.1+0.2 0.3 123456.789 123456.789 /F:20 1/7 "
     "0.14285714285714284921",
     prints("1/3 /F:3 1/3 /F:0 /O:16 1/3 /O:10 0.1+0.2 123456.789 /F:20 1/7",
            "    0.333333333333    0.333    #0.5555555    0.3    123456.789    0.14285714285714284921\n")),
    ("Values above 2147483647 are written with an exponent in the output base: 3e9 3e+9 1.5e12 1.5e+12 2^40 in base 8 "
     "`2e+15", both(prints("2147483647 3e9 1.5e12", "    2147483647    3e+9    1.5e+12\n"), claim("/O:8 2^40 is `2e+15"))),
    ("In bases above 14 E is a digit and a number has no exponent: the same digits stand before or after the point, "
     "2^40 in base 16 is #10000000000 and 1e-12 is #0.00000000011979981.",
     both(claim("/O:16 2^40 is #10000000000"), claim("/O:16 1e-12 is #0.00000000011979981"),
          claim("/O:15 3e9 is 128593D50"), claim("/O:14 3e9 is 2.06606664e+8"),
          claim("/O:36 1e30 is 2OY99WNL000000000000"))),
    ("A text that would then be longer than 156 characters is written in base 10 with its prefix: 1e300 in base 16 is "
     "0b10+1e+300.",
     both(claim("/O:16 1e300 is 0b10+1e+300"), claim("/O:16 2^616 is #1%s" % ("0" * 154)),
          claim("/O:16 2^620 is 0b10+4.351082437155e+186"))),
    ("So a text with a prefix reads back in any input base as the value it shows, and one without in its own base.",
     both(prints("/I:7 #10000000000 0b10+1e+300 0b16-0.00000000011979981",
                 "    1.099511627776e+12    1e+300    -9.999999993923e-13\n"),
          claim("/I:36 /O:36 2OY99WNL000000000000 is 2OY99WNL000000000000"))),
    ("A fractional output base such as /O:7.25 writes every digit in that base, each the largest that fits, from the "
     "highest power of the base down, the last one rounded; it writes no exponent and no prefix: 10 in base 7.25 is "
     "12.531154701060405602, which /I:7.25 reads back as the value of its digits.",
     both(claim("/O:7.25 10 is 12.531154701060405602"), claim("/I:7.25 12.531154701060405602 is 10"),
          claim("/O:16.5 255.5 is F8"), claim("/O:16.5 /B -1e10 is -1D8D60DD0"))),
    ("A value whose first digit lies beyond the last digit written is written with an exponent too, so only 0 is "
     "written 0: 4e-13, 1e-20, and with /F:1 0.0499 gives 5e-2. A mantissa that rounds up carries: "
     "9.9999999999999e12 gives 1e+13.",
     both(claim("4e-13 is 4e-13"), claim("-4e-13 is -4e-13"), claim("1e-20 is 1e-20"), claim("/F:1 0.0499 is 5e-2"),
          claim("9.9999999999999e12 is 1e+13"), claim("1e-14 is 1e-14"), claim("6.674e-11 is 0.000000000067"),
          claim("5e-324 is 5e-324"))),
    ("/I:n sets the input base and /O:n the output base: 2 to 36, or 60 for sexagesimal numbers; a fraction such as "
     "/O:16.5 is accepted.", both(bases, claim("/O:16.5 255 is F7.8421088"))),
    ("The colon may be left out (/O16), and letters may follow each other: /O16I8 sets both.",
     both(claim("/O16 255 is #FF"), claim("/O16I8 10 is #8"))),
    ("Operators, from the loosest binding to the tightest: 1 & | || ~& ~| bitwise and, or, exclusive or, nand, nor 2 "
     ">> << shift right, shift left 3 + - addition, subtraction 4 * / % multiplication, division, integer remainder 5 "
     "^ power 6 ! factorial",
     both(prints("6|1&3 12&1<<3 1<<2+1 2+3*4 7-5%3 2*3^2 2^3!", "    3    8    8    14    5    18    64\n"),
          claim("12~&10 is 2147483639"), claim("12~|10 is 2147483633"))),
    ("2^3^2 is 64, 8/2/2 is 2.", both(claim("2^3^2 is 64"), claim("8/2/2 is 2"))),
    ("-2^2 is 4, -(2^2) is -4.", both(claim("-2^2 is 4"), claim("-(2^2) is -4"))),
    ("(1+2)*3 is 9.", claim("(1+2)*3 is 9")),
    ("SIN(30)^2 squares the sine.", claim("SIN(30)^2 is 0.25")),
    ("A comma only separates a function's arguments: one elsewhere, as in 1,000.5*2, or an argument too many, as "
     "in SQRT(4,5), is reported and the statement fails.",
     both(fails("1,000.5*2", '?Found "," outside the arguments of a function.'),
          fails("SQRT(4,5)", "?Too many arguments for SQRT()."), value("GCD(4,6)", "2"))),
    ("7/2 is 3.5; division by 0 reports ?Division by Zero and gives 0.",
     both(claim("7/2 is 3.5"), prints("X=1/0 X", "?Division by Zero\n    0\n", status=1))),
    ("a%b is the remainder of the whole parts, exact at any size: 7.9%2.5 is 1 (7 mod 2), 5e9%7 is 2; its sign "
     "follows a: -7%3 is -1. A right side whose whole part is 0 reports ?Modulus by Zero.",
     both(claim("7.9%2.5 is 1"), claim("7%2 is 1"), claim("5e9%7 is 2"), claim("7%5e9 is 7"), claim("-7%3 is -1"),
          claim("7%-3 is 1"), claim("1e300%7 is 1"),
          fails("5%0.5", "?Modulus by Zero"))),
    ("2^0.5 is SQRT(2), 4^-1 is 0.25, 0^0 is 1.", both(run_same("2^0.5", "SQRT(2)"), claim("4^-1 is 0.25"), claim("0^0 is 1"))),
    ("5! is 120, 3!! is 720, 0! and 0.5! are 1, 3.5! is 3! = 6. The largest is 170!; beyond it ?Factorial overflow, "
     "below 0 ?Factorial of -1 is not defined. A lone ! counts as 1. Each factorial is the exact number rounded once.",
     both(claim("5! is 120"), claim("3!! is 720"), claim("0! is 1"), claim("0.5! is 1"), claim("3.5! is 6"),
          LIMITS["factorial"], fails("-1!", "?Factorial of -1 is not defined."), claim("! is 1"),
          claim("/F:17 28! is 3.04888344611713872e+29"))),
    ("The bitwise operators work on 32-bit integers: each side is cut to its whole part, and a value beyond 2147483647 "
     "or below -2147483647 is reported (?3e+09 is outside the integer range -2147483647..2147483647.) and gives 0. "
     "The result always lies between 0 and 2147483647", bitwise_range),
    ("12&10 8 12|10 14 12||10 6 (exclusive or) ~0 2147483647 12~&10 2147483639 12~|10 2147483633 -1&255 255 1<<30 "
     "1073741824 1<<31 0 -8>>1 2147483644",
     prints("12&10 12|10 12||10 ~0 12~&10 12~|10 -1&255 1<<30 1<<31 -8>>1",
            "    8    14    6    2147483647    2147483639    2147483633    255    1073741824    0    2147483644\n")),
    ("Shifts move in zeros; a count of 32 or more, or a negative count, gives 0.",
     prints("1<<31 1<<32 1<<-1 -1>>31 -1>>30 8>>-2147483647 8<<-65535", "    0    0    0    1    3    0    0\n")),
    ("In bases such as 16, results of these operators read well: /O:16 ~0 is #7FFFFFFF.", claim("/O:16 ~0 is #7FFFFFFF")),
]


HELP0 += [
    ("With /O:60 results are written as :+hours:minutes:seconds with the sign always present:",
     prints("/O:60 1.5 -0.25 0", "    :+1:30:0    :-0:15:0    :+0:0:0\n")),
    ("changes nothing: X=2+ leaves X as it was.",
     both(prints("X=5 X=2+ X", '    X=5\n?Found "end of text" when expecting a value.\n    5\n', status=1),
          prints("X=2+ X", '?Found "end of text" when expecting a value.\n?Variable "X" not found.\n', status=1))),
    ("A name is a letter followed by letters and digits, at most 10 in all.",
     both(LIMITS["name"], value("A1B2=3", "A1B2=3"), fails("1A=3", "?"))),
    ("X=5 creates or changes X X= deletes X X*2 uses X Y an unknown name is an error",
     both(prints("X=5 X=6 X*2 X=", "    X=5    X=6    12Deleted: X\n"), fails("Y", '?Variable "Y" not found.'))),
    ("Pi 3.141592653589793, which cannot be changed or deleted",
     both(claim("/F:15 Pi is 3.141592653589793"), fails("Pi=3", "?Cannot alter or delete permanent variable"),
          fails("Pi=", "?Cannot alter or delete permanent variable"))),
    ("AnyLog(@1,@2) a macro, the logarithm of @1 to base @2: AnyLog(8,2) is 3",
     both(claim("AnyLog(8,2) is 3"), claim("AnyLog(1000,10) is 3"), matches("/V", r"(?s).*\nAnyLog\(@1,@2\)='log\(@1\)/log\(@2\)'.*"))),
    ("All names and texts share one store of 4096 bytes; when it is full, an assignment reports ?Var string buffer "
     "overflow.", LIMITS["store"]),
    ("\\e escape (27) \\65 the character with code 65, A",
     both(prints(['"\\65\\e|\\n"'], "A\x1b|\n"), prints(['"\\27|\\n"'], "\x1b|\n"))),
    ("A backslash and a decimal number give one character (the low 8 bits of the number): \\7 rings the bell.",
     both(prints(['"\\321\\n"'], "A\n"), prints(['"\\7"'], "\x07"))),
    ("An unknown name inserts ?Undef-Var. or ?Undef-Macro.; a { without } inserts ?Illegal String Syntax. A string "
     "holds at most 159 characters; a longer result of {...} insertions is reported as ?String longer than 159 "
     "characters. and the statement fails.",
     both(prints(['"{Q}|{$Q}|\\n"'], "?Undef-Var.|?Undef-Macro.|\n"), LIMITS["string"])),
    ("SQ(@1)='@1*@1' SQ(5) gives 25 HYP(@1,@2)='SQRT(@1^2+@2^2)' HYP(3,4) gives 5 TWICE='X*2' TWICE gives twice the "
     "current X", prints(["SQ(@1)='@1*@1'", "SQ(5)", "HYP(@1,@2)='SQRT(@1^2+@2^2)'", "HYP(3,4)", "TWICE='X*2'",
                          "X=7", "TWICE"], "    25    5    X=7    14\n")),
    ("so the convention @1, @2 ... avoids surprises.", prints(["F(X)='X+AX'", "AX=1", "F(5)"], "    AX=1?Variable \"A5\" not found.\n", status=1)),
    ("Up to 10 parameters of up to 11 characters each; the expansion may hold 159 characters; macros may call macros "
     "20 deep.", both(LIMITS["parameters"], LIMITS["expansion"], LIMITS["macro nesting"])),
    ("/D:n debug level 0 to 9 (/D alone is 1)", debug_levels),
    ("/F:n fractional digits, 0 (automatic) to 71", LIMITS["digits"]),
    ("/I:n input base: 2 to 36, or 60", bases),
    ("/M:n lines per help page; columns of PRIMES; 0 lets each choose", primes_width),
    ("/O:n output base: 2 to 36, or 60", bases),
    ("/B and /NB: results with or without the 0b prefix of their base (0b16+FF).",
     prints("/B /O:16 255 /NB 255", "    0b16+FF    #FF\n")),
    ("/D:n shows the calculator's inner workings; level n shows every level from 1 to n. /D alone and values outside "
     "0 to 9 mean 1; /ND ends it. 1 expressions, operators, functions, PRIMES, end of command files 2 error messages "
     "without CalEPrefix/CalESuffix, file paths, macros 3 statements, loading and saving, help, macro details with "
     "two pauses 4 the variable store, strings, macro substitution, logical operators 5 the field scanner 6 the field "
     "scanner, character by character 7 switches, tokens and the evaluator 8 number reading and writing 9 the keys of "
     "the help pager /D:0 shows only the number writer's inner line.", both(debug_levels, debug_level_contents)),
    ("/M:0 (the default) lets each choose: a screenful of help is one line less than the window is high (23 lines "
     "when the terminal does not say), and PRIMES takes as many columns as fit in 79 characters.",
     both(primes_width, source_says("tests/terminal/pty_test.py", r"\(None, 23\)"))),
    ("/S:I back to the start-up settings: bases 10, degrees, no prefix, automatic digits, no echo, no tracing, /M:0 "
     "(quiet and /C stay as they are)", both(prints("/O:16 /I:8 /R /B /F:3 /S:I 10 SIN(30) 1/3",
                                                    "    10    0.5    0.333333333333\n"),
                                             prints("/S:Q /S:I 5 /S:E 6", "    6\n"))),
    ("Quotes allow more switches after the topics: /H:\"SIN,COS\"/O:16.",
     matches(['/H:"SIN,COS"/O:16', "255"], r"(?s).*\nSIN\(x\) .*\nCOS\(x\) .*\n    #FF\n|.*\nCOS\(x\) .*\nSIN\(x\) .*\n    #FF\n")),
    ("1 weekday 2 short date (27-Mar-91) 4 long date (March 27, 1991) 8 time 16 reset the timer 32 time since the "
     "reset /T alone is /T:11; /T:48 resets and shows 00:00:00.", date_pieces),
    ("topics (up to five, 29 characters each)", LIMITS["topics"]),
    ("/H:topic@file searches only that help file; /H:topic@@file searches the help directory and falls back on the "
     "file.", help_at_file),
    ("/H:SIN@*calhelp1.cal (/H:SIN@calhelp1.cal looks in the current directory and reports ?Cannot open help file "
     "calhelp1.cal: No such file or directory.)", help_at_file),
    ("When the output is not a terminal, the text is laid out in pages of 60 lines separated by form feeds",
     help_pages(60)),
    ("X=2 Y=3 ; lines may hold several statements and comments /O:16 X*Y",
     in_folder({"f.cal": "X=2 Y=3         ; lines may hold several statements and comments\n/O:16 X*Y\n"},
               "/L:f.cal", "    X=2    Y=3\n    #6\n")),
    ("A /L inside a file loads another file, up to 11 files deep; a deeper one is refused with ?QIRO file nested too "
     "deep.", LIMITS["file nesting"]),
    ("A line may hold 158 characters; a longer one does not run at all (unless only a comment lies past the limit): "
     "?Line longer than 158 characters, ignored.", both(LIMITS["file line"], comment_past_limit)),
    ("File names may be 40 characters long;", LIMITS["file name"]),
    ("(0b10+ in front outside base 10): the largest double, which an overflow leaves, as 1.7976931348623157e+308.",
     saved("/O:16 X=0.1 Y=1e308*10 Z=-1e308*10", "X=0b10+0.1", "Y=0b10+1.7976931348623157e+308",
           "Z=0b10-1.7976931348623157e+308")),
    ("A string variable that also holds a number (S=\"abc\" then S=5, or CalPrompt given a number) is followed by a "
     "line S=5 that gives the number back.",
     saved('/O:10 S="abc" S=5 CalPrompt=2', 'S="abc"', "S=5", 'CalPrompt="Qiro>"', "CalPrompt=2")),
    ("/F:4 CalPrompt=\"> \" ; four digits and a shorter prompt KM(@1)='@1*1.609344' ; miles to kilometres",
     in_folder({}, "/C", "> \n    1.6093\n> \n", stdin="KM(1)\n", home_files={
         "qiroini.cal": "/F:4 CalPrompt=\"> \"       ; four digits and a shorter prompt\n"
                        "KM(@1)='@1*1.609344'      ; miles to kilometres\n"})),
    ("/L:sub\\x.cal loads sub/x.cal /W:\\tmp\\s.cal writes /tmp/s.cal /L:#lib\\fn.cal loads fn.cal from the folder "
     "lib in HOME",
     both(in_folder({"sub/x.cal": "X=1\n"}, "/L:sub\\x.cal", "    X=1\n"),
          in_folder({}, "/L:#lib\\fn.cal", "    F=2\n", home_files={"lib/fn.cal": "F=2\n"}),
          absolute_backslash_path)),
    ("/L:/data/work/units.cal one file /L:../lib/x.cal/C x.cal, then /C /L:a.cal/L:b.cal two files /L:lib/x/O:16 "
     "lib/x, then /O:16 /L:lib/x/C the file lib/x/C (give /C a statement of its own) A / right behind the letter, "
     "without the colon, leaves the name empty, and no file has it: /W/E writes nothing, then switches on /E.", path_rule),
    ("/M:65535 reports ?/M value must be [-32768..32767], ignored.", switch_range("M", -32768, 32767)),
    ("A number beyond 2147483647 is refused: ?/T value must be [-2147483647..2147483647], ignored.",
     switch_range("T", -MAX, MAX)),
    ("A path may have 79 characters and a directory named in QIRO or HOME 158.",
     both(LIMITS["path"], LIMITS["directory"])),
]


HELP0 += [
    ("program argument 159 characters console line 156 command file line 158 statements per line 31",
     both(LIMITS["argument"], LIMITS["console"], LIMITS["file line"], LIMITS["statements"])),
    ("name 10 string or expansion 159 variable store 4096 bytes macro parameters 10 of 11 chars macro nesting 20 deep "
     "nested command files 11 file name 40 help file after @ 39 joined path 79 directory in QIRO/HOME 158 help topics "
     "per /H 5 of 29 chars fractional digits 71 bases 2 to 36 and 60 factorial 170! history 1000 lines PRIMES memory "
     "less than 1 MB",
     both(*[LIMITS[k] for k in ("name", "string", "expansion", "store", "parameters", "macro nesting", "file nesting",
                                "file name", "help file name", "path", "directory", "topics", "digits", "bases",
                                "factorial", "history", "primes memory")])),
    ("The bitwise operators, FACTOR and PRIMES take whole numbers up to 2147483647, GCD and LCM up to 2^63, and "
     "results above 2147483647 are written with an exponent in bases up to 14.",
     both(LIMITS["whole"], claim("GCD(2^63,0) is 9.223372036855e+18"), claim("/O:15 3e9 is 128593D50"))),
    ("A line or a macro runs at most 31 statements: the 32nd is refused with \"?Too many commands (Max=32) in line or "
     "macro:\" and the rest of the text is discarded, while the 31 before it run.", LIMITS["statements"]),
    ("cut: none of it runs, and \"?Line longer than 156 characters, ignored.\" (158 for a file line) or \"?Argument "
     "longer than 159 characters, ignored.\" says so. It counts as a failed statement (exit status 1); the next one "
     "runs. A line runs when nothing but a comment lies past the limit.",
     both(LIMITS["console"], LIMITS["file line"], LIMITS["argument"], comment_past_limit)),
]


# The limits, as README.md and the manual page state them.
LIMIT_SENTENCES = [
    ("A line, or the text of a macro, runs at most 31 statements: the 32nd is refused with ?Too many commands "
     "(Max=32) in line or macro: and the rest of the text is discarded, while the 31 before it run.",
     LIMITS["statements"]),
    ("A name has at most 10 characters; a string, and the text of a macro once its parameters are put in, at most 159.",
     both(LIMITS["name"], LIMITS["string"], LIMITS["expansion"])),
    ("A macro takes at most 10 parameters with names of at most 11 characters", LIMITS["parameters"]),
    ("macros call macros at most 20 deep", LIMITS["macro nesting"]),
    ("command files load command files 11 deep.", LIMITS["file nesting"]),
    ("A file name has at most 40 characters (39 after the @ of /H), a path joined from the system or home directory "
     "and a name 79,", both(LIMITS["file name"], LIMITS["help file name"], LIMITS["path"])),
    ("directory named in QIRO or HOME 158.", LIMITS["directory"]),
    ("/H takes at most 5 topics of 29 characters", LIMITS["topics"]),
    ("/F takes 0 to 71 fractional digits", LIMITS["digits"]),
    ("the bases are 2 to 36 and 60.", LIMITS["bases"]),
    ("The bitwise operators, FACTOR and PRIMES take whole numbers up to 2147483647, and results above it are written "
     "with an exponent in bases up to 14; 170! is the largest factorial.",
     both(LIMITS["whole"], LIMITS["factorial"], claim("/O:14 3e9 is 2.06606664e+8"), claim("/O:15 3e9 is 128593D50"))),
    ("The history keeps the last 1000 lines.", LIMITS["history"]),
    ("PRIMES lists primes up to 2147483647 in less than 1 MB of memory beyond what the program needs anyway, less than "
     "4 MB in all when it is linked statically (the default).", LIMITS["primes memory"]),
]

README = LIMIT_SENTENCES + [
    ("Two programs come from the same sources and print the same text:", TWO_PROGRAMS),
    ("It comes as two programs, qiro and qiro87,", TWO_PROGRAMS),
    ("man -l man/qiro.1", source_says("man/qiro.1", r"^\.TH QIRO 1 ")),
    ("fuzz/ holds four libFuzzer targets,",
     source_says("fuzz/run", r"targets=\(fuzz_statements fuzz_cmdfile fuzz_numbers fuzz_numbers_hw\)")),
    ("Tab completes function names (sq becomes SQRT(),", COMPLETION),
    ("an expression such as 2^10/3, an assignment such as X=SQRT(2), a quoted string to print, or a switch such as "
     "/O:16 (write results in base 16)", both(claim("2^10/3 is 341.333333333333"), claim("X=SQRT(2) is X=1.414213562373"),
                                            claim("/O:16 255 is #FF"))),
    ("Numbers can be read and written in any base from 2 to 36 and in hours, minutes and seconds", bases),
    ("computes in the FPU's 64-bit extended precision and rounds once to double; where that result lies within 16 units "
     "of its last place of the half-way point between two doubles",
     both(DOUBTED, source_says("src/platform/real_hw.cpp", r"LDBL_MANT_DIG >= 64"),
          source_says("tests/unit/test_real_functions.cpp", r"mayRoundWrong\(.*\), std::abs\(j\) <= 16\)"))),
    ("Both programs reduce an angle of any size without error: in degrees by its exact remainder of 360, in radians "
     "with as many digits of π as the argument needs (MPFR in qiro, the C library in qiro87), so that /R SIN(1e22) is "
     "-0.852200849767 in both.",
     both(claim("SIN(1e18) is -0.984807753012"),
          source_says("src/platform/real_hw.cpp", r"0x1p20\)\) return cosine \? std::cos\(ax\) : std::sin\(ax\);"),
          claim("/R SIN(1e22) is -0.852200849767"), claim("/R COS(1.7976931348623157e308) is -0.999987689427"))),
    ("as long as the C library's extended functions stay within 16 units of their last place.",
     source_says("tests/unit/test_real_functions.cpp", r"mayRoundWrong\(.*\), std::abs\(j\) <= 16\)")),
    ("./run 2^10/3 builds the calculator", value("2^10/3", "341.333333333333")),
    ("A program argument holds at most 159 characters, a line typed or read from standard input 156, a line of a "
     "command file 158; a longer one does not run at all and is reported (?Line longer than 156 characters, ignored.).",
     both(LIMITS["argument"], LIMITS["console"], LIMITS["file line"])),
    ("All names and texts share one store of 4096 bytes (/X shows it); when it is full, an assignment reports ?Var "
     "string buffer overflow.", LIMITS["store"]),
    ("## Exit status 0 when no statement reported an error during the run, 1 otherwise.",
     both(prints("1", "    1\n"), prints("1/0 1", "?Division by Zero\n    1\n", status=1))),
    ("tests/agree.py --soft build/qiro --hw build/qiro87 --batches 2000", source_says("tests/agree.py", r"--batches N")),
    ("fuzz/run 3600 # an hour each, two at a time fuzz/run 600 fuzz_statements # ten minutes of one target "
     "fuzz/run merge # keep what they found in fuzz/corpus/",
     both(source_says("fuzz/run", r'^mode=\$\{1:-'), source_says("fuzz/run", r'\$\{FUZZ_JOBS:-2\}'),
          source_says("fuzz/run", r'^targets=\("\$@"\)'), source_says("fuzz/run", r'"\$mode" = merge'))),
]

MAN = LIMIT_SENTENCES + [
    ("In bases 2 to 14 a value above 2147483647, or one whose first digit lies beyond the last digit written, takes an "
     "exponent in that base, as in 3e+9;",
     both(claim("3e9 is 3e+9"), claim("/O:2 2^40 is 1e+101000"), claim("/O:14 3e9 is 2.06606664e+8"),
          claim("/O:14 1e-12 is 4.09A014A3e-B"))),
    ("in bases 15 to 36, where E is a digit, no number has an exponent: its digits stand before or after the point, "
     "as in #10000000000 for 2^40 in base 16, and a text that would be longer than 156 characters is written in base "
     "10 with its prefix, as in 0b10+1e+300.",
     both(claim("/O:16 2^40 is #10000000000"), claim("/O:15 1e-12 is 0.000000000089B2DD55"),
          claim("/O:36 1e30 is 2OY99WNL000000000000"), claim("/O:16 2^616 is #1%s" % ("0" * 154)),
          claim("/O:16 2^620 is 0b10+4.351082437155e+186"), claim("/O:36 1e300 is 0b10+1e+300"))),
    ("A fractional output base such as /O:7.25 writes every digit in that base, each the largest that fits from the "
     "highest power of the base down, and neither an exponent nor a prefix.",
     both(claim("/O:7.25 10 is 12.531154701060405602"), claim("/I:7.25 12.531154701060405602 is 10"),
          claim("/O:16.5 /B -1e10 is -1D8D60DD0"))),
    ("So a result with a prefix (#, `, : or the form that /B writes, such as 0b02+101) reads back in any input base "
     "as the value it shows.",
     both(claim("/B /O:2 5 is 0b02+101"),
          prints("/I:7 0b02+101 #10000000000 `2e+15 :+1:30:0 0b16-0.00000000011979981",
                 "    5    1.099511627776e+12    1.099511627776e+12    1.5    -9.999999993923e-13\n"))),
    ("each result is printed after four spaces,", prints("X=1 X+1", "    X=1    2\n")),
    ("The two programs take the same statements and print the same text.", TWO_PROGRAMS),
    ("the rare results that lie too close to the half-way point between two doubles for that rounding to be certain "
     "are computed exactly instead.", DOUBTED),
    ("Only these two, each as the only argument; no statement can be written so.", only_argument),
    ("up to five topics may be given, separated by commas.", LIMITS["topics"]),
    ("/H:topic@file searches only that help file, and /H:topic@@file the help files of the directory, falling back "
     "on file when the directory cannot be opened. The file is found as /L finds one: a plain name in the current "
     "directory, so a help file of the system directory needs its *, as in /H:SIN@*calhelp1.cal.", help_at_file),
    ("function names, written in upper case with their opening parenthesis (sq becomes SQRT( )", COMPLETION),
    ("such as 2^10/3 or #FF+1;", both(claim("2^10/3 is 341.333333333333"), claim("#FF+1 is 256"))),
    ("an assignment such as X=SQRT(2);", claim("X=SQRT(2) is X=1.414213562373")),
    ("/O:16 (write results in base 16), /I:16 (read numbers in base 16), /F:3 (three fractional digits)",
     both(claim("/O:16 255 is #FF"), claim("/I:16 FF is 255"), claim("/F:3 1/3 is 0.333"))),
    ("A program argument may hold 159 characters, a line typed or read from standard input 156, and a line of a "
     "command file 158. A longer one is never cut: none of it runs, the program prints ?Argument longer than 159 "
     "characters, ignored. or ?Line longer than 156 characters, ignored. (158 for a command file line), counts it as "
     "a failed statement for the exit status, and goes on with the next argument or line. A line still runs when "
     "nothing but a comment lies past the limit.",
     both(LIMITS["argument"], LIMITS["console"], LIMITS["file line"], comment_past_limit)),
    ("as long as the C library's extended-precision functions err by less than 16 units in their last place.",
     source_says("tests/unit/test_real_functions.cpp", r"mayRoundWrong\(.*\), std::abs\(j\) <= 16\)")),
    ("(23 lines when the terminal does not tell its height, or as many as /M:n sets)",
     source_says("tests/terminal/pty_test.py", r"\(None, 23\)")),
    ("When standard output is not a terminal the text is laid out in pages of 60 lines separated by form feeds.",
     help_pages(60)),
    ("Files may load files, 11 deep.", LIMITS["file nesting"]),
    ("a number is written as it is shown when that text reads back exactly (in input base 10, or by its base prefix), "
     "else with its base prefix, else as the shortest decimal text that reads back, with 0b10+ in front when the "
     "output base is not 10; the largest double, which an overflow leaves, is written 1.7976931348623157e+308.",
     both(saved("/O:16 X=0.1 Y=1e308*10 Z=255", "X=0b10+0.1", "Y=0b10+1.7976931348623157e+308", "Z=#FF"),
          saved("X=0.1 Y=1e308*10", "X=0.1", "Y=1.7976931348623157e+308"))),
    ("(a number assigned to it after its text, as to CalPrompt or after S=\"abc\") is written as its text followed "
     "by a line such as S=5, which gives the number back and keeps the text.",
     saved('/O:10 S="abc" S=5 CalPrompt=2', 'S="abc"', "S=5", 'CalPrompt="Qiro>"', "CalPrompt=2")),
    ("A file name of at most 40 characters", LIMITS["file name"]),
    ("A joined path may have 79 characters.", LIMITS["path"]),
    ("So /L:/data/work/units.cal and /L:../lib/x.cal load one file each, /L:a.cal/L:b.cal loads two, /L:x.cal/C loads "
     "x.cal and then switches on continuous mode, /L:lib/x/O:16 loads lib/x and then sets base 16, while /L:lib/x/C "
     "names the file lib/x/C.", path_rule),
    ("a page length /M:65535 reports ?/M value must be [-32768..32767], ignored., a /T number beyond 2147483647 its "
     "own range.", both(switch_range("M", -32768, 32767), switch_range("T", -MAX, MAX))),
    ("A typed line may hold 156 characters, however long a line the editor takes;",
     both(LIMITS["console"], source_says("tests/terminal/pty_test.py", r"def test_a_typed_line_longer_than_156"))),
    ("A program argument holds at most 159 characters, a line typed or read from standard input 156, and a line of a "
     "command file 158.", both(LIMITS["argument"], LIMITS["console"], LIMITS["file line"])),
    ("All names and texts share one store of 4096 bytes; when it is full, an assignment reports ?Var string buffer "
     "overflow.", LIMITS["store"]),
    ("the lines typed at the prompt, kept across runs (the last 1000)", LIMITS["history"]),
    ("0 when no statement reported an error during the run; 1 otherwise.",
     both(prints("1", "    1\n"), prints("1/0 1", "?Division by Zero\n    1\n", status=1))),
    ("for example qiro: cannot write standard output: No space left on device, stops at once and exits with 1.",
     lost_output),
]

# Figures of the documents that are not the calculator's to check.
NOT_CHECKED = {
    "README.md": [
        ("On Debian 12,", "the system the set-up script is written for"),
        ("it takes about 0.3 s, where the program itself runs a statement and exits in less than 1 ms.",
         "times measured with hyperfine on one machine; bench/compare's start-up group measures the program's"),
    ],
}


CLAIMS = {
    "README.md": README,
    "man/*": MAN,
    "help/calhelp0.cal": HELP0,
    "help/calhelp1.cal": HELP1,
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--prog", required=True)
    ap.add_argument("--source", default=None, help="the tree whose documents to read (default: this one)")
    ap.add_argument("--list", action="store_true", help="print the prose of each document as it is read")
    ap.add_argument("-k", default=None, help="check only phrases that hold this text")
    ap.add_argument("--texts-only", action="store_true", help="look for the phrases and figures, run no check")
    args = ap.parse_args()
    source = os.path.abspath(args.source) if args.source else SOURCE
    docs = documents(source)
    if args.list:
        for d in docs.values():
            print("== %s\n%s\n" % (d.name, d.text))
        return 0
    failures, checked = [], 0
    with tempfile.TemporaryDirectory() as tmp:
        prog = Program(os.path.abspath(args.prog), tmp)
        results = {}
        for name, claims in CLAIMS.items():
            matching = [name] if name in docs else []
            if name == "man/*":
                matching = [d for d in docs if d.startswith("man/")]
            if not matching:
                failures.append("%s: CLAIMS names a document that is not there" % name)
            for phrase, check in claims:
                for doc in matching:
                    if not docs[doc].find(phrase):
                        failures.append("%s: the phrase %r is no longer in the text; make CLAIMS follow it"
                                        % (doc, phrase))
                if args.texts_only or args.k and args.k not in phrase:
                    continue
                if check is None:
                    continue
                if id(check) not in results:
                    try:
                        check(prog)
                        results[id(check)] = None
                    except Failed as e:
                        results[id(check)] = str(e)
                    checked += 1
                if results[id(check)]:
                    failures.append("%s: %r is not true: %s" % (name, phrase, results[id(check)]))
        for name, figures in NOT_CHECKED.items():
            for phrase, _ in figures:
                if not docs[name].find(phrase):
                    failures.append("%s: the phrase %r of NOT_CHECKED is no longer in the text" % (name, phrase))
        if not args.k:
            for d in docs.values():
                for n, word in d.unchecked_figures():
                    failures.append("%s:%d: the figure in %r is checked by no phrase of CLAIMS" % (d.name, n, word))
    for f in failures:
        print("FAIL " + f)
    print("%d checks run, %d failed" % (checked, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
