#!/usr/bin/env python3
"""Checks the include lines that the layer check cannot see.

A quoted include is looked up beside the including file before the include
paths, so "../shell/interp.h" from src/store would reach past the layers;
no source file may name a parent folder or an absolute path. Every quoted
include under src/ names a header of the context (calc.h, reentry.h) or a
header of one folder, as folder/name, and every folder of src/ is a layer
of the table that layers_test.py checks, so that no file is left out of
the layer libraries. The table of layers in src/README.md gives each layer
the dependencies that the table of the build (src/layers.txt) gives it.
"""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from layers_test import BELOW, CONTEXT, read_table  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]*)"', re.M)
README_ROW = re.compile(r"^\| *([a-z]+) *\| *([a-z, ]*?) *\|", re.M)


def readme_faults():
    """Where the table of layers in src/README.md differs from the build's."""
    text = (ROOT / "src" / "README.md").read_text()
    start = text.find("| layer | depends on |")
    if start < 0:
        return ["src/README.md has no table of layers (| layer | depends on | ...)"]
    shown = {}
    for row in text[start:].split("\n\n", 1)[0].splitlines()[2:]:
        m = README_ROW.match(row)
        if not m:
            return [f"src/README.md: not a row of the table of layers: {row!r}"]
        shown[m.group(1)] = {d.strip() for d in m.group(2).split(",") if d.strip()}
    table = {layer: set(deps) for layer, deps in read_table().items()}
    if shown == table:
        return []
    return [f"src/README.md shows {layer} depending on {sorted(shown.get(layer, []))}, "
            f"src/layers.txt on {sorted(table.get(layer, []))}"
            for layer in sorted(set(shown) | set(table)) if shown.get(layer) != table.get(layer)]


def main():
    faults = readme_faults()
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
