"""callgrind's output files, and their instructions split into the layers
of the I/O stack by tables/layers.tsv."""

import os
import re
from collections import defaultdict
from typing import Mapping, Sequence

from .common import fail
from .data import SHAPES, Run, write_csv
from .tables import Tables

LAYERS = ["conversion", "supply", "machinery", "engine", "read", "own", "other"]
CALLS = ["getc", "ungetc"]  # counted per value; getchar is an inline getc with glibc


class Profile:
    """One callgrind output file: each function's own instructions, how
    often each function is called, and what each caller's calls to it cost
    in all."""

    def __init__(self, path: str) -> None:
        self.own: dict[str, int] = defaultdict(int)
        self.calls: dict[str, int] = defaultdict(int)
        # callee -> caller -> inclusive cost
        self.callers: dict[str, dict[str, int]] = defaultdict(lambda: defaultdict(int))
        names: dict[str, str] = {}
        fn = callee = ""
        call_cost_next = False

        def name(field: str) -> str:
            # "(id) name" defines a compressed name, "(id)" uses it.
            field = field.strip()
            if not field.startswith("("):
                return field
            ident, _, rest = field.partition(")")
            if rest.strip():
                names[ident] = rest.strip()
            return names[ident]

        with open(path) as f:
            for line in f:
                c = line[:1]
                if c.isdigit() or c in "+-*":
                    parts = line.split()
                    cost = int(parts[1]) if len(parts) > 1 else 0
                    if call_cost_next:  # the cost of the call just named
                        self.callers[callee][fn] += cost
                        call_cost_next = False
                    else:
                        self.own[fn] += cost
                elif line.startswith("fn="):
                    fn = name(line[3:])
                elif line.startswith("cfn="):
                    callee = name(line[4:])
                elif line.startswith("calls="):
                    self.calls[callee] += int(line[6:].split()[0])
                    call_cost_next = True

    def called(self, function: str) -> int:
        pattern = re.compile(rf"^(_IO_)?{function}$")
        return sum(c for f, c in self.calls.items() if pattern.match(f))


def profile_path(scratch: str, lib: str, name: str, label: str, source: str = "file") -> str:
    return os.path.join(scratch, "callgrind", lib, f"{name}.{label}-{source}.out")


class Layers:
    """tables/layers.tsv: for each library (glibc or musl, rung for the
    rungs' own code, libstdc++, libc++) and layer, a regular expression over
    callgrind's function names. A name takes the layer of the first line
    that matches it among the lines of the build's C library, rung and its
    C++ library; a name that no line matches is other."""

    def __init__(self, rows: list[list[str]]) -> None:
        self.rules: list[tuple[str, str, re.Pattern[str]]] = []
        for lib, layer, pattern in rows:
            if layer not in LAYERS + ["caller"]:
                fail(f"tables/layers.tsv: unknown layer {layer}")
            self.rules.append((lib, layer, re.compile(pattern)))
        self.cache: dict[tuple[Sequence[str], str], str] = {}

    def of(self, libs: Sequence[str], fn: str) -> str:
        key = libs, fn
        if key not in self.cache:
            self.cache[key] = next((layer for lib, layer, pattern in self.rules
                                    if lib in libs and pattern.search(fn)), "other")
        return self.cache[key]

    def split(self, libs: Sequence[str], profile: Profile) -> dict[str, float]:
        """The profile's instructions by layer. A helper's (layer "caller")
        go to the layers of its callers in proportion to what their calls to
        it cost."""
        shares: dict[str, Mapping[str, float]] = {}

        def share(fn: str, seen: frozenset[str]) -> Mapping[str, float]:
            if fn in shares:
                return shares[fn]
            layer = self.of(libs, fn)
            if layer != "caller":
                result: dict[str, float] = {layer: 1.0}
            else:
                callers = {c: cost for c, cost in profile.callers[fn].items() if c not in seen and cost > 0}
                whole = sum(callers.values())
                result = defaultdict(float)
                if not whole:
                    result["other"] = 1.0
                for c, cost in callers.items():
                    for layer_, part in share(c, seen | {fn}).items():
                        result[layer_] += part * cost / whole
            shares[fn] = result
            return result

        sums = dict.fromkeys(LAYERS, 0.0)
        for fn, cost in profile.own.items():
            for layer, part in share(fn, frozenset()).items():
                sums[layer] += cost * part
        return sums


def record(tables: Tables, out: str, scratch: str) -> None:
    """layers.csv and calls.csv from callgrind's files in the scratch
    folder, which the run does not keep: these two files are the record
    of them in the run's folder, from which the report takes the layers."""
    rules = Layers(tables.layers)
    run = Run(out)
    summation = tables.summation
    shapes = [s for s in SHAPES if (summation, s) in run.inputs]
    rows: list[list[str]] = []
    calls: list[list[str]] = []
    for known in (tables.library(lib["name"]) for lib in run.libraries):
        lib, libs = known.name, ("rung", known.c_library, known.family)
        for c in tables.contenders:
            if c.suite != summation or c.kind == "tool" or run.instructions(lib, c.suite, c.name) is None:
                continue
            lo = profile_path(scratch, lib, c.name, "empty")
            if not os.path.exists(lo):
                fail(f"{lib} {c.name}: callgrind's file of its empty-input run is missing: {lo}")
            lo_p = Profile(lo)
            lo_sums = rules.split(libs, lo_p)
            for shape in shapes:
                hi_p = Profile(profile_path(scratch, lib, c.name, shape))
                hi_sums = rules.split(libs, hi_p)
                units = run.units(summation, shape) - run.units(summation, "empty")
                rows += [[lib, c.name, shape, layer, f"{(hi_sums[layer] - lo_sums[layer]) / units:.1f}"]
                         for layer in LAYERS]
                if shape == "long":
                    calls += [[lib, c.name, fn, f"{(hi_p.called(fn) - lo_p.called(fn)) / units:.2f}"] for fn in CALLS]
    write_csv(run.path("layers.csv"), ["library", "rung", "shape", "layer", "instructions_per_value"], rows)
    write_csv(run.path("calls.csv"), ["library", "rung", "function", "calls_per_value"], calls)
