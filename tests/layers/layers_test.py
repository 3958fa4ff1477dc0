#!/usr/bin/env python3
"""Checks that the build lets each layer see exactly the layers below it.

Each probe is a small file compiled as a file of one layer (an object
library linked with that layer's library, outside the default build). A
header probe includes one header: of another layer, of the context
(calc.h) or the re-entry point (reentry.h). A field probe touches one
field of a layer's state through the context (c.opt.quiet, say), having
included the state's header if the layer can find it. The probes of every
layer are built in one run that keeps going past failures; a probe whose
header the layer may see must compile. One whose header it may not see
must fail: a header probe because the compiler cannot find the header, a
field probe because the state's type is incomplete (or, in the platform,
because calc.h is not found).

Usage: layers_test.py --build DIR --generator NAME PROBE=OBJECT...
where PROBE is layer:header (header as it is included) or
layer:header:field (the state's header and the member of Calc touched) and
OBJECT the file the probe's compilation writes.
"""

import argparse
import os
import re
import subprocess
import sys

# The picture the build must enforce: what each layer may include, besides
# its own headers. Every layer above the platform sees the context (calc.h
# and the re-entry point); a layer's state header is the layer's own.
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


def missing_header(header):
    return re.escape(header) + r": No such file|'" + re.escape(header) + r"' file not found"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--generator", required=True)
    ap.add_argument("probes", nargs="+")
    args = ap.parse_args()

    probes = []
    for p in args.probes:
        name, obj = p.split("=", 1)
        layer, header, *field = name.split(":")
        if field:
            slug = "touches_" + re.sub(r"\W", "_", field[0])
            what = f"the field c.{field[0]} ({header})"
        else:
            slug = re.sub(r"\W", "_", header)
            what = header
        probes.append((layer, header, bool(field), what, slug, obj))
    layers = {layer for layer, *_ in probes}
    if layers != set(BELOW):
        sys.exit(f"the probes cover the layers {sorted(layers)}, the picture has {sorted(BELOW)}")

    for *_, obj in probes:
        if os.path.exists(obj):
            os.remove(obj)
    keep_going = ["-k", "0"] if "Ninja" in args.generator else ["-k"]
    run = subprocess.run(
        ["cmake", "--build", args.build, "-j", str(os.cpu_count() or 2), "--target"]
        + [f"layer_probe.{layer}.{slug}" for layer, *_, slug, _ in probes] + ["--"] + keep_going,
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    log = run.stdout

    faults = []
    for layer, header, is_field, what, slug, obj in probes:
        built = os.path.exists(obj)
        if may_see(layer, header):
            if not built:
                faults.append(f"{layer} may reach {what}, but its probe did not compile")
        elif built:
            faults.append(f"{layer} must not reach {what}, but its probe compiled")
        else:
            # The failure must be the missing header, or for a field the
            # state's missing definition, not anything else.
            if is_field:
                source = f"{layer}_touches_{slug[len('touches_'):]}.cpp"
                reason = r"incomplete type"
                if layer == "platform":
                    reason = missing_header("calc.h")
            else:
                source = f"{layer}_sees_{slug}.cpp"
                reason = missing_header(header)
            if not re.search(re.escape(source) + r".*(" + reason + ")", log):
                faults.append(f"{layer}'s probe of {what} failed, but not for want of the header"
                              + (" or the state's definition" if is_field else ""))
    if faults:
        print(log)
        print("\n".join(faults))
        return 1
    print(f"{len(probes)} probes: every layer sees what the picture allows and nothing else")
    return 0


if __name__ == "__main__":
    sys.exit(main())
