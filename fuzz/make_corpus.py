#!/usr/bin/env python3
"""Seed corpora for the fuzz targets, taken from the transcript tests: every
case's arguments become one line of statements, every fixture file one
command file.

    make_corpus.py TRANSCRIPT_DIR OUT_DIR
"""
import hashlib
import os
import shlex
import sys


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


def save(directory, data):
    os.makedirs(directory, exist_ok=True)
    name = hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(directory, name), "wb") as f:
        f.write(data)


def main():
    src, out = sys.argv[1], sys.argv[2]
    for name in sorted(os.listdir(src)):
        if not name.endswith(".t"):
            continue
        for args, files in cases(os.path.join(src, name)):
            if args:
                line = " ".join(args).encode("latin-1", "replace")
                save(os.path.join(out, "fuzz_statements"), line[:156])
                save(os.path.join(out, "fuzz_cmdfile"), line + b"\n")
            for lines in files:
                save(os.path.join(out, "fuzz_cmdfile"), ("\n".join(lines) + "\n").encode("latin-1", "replace"))
    for base in range(40):
        for text in (b"0", b"255", b"1.5", b"-7.25", b"1e3", b":1:30:0", b"#FF", b"0b2+101", b"3e9", b"1e-20"):
            save(os.path.join(out, "fuzz_numbers"), bytes([base, 0]) + text)


if __name__ == "__main__":
    main()
