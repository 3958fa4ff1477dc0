#!/usr/bin/env python3
"""Checks that the build lets each layer see exactly the layers below it.

Each probe is a one-line file compiled as a file of one layer (an object
library linked with that layer's library, outside the default build) that
includes one header: of another layer, of the context (calc.h) or the
re-entry point (reentry.h). The probes of every layer are built in one
run that keeps going past failures; a probe whose header the layer may see
must compile, and one whose header it may not see must fail because the
compiler cannot find that header.

Usage: layers_test.py --build DIR --generator NAME PROBE=OBJECT...
where PROBE is layer:header (header as it is included) and OBJECT the file
the probe's compilation writes.
"""

import argparse
import os
import re
import subprocess
import sys

# The picture the build must enforce: what each layer may include, besides
# its own headers. Every layer above the platform sees the context (calc.h,
# the state headers and the re-entry point).
BELOW = {
    "platform": set(),
    "report": {"platform"},
    "store": {"platform", "report"},
    "notation": {"platform", "report", "store"},
    "numtheory": {"platform", "report", "store", "notation"},
    "eval": {"platform", "report", "store", "notation", "numtheory"},
    "files": {"platform", "report", "store", "notation"},
    "shell": {"platform", "report", "store", "notation", "numtheory", "eval", "files"},
}
CONTEXT = {"calc.h", "reentry.h"}


def may_see(layer, header):
    if header in CONTEXT:
        return layer != "platform"
    owner = header.split("/")[0]
    return owner == layer or owner in BELOW[layer]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--generator", required=True)
    ap.add_argument("probes", nargs="+")
    args = ap.parse_args()

    probes = []
    for p in args.probes:
        name, obj = p.split("=", 1)
        layer, header = name.split(":", 1)
        slug = re.sub(r"\W", "_", header)
        probes.append((layer, header, slug, obj))
    layers = {layer for layer, *_ in probes}
    if layers != set(BELOW):
        sys.exit(f"the probes cover the layers {sorted(layers)}, the picture has {sorted(BELOW)}")

    for *_, obj in probes:
        if os.path.exists(obj):
            os.remove(obj)
    keep_going = ["-k", "0"] if "Ninja" in args.generator else ["-k"]
    run = subprocess.run(
        ["cmake", "--build", args.build, "-j", str(os.cpu_count() or 2), "--target"]
        + [f"layer_probe.{layer}.{slug}" for layer, _, slug, _ in probes] + ["--"] + keep_going,
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    log = run.stdout

    faults = []
    for layer, header, slug, obj in probes:
        built = os.path.exists(obj)
        if may_see(layer, header):
            if not built:
                faults.append(f"{layer} may include {header}, but its probe did not compile")
        elif built:
            faults.append(f"{layer} must not see {header}, but its probe compiled")
        else:
            # The failure must be the missing header, not anything else.
            source = f"{layer}_sees_{slug}.cpp"
            missing = re.compile(re.escape(source) + r".*(" + re.escape(header)
                                 + r": No such file|'" + re.escape(header) + r"' file not found)")
            if not missing.search(log):
                faults.append(f"{layer}'s probe of {header} failed, but not for want of the header")
    if faults:
        print(log)
        print("\n".join(faults))
        return 1
    print(f"{len(probes)} probes: every layer sees what the picture allows and nothing else")
    return 0


if __name__ == "__main__":
    sys.exit(main())
