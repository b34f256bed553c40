"""The matrix's report: every rung with every library.

Writes into the run's folder matrix.md (also printed by the harness),
matrix.csv (instructions per unit by library), layers.csv (the summation
rungs' instructions per value by layer and input shape), calls.csv (getc
and ungetc calls per value), model.csv (each rung's and layer's
instructions per value fitted to bytes per value), timings.csv (the timed
rungs' statistics), claims.csv (each claim's verdict per library),
claim-measures.csv (every ratio behind them) and answer.md (the one-minute
answer), and in the scratch folder the gnuplot scripts of matrix and
layers.
"""

import os

from . import answer, charts, verdicts
from .data import Run, contenders, read_tsv, write_csv
from .profile import CALLS, LAYERS, Layers, Profile, profile_path
from .text import QUICK_NOTE, about, fixed, folded, significant, table

UNIT = {"totlin": "value", "pilefold": "answer line", "lines": "line"}
TITLE = {"totlin": "Summation", "pilefold": "pilefold's reads and writes", "lines": "Writing alone"}
SHAPES = ["short", "mid", "long"]  # summation inputs by length of value, as the harness names them


def fit(points):
    """Least squares of y = a + b x: (a, b, worst |residual|)."""
    n = len(points)
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    b = sum((x - mx) * (y - my) for x, y in points) / sum((x - mx) ** 2 for x, _ in points)
    a = my - b * mx
    return a, b, max(abs(y - (a + b * x)) for x, y in points)


class Matrix:
    def __init__(self, tables, out, scratch):
        self.tables, self.scratch = tables, scratch
        self.run = run = Run(out)
        self.libs = [lib["name"] for lib in run.libraries]
        self.info = {lib["name"]: lib for lib in run.libraries}
        self.contenders = [c for c in contenders(tables) if c.kind != "tool"]
        self.suite = {c.name: c.suite for c in self.contenders}
        self.ipv = {}
        for lib in self.libs:
            for c in self.contenders:
                v = run.instructions(lib, c.suite, c.name)
                if v is not None:
                    self.ipv[lib, c.name] = v
        self.shapes = [s for s in SHAPES if ("totlin", s) in run.inputs]
        self.md = []

    def caption(self, text):
        self.md.append((f"*{QUICK_NOTE}.* " if self.run.quick else "") + text + "\n")

    def c_library(self, lib):
        return self.info[lib]["c"].split(" ")[0]

    # --- instructions per unit ------------------------------------------------------
    def matrix(self):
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
        rows = []
        for suite in UNIT:
            rows.append([f"*{TITLE[suite]}, per {UNIT[suite]}*", ""] + [""] * len(self.libs))
            rows += [[f"**{c.name}**" if c.kind == "program" else c.name, c.what]
                     + [fixed(self.ipv.get((lib, c.name))) for lib in self.libs]
                     for c in self.contenders if c.suite == suite]
        self.md += table(["rung", "what it changes"] + self.libs, "ll" + "r" * len(self.libs), rows)
        note = f"; {QUICK_NOTE}" if self.run.quick else ""
        charts.matrix(self.run, self.scratch, f"Instructions per unit by library (callgrind counts; log axis){note}",
                      self.libs, [(UNIT[s], [c.name for c in self.contenders if c.suite == s
                                             and any((lib, c.name) in self.ipv for lib in self.libs)])
                                  for s in UNIT], lambda lib, n: self.ipv.get((lib, n)))

    # --- layers and the cost model ------------------------------------------------------
    def layers(self):
        table_ = Layers(os.path.join(self.tables, "layers.tsv"))
        run = self.run
        self.layer_ipv, rows, calls, model = {}, [], [], []
        names = [c.name for c in self.contenders if c.suite == "totlin"]
        for lib in self.libs:
            libs = ("rung", self.c_library(lib), "libstdc++" if lib.startswith("libstdc++") else "libc++")
            for name in names:
                if (lib, name) not in self.ipv:
                    continue
                lo = profile_path(self.scratch, lib, name, "empty")
                if not os.path.exists(lo):
                    continue
                lo_p = Profile(lo)
                lo_sums = table_.split(libs, lo_p)
                for shape in self.shapes:
                    hi_p = Profile(profile_path(self.scratch, lib, name, shape))
                    hi_sums = table_.split(libs, hi_p)
                    units = run.units("totlin", shape) - run.units("totlin", "empty")
                    for layer in LAYERS:
                        v = (hi_sums[layer] - lo_sums[layer]) / units
                        self.layer_ipv[lib, name, shape, layer] = v
                        rows.append([lib, name, shape, layer, f"{v:.1f}"])
                    if shape == "long":
                        calls += [[lib, name, fn, f"{(hi_p.called(fn) - lo_p.called(fn)) / units:.2f}"] for fn in CALLS]
        write_csv(run.path("layers.csv"), ["library", "rung", "shape", "layer", "instructions_per_value"], rows)
        write_csv(run.path("calls.csv"), ["library", "rung", "function", "calls_per_value"], calls)
        call = {(r[0], r[1], r[2]): r[3] for r in calls}
        self.md.append("### Where the summation rungs' instructions go, per value\n")
        self.caption("Each function callgrind names goes to a layer by tables/layers.tsv: conversion (digits to a "
                     "number), supply (characters handed to the parser: getc, ungetc, refilling a buffer, a lock "
                     "taken per character), machinery (sentries, the tie's flush, locales and facets), engine "
                     "(scanf's own loop, which walks the format and also fetches each number's characters and "
                     "collects its digits), read (the read(2) and mmap(2) wrappers; the kernel's own work is not "
                     "counted), own (the rung's code, with what the compiler inlined into it) and other. Helpers "
                     "such as memchr count with their callers. On the ladder's own input (long).")
        lines = table(["library", "rung"] + LAYERS + [f"{fn} calls" for fn in CALLS], "ll" + "r" * (len(LAYERS) + 2),
                      [[lib, name] + [fixed(self.layer_ipv[lib, name, "long", layer]) for layer in LAYERS]
                       + [call.get((lib, name, fn), "–") for fn in CALLS]
                       for lib in self.libs for name in names if (lib, name, "long", "own") in self.layer_ipv])
        self.md += folded("The layers of every summation rung with every library", lines)
        note = f"; {QUICK_NOTE}" if run.quick else ""
        charts.layers(run, self.scratch, f"Where the summation rungs' instructions go, per value (callgrind counts; "
                      f"linear axis){note}", self.libs, names, LAYERS,
                      lambda lib, n, layer: self.layer_ipv.get((lib, n, "long", layer)))
        if len(self.shapes) < 2:
            write_csv(run.path("model.csv"), ["library", "rung", "layer", "per_value", "per_byte", "worst_residual"], [])
            self.md += ["### Cost by input shape\n", "Not measured: this run counted one shape of input only.\n"]
            return
        empty_units, empty_bytes = run.units("totlin", "empty"), run.inputs["totlin", "empty"][2]
        bpv = {s: (run.inputs["totlin", s][2] - empty_bytes) / (run.units("totlin", s) - empty_units)
               for s in self.shapes}
        shape_rows = []
        for lib in self.libs:
            for name in names:
                if (lib, name, "long", "own") not in self.layer_ipv:
                    continue
                ys = {s: run.instructions(lib, "totlin", name, shape=s) for s in self.shapes}
                if None in ys.values():
                    continue
                a, b, worst = fit([(bpv[s], ys[s]) for s in self.shapes])
                model.append([lib, name, "all", f"{a:.1f}", f"{b:.2f}", f"{worst:.1f}"])
                parts = []
                for layer in LAYERS:
                    la, lb, lw = fit([(bpv[s], self.layer_ipv[lib, name, s, layer]) for s in self.shapes])
                    model.append([lib, name, layer, f"{la:.1f}", f"{lb:.2f}", f"{lw:.1f}"])
                    if self.layer_ipv[lib, name, "long", layer] >= 0.1 * ys["long"]:
                        parts.append(f"{layer} {la:.0f} + {lb:.1f}/B")
                shape_rows.append([lib, name] + [fixed(ys[s]) for s in self.shapes]
                                  + [fixed(a), fixed(b, 1), fixed(worst), "; ".join(parts)])
        write_csv(run.path("model.csv"), ["library", "rung", "layer", "per_value", "per_byte", "worst_residual"], model)
        self.md.append("### Cost by input shape\n")
        self.caption("Instructions per value with values of each length (bytes per value, separators included, in "
                     "the heading), and the least-squares fit of instructions per value = per value + per byte × "
                     "bytes per value over them, with its worst residual; the same fit for each layer that holds a "
                     "tenth or more of a long value's cost (model.csv has every layer's).")
        self.md += folded("Every summation rung's cost by input shape", table(
            ["library", "rung"] + [f"{s} ({bpv[s]:.1f} B)" for s in self.shapes]
            + ["per value", "per byte", "worst residual", "layers: per value + per byte"],
            "ll" + "r" * (len(self.shapes) + 3) + "l", shape_rows))

    # --- times and claims -----------------------------------------------------------------
    def timings(self):
        run, rows, csv_rows = self.run, [], []
        for lib in self.libs:
            for c in self.contenders:
                t = run.timing(lib, "timed", c.name)
                if t is None:
                    continue
                csv_rows.append([lib, c.name, t.runs, f"{t.wall_median:.6f}", f"{t.cpu_min:.6f}", f"{t.cpu_q[0]:.6f}",
                                 f"{t.cpu_q[1]:.6f}", f"{t.cpu_q[2]:.6f}", f"{t.system_q[0]:.6f}",
                                 f"{t.system_q[1]:.6f}", f"{t.system_q[2]:.6f}"])
                ms = [significant(v * 1e3, t.spread) for v in (t.wall_median, t.cpu_min, *t.cpu_q)]
                rows.append([lib, c.name, t.runs, ms[0], ms[1], f"{ms[2]} – {ms[4]}", f"{t.spread:.2f}",
                             significant(t.system_q[1] * 1e3, t.spread)])
        write_csv(run.path("timings.csv"), ["library", "rung", "runs", "wall_median_s", "cpu_min_s", "cpu_q1_s",
                                            "cpu_median_s", "cpu_q3_s", "system_q1_s", "system_median_s",
                                            "system_q3_s"], csv_rows)
        timed = {s: run.units(s, "timed") for s in UNIT if (s, "timed") in run.inputs}
        self.md.append("### Times of the rungs the claims compare\n")
        self.caption(f"On {timed.get('totlin', 0)} values, {timed.get('pilefold', 0)} pilefold answer lines and "
                     f"{timed.get('lines', 0)} written lines, in interleaved rounds: each round runs every rung of "
                     "every library once, from a start that moves by one each round. CPU time is user plus system "
                     "time; times have as many digits as their spread (slowest CPU time over fastest) supports.")
        self.md += folded("The timed runs", table(["library", "rung", "runs", "wall ms, median", "CPU ms, least",
                                                   "CPU ms, quartiles", "spread", "system ms, median"],
                                                  "llrrrrrr", rows))

    def claims(self):
        run, rows, detail, md_rows = self.run, [], [], []
        claims_ = read_tsv(os.path.join(self.tables, "claims.tsv"), 5)
        self.verdicts = {}
        for claim, rung, against, rule, measure in claims_:
            cells = []
            for lib in self.libs:
                if (lib, rung) not in self.ipv or (lib, against) not in self.ipv:
                    cells.append("–")
                    continue
                suite = self.suite[rung]
                r_instr = self.ipv[lib, rung] / self.ipv[lib, against] if self.ipv[lib, against] else None
                calls = [run.calls(lib, suite, n) for n in (rung, against)]
                r_calls = calls[0] / calls[1] if None not in calls and calls[1] else None
                ta, tb = run.timing(lib, "timed", rung), run.timing(lib, "timed", against)
                r_time, v_time = verdicts.timed(rule, ta and ta.cpu_q, tb and tb.cpu_q, run.quick)
                r_sys, v_sys = verdicts.timed(rule, ta and ta.system_q, tb and tb.system_q, run.quick)
                verdict, decided = {"instructions": (verdicts.exact(rule, r_instr), r_instr),
                                    "system calls": (verdicts.exact(rule, r_calls), r_calls),
                                    "time": (v_time, r_time), "system time": (v_sys, r_sys)}[measure]
                self.verdicts[claim, lib] = (verdict, decided, r_instr, r_time)
                rows.append([claim, lib, rung, against, fixed(r_instr, 3), fixed(r_time, 3), measure, verdict])
                detail.append([claim, lib, rung, against, rule, measure, fixed(r_instr, 3), fixed(r_calls, 4),
                               fixed(r_time, 3), fixed(r_sys, 3), verdict])
                text = f"**{verdict}** {fixed(decided, 2)}"
                others = [f"{m} {fixed(v, 2)}" for m, v in (("instructions", r_instr), ("time", r_time))
                          if m != measure and v is not None]
                cells.append(text + (f" ({', '.join(others)})" if others else ""))
            md_rows.append([claim, f"{rung} / {against}", measure, f"ratio {rule}"] + cells)
        write_csv(run.path("claims.csv"), ["claim", "library", "rung", "against", "ratio_instructions", "ratio_time",
                                           "decided_by", "verdict"], rows)
        write_csv(run.path("claim-measures.csv"), ["claim", "library", "rung", "against", "holds", "decided_by",
                                                   "ratio_instructions", "ratio_system_calls", "ratio_time",
                                                   "ratio_system_time", "verdict"], detail)
        self.md.append("### Claims\n")
        self.caption("Each cell: the verdict, then the ratio (rung over against) of the measure that decides the "
                     "claim, then the other ratios in brackets. Instructions and system calls are exact counts and "
                     "decide at once; a ratio of times (CPU time, user plus system, or system time alone) is of "
                     "the medians, and decides only as far as the runs tell the two apart: the claim holds when "
                     "the whole band from quartile over opposite quartile lies on its side of the bound, fails "
                     "when the whole band lies on the other side, and is undecided otherwise"
                     + (", as every timed verdict of a quick run is." if run.quick else "."))
        self.md += table(["claim", "rung / against", "decided by", "holds when"] + self.libs,
                         "llll" + "l" * len(self.libs), md_rows)

    def write(self):
        self.md += about(self.run, "bench/matrix.sh")
        self.matrix()
        self.layers()
        self.timings()
        self.claims()
        with open(self.run.path("matrix.md"), "w") as f:
            f.write("\n".join(self.md) + "\n")
        answer.write(self)


def main(tables, out, scratch):
    Matrix(tables, out, scratch).write()
    print(open(os.path.join(out, "matrix.md")).read())
    print(open(os.path.join(out, "answer.md")).read())
