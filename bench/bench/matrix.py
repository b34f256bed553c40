"""The matrix's report: every rung with every library.

As the run ends, record writes into the run's folder layers.csv (the
summation rungs' instructions per value by layer and input shape) and
calls.csv (getc and ungetc calls per value) from callgrind's files, which
the run does not keep. From the run's folder alone, the report then
writes matrix.md (also printed by the driver), matrix.csv (instructions
per unit by library), model.csv (a row per library and summation
rung: its instructions per value fitted to bytes per value, as a part per
value and a part per byte, in all and for each layer), timings.csv (the
timed rungs' statistics), claims.csv (each claim's ratios and verdict per
library), shapes.csv (the claims about reading decided on each shape of
input, where the run timed them so) and answer.md (the answer), and in the scratch folder
the gnuplot scripts of matrix and layers.
"""

import os
from dataclasses import dataclass

from . import charts, verdicts
from .common import fail
from .data import SHAPES, Run, Source, read_csv, timed_label, write_csv
from .plans import KERNEL_VALUES
from .profile import CALLS, LAYERS, Layers, Profile, profile_path
from .tables import Claim, Tables
from .text import QUICK_NOTE, about, fixed, folded, plain, rounds_said, significant, table


def fit(points: list[tuple[float, float]]) -> tuple[float, float, float]:
    """Least squares of y = a + b x: (a, b, worst |residual|)."""
    n = len(points)
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    b = sum((x - mx) * (y - my) for x, y in points) / sum((x - mx) ** 2 for x, _ in points)
    a = my - b * mx
    return a, b, max(abs(y - (a + b * x)) for x, y in points)


@dataclass(frozen=True)
class Decided:
    """A claim's verdict with one library, and the figures the report gives
    beside it: how start-up was dealt with, the interval's ends of the
    ratio of times, and the ratios of the other measures."""
    verdict: verdicts.Verdict
    startup: str
    low: str
    high: str
    others: tuple[str, ...]


class Matrix:
    def __init__(self, tables: Tables, out: str, scratch: str, counted: bool = True) -> None:
        self.tables, self.scratch = tables, scratch
        self.run = run = Run(out, counted)
        self.libs = [lib["name"] for lib in run.libraries]
        self.info = {lib["name"]: lib for lib in run.libraries}
        self.contenders = [c for c in tables.contenders if c.kind != "tool"]
        self.suite = {c.name: c.suite for c in self.contenders}
        self.ipv: dict[tuple[str, str], float] = {}
        for lib in self.libs:
            for c in self.contenders:
                v = run.instructions(lib, c.suite, c.name)
                if v is not None:
                    self.ipv[lib, c.name] = v
        self.shapes = [s for s in SHAPES if ("totlin", s) in run.inputs]
        self.md: list[str] = []
        self.layer_ipv: dict[tuple[str, str, str, str], float] = {}
        self.verdicts: dict[tuple[str, str], verdicts.Verdict] = {}
        self.decided: dict[tuple[str, str], Decided] = {}
        self.shape_verdicts: dict[tuple[str, str, str], verdicts.Verdict] = {}  # (claim, library, shape)
        self.written: dict[str, str] = {}

    def caption(self, text: str) -> None:
        self.md.append((f"*{QUICK_NOTE}.* " if self.run.quick else "") + text + "\n")

    def c_library(self, lib: str) -> str:
        return self.info[lib]["c"].split(" ")[0]

    # --- instructions per unit ------------------------------------------------------
    def matrix(self) -> None:
        write_csv(self.run.path("matrix.csv"), ["library", "version", "c_library", "rung", "instructions_per_value"],
                  [[lib, self.info[lib]["version"], self.info[lib]["c"], c.name, f"{self.ipv[lib, c.name]:.1f}"]
                   for lib in self.libs for c in self.contenders if (lib, c.name) in self.ipv])
        self.md.append("### Instructions per value, by library\n")
        self.caption("callgrind's count on the larger input less its count on the smaller, over the difference in "
                     "values (summation), answer lines (pilefold) or lines (writing alone); the musl column has the "
                     "rungs written in C alone. The counts are exact for the code valgrind runs: glibc picks its "
                     "string functions (memchr, memcpy, strlen) at start-up by what the CPU offers, and under "
                     "valgrind it picks other ones than it does natively, so a rung that leans on them runs a "
                     "little differently outside valgrind.")
        rows: list[list[str]] = []
        for s in self.tables.suites:
            suite = s.name
            rows.append([f"*{s.title}, per {s.unit}*", ""] + [""] * len(self.libs))
            rows += [[f"**{c.name}**" if c.kind == "program" else c.name, c.what]
                     + [fixed(self.ipv[lib, c.name]) if (lib, c.name) in self.ipv else "not built" for lib in self.libs]
                     for c in self.contenders if c.suite == suite]
        self.md += table(["rung", "what it changes"] + self.libs, "ll" + "r" * len(self.libs), rows)
        note = f"; {QUICK_NOTE}" if self.run.quick else ""
        charts.matrix(self.run, self.scratch, f"Instructions per unit by library (callgrind counts; log axis){note}",
                      self.libs, [(s.unit, [c.name for c in self.contenders if c.suite == s.name
                                            and any((lib, c.name) in self.ipv for lib in self.libs)])
                                  for s in self.tables.suites], lambda lib, n: self.ipv.get((lib, n)))

    # --- layers and the cost model ------------------------------------------------------
    def record_layers(self) -> None:
        """layers.csv and calls.csv from callgrind's files in the scratch
        folder, which the run does not keep: these two files are the
        record of them in the run's folder, from which the report takes
        the layers."""
        table_ = Layers(self.tables.layers)
        run = self.run
        rows: list[list[str]] = []
        calls: list[list[str]] = []
        for lib in self.libs:
            known = self.tables.library(lib)
            libs = ("rung", known.c_library, known.family)
            for name in self.summation():
                if (lib, name) not in self.ipv:
                    continue
                lo = profile_path(self.scratch, lib, name, "empty")
                if not os.path.exists(lo):
                    fail(f"{lib} {name}: callgrind's file of its empty-input run is missing: {lo}")
                lo_p = Profile(lo)
                lo_sums = table_.split(libs, lo_p)
                for shape in self.shapes:
                    hi_p = Profile(profile_path(self.scratch, lib, name, shape))
                    hi_sums = table_.split(libs, hi_p)
                    units = run.units("totlin", shape) - run.units("totlin", "empty")
                    rows += [[lib, name, shape, layer, f"{(hi_sums[layer] - lo_sums[layer]) / units:.1f}"]
                             for layer in LAYERS]
                    if shape == "long":
                        calls += [[lib, name, fn, f"{(hi_p.called(fn) - lo_p.called(fn)) / units:.2f}"] for fn in CALLS]
        write_csv(run.path("layers.csv"), ["library", "rung", "shape", "layer", "instructions_per_value"], rows)
        write_csv(run.path("calls.csv"), ["library", "rung", "function", "calls_per_value"], calls)

    def summation(self) -> list[str]:
        return [c.name for c in self.contenders if c.suite == "totlin"]

    def layers(self) -> None:
        """The layers table and chart and the cost by shape, from the run's
        layers.csv and calls.csv."""
        run = self.run
        model: list[list[str]] = []
        names = self.summation()
        self.layer_ipv = {(r["library"], r["rung"], r["shape"], r["layer"]): float(r["instructions_per_value"])
                          for r in read_csv(run.path("layers.csv"))}
        call = {(r["library"], r["rung"], r["function"]): r["calls_per_value"] for r in read_csv(run.path("calls.csv"))}
        self.md.append("### Where the summation rungs' instructions go, per value\n")
        self.caption("Each function callgrind names goes to a layer by tables/layers.tsv: conversion (digits to a "
                     "number), supply (characters handed to the parser: getc, ungetc, refilling a buffer, a lock "
                     "taken per character), machinery (sentries, the tie's flush, locales and facets), engine "
                     "(scanf's own loop, which walks the format and also fetches each number's characters and "
                     "collects its digits), read (the read(2) and mmap(2) wrappers; the kernel's own work is not "
                     "counted), own (the rung's code, with what the compiler inlined into it) and other. Helpers "
                     "such as memchr count with their callers. On the ladder's own input (long). Mispredicted "
                     "branches are callgrind's too, from the same runs: conditional plus indirect ones as its model "
                     "of a simple predictor has them, not as this CPU does.")
        lines = table(["library", "rung"] + LAYERS + [f"{fn} calls" for fn in CALLS] + ["mispredicted branches"],
                      "ll" + "r" * (len(LAYERS) + 3),
                      [[lib, name] + [fixed(self.layer_ipv[lib, name, "long", layer]) for layer in LAYERS]
                       + [call[lib, name, fn] for fn in CALLS] + [fixed(run.mispredictions(lib, "totlin", name), 2)]
                       for lib in self.libs for name in names if (lib, name, "long", "own") in self.layer_ipv])
        self.md += folded("The layers of every summation rung with every library", lines)
        note = f"; {QUICK_NOTE}" if run.quick else ""
        charts.layers(run, self.scratch, f"Where the summation rungs' instructions go, per value (callgrind counts; "
                      f"linear axis){note}", self.libs, names, LAYERS,
                      lambda lib, n, layer: self.layer_ipv.get((lib, n, "long", layer)))
        if len(self.shapes) < 2:
            fail("the cost by shape needs two shapes of summation input or more; this run counted "
                 + ", ".join(self.shapes))
        empty_units, empty_bytes = run.units("totlin", "empty"), run.inputs["totlin", "empty"][2]
        bpv = {s: (run.inputs["totlin", s][2] - empty_bytes) / (run.units("totlin", s) - empty_units)
               for s in self.shapes}
        counts = run.counts
        shape_rows: list[list[str]] = []
        for lib in self.libs:
            for name in names:
                if (lib, name, "long", "own") not in self.layer_ipv:
                    continue
                counted = run.counted(counts, lib, name)
                ys = {s: (counted[s] - counted["empty"]) / (run.units("totlin", s) - empty_units)
                      for s in self.shapes}
                a, b, worst = fit([(bpv[s], ys[s]) for s in self.shapes])
                row = [lib, name, plain(a, 1), plain(b, 2), plain(worst, 1)]
                parts: list[str] = []
                for layer in LAYERS:
                    la, lb, _ = fit([(bpv[s], self.layer_ipv[lib, name, s, layer]) for s in self.shapes])
                    row += [plain(la, 1), plain(lb, 2)]
                    if self.layer_ipv[lib, name, "long", layer] >= 0.1 * ys["long"]:
                        parts.append(f"{layer} {la:.0f} + {lb:.1f}/B")
                model.append(row)
                shape_rows.append([lib, name] + [fixed(ys[s]) for s in self.shapes]
                                  + [fixed(a), fixed(b, 1), fixed(worst), "; ".join(parts)])
        write_csv(run.path("model.csv"), ["library", "rung", "per_value", "per_byte", "worst_residual"]
                  + [f"{layer}_{part}" for layer in LAYERS for part in ("per_value", "per_byte")], model)
        self.md.append("### Cost by input shape\n")
        self.caption("Instructions per value with values of each length (bytes per value, separators included, in "
                     "the heading), and the least-squares fit of instructions per value = per value + per byte × "
                     "bytes per value over them, with its worst residual (zero where two shapes were counted: a "
                     "line through two points); the same fit for each layer that holds a tenth or more of a long "
                     "value's cost (model.csv has every layer's).")
        self.md += folded("Every summation rung's cost by input shape", table(
            ["library", "rung"] + [f"{s} ({bpv[s]:.1f} B)" for s in self.shapes]
            + ["per value", "per byte", "worst residual", "layers: per value + per byte"],
            "ll" + "r" * (len(self.shapes) + 3) + "l", shape_rows))

    # --- times and claims -----------------------------------------------------------------
    def timings(self) -> None:
        run, rows, csv_rows = self.run, [], []
        labels = sorted({k.label for k in run.times}, key=lambda label: (label != "timed", label))
        for lib in self.libs:
            for c in self.contenders:
                for label in labels:
                    t = run.timing(lib, label, c.name)
                    if t is None:
                        continue
                    csv_rows.append([lib, c.name, label, t.runs, f"{t.wall_median:.6f}", f"{t.cpu_min:.6f}",
                                     f"{t.cpu_q[0]:.6f}", f"{t.cpu_q[1]:.6f}", f"{t.cpu_q[2]:.6f}",
                                     f"{t.system_q[0]:.6f}", f"{t.system_q[1]:.6f}", f"{t.system_q[2]:.6f}"])
                    ms = [significant(v * 1e3, t.spread) for v in (t.wall_median, t.cpu_min, *t.cpu_q)]
                    rows.append([lib, c.name, label, t.runs, ms[0], ms[1], f"{ms[2]} – {ms[4]}", f"{t.spread:.2f}",
                                 significant(t.system_q[1] * 1e3, t.spread)])
        write_csv(run.path("timings.csv"), ["library", "rung", "input", "runs", "wall_median_s", "cpu_min_s",
                                            "cpu_q1_s", "cpu_median_s", "cpu_q3_s", "system_q1_s",
                                            "system_median_s", "system_q3_s"], csv_rows)
        self.md.append("### Times of the rungs the claims compare\n")
        self.caption("On the timed inputs ("
                     + ", ".join(self.size_of(s, "timed") for s in self.suite_names() if (s, "timed") in run.inputs)
                     + "), on the empty inputs, whose time is each rung's start-up, and, for the claims decided "
                     "by system time, on 10^7 values where the run timed them; all in interleaved rounds: each "
                     f"round runs {run.round_order}. CPU time is user plus "
                     "system time, start-up included here; times have as many digits as their spread (slowest CPU "
                     "time over fastest) supports.")
        self.md += folded("The timed runs", table(["library", "rung", "input", "runs", "wall ms, median",
                                                   "CPU ms, least", "CPU ms, quartiles", "spread",
                                                   "system ms, median"], "lllrrrrrr", rows))

    def time_ratio(self, lib: str, rung: str, against: str, label: str, which: int, seed: str,
                   source: Source = "file") -> verdicts.Interval | None:
        """The ratio of two rungs' times at one input over their paired
        rounds, each less its empty-input run (which 0: CPU time, 1: system
        time): (ratio, low, high), or None where either was not timed there
        or the against rung's median is below the clock's resolution (a
        median of the rung's own there counts as a ratio of zero)."""
        run = self.run
        a, a_empty, b, b_empty = (run.timing(lib, lab, n, source) for n in (rung, against) for lab in (label, "empty"))
        if a is None or a_empty is None or b is None or b_empty is None:
            return None
        return verdicts.interval(verdicts.net_pairs(a, b, a_empty, b_empty, which), seed,
                                 verdicts.passes(a, b, a_empty, b_empty))

    def size_of(self, suite: str, label: str) -> str:
        return self.tables.suite[suite].size(self.run.units(suite, label))

    def suite_names(self) -> list[str]:
        return [s.name for s in self.tables.suites]

    def kernel(self) -> str | None:
        """The input the claims timed on 10^7 values were timed on: the timed
        one where it is that large, else the run's input of that many."""
        run = self.run
        if ("totlin", "timed") in run.inputs and run.units("totlin", "timed") >= KERNEL_VALUES:
            return "timed"
        return next((label for (suite, label) in run.inputs if suite == "totlin" and label.isdigit()
                     and int(label) >= KERNEL_VALUES), None)

    def decide(self, c: Claim, lib: str) -> Decided | None:
        """A claim's verdict with a library and the figures beside it; None
        where the library's build lacks one of its rungs."""
        run, suite, kernel = self.run, self.suite[c.rung], self.kernel()
        if (lib, c.rung) not in self.ipv or (lib, c.against) not in self.ipv:
            return None
        # A reference that reads alone runs next to no instructions a
        # value, and its count can come out below zero: no ratio then.
        against = self.ipv[lib, c.against]
        r_instr = self.ipv[lib, c.rung] / against if against >= 1 else None
        calls, calls_against = (run.calls(lib, suite, n, c.source) for n in (c.rung, c.against))
        r_calls = calls / calls_against if calls is not None and calls_against else None
        label = kernel if c.large else "timed"
        timed = self.time_ratio(lib, c.rung, c.against, label, 1 if c.measure == "system time" else 0,
                                f"{c.id} {lib}", c.source) if label else None
        if run.timing(lib, "timed", c.rung, c.source) is None:
            size = startup = ratio = low = high = "not timed"
        elif label is None or run.timing(lib, label, c.rung, c.source) is None:
            size = startup = ratio = low = high = "not timed at 10^7 values"
        elif timed is None:
            size, startup = self.size_of(suite, label), "subtracted"
            ratio = low = high = "below resolution"
        else:
            size, startup = self.size_of(suite, label) + (" into a pipe" if c.source == "pipe" else ""), "subtracted"
            p = verdicts.places(timed[1], timed[2])
            ratio, low, high = (f"{v:.{p}f}" for v in timed)
        if c.measure == "instructions":
            if r_instr is None:
                fail(f"claim {c.id}, {lib}: {c.against} runs {against:.2f} instructions a value, too few to divide by")
            decided = f"{r_instr:.3f}"
        elif c.measure == "system calls":
            if r_calls is None:
                fail(f"claim {c.id}, {lib}: no ratio of system calls: {c.rung} makes {calls} and {c.against} "
                     f"{calls_against} a unit more on the timed input than on the empty one")
            decided = f"{r_calls:.4f}"
        else:
            decided = ratio if timed is None else f"{ratio} [{low}, {high}]"
        verdict = verdicts.judge(c, run.quick, r_instr if c.measure == "instructions" else r_calls, timed)
        others = [f"instructions {r_instr:.2f}"] if c.measure != "instructions" and r_instr is not None else []
        if c.measure not in ("time", "system time") and timed is not None:
            others.append(f"time {ratio}")
        return Decided(verdicts.Verdict(verdict, r_instr, ratio, timed is not None, size, decided), startup, low,
                       high, tuple(others))

    def decide_claims(self, only: list[str] | None = None) -> list[Claim]:
        """Each claim's verdict with each library, or those of the ids in
        only, into verdicts; the claims decided."""
        claims = self.tables.claims if only is None else [self.tables.claim(i) for i in only]
        for c in claims:
            for lib in self.libs:
                got = self.decide(c, lib)
                if got is not None:
                    self.decided[c.id, lib] = got
                    self.verdicts[c.id, lib] = got.verdict
        return claims

    def claims(self) -> None:
        """claims.csv and the table of claims, as decide_claims decided them."""
        run, kernel = self.run, self.kernel()
        rows: list[list[str]] = []
        md_rows: list[list[str]] = []
        for c in self.decide_claims():
            cells: list[str] = []
            for lib in self.libs:
                got = self.decided.get((c.id, lib))
                if got is None:
                    cells.append("not built")
                    continue
                v = got.verdict
                rows.append([c.id, c.claim, lib, c.rung, c.against, v.size, got.startup,
                             f"{v.instructions:.3f}" if v.instructions is not None else
                             f"none: {c.against} runs under one instruction a value", v.time, got.low, got.high,
                             c.measure, v.verdict])
                cells.append(f"**{v.verdict}** {v.decided}" + (f" ({', '.join(got.others)})" if got.others else ""))
            md_rows.append([c.id, c.claim, f"{c.rung} / {c.against}", c.measure, f"ratio {c.rule}"] + cells)
        write_csv(run.path("claims.csv"), ["id", "claim", "library", "rung", "against", "size", "startup",
                                           "ratio_instructions", "ratio_time", "ratio_time_low", "ratio_time_high",
                                           "decided_by", "verdict"], rows)
        large = self.size_of("totlin", kernel) if kernel else \
            "no input of 10^7 values or more, so those claims are undecided"
        self.md.append("### Claims\n")
        self.caption("Each cell: the verdict, then the ratio (rung over against) of the measure that decides the "
                     "claim, then the other ratios in brackets. Instructions and system calls are exact counts and "
                     "decide at once. A ratio of times (CPU time, user plus system, or system time alone) is of "
                     f"the medians over {rounds_said(run, {k.label for k in run.times})}, each run less its own "
                     "empty-input run of the same round (start-up subtracted), on the timed inputs ("
                     + ", ".join(self.size_of(s, "timed") for s in self.suite_names() if (s, "timed") in run.inputs)
                     + "; into a pipe for the claims timed so; system time, and the claims timed on 10^7 values "
                     "(tables/claims.tsv's large), on " + large + "), with its 95% "
                     "bootstrap interval in square brackets, to the digits that interval supports. The claim holds "
                     "when the whole interval lies on its side of the bound, fails when it lies wholly on the "
                     "other side, and is undecided otherwise"
                     + (", as every timed verdict of a quick run is." if run.quick else "."))
        self.md += table(["id", "claim", "rung / against", "decided by", "holds when"] + self.libs,
                         "lllll" + "l" * len(self.libs), md_rows)

    def timed_shapes(self) -> list[str]:
        """The shapes of summation input the run timed rungs on."""
        run = self.run
        return [s for s in SHAPES if ("totlin", timed_label(s)) in run.inputs
                and ("totlin", timed_label(s)) in run.timed_inputs]

    def by_shape(self) -> None:
        """The claims decided by shape (tables/claims.tsv's answer column)
        decided on each shape of summation input the run timed, as their
        claims are: shapes.csv and a table."""
        run, shapes = self.run, self.timed_shapes()
        if len(shapes) < 2:
            return
        rows, md_rows = [], []
        for c in [c for c in self.tables.claims if c.by_shape]:
            for lib in self.libs:
                cells = []
                for shape in shapes:
                    label = timed_label(shape)
                    timed = self.time_ratio(lib, c.rung, c.against, label, 1 if c.measure == "system time" else 0,
                                            f"{c.id} {lib} {shape}")
                    if timed is None:
                        both = all(run.timing(lib, label, n) for n in (c.rung, c.against))
                        cells.append(f"{c.against} below resolution" if both else "not timed")
                        continue
                    verdict = verdicts.judge(c, run.quick, None, timed, run.units("totlin", label))
                    p = verdicts.places(timed[1], timed[2])
                    ratio, low, high = (f"{v:.{p}f}" for v in timed)
                    size = self.size_of("totlin", label)
                    self.shape_verdicts[c.id, lib, shape] = verdicts.Verdict(verdict, None, ratio, True, size,
                                                                             f"{ratio} [{low}, {high}]")
                    rows.append([c.id, lib, shape, size, ratio, low, high, verdict])
                    cells.append(f"**{verdict}** {ratio} [{low}, {high}]")
                if any(cell != "not timed" for cell in cells):
                    md_rows.append([c.id, c.rule, lib] + cells)
        if not rows:
            return
        write_csv(run.path("shapes.csv"), ["id", "library", "shape", "size", "ratio_time", "ratio_time_low",
                                           "ratio_time_high", "verdict"], rows)
        self.md.append("### Claims by shape of input\n")
        self.caption("The claims about reading integers, decided by CPU time on each shape of summation input as "
                     "the claims above are: " + "; ".join(f"{s} ({self.size_of('totlin', timed_label(s))}, "
                                                          f"{self.bytes_a_value(s):.1f} B a value)" for s in shapes)
                     + ". A claim timed on 10^7 values (tables/claims.tsv's large) is undecided on fewer.")
        self.md += table(["id", "holds when", "library"] + shapes, "lll" + "l" * len(shapes), md_rows)

    def bytes_a_value(self, shape: str) -> float:
        label = timed_label(shape)
        return self.run.inputs["totlin", label][2] / self.run.units("totlin", label)

    def locales(self) -> None:
        """What cout << 1234567 writes with each locale bench_grouping tried,
        from locale.txt; a grouping that changes nothing stops the run, for
        the answer says that it does."""
        with open(self.run.path("locale.txt")) as f:
            lines = f.read().splitlines()
        for line in lines:
            name, _, shown = line.partition("\t")
            self.written[name] = shown
        classic, grouped = self.written.get("classic"), self.written.get("grouping by thousands")
        if not classic or not grouped or classic == grouped:
            fail(f"locale.txt should show a grouping locale writing 1234567 otherwise than the classic one: "
                 f"{self.written}")
        self.md.append("### What a locale writes\n")
        self.caption("`cout << 1234567` with each locale, as bench_grouping wrote it with the first library's "
                     "build: the classic locale, C.UTF-8 (the locale of the claims about a locale that is not "
                     "classic, which groups no digits) and the classic locale with a numpunct facet that groups "
                     "by thousands, as many named locales do. A global locale that groups digits changes what "
                     "every << of a number writes, which is why the programs leave the classic one alone.")
        self.md += table(["locale", "cout << 1234567 writes"], "ll",
                         [[name, f"`{shown}`" if shown != "not available" else shown]
                          for name, shown in self.written.items()])

    def write(self) -> None:
        self.md += about(self.run, "bench/matrix.sh")
        self.matrix()
        self.layers()
        self.timings()
        self.claims()
        self.by_shape()
        self.locales()
        with open(self.run.path("matrix.md"), "w") as f:
            f.write("\n".join(self.md) + "\n")


def record(tables: Tables, out: str, scratch: str) -> None:
    """What the run keeps of callgrind's files: layers.csv and calls.csv."""
    Matrix(tables, out, scratch).record_layers()


def brief(tables: Tables, out: str, scratch: str) -> "Matrix":
    """The answer alone: its claims, what a locale writes."""
    m = Matrix(tables, out, scratch)
    m.decide_claims([c.id for c in tables.quoted()])
    m.by_shape()
    m.locales()
    return m


def write(tables: Tables, out: str, scratch: str) -> "Matrix":
    """Every file of the matrix's report from the run's folder, and the
    charts' scripts into scratch."""
    m = Matrix(tables, out, scratch)
    m.write()
    return m
