#!/usr/bin/env python3
"""Checks that the build lets each layer see exactly the layers below it,
as the table of the layers (src/layers.txt) gives them.

Each probe is a small file compiled as a file of one layer (an object
library linked with that layer's library, outside the default build). A
header probe includes one header: of another layer, of the context
(calc.h) or the re-entry point (reentry.h). A field probe touches one
field of a layer's state through the context (c.opt.quiet, say), having
included the state's header if the layer can find it. A probe whose header
the layer may see must compile. One whose header it may not see must fail:
a header probe because the compiler cannot find the header, a field probe
because the state's type is incomplete (or, in the platform, because
calc.h is not found).

The probes are compiled all at once, each with the command that the build
tree's compile_commands.json holds for it, into a scratch folder. They are
linked with the layers' libraries for qiro; those for qiro87 must have the
same include paths, layer by layer, so that the picture holds for both.

Usage: layers_test.py --build DIR PROBE=SOURCE...
where PROBE is layer:header (header as it is included) or
layer:header:field (the state's header and the member of Calc touched) and
SOURCE the probe's file.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

TABLE = Path(__file__).resolve().parents[2] / "src" / "layers.txt"


def read_table(path=TABLE):
    """The layers of the table, from the bottom up, each with the layers it
    depends on directly."""
    layers = {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        layer, colon, deps = line.partition(":")
        if not colon or not re.fullmatch(r"[a-z]+", layer):
            sys.exit(f"{path}:{number}: not a line \"layer: dependencies\": {line!r}")
        layers[layer] = deps.split()
    return layers


def below(table):
    """What each layer may include, besides its own headers: the layers it
    depends on, directly or through them."""
    seen = {}
    for layer, deps in table.items():
        seen[layer] = set()
        for dep in deps:
            if dep not in seen:
                sys.exit(f"{TABLE}: {layer} depends on {dep}, which is not a layer below it")
            seen[layer] |= {dep} | seen[dep]
    return seen


# The picture the build must enforce. Every layer above the platform sees
# the context (calc.h and the re-entry point); a layer's state header is the
# layer's own.
BELOW = below(read_table())
CONTEXT = {"calc.h", "reentry.h"}


def may_see(layer, header):
    if header in CONTEXT:
        return layer != "platform"
    owner = header.split("/")[0]
    return owner == layer or owner in BELOW[layer]


def missing_header(header):
    return re.escape(header) + r": No such file|'" + re.escape(header) + r"' file not found"


def compile_commands(build):
    """Each file's command as an argument list, and its folder, from the
    build tree's database (one entry a file and library)."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    for e in entries:
        argv = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        yield e["file"], argv, e["directory"]


def include_paths(argv):
    paths, it = set(), iter(argv)
    for a in it:
        for flag in ("-I", "-isystem", "-iquote", "-idirafter"):
            if a == flag:
                paths.add((flag, next(it, "")))
            elif a.startswith(flag) and flag == "-I":
                paths.add((flag, a[2:]))
    return paths


def output_of(argv):
    return argv[argv.index("-o") + 1] if "-o" in argv else ""


def variant_faults(commands):
    """Where a layer's library for qiro87 has other include paths than the
    one for qiro."""
    paths = {}
    for _, argv, _ in commands:
        lib = re.search(r"\bqiro_(\w+)_(soft|hw)\.dir/", output_of(argv))
        if lib and lib.group(1) in BELOW:
            paths.setdefault(lib.group(1), {}).setdefault(lib.group(2), set()).update(include_paths(argv))
    faults = []
    for layer in sorted(BELOW):
        soft, hw = paths.get(layer, {}).get("soft"), paths.get(layer, {}).get("hw")
        if soft is None or hw is None:
            faults.append(f"the build has no compile commands for both of {layer}'s libraries")
        elif soft != hw:
            faults.append(f"{layer}'s libraries for qiro and qiro87 have other include paths: "
                          f"only qiro's {sorted(soft - hw)}, only qiro87's {sorted(hw - soft)}")
    return faults


def compile_probe(argv, directory, obj):
    argv = list(argv)
    argv[argv.index("-o") + 1] = obj
    run = subprocess.run(argv, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return run.returncode == 0, run.stdout


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("probes", nargs="+")
    args = ap.parse_args()

    probes = []
    for p in args.probes:
        name, source = p.split("=", 1)
        layer, header, *field = name.split(":")
        what = f"the field c.{field[0]} ({header})" if field else header
        probes.append((layer, header, bool(field), what, source))
    layers = {layer for layer, *_ in probes}
    if layers != set(BELOW):
        sys.exit(f"the probes cover the layers {sorted(layers)}, the picture has {sorted(BELOW)}")

    commands = list(compile_commands(args.build))
    by_file = {os.path.realpath(f): (argv, d) for f, argv, d in commands}
    faults = variant_faults(commands)
    missing = [source for *_, source in probes if os.path.realpath(source) not in by_file]
    if missing:
        sys.exit(f"no compile command for the probes {missing} in {args.build}/compile_commands.json")

    with tempfile.TemporaryDirectory(prefix="layer-probes-") as scratch, \
            concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        runs = [pool.submit(compile_probe, *by_file[os.path.realpath(source)], os.path.join(scratch, f"{i}.o"))
                for i, (*_, source) in enumerate(probes)]
        results = [r.result() for r in runs]

    logs = []
    for (layer, header, is_field, what, source), (built, log) in zip(probes, results):
        fault = None
        if may_see(layer, header):
            if not built:
                fault = f"{layer} may reach {what}, but its probe did not compile"
        elif built:
            fault = f"{layer} must not reach {what}, but its probe compiled"
        else:
            # The failure must be the missing header, or for a field the
            # state's missing definition, in the probe itself: not anything
            # else, and not in a header it includes.
            if is_field:
                reason = r"incomplete type"
                if layer == "platform":
                    reason = missing_header("calc.h")
            else:
                reason = missing_header(header)
            if not re.search(re.escape(os.path.basename(source)) + r".*(" + reason + ")", log):
                fault = (f"{layer}'s probe of {what} failed, but not for want of the header"
                         + (" or the state's definition" if is_field else ""))
        if fault:
            faults.append(fault)
            logs.append(f"== {source}\n{log}")
    if faults:
        print("\n".join(logs))
        print("\n".join(faults))
        return 1
    print(f"{len(probes)} probes: every layer sees what the picture allows and nothing else, "
          "with the same include paths for both programs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
