"""bench/matrix.py: turn the counts and times of a bench/matrix.sh run into
tables and charts.

usage: python3 matrix.py BENCH_DIR OUT_DIR STAMP SECONDS

Reads BENCH_DIR's contenders.tsv, layers.tsv and claims.tsv, and OUT_DIR's
libraries.csv, inputs.csv, times.csv and the callgrind output files
counts/LIBRARY/NAME.INPUT.out; writes into OUT_DIR matrix.csv, layers.csv,
calls.csv, shapes.csv, model.csv, claims.csv and matrix.md, and the gnuplot
scripts and data of two charts: matrix (instructions per value by library)
and layers (the summation rungs' instructions by layer). STAMP (date,
machine and commit) heads the tables and the charts; SECONDS is how long
the run took.

Every figure per value is a difference of two counts over the difference of
their sizes, so that start-up falls out: a summation input less the empty
one, pilefold's larger input less its smaller one.
"""

import csv
import os
import re
import statistics
import sys
from collections import defaultdict

SHAPES = ["short", "mid", "long"]  # summation inputs by length of value
MATRIX_SHAPE = "long"  # the ladder's own input, which the matrix reports
LAYERS = ["conversion", "supply", "machinery", "format", "read", "own", "other"]
CALLS = ["getc", "ungetc"]  # counted per value; getchar is an inline getc
# On a shared machine two rungs' times are told apart only when their runs
# do not overlap and their medians differ by more than this factor.
TIME_NOISE = 1.25


class Profile:
    """One callgrind output file: the instructions of the whole run, each
    function's own instructions (those it executes itself), how often each
    function is called, and what each caller's calls to it cost in all."""

    def __init__(self, path):
        self.total = None
        self.own = defaultdict(int)
        self.calls = defaultdict(int)
        self.callers = defaultdict(lambda: defaultdict(int))  # callee -> caller -> inclusive cost
        names = {}
        fn = callee = None
        call_cost_next = False

        def name(field):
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
                elif line.startswith(("summary:", "totals:")):
                    self.total = int(line.split(":")[1])
        if self.total is None:
            self.total = sum(self.own.values())


class Layers:
    """bench/layers.tsv: for each library (c for the C library, rung for the
    rungs' and programs' own code, libstdc++, libc++) and layer, a regular
    expression over callgrind's function names. A name takes the layer of
    the first line that matches it among the lines of c, rung and the
    library in hand; a name that no line matches is other."""

    def __init__(self, path):
        self.rules = []
        for lib, layer, pattern in read_tsv(path, 3):
            if layer not in LAYERS + ["caller"]:
                sys.exit(f"matrix.py: {path}: unknown layer {layer}")
            self.rules.append((lib, layer, re.compile(pattern)))
        self.cache = {}

    def of(self, family, fn):
        key = family, fn
        if key not in self.cache:
            self.cache[key] = next((layer for lib, layer, pattern in self.rules
                                    if lib in ("c", "rung", family) and pattern.search(fn)), "other")
        return self.cache[key]

    def split(self, family, profile):
        """The profile's instructions by layer. A helper's (layer "caller")
        are shared among the layers of its callers in proportion to what
        their calls to it cost."""
        shares = {}

        def share(fn, seen):
            # The fraction of fn's instructions that goes to each layer.
            if fn in shares:
                return shares[fn]
            layer = self.of(family, fn)
            if layer != "caller":
                result = {layer: 1.0}
            else:
                callers = {c: cost for c, cost in profile.callers[fn].items() if c not in seen and cost > 0}
                whole = sum(callers.values())
                result = defaultdict(float)
                if not whole:
                    result["other"] = 1.0
                for c, cost in callers.items():
                    for l, part in share(c, seen | {fn}).items():
                        result[l] += part * cost / whole
            shares[fn] = result
            return result

        sums = dict.fromkeys(LAYERS, 0.0)
        for fn, cost in profile.own.items():
            for layer, part in share(fn, frozenset()).items():
                sums[layer] += cost * part
        return sums


def read_tsv(path, fields):
    with open(path) as f:
        return [line.rstrip("\n").split("\t", fields - 1) for line in f
                if line.strip() and not line.startswith("#")]


def read_csv(path):
    with open(path) as f:
        return list(csv.DictReader(f))


def fixed(v, digits=0):
    if v is None:
        return "–"
    v = round(v, digits) + 0.0  # no "-0"
    return f"{v:,.{digits}f}".replace(",", " ") if abs(v) >= 10000 else f"{v:.{digits}f}"


def family_of(library):
    return "libstdc++" if library.startswith("libstdc++") else "libc++"


def fit(points):
    """Least squares of y = a + b x over the points: (a, b, worst |residual|)."""
    n = len(points)
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    b = sum((x - mx) * (y - my) for x, y in points) / sum((x - mx) ** 2 for x, _ in points)
    a = my - b * mx
    return a, b, max(abs(y - (a + b * x)) for x, y in points)


def verdict(ratio, rule):
    """Whether a claim holds at this ratio of costs, by its rule: "below R"
    (the claim holds below R, fails above 1/R, and between is a tie) or
    "within R" (it holds between 1/R and R)."""
    kind, _, bound = rule.partition(" ")
    bound = float(bound)
    if kind == "below":
        return "yes" if ratio < bound else "no" if ratio > 1 / bound else "no, a tie"
    if kind == "within":
        return "yes" if 1 / bound <= ratio <= bound else "no"
    sys.exit(f"matrix.py: claims.tsv: unknown rule '{rule}'")


class Report:
    def __init__(self, bench, out, stamp, seconds):
        self.bench, self.out, self.stamp, self.seconds = bench, out, stamp, seconds
        self.contenders = [r for r in read_tsv(os.path.join(bench, "contenders.tsv"), 4)
                           if r[0] in ("totlin", "pilefold") and r[2] in ("rung", "program")]
        self.libraries = read_csv(os.path.join(out, "libraries.csv"))
        self.libs = [lib["name"] for lib in self.libraries]
        self.inputs = {(r["suite"], r["input"]): (int(r["count"]), int(r["bytes"]))
                       for r in read_csv(os.path.join(out, "inputs.csv"))}
        self.shapes = [s for s in SHAPES if ("totlin", s) in self.inputs]
        self.piles = sorted((i for s, i in self.inputs if s == "pilefold" and i.isdigit()), key=int)
        self.layers = Layers(os.path.join(bench, "layers.tsv"))
        # The names counted with each library, in the order of contenders.tsv.
        self.counted = defaultdict(list)
        self.profiles = {}
        for lib in self.libs:
            for suite, name, _, _ in self.contenders:
                paths = {i: os.path.join(out, "counts", lib, f"{name}.{i}.out") for i in self.runs(suite)}
                if all(os.path.exists(p) for p in paths.values()):  # else left out, as matrix.sh said
                    self.counted[lib].append(name)
                    for i, p in paths.items():
                        self.profiles[lib, name, i] = Profile(p)
        self.suite = {name: suite for suite, name, _, _ in self.contenders}

    def runs(self, suite):
        return ["empty"] + self.shapes if suite == "totlin" else self.piles

    def span(self, lib, name, shape=MATRIX_SHAPE):
        """The two profiles whose difference is counted, and the values (or
        answer lines) between them."""
        if self.suite[name] == "totlin":
            lo, hi = "empty", shape
        else:
            lo, hi = self.piles[0], self.piles[-1]
        units = self.inputs[self.suite[name], hi][0] - self.inputs[self.suite[name], lo][0]
        return self.profiles[lib, name, lo], self.profiles[lib, name, hi], units

    def per_value(self, lib, name, shape=MATRIX_SHAPE):
        lo, hi, units = self.span(lib, name, shape)
        return (hi.total - lo.total) / units

    def summation(self, lib):
        return [n for n in self.counted[lib] if self.suite[n] == "totlin"]

    def write(self, name, header, rows):
        with open(os.path.join(self.out, name), "w", newline="") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow(header)
            w.writerows(rows)

    def run(self):
        md = [self.preamble()]
        md += self.matrix()
        md += self.where()
        md += self.shape()
        md += self.claims()
        with open(os.path.join(self.out, "matrix.md"), "w") as f:
            f.write("\n".join(md))
        self.matrix_chart()
        self.layers_chart()

    def preamble(self):
        libs = "; ".join(f"{lib['name']} {lib['version']} built with {lib['compiler']}" for lib in self.libraries)
        values = self.inputs["totlin", MATRIX_SHAPE][0]
        lo, hi = (self.inputs["pilefold", p][0] for p in (self.piles[0], self.piles[-1]))
        return (f"Run of {self.stamp}, by bench/matrix.sh in {self.seconds}s. Libraries: {libs}; every rung "
                f"in Release, each libc++ linked statically. Instructions per value are callgrind's count on "
                f"{values} values less its count on none, over {values}; per answer line, the count on "
                f"{hi} answer lines less that on {lo}, over the difference.\n")

    # --- matrix -----------------------------------------------------------------
    def matrix(self):
        self.ipv = {(lib, n): self.per_value(lib, n) for lib in self.libs for n in self.counted[lib]}
        self.write("matrix.csv", ["library", "version", "rung", "instructions_per_value"],
                   [[lib["name"], lib["version"], n, f"{self.ipv[lib['name'], n]:.1f}"]
                    for lib in self.libraries for n in self.counted[lib["name"]]])
        md = ["### Instructions per value, by library\n",
              "| rung | what it changes | " + " | ".join(self.libs) + " |",
              "|---|---|" + "---:|" * len(self.libs)]
        for suite in ("totlin", "pilefold"):
            if suite == "pilefold":
                md.append("| *pilefold's rungs, per answer line* | |" + " |" * len(self.libs))
            for s, name, kind, what in self.contenders:
                if s == suite:
                    label = f"**{name}**" if kind == "program" else name
                    md.append(f"| {label} | {what} | "
                              + " | ".join(fixed(self.ipv.get((lib, name))) for lib in self.libs) + " |")
        return md + [""]

    # --- layers and calls ---------------------------------------------------------
    def where(self):
        self.layer_ipv = {}
        calls = {}
        for lib in self.libs:
            for name in self.summation(lib):
                lo, hi, units = self.span(lib, name)
                lo_sums = self.layers.split(family_of(lib), lo)
                hi_sums = self.layers.split(family_of(lib), hi)
                for layer in LAYERS:
                    self.layer_ipv[lib, name, layer] = (hi_sums[layer] - lo_sums[layer]) / units
                for fn in CALLS:
                    pattern = re.compile(rf"^(_IO_)?{fn}$")
                    n = sum(c for f, c in hi.calls.items() if pattern.match(f)) - \
                        sum(c for f, c in lo.calls.items() if pattern.match(f))
                    calls[lib, name, fn] = n / units
        self.write("layers.csv", ["library", "rung", "layer", "instructions_per_value"],
                   [[lib, n, layer, f"{v:.1f}"] for (lib, n, layer), v in self.layer_ipv.items()])
        self.write("calls.csv", ["library", "rung", "function", "calls_per_value"],
                   [[lib, n, fn, f"{v:.2f}"] for (lib, n, fn), v in calls.items()])
        md = ["### Where the summation rungs' instructions go, per value\n",
              "| library | rung | " + " | ".join(LAYERS) + " | " + " | ".join(f"{fn} calls" for fn in CALLS) + " |",
              "|---|---|" + "---:|" * (len(LAYERS) + len(CALLS))]
        for lib in self.libs:
            for name in self.summation(lib):
                md.append(f"| {lib} | {name} | "
                          + " | ".join(fixed(self.layer_ipv[lib, name, layer]) for layer in LAYERS) + " | "
                          + " | ".join(fixed(calls[lib, name, fn], 1) for fn in CALLS) + " |")
        return md + [""]

    # --- cost by input shape --------------------------------------------------------
    def shape(self):
        header = ["library", "rung", "per_value", "per_byte", "worst_residual"]
        if len(self.shapes) < 2:
            self.write("shapes.csv", ["library", "rung", "shape", "bytes_per_value", "instructions_per_value"], [])
            self.write("model.csv", header, [])
            return ["### Cost by input shape\n", "Not measured: this run counted one shape of input only.\n"]
        empty_count, empty_bytes = self.inputs["totlin", "empty"]
        bpv = {s: (self.inputs["totlin", s][1] - empty_bytes) / (self.inputs["totlin", s][0] - empty_count)
               for s in self.shapes}
        shapes, model = [], []
        md = ["### Cost by input shape\n",
              "Instructions per value with values of each length (bytes per value, separators included, in "
              "the heading), and the least-squares fit of instructions per value = per value + per byte × "
              "bytes per value over them, with its worst residual. The last two columns say what dominates: "
              "the per-value part's share of the shortest values' cost, and the per-byte part's share of "
              "the longest values'.\n",
              "| library | rung | " + " | ".join(f"{s} ({bpv[s]:.1f} B)" for s in self.shapes)
              + " | per value | per byte | worst residual | per value, short | per byte, long |",
              "|---|---|" + "---:|" * (len(self.shapes) + 5)]
        for lib in self.libs:
            for name in self.summation(lib):
                ys = {s: self.per_value(lib, name, s) for s in self.shapes}
                a, b, worst = fit([(bpv[s], ys[s]) for s in self.shapes])
                shapes += [[lib, name, s, f"{bpv[s]:.3f}", f"{ys[s]:.1f}"] for s in self.shapes]
                model.append([lib, name, f"{a:.1f}", f"{b:.2f}", f"{worst:.1f}"])
                short, long_ = self.shapes[0], self.shapes[-1]
                md.append(f"| {lib} | {name} | " + " | ".join(fixed(ys[s]) for s in self.shapes)
                          + f" | {fixed(a)} | {fixed(b, 1)} | {fixed(worst)} | {100 * a / ys[short]:.0f}%"
                          + f" | {100 * b * bpv[long_] / ys[long_]:.0f}% |")
        self.write("shapes.csv", ["library", "rung", "shape", "bytes_per_value", "instructions_per_value"], shapes)
        self.write("model.csv", header, model)
        return md + [""]

    # --- claims ---------------------------------------------------------------------
    def claims(self):
        times = defaultdict(list)
        for r in read_csv(os.path.join(self.out, "times.csv")):
            if r["round"] != "0":
                times[r["library"], r["rung"]].append(float(r["seconds"]))
        rounds = min((len(v) for v in times.values()), default=0)
        rows, md = [], []
        md += ["### Claims\n",
               f"Each cell: the verdict by instructions, then the rung's cost over the other's by instructions "
               f"and by median wall time ({rounds} timed run(s) each, {self.inputs_timed()}). Where the "
               f"verdict by time differs it follows in brackets. Two rungs whose runs overlap in time, or whose "
               f"medians are within {TIME_NOISE} times of each other, are a tie by time.\n",
               "| claim | rung / against | holds when | " + " | ".join(self.libs) + " |",
               "|---|---|---|" + "---|" * len(self.libs)]
        for claim, _, rung, against, rule in read_tsv(os.path.join(self.bench, "claims.tsv"), 5):
            cells = []
            for lib in self.libs:
                if not all((lib, n) in self.ipv and times[lib, n] for n in (rung, against)):
                    cells.append("–")
                    continue
                a, b = times[lib, rung], times[lib, against]
                by_count = self.ipv[lib, rung] / self.ipv[lib, against]
                by_time = statistics.median(a) / statistics.median(b)
                apart = (max(a) < min(b) or max(b) < min(a)) and not 1 / TIME_NOISE <= by_time <= TIME_NOISE
                v_count = verdict(by_count, rule)
                v_time = verdict(by_time if apart else 1.0, rule)
                rows.append([claim, lib, rung, against, rule, f"{by_count:.3f}", f"{by_time:.3f}",
                             "yes" if apart else "no", v_count, v_time])
                text = f"**{v_count}** {by_count:.2f} · {by_time:.2f}"
                if v_time != v_count:
                    text += f" (time: {v_time})"
                cells.append(text)
            md.append(f"| {claim} | {rung} / {against} | ratio {rule} | " + " | ".join(cells) + " |")
        self.write("claims.csv", ["claim", "library", "rung", "against", "holds", "instruction_ratio",
                                  "time_ratio", "times_apart", "verdict_by_instructions", "verdict_by_time"],
                   rows)
        return md + [""]

    def inputs_timed(self):
        rows = read_csv(os.path.join(self.out, "inputs.csv"))
        timed = {r["suite"]: r for r in rows if r["input"] == "timed"}
        return (f"{timed['totlin']['count']} values, {timed['pilefold']['count']} answer lines"
                if len(timed) == 2 else "the timed inputs")

    # --- charts -----------------------------------------------------------------------
    def matrix_chart(self):
        """A dot plot of instructions per value on a log axis, one colour and
        mark per library, a panel per suite."""
        colours = ["#1f5fbf", "#c03020", "#f0a030", "#2a9d3a", "#9a5fc0", "#707070"]
        marks = [7, 9, 11, 13, 5, 15]
        panels, names = [], []
        with open(os.path.join(self.out, "matrix.dat"), "w") as f:
            for suite in ("totlin", "pilefold"):
                names.append([n for s, n, _, _ in self.contenders if s == suite
                              and any(self.ipv.get((lib, n), 0) >= 1 for lib in self.libs)])
                f.write(f"# {suite}: rung, then instructions per value with each library\n")
                for name in reversed(names[-1]):  # the first rung at the top
                    f.write(name + " " + " ".join(f"{self.ipv[lib, name]:.1f}" if self.ipv.get((lib, name), 0) >= 1
                                                  else "NaN" for lib in self.libs) + "\n")
                f.write("\n\n")
                panels.append((suite, len(names[-1])))
        gp = [f"cd '{self.out}'", "set termoption noenhanced",
              f"set multiplot title \"Instructions per value by standard library (callgrind counts; log axis)\\n"
              f"{self.stamp}\"",
              "set logscale x", "set grid xtics lc rgb '#e0e0e0'",
              "set lmargin at screen 0.17", "set rmargin at screen 0.84", "set key at screen 0.99,0.9 right top"]
        rows = sum(n for _, n in panels)
        top = 0.9
        for index, (suite, n) in enumerate(panels):
            height = 0.72 * n / rows
            unit = "value (summation)" if suite == "totlin" else "answer line (pilefold)"
            shown = [v for (lib, name), v in self.ipv.items() if self.suite[name] == suite and v >= 1]
            low, high = min(shown) / 1.4, max(shown) * 1.4
            tics = [k * 10 ** e for e in range(6) for k in (1, 2, 5) if low <= k * 10 ** e <= high]
            gp += [f"set tmargin at screen {top:.3f}", f"set bmargin at screen {top - height:.3f}",
                   f"set xlabel 'instructions per {unit}' offset 0,0.3", f"set yrange [-0.7:{n - 0.3}]",
                   f"set xrange [{low:.0f}:{high:.0f}]", "set xtics (" + ", ".join(map(str, tics)) + ")",
                   "set ytics (" + ", ".join(f"'{name}' {row}" for row, name in enumerate(reversed(names[index])))
                   + ")"]
            # Each library's marks a little above or below the row, so that
            # equal counts stay visible.
            plots = [f"'matrix.dat' index {index} using {i + 2}:($0{((len(self.libs) - 1) / 2 - i) * 0.15:+.2f}) "
                     f"with points pt {marks[i % len(marks)]} ps 1.2 lc rgb '{colours[i % len(colours)]}' "
                     + (f"title '{lib}'" if index == 0 else "notitle") for i, lib in enumerate(self.libs)]
            gp.append("plot " + ", \\\n     ".join(plots))
            top -= height + 0.1
        gp.append("unset multiplot")
        with open(os.path.join(self.out, "matrix.gp"), "w") as f:
            f.write("\n".join(gp) + "\n")

    def layers_chart(self):
        """A panel per library, the summation rungs as horizontal bars of
        their instructions per value stacked by layer, on one linear axis."""
        colours = {"conversion": "#1f5fbf", "supply": "#c03020", "machinery": "#f0a030", "format": "#2a9d3a",
                   "read": "#000000", "own": "#9a5fc0", "other": "#b0b0b0"}
        names = [n for s, n, _, _ in self.contenders if s == "totlin"]
        most = 1.0
        with open(os.path.join(self.out, "layers.dat"), "w") as f:
            for lib in self.libs:
                f.write(f"# {lib}: row, layer, from, to\n")
                for row, name in enumerate(reversed(names)):
                    start = 0.0
                    for li, layer in enumerate(LAYERS):
                        v = max(self.layer_ipv.get((lib, name, layer), 0.0), 0.0)
                        f.write(f"{row} {li} {start:.1f} {start + v:.1f}\n")
                        start += v
                    most = max(most, start)
                f.write("\n\n")
        step = 5000 if most > 8000 else 1000 if most > 2000 else 200
        left, right = 0.19, 0.99
        width = (right - left) / len(self.libs)
        gp = [f"cd '{self.out}'", "set termoption noenhanced",
              f"set multiplot title \"Where the summation rungs' instructions go, per value (callgrind counts; "
              f"linear axis)\\n{self.stamp}\"",
              "set style fill solid 1.0 noborder", f"set xrange [0:{most * 1.04:.0f}]", f"set xtics {step}",
              f"set yrange [-0.7:{len(names) - 0.3}]", "set grid xtics lc rgb '#e0e0e0'", "unset key",
              "set tmargin at screen 0.86", "set bmargin at screen 0.16"]
        ytics = ", ".join(f"'{name}' {row}" for row, name in enumerate(reversed(names)))
        for index, lib in enumerate(self.libs):
            gp += [f"set lmargin at screen {left + index * width:.3f}",
                   f"set rmargin at screen {left + (index + 1) * width - 0.01:.3f}", f"set title '{lib}'",
                   f"set ytics ({ytics}) scale 0" if index == 0 else "unset ytics",
                   "plot " + ", \\\n     ".join(
                       f"'layers.dat' index {index} every {len(LAYERS)}::{li} using (($3+$4)/2):1:(($4-$3)/2):(0.38) "
                       f"with boxxyerror lc rgb '{colours[layer]}'" for li, layer in enumerate(LAYERS))]
        gp += ["unset title", "unset border", "unset tics", "unset grid", "set xrange [0:1]", "set yrange [0:1]",
               "set lmargin at screen 0.05", "set rmargin at screen 0.95", "set tmargin at screen 0.07",
               "set bmargin at screen 0.01", "set key horizontal center center",
               "plot " + ", ".join(f"NaN with boxes lc rgb '{colours[layer]}' title '{layer}'" for layer in LAYERS),
               "unset multiplot"]
        with open(os.path.join(self.out, "layers.gp"), "w") as f:
            f.write("\n".join(gp) + "\n")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.split("\n\n")[1])
    Report(*sys.argv[1:5]).run()


if __name__ == "__main__":
    main()
