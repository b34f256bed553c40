"""bench/report.py: turn the runs and counts of a bench/run.sh run into tables.

usage: python3 report.py CONTENDERS.tsv RESULTS_DIR [NOTE...]

Reads RESULTS_DIR/raw.csv (one row per run; round 0 is the warm-up and is
left out) and RESULTS_DIR/instructions.csv (callgrind counts at two sizes
per suite), and writes RESULTS_DIR/results.md (each NOTE as a paragraph,
then the ladders, the tables by size and the target checks),
results.csv (one row per contender and size) and the data and gnuplot
scripts of two charts: chart (ns per value against N) and ladder (the
summation ladder at the largest N). Times and peak sizes are medians of the
counted runs.
"""

import csv
import math
import os
import statistics
import sys
from collections import defaultdict

BOUND_FLOOR = 1.03  # a program over its floor, by instructions
BOUND_FOLD = 1.5  # pilefold over its reader at one query a case, by time


def power(n):
    """Sizes as powers of ten where they are, else plain."""
    s = str(n)
    return f"10^{len(s) - 1}" if n >= 1000 and s.strip("0") == "1" else s


def fixed(v, digits):
    return "–" if v is None else f"{v:.{digits}f}"


def ratio(a, b):
    return a / b if a is not None and b else None


class Series:
    """The counted runs of one contender on one input."""

    def __init__(self, rows):
        self.runs = len(rows)
        self.seconds = statistics.median(float(r["seconds"]) for r in rows)
        self.fastest = min(float(r["seconds"]) for r in rows)
        self.slowest = max(float(r["seconds"]) for r in rows)
        self.cpu = statistics.median(float(r["cpu_seconds"]) for r in rows)
        self.system = statistics.median(float(r["system_seconds"]) for r in rows)
        # The median of the peaks: a run's peak moves by some 100 KiB with
        # how many of the C library's pages it maps.
        self.peak_kib = int(statistics.median(int(r["rss_kib"]) for r in rows))
        self.largest_kib = max(int(r["rss_kib"]) for r in rows)
        self.bytes = int(rows[0]["bytes"])
        if any(r["status"] != "0" for r in rows):
            self.exact = "failed"
        elif all(r["ok"] == "" for r in rows):
            self.exact = "–"  # a reference writes no answer
        else:
            self.exact = "yes" if all(r["ok"] == "1" for r in rows) else "no"

    def spread(self):
        return self.slowest / self.fastest


def read_inputs(contenders_path, results):
    contenders = []  # (suite, name, kind, what) in table order
    with open(contenders_path) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                contenders.append(tuple(line.rstrip("\n").split("\t", 3)))
    runs = defaultdict(list)
    with open(os.path.join(results, "raw.csv")) as f:
        for r in csv.DictReader(f):
            if r["round"] != "0":
                runs[r["suite"], int(r["size"]), int(r["q"] or 0), r["contender"]].append(r)
    series = {key: Series(rows) for key, rows in runs.items()}
    counts = defaultdict(dict)  # (suite, q, contender) -> {size: instructions}
    path = os.path.join(results, "instructions.csv")
    if os.path.exists(path):
        with open(path) as f:
            for r in csv.DictReader(f):
                if int(r["instructions"]) > 0:
                    counts[r["suite"], int(r["q"] or 0), r["contender"]][int(r["size"])] = int(r["instructions"])
    present = {key[3] for key in series}
    return [c for c in contenders if c[1] in present], series, counts


def per_unit(counts, suite, q, name):
    """Instructions per value (per answer line for pilefold) between the two
    counted sizes, so that start-up falls out."""
    sizes = counts.get((suite, q, name), {})
    if len(sizes) < 2:
        return None
    lo, hi = min(sizes), max(sizes)
    units = (hi - lo) * (1 + q if suite == "pilefold" else 1)
    return (sizes[hi] - sizes[lo]) / units


def line_style(index, kind):
    """A colour of its own for each of up to 16 lines; the programs and tools
    drawn thick and dashed so that they stand out from the rungs."""
    palette = ["#1f5fbf", "#6fa0e8", "#c03020", "#e07050", "#f0a030", "#a06000", "#2a9d3a", "#80c080",
               "#000000", "#707070", "#9a5fc0", "#c0a0e0", "#1f5fbf", "#c03020", "#2a9d3a", "#9a5fc0"]
    thick = "lw 3 dt 2" if kind in ("program", "tool") else "lw 2"
    return f"lc rgb '{palette[index % len(palette)]}' {thick} pt {index % 13 + 1}"


def ladder(md, rows, unit, base_name, instr, series_of, scale, checked="exact"):
    """One ladder table, without the instruction columns where nothing was
    counted; returns its rows as (name, kind, instructions, ns, series).
    checked heads the last column, which says what was checked of the answer."""
    counted = instr(base_name) is not None
    header = ["rung", "what it changes", f"instructions/{unit}", f"ns/{unit}", f"× {base_name} by instructions",
              f"× {base_name} by time", "system time", "peak RSS MiB", checked]
    align = ["---", "---", "---:", "---:", "---:", "---:", "---:", "---:", ":---:"]
    keep = [c for c in range(len(header)) if counted or c not in (2, 4)]
    md.append("| " + " | ".join(header[c] for c in keep) + " |")
    md.append("|" + "|".join(align[c] for c in keep) + "|")
    out = []
    base = series_of(base_name)
    for suite, name, kind, what in rows:
        s = series_of(name)
        if s is None:
            continue
        ns = s.seconds / scale * 1e9
        i = instr(name)
        cells = [f"**{name}**" if kind == "program" else name, what, fixed(i, 0), fixed(ns, 1),
                 fixed(ratio(i, instr(base_name)), 2), fixed(ratio(s.seconds, base and base.seconds), 2),
                 fixed(ratio(100 * s.system, s.cpu), 0) + "%", f"{s.peak_kib / 1024:.2f}", s.exact]
        md.append("| " + " | ".join(cells[c] for c in keep) + " |")
        out.append((name, kind, i, ns, s))
    md.append("")
    return out


def agreement(md, rows, unit):
    """Where the rungs' order by instructions and their order by median time
    differ, and why."""
    counted = [r for r in rows if r[2] is not None and r[1] == "rung"]
    # Counts within 5% of each other are a tie: such rungs are not ordered.
    if not counted:
        return True
    ties = [(a[0], b[0]) for i, a in enumerate(counted) for b in counted[i + 1:]
            if max(a[2], b[2]) < 1.05 * min(a[2], b[2])]
    # Times within 5% of each other are not taken as an order either.
    pairs = [(a, b) for a in counted for b in counted if a[2] * 1.05 <= b[2] and a[3] > 1.05 * b[3]]
    if ties:
        md.append("Tied by instructions (within 5%), so not ordered: " + ", ".join(f"{a} and {b}" for a, b in ties) + ".\n")
    if not pairs:
        md.append("Apart from ties (and times within 5% of each other), the rungs' order by instructions and their "
                  "order by median time agree.\n")
        return True
    md.append(
        f"Apart from ties (and times within 5% of each other), the rungs' order by instructions and their order "
        f"by median time differ in {len(pairs)} "
        "pair(s). callgrind counts the instructions run in user space; time also holds the kernel's work "
        "(system time: reads, page faults, writes) and what each instruction costs:\n"
    )
    for (a, _, ia, na, sa), (b, _, ib, nb, sb) in pairs:
        # Instructions per ns of user time: instructions per unit over user-time ns per unit.
        rate_a = ia * sa.seconds / na / max(sa.cpu - sa.system, 1e-9)
        rate_b = ib * sb.seconds / nb / max(sb.cpu - sb.system, 1e-9)
        facts = (
            f"system time {1e3 * sa.system:.0f} against {1e3 * sb.system:.0f} ms; "
            f"{rate_a:.1f} against {rate_b:.1f} instructions per ns of user time; "
            f"runs spread up to {max(sa.spread(), sb.spread()):.2f}x"
        )
        # A gap within the spread of the runs says nothing else for sure.
        if na / nb <= max(sa.spread(), sb.spread()):
            why = "noise, as far as these runs tell: the gap is within the spread of either one's runs"
        elif sa.system - sb.system > 0.5 * (sa.seconds - sb.seconds):
            why = f"the kernel: {a} spends more of its time there"
        elif rate_a < 0.85 * rate_b:
            why = f"each of {a}'s instructions costs more time (memory traffic, branches, calls)"
        else:
            why = "not plain from these figures"
        md.append(
            f"- {a} runs fewer instructions than {b} ({ia:.0f} against {ib:.0f} per {unit}) but takes longer "
            f"({na:.1f} against {nb:.1f} ns): {why} ({facts})."
        )
    md.append("")
    return False


class Run:
    """What the tables of one run draw on."""

    def __init__(self, contenders_path, results):
        self.results = results
        contenders, self.series, self.counts = read_inputs(contenders_path, results)
        self.totlin = [c for c in contenders if c[0] == "totlin"]
        self.pile = [c for c in contenders if c[0] == "pilefold"]
        self.sizes = sorted({k[1] for k in self.series if k[0] == "totlin"})
        self.pile_cases = sorted({(k[2], k[1]) for k in self.series if k[0] == "pilefold"})
        self.csv_rows = []  # results.csv, filled by the tables by size

    def get(self, suite, size, q, name):
        return self.series.get((suite, size, q, name))

    def path(self, name):
        return os.path.join(self.results, name)

    def by_size(self, suite, size, q, names, units):
        """Each contender's series on one input beside the first one's; adds its row of results.csv."""
        base = self.get(suite, size, q, names[0])
        for name in names:
            s = self.get(suite, size, q, name)
            if s:
                i = per_unit(self.counts, suite, q, name)
                self.csv_rows.append([
                    suite, size, q if suite == "pilefold" else "", name, s.runs, f"{s.seconds:.6f}",
                    f"{s.fastest:.6f}", f"{s.slowest:.6f}", f"{s.cpu:.6f}", f"{s.system:.6f}",
                    f"{s.seconds / units * 1e9:.2f}", fixed(i, 1), f"{s.bytes / s.seconds / 1e6:.1f}",
                    s.peak_kib, s.largest_kib, fixed(ratio(s.seconds, base and base.seconds), 4), names[0], s.exact,
                ])
                yield name, s, ratio(s.seconds, base and base.seconds)


def summation_ladder(md, run):
    top = run.sizes[-1]
    md.append(f"### Summation ladder: N = {power(top)} values of totlin.in\n")
    md.append(
        "Instructions per value are callgrind's counts at two sizes, their difference over the difference in "
        f"values, so start-up falls out; ns per value is the median time at N = {power(top)}. System time is the "
        "kernel's share of the CPU time. The programs are in bold.\n"
    )
    rows = ladder(md, run.totlin, "value", run.totlin[0][1], lambda n: per_unit(run.counts, "totlin", 0, n),
                  lambda n: run.get("totlin", top, 0, n), top)
    agrees = agreement(md, rows, "value")
    ladder_chart(run, rows, top)
    return agrees


def ladder_chart(run, rows, top):
    """The bars of the summation ladder, one per contender from the top, coloured by kind."""
    colour = {"rung": "0x1f5fbf", "program": "0xc03020", "reference": "0x808080", "tool": "0x2a9d3a"}
    with open(run.path("ladder.dat"), "w") as f:
        for index, (name, kind, _, ns, _) in enumerate(rows):
            f.write(f"{-index} {name} {ns:.3f} {colour[kind]}\n")
    lowest = 10 ** math.floor(math.log10(max(min(r[3] for r in rows), 1e-3)))  # where the bars start
    with open(run.path("ladder.gp"), "w") as f:
        f.write(
            f"set title 'Summation ladder: ns per value at N = {power(top)} (medians; log scale)'\n"
            "set termoption noenhanced\nset logscale x\nset grid x\nset xlabel 'ns per value (lower is better)'\n"
            f"set yrange [{-len(rows) + 0.4}:0.6]\nset xrange [{lowest}:*]\nunset key\nset style fill solid 0.8\n"
            f"plot '{run.path('ladder.dat')}' using ({lowest}):1:({lowest}):3:($1-0.35):($1+0.35):4:ytic(2) "
            "with boxxyerror lc rgb variable, '' using 3:1:(sprintf(' %.1f', $3)) with labels left\n"
        )


def summation_by_size(md, run):
    names = [c[1] for c in run.totlin]
    md.append("### Summation by size\n")
    md.append(f"| N | contender | median s | ns/value | MB/s | peak RSS MiB | × {names[0]} | exact |")
    md.append("|---:|---|---:|---:|---:|---:|---:|:---:|")
    for n in run.sizes:
        for name, s, r in run.by_size("totlin", n, 0, names, n):
            md.append(f"| {power(n)} | {name} | {s.seconds:.4f} | {s.seconds / n * 1e9:.1f} "
                      f"| {s.bytes / s.seconds / 1e6:.0f} | {s.peak_kib / 1024:.2f} | {fixed(r, 2)} | {s.exact} |")
    md.append("")
    line_chart(run, names)


def line_chart(run, names):
    """ns per value against N, a line per summation contender."""
    with open(run.path("chart.dat"), "w") as f:
        f.write("N " + " ".join(names) + "\n")
        for n in run.sizes:
            cells = [run.get("totlin", n, 0, c) for c in names]
            f.write(f"{n} " + " ".join(f"{s.seconds / n * 1e9:.3f}" if s else "?" for s in cells) + "\n")
    with open(run.path("chart.gp"), "w") as f:
        f.write(
            "set title 'Summation: time per value against N (medians)'\nset xlabel 'N (values)'\n"
            "set ylabel 'ns per value (lower is better)'\nset logscale xy\nset grid\nset key outside right\n"
            "set datafile missing '?'\nset format x '10^{%L}'\nset key noenhanced\nplot "
            + ", ".join(f"'{run.path('chart.dat')}' using 1:{i + 2} with linespoints {line_style(i, kind)} "
                        f"title columnheader({i + 2})" for i, (_, _, kind, _) in enumerate(run.totlin))
            + "\n"
        )


def pilefold_ladder(md, run):
    q, k = max(run.pile_cases)
    md.append(f"### pilefold output ladder: {power(k)} cases of 100 cards, {q} queries each\n")
    md.append("Instructions and ns are per answer line; instructions as for the summation ladder.\n")
    rows = ladder(md, run.pile, "line", run.pile[0][1], lambda n: per_unit(run.counts, "pilefold", q, n),
                  lambda n: run.get("pilefold", k, q, n), k * (1 + q), checked="lines")
    return agreement(md, rows, "line")


def pilefold_by_size(md, run):
    names = [c[1] for c in run.pile]
    md.append("### pilefold by size: K test cases of 100 cards, q queries each\n")
    md.append(f"| q | K | contender | median s | µs/case | ns/answer line | peak RSS MiB | × {names[0]} | lines |")
    md.append("|---:|---:|---|---:|---:|---:|---:|---:|:---:|")
    for q, k in run.pile_cases:
        for name, s, r in run.by_size("pilefold", k, q, names, k * (1 + q)):
            md.append(f"| {q} | {power(k)} | {name} | {s.seconds:.4f} | {s.seconds / k * 1e6:.2f} "
                      f"| {s.seconds / (k * (1 + q)) * 1e9:.0f} | {s.peak_kib / 1024:.2f} | {fixed(r, 2)} "
                      f"| {s.exact} |")
    md.append("")


def targets(md, run, agree):
    series, counts, sizes, pile_cases = run.series, run.counts, run.sizes, run.pile_cases
    md.append("### Targets, from this run\n")
    md.append("| target | size | by instructions | median ratio | fastest-run ratio | run spread | bound | |")
    md.append("|---|---:|---:|---:|---:|---:|---:|---|")

    def row(target, size, by_instr, a, b, bound):
        """Judged by instructions where they were counted, else by median time."""
        if not a or not b:
            return
        wall = a.seconds / b.seconds
        judged = by_instr if by_instr is not None else wall
        md.append(f"| {target} | {size} | {fixed(by_instr, 4)} | {wall:.3f} | {a.fastest / b.fastest:.3f} "
                  f"| {max(a.spread(), b.spread()):.2f} | ≤ {bound:.2f} | {'met' if judged <= bound else 'MISSED'} |")

    for prog, floor in (("totlin_scan", "floor_scanf"), ("totlin_stream", "floor_cin")):
        by_instr = ratio(per_unit(counts, "totlin", 0, prog), per_unit(counts, "totlin", 0, floor))
        for n in sizes:
            row(f"{prog} / {floor}", f"N={power(n)}", by_instr, series.get(("totlin", n, 0, prog)),
                series.get(("totlin", n, 0, floor)), BOUND_FLOOR)
    for q, k in pile_cases:
        if q == 1:
            row("pilefold / pile_reader, q=1", f"K={power(k)}", None, series.get(("pilefold", k, q, "pilefold")),
                series.get(("pilefold", k, q, "pile_reader")), BOUND_FOLD)
    for prog in ("totlin_scan", "totlin_stream") if sizes else ():
        lo, hi = series.get(("totlin", sizes[0], 0, prog)), series.get(("totlin", sizes[-1], 0, prog))
        if lo and hi and len(sizes) > 1:
            r = hi.peak_kib / lo.peak_kib
            ok = abs(r - 1) <= 0.10 and max(lo.peak_kib, hi.peak_kib) < 4096
            md.append(f"| {prog} peak RSS | N={power(sizes[0])} → {power(sizes[-1])} | | {lo.peak_kib} → "
                      f"{hi.peak_kib} KiB (×{r:.3f}) | | | ×0.90–1.10, < 4096 KiB | {'met' if ok else 'MISSED'} |")
    if counts:
        md.append(f"| ladders: order by instructions = order by time | | | | | | | "
                  f"{'met' if all(agree) else 'differs, see above'} |")
    md.append("")
    if not counts:
        md.append("No instruction counts in this run (valgrind missing): the targets are judged by median time.\n")


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: report.py CONTENDERS.tsv RESULTS_DIR [NOTE...]")
    run = Run(sys.argv[1], sys.argv[2])
    md = [note + "\n" for note in sys.argv[3:]]
    agree = []
    if run.totlin and run.sizes:
        agree.append(summation_ladder(md, run))
        summation_by_size(md, run)
    if run.pile and run.pile_cases:
        agree.append(pilefold_ladder(md, run))
        pilefold_by_size(md, run)
    targets(md, run, agree)
    with open(run.path("results.md"), "w") as f:
        f.write("\n".join(md) + "\n")
    with open(run.path("results.csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["suite", "size", "q", "contender", "runs", "median_s", "min_s", "max_s", "median_cpu_s",
                    "median_system_s", "ns_per_unit", "instructions_per_unit", "mb_per_s", "peak_rss_kib",
                    "largest_peak_rss_kib", "ratio", "ratio_to", "exact"])
        w.writerows(run.csv_rows)


if __name__ == "__main__":
    main()
