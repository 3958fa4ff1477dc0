#!/usr/bin/env python3
"""Inputs for the fuzz targets.

    make_corpus.py seeds TRANSCRIPT_DIR OUT_DIR
    make_corpus.py inputs TRANSCRIPT_DIR CORPUS_DIR OUT_DIR
    make_corpus.py pack CORPUS_DIR TARGET KEPT_DIR SEED_DIR

"seeds" writes into OUT_DIR/<target>/ the seeds taken from the transcript
tests (every case's arguments become one line of statements, every fixture
file one command file, and a few numbers in every base), one file each,
named by its contents; "inputs" writes the inputs kept in
CORPUS_DIR/<target>.txt there as well.

"pack" writes the files of KEPT_DIR that are not among the seeds of
SEED_DIR into CORPUS_DIR/TARGET.txt.

A kept file holds one input a line, in order, with a backslash, a newline,
every byte outside printable ASCII and a blank at the end of the line
escaped (\\\\, \\n, \\xHH).
"""
import hashlib
import os
import shlex
import sys

TARGETS = ("fuzz_statements", "fuzz_cmdfile", "fuzz_numbers", "fuzz_numbers_hw")


def cases(path):
    args, files, current = None, [], None
    for line in open(path, encoding="latin-1"):
        line = line.rstrip("\n")
        if line.startswith("### "):
            if args is not None:
                yield args, files
            args, files, current = None, [], None
        elif line.startswith("$"):
            try:
                args = shlex.split(line[1:])
            except ValueError:
                args = []
        elif line.startswith("file "):
            current = []
            files.append(current)
        elif line.startswith("|") and current is not None:
            current.append(line[2:])
    if args is not None:
        yield args, files


def seeds(transcripts):
    """(target, input) for every seed."""
    for name in sorted(os.listdir(transcripts)):
        if not name.endswith(".t"):
            continue
        for args, files in cases(os.path.join(transcripts, name)):
            if args:
                line = " ".join(args).encode("latin-1", "replace")
                yield "fuzz_statements", line[:156]
                yield "fuzz_cmdfile", line + b"\n"
            for lines in files:
                yield "fuzz_cmdfile", ("\n".join(lines) + "\n").encode("latin-1", "replace")
    for base in range(40):
        for text in (b"0", b"255", b"1.5", b"-7.25", b"1e3", b":1:30:0", b"#FF", b"0b2+101", b"3e9", b"1e-20"):
            yield "fuzz_numbers", bytes([base, 0]) + text
            yield "fuzz_numbers_hw", bytes([base, 0]) + text


def escape(data):
    out = []
    for b in data:
        if b == 0x5C:
            out.append("\\\\")
        elif b == 0x0A:
            out.append("\\n")
        elif 0x20 <= b < 0x7F:
            out.append(chr(b))
        else:
            out.append("\\x%02x" % b)
    # A blank at the end stays visible, and survives editors that trim lines.
    if out and out[-1] == " ":
        out[-1] = "\\x20"
    return "".join(out)


def unescape(text, where):
    out, i = bytearray(), 0
    while i < len(text):
        ch = text[i]
        if ch != "\\":
            out.append(ord(ch))
            i += 1
        elif text[i + 1:i + 2] == "\\":
            out.append(0x5C)
            i += 2
        elif text[i + 1:i + 2] == "n":
            out.append(0x0A)
            i += 2
        elif text[i + 1:i + 2] == "x" and len(text[i + 2:i + 4]) == 2:
            out.append(int(text[i + 2:i + 4], 16))
            i += 4
        else:
            sys.exit(f"{where}: a backslash must start \\\\, \\n or \\xHH")
    return bytes(out)


def kept(corpus, target):
    path = os.path.join(corpus, target + ".txt")
    if not os.path.exists(path):
        return
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            yield unescape(line.rstrip("\n"), f"{path}:{number}")


def name_of(data):
    return hashlib.sha1(data).hexdigest()[:16]


def save(directory, data):
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name_of(data)), "wb") as f:
        f.write(data)


def main():
    if (len(sys.argv) == 4 and sys.argv[1] == "seeds") or (len(sys.argv) == 5 and sys.argv[1] == "inputs"):
        transcripts, out = sys.argv[2], sys.argv[-1]
        for target, data in seeds(transcripts):
            save(os.path.join(out, target), data)
        for target in TARGETS:
            os.makedirs(os.path.join(out, target), exist_ok=True)
            if sys.argv[1] == "inputs":
                for data in kept(sys.argv[3], target):
                    save(os.path.join(out, target), data)
    elif len(sys.argv) == 6 and sys.argv[1] == "pack":
        corpus, target, keep, seed = sys.argv[2:]
        seen = set(os.listdir(seed))
        inputs = []
        for name in sorted(os.listdir(keep)):
            with open(os.path.join(keep, name), "rb") as f:
                data = f.read()
            if name_of(data) not in seen:
                inputs.append(data)
        inputs.sort(key=lambda d: (len(d), d))
        with open(os.path.join(corpus, target + ".txt"), "w", encoding="ascii") as f:
            f.writelines(escape(d) + "\n" for d in inputs)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
