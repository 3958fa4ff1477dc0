#!/usr/bin/env python3
"""Checks the include lines that the layer check cannot see.

A quoted include is looked up beside the including file before the include
paths, so "../shell/interp.h" from src/store would reach past the layers;
no source file may name a parent folder or an absolute path. Every quoted
include under src/ names a header of the context (calc.h, reentry.h) or a
header of one folder, as folder/name, and every folder of src/ is a layer
of the picture that layers_test.py checks, so that no file is left out of
the layer libraries.
"""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from layers_test import BELOW, CONTEXT  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]*)"', re.M)


def main():
    faults = []
    src = ROOT / "src"
    folders = {p.name for p in src.iterdir() if p.is_dir()}
    if folders != set(BELOW):
        faults.append(f"src/ has the folders {sorted(folders)}, the layers are {sorted(BELOW)}")
    for top in ("src", "tests", "bench", "fuzz", "scripts"):
        for path in sorted((ROOT / top).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            rel = path.relative_to(ROOT)
            for name in INCLUDE.findall(path.read_text()):
                if ".." in Path(name).parts or name.startswith("/"):
                    faults.append(f"{rel}: #include \"{name}\" reaches outside the include roots")
                elif top == "src" and name not in CONTEXT:
                    folder, _, _ = name.partition("/")
                    if folder not in folders or not (src / name).is_file():
                        faults.append(f"{rel}: #include \"{name}\" is not folder/header of src/")
    print("\n".join(faults) if faults else "every include names a header from its include root")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
