"""The matrix's report: every rung with every library.

From the run's analysis, the report writes matrix.md (also printed by the driver), matrix.csv (instructions
per unit by library), model.csv (a row per library and summation
rung: its instructions per value fitted to bytes per value, as a part per
value and a part per byte, in all and for each layer), timings.csv (the
timed rungs' statistics), claims.csv (each claim's ratios and verdict per
library), shapes.csv (the claims about reading decided on each shape of
input, where the run timed them so) and answer.md (the answer), and in the scratch folder
the gnuplot scripts of matrix and layers.
"""

from . import charts
from .analysis import Analysis
from .data import timed_label, write_csv
from .profile import CALLS, LAYERS
from .text import QUICK_NOTE, about, fixed, folded, plain, rounds_said, significant, table


class Matrix:
    """matrix.md and its CSVs and charts, from a run's analysis."""

    def __init__(self, a: Analysis, scratch: str) -> None:
        self.a, self.run, self.tables, self.scratch = a, a.run, a.tables, scratch
        self.libs, self.info, self.contenders, self.ipv = a.libs, a.info, a.contenders, a.ipv
        self.shapes = a.shapes
        self.md: list[str] = []

    def caption(self, text: str) -> None:
        self.md.append((f"*{QUICK_NOTE}.* " if self.run.quick else "") + text + "\n")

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
    def summation(self) -> list[str]:
        return [c.name for c in self.contenders if c.suite == self.tables.summation]

    def layers(self) -> None:
        """The layers table and chart and the cost by shape, from the run's
        layers.csv and calls.csv."""
        run, summation, layer_ipv = self.run, self.tables.summation, self.a.layer_ipv
        names = self.summation()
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
                      [[lib, name] + [fixed(layer_ipv[lib, name, "long", layer]) for layer in LAYERS]
                       + [self.a.calls[lib, name, fn] for fn in CALLS]
                       + [fixed(run.mispredictions(lib, summation, name), 2)]
                       for lib in self.libs for name in names if (lib, name, "long", "own") in layer_ipv])
        self.md += folded("The layers of every summation rung with every library", lines)
        note = f"; {QUICK_NOTE}" if run.quick else ""
        charts.layers(run, self.scratch, f"Where the summation rungs' instructions go, per value (callgrind counts; "
                      f"linear axis){note}", self.libs, names, LAYERS,
                      lambda lib, n, layer: layer_ipv.get((lib, n, "long", layer)))
        bpv, model, shape_rows = self.a.bytes_a_value, [], []
        for m in self.a.models:
            a, b, worst = m.fitted
            model.append([m.library, m.rung, plain(a, 1), plain(b, 2), plain(worst, 1)]
                         + [plain(v, digits) for layer in LAYERS for v, digits in zip(m.layers[layer], (1, 2))])
            shape_rows.append([m.library, m.rung] + [fixed(m.per_shape[s]) for s in self.shapes]
                              + [fixed(a), fixed(b, 1), fixed(worst), "; ".join(
                                  f"{layer} {m.layers[layer][0]:.0f} + {m.layers[layer][1]:.1f}/B"
                                  for layer in m.weighty)])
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
    def timed_sizes(self) -> str:
        """The sizes of the suites' timed inputs."""
        return ", ".join(self.a.size_of(s.name, "timed") for s in self.tables.suites
                         if (s.name, "timed") in self.run.inputs)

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
                     + self.timed_sizes()
                     + "), on the empty inputs, whose time is each rung's start-up, and, for the claims decided "
                     "by system time, on 10^7 values where the run timed them; all in interleaved rounds: each "
                     f"round runs {run.round_order}. CPU time is user plus "
                     "system time, start-up included here; times have as many digits as their spread (slowest CPU "
                     "time over fastest) supports.")
        self.md += folded("The timed runs", table(["library", "rung", "input", "runs", "wall ms, median",
                                                   "CPU ms, least", "CPU ms, quartiles", "spread",
                                                   "system ms, median"], "lllrrrrrr", rows))

    def claims(self) -> None:
        """claims.csv and the table of claims, as decide_claims decided them."""
        run, kernel = self.run, self.a.kernel()
        rows: list[list[str]] = []
        md_rows: list[list[str]] = []
        for c in self.tables.claims:
            cells: list[str] = []
            for lib in self.libs:
                v = self.a.verdicts.get((c.id, lib))
                if v is None:
                    cells.append("not built")
                    continue
                rows.append([c.id, c.claim, lib, c.rung, c.against, v.size, v.startup,
                             f"{v.instructions:.3f}" if v.instructions is not None else
                             f"none: {c.against} runs under one instruction a value", v.time, v.low, v.high,
                             c.measure, v.verdict])
                cells.append(f"**{v.verdict}** {v.decided}" + (f" ({', '.join(v.others)})" if v.others else ""))
            md_rows.append([c.id, c.claim, f"{c.rung} / {c.against}", c.measure, f"ratio {c.rule}"] + cells)
        write_csv(run.path("claims.csv"), ["id", "claim", "library", "rung", "against", "size", "startup",
                                           "ratio_instructions", "ratio_time", "ratio_time_low", "ratio_time_high",
                                           "decided_by", "verdict"], rows)
        large = self.a.size_of(self.tables.summation, kernel) if kernel else \
            "no input of 10^7 values or more, so those claims are undecided"
        self.md.append("### Claims\n")
        self.caption("Each cell: the verdict, then the ratio (rung over against) of the measure that decides the "
                     "claim, then the other ratios in brackets. Instructions and system calls are exact counts and "
                     "decide at once. A ratio of times (CPU time, user plus system, or system time alone) is of "
                     f"the medians over {rounds_said(run, {k.label for k in run.times})}, each run less its own "
                     "empty-input run of the same round (start-up subtracted), on the timed inputs ("
                     + self.timed_sizes()
                     + "; into a pipe for the claims timed so; system time, and the claims timed on 10^7 values "
                     "(tables/claims.tsv's large), on " + large + "), with its 95% "
                     "bootstrap interval in square brackets, to the digits that interval supports. The claim holds "
                     "when the whole interval lies on its side of the bound, fails when it lies wholly on the "
                     "other side, and is undecided otherwise"
                     + (", as every timed verdict of a quick run is." if run.quick else "."))
        self.md += table(["id", "claim", "rung / against", "decided by", "holds when"] + self.libs,
                         "lllll" + "l" * len(self.libs), md_rows)

    def by_shape(self) -> None:
        """The claims decided by shape (tables/claims.tsv's answer column)
        decided on each shape of summation input the run timed, as their
        claims are: shapes.csv and a table."""
        run, shapes = self.run, self.a.timed_shapes()
        if len(shapes) < 2:
            return
        rows, md_rows = [], []
        for c in [c for c in self.tables.claims if c.by_shape]:
            for lib in self.libs:
                cells = []
                for shape in shapes:
                    v = self.a.by_shape.get((c.id, lib, shape))
                    if v is None or isinstance(v, str):
                        cells += [v] if v else []
                        continue
                    rows.append([c.id, lib, shape, v.size, v.time, v.low, v.high, v.verdict])
                    cells.append(f"**{v.verdict}** {v.decided}")
                if any(cell != "not timed" for cell in cells):
                    md_rows.append([c.id, c.rule, lib] + cells)
        if not rows:
            return
        write_csv(run.path("shapes.csv"), ["id", "library", "shape", "size", "ratio_time", "ratio_time_low",
                                           "ratio_time_high", "verdict"], rows)
        self.md.append("### Claims by shape of input\n")
        self.caption("The claims about reading integers, decided by CPU time on each shape of summation input as "
                     "the claims above are: " + "; ".join(f"{s} ({self.a.size_of(self.a.summation, timed_label(s))}, "
                                                          f"{self.bytes_a_value(s):.1f} B a value)" for s in shapes)
                     + ". A claim timed on 10^7 values (tables/claims.tsv's large) is undecided on fewer.")
        self.md += table(["id", "holds when", "library"] + shapes, "lll" + "l" * len(shapes), md_rows)

    def bytes_a_value(self, shape: str) -> float:
        label = timed_label(shape)
        return self.run.inputs[self.tables.summation, label][2] / self.run.units(self.tables.summation, label)

    def locales(self) -> None:
        """What cout << 1234567 writes with each locale bench_grouping tried,
        from locale.txt; a grouping that changes nothing stops the run, for
        the answer says that it does."""
        self.md.append("### What a locale writes\n")
        self.caption("`cout << 1234567` with each locale, as bench_grouping wrote it with the first library's "
                     "build: the classic locale, C.UTF-8 (the locale of the claims about a locale that is not "
                     "classic, which groups no digits) and the classic locale with a numpunct facet that groups "
                     "by thousands, as many named locales do. A global locale that groups digits changes what "
                     "every << of a number writes, which is why the programs leave the classic one alone.")
        self.md += table(["locale", "cout << 1234567 writes"], "ll",
                         [[name, f"`{shown}`" if shown != "not available" else shown]
                          for name, shown in self.a.written.items()])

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


def write(a: Analysis, scratch: str) -> None:
    """Every file of the matrix's report from its analysis, and the charts'
    scripts into scratch."""
    Matrix(a, scratch).write()


def shapes(a: Analysis) -> None:
    """shapes.csv alone, which an answer run's folder has too."""
    Matrix(a, "").by_shape()
