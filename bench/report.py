"""bench/report.py: turn the runs and counts of a bench/run.sh run into tables.

usage: python3 -B report.py CONTENDERS.tsv RESULTS_DIR

Reads from RESULTS_DIR run.txt (what run.sh recorded about the run: date,
commit, machine, toolchain, rounds, notes), raw.csv (one row per run; round
0 is the warm-up and is left out) and instructions.csv (callgrind counts at
two sizes per suite), and writes there results.md (the run, the ladders,
the tables by size and the target checks), results.csv (one row per
contender and size) and the data and gnuplot script of each chart:
ladder (the summation ladder at the largest N), pilefold-ladder (the output
ladder) and by-size (each program against its floor and the ceiling, ns per
value against N). Times and peak sizes are medians of the counted runs.
"""

import csv
import math
import os
import statistics
import sys
from collections import defaultdict

BOUND_FLOOR = 1.03  # a program over its floor, by instructions
BOUND_FOLD = 1.5  # pilefold over its reader at one query a case, by time

# The rung each summation program is the plainest loop of, without checks.
FLOOR_OF = {"totlin_scan": "floor_scanf", "totlin_stream": "floor_cin"}

# How the charts draw each kind of contender: colour, point, key.
KIND_STYLE = {
    "rung": ("#1f5fbf", 7, "rungs"),
    "reference": ("#808080", 5, "reference (reads only)"),
    "program": ("#c03020", 9, "the programs"),
    "tool": ("#2a9d3a", 13, "other tools"),
}


def power(n):
    """Sizes as powers of ten where they are, else plain."""
    s = str(n)
    return f"10^{len(s) - 1}" if n >= 1000 and s.strip("0") == "1" else s


def fixed(v, digits):
    """v to so many digits, – for none; a value that rounds to zero has no sign."""
    if v is None:
        return "–"
    text = f"{v:.{digits}f}"
    return text.lstrip("-") if float(text) == 0 else text


def ratio(a, b):
    return a / b if a is not None and b else None


def log_range(values):
    """The powers of ten around the values, for a log axis."""
    lo = 10 ** math.floor(math.log10(max(min(values), 1e-3)))
    hi = 10 ** math.ceil(math.log10(max(values)))
    return lo, hi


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


def read_about(results):
    """run.txt: one key and value a line, split by a tab; note may repeat."""
    about, notes = {}, []
    with open(os.path.join(results, "run.txt")) as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("\t")
            if key == "note":
                notes.append(value)
            else:
                about[key] = value
    return about, notes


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
    with open(os.path.join(results, "instructions.csv")) as f:
        for r in csv.DictReader(f):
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
    differ, and why; returns whether they agree."""
    counted = [r for r in rows if r[2] is not None and r[1] == "rung"]
    # Counts within 5% of each other are a tie: such rungs are not ordered.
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
    """What the tables and charts of one run draw on."""

    def __init__(self, contenders_path, results):
        self.results = results
        self.about, self.notes = read_about(results)
        self.quick = self.about.get("quick") == "1"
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

    def counted_sizes(self, suite):
        return sorted({size for (s, _, _), sizes in self.counts.items() if s == suite for size in sizes})

    def provenance(self):
        """Two lines for a chart: when, at which commit, on what, built by what."""
        a = self.about
        text = f"{a['date']}, commit {a['commit']}; {a['machine']}\\n{a['toolchain']}"
        return text.replace('"', "'")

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


def about_run(md, run):
    """The paragraphs that say what was run where, and how."""
    a = run.about
    md.append(f"Run of {a['date']} at commit {a['commit']} on {a['machine']}; {a['toolchain']}.\n")
    if run.quick:
        rounds = f"then in {a['runs']} counted rounds"
    else:
        rounds = (f"then in counted rounds: {a['runs']} for the largest sizes, more (up to {a['most_runs']}) "
                  f"where a round takes under {a['short_round_ms']} ms, as the runs column of results.csv says")
    locked = "" if a["locked"] == "yes" else " (locking failed)"
    md.append(
        f"Each contender ran once to warm up, {rounds}; every round runs every contender once, in turn. Times "
        "and peak RSS (ru_maxrss) are medians of the counted runs, with address-space randomisation off and the "
        f"inputs, programs and libraries locked in memory{locked}. Load average before the run: "
        f"{a['load_before']}. Building, generating and the timed runs took {a['seconds']} s.\n"
    )
    if run.quick:
        md.append("A quick run, to check that everything builds, runs and answers right: at these sizes start-up "
                  "dominates the times, so they say nothing about what each way of reading or writing costs.\n")
    if not run.counts:
        md.append("valgrind was not found, so the tables give times only.\n")
    md.extend(note + "\n" for note in run.notes)


def summation_ladder(md, run):
    top = run.sizes[-1]
    md.append(f"### Summation ladder: N = {power(top)} values of totlin.in\n")
    counted = run.counted_sizes("totlin")
    text = (f"ns per value is the median time at N = {power(top)}. System time is the kernel's share of the CPU "
            "time. The programs are in bold.\n")
    if len(counted) >= 2:
        text = (f"Instructions per value are callgrind's counts at N = {power(counted[0])} and "
                f"{power(counted[-1])}, their difference over the difference in values, so start-up falls out; "
                + text)
    md.append(text)
    rows = ladder(md, run.totlin, "value", run.totlin[0][1], lambda n: per_unit(run.counts, "totlin", 0, n),
                  lambda n: run.get("totlin", top, 0, n), top)
    ladder_chart(run, "ladder", rows, "value", f"Summation ladder at N = {power(top)}, log scales, lower is better")
    return rows


def ladder_chart(run, chart, rows, unit, title):
    """A dot per contender, top to bottom in the table's order, coloured by
    kind, with its value beside it, on a log axis: instructions per unit in
    a panel of their own where they were counted, and the median time per
    unit. A contender that runs no instructions per unit has no dot there."""
    dat = run.path(f"{chart}.dat")
    with open(dat, "w") as f:
        for index, (name, kind, instr, ns, _) in enumerate(rows):
            f.write(f"{-index} {name} {ns:.3f} {list(KIND_STYLE).index(kind)} {instr or 0:.1f}\n")
    tics = ", ".join(f"'{name}' {-index}" for index, (name, *_) in enumerate(rows))
    kinds = [k for k in KIND_STYLE if any(r[1] == k for r in rows)]

    def dots(column, digits, key):
        """The plot of one panel: a dot per kind, then the labels."""
        value = f"(${column} >= 0.5 ? ${column} : 1/0)"
        plots = [f"'{dat}' using ($4 == {list(KIND_STYLE).index(k)} ? {value} : 1/0):1 with points "
                 f"pt {KIND_STYLE[k][1]} ps 1.6 lc rgb '{KIND_STYLE[k][0]}' "
                 + (f"title '{KIND_STYLE[k][2]}'" if key else "notitle") for k in kinds]
        plots.append(f"'{dat}' using {value}:1:(sprintf('  %.{digits}f', ${column})) with labels left notitle")
        return "plot " + ", ".join(plots)

    def axis(values):
        """From the power of ten below the least to past the largest by a
        quarter of that span, room for its label; tics at 1, 2 and 5 times
        the powers of ten where the span is short enough for their labels."""
        lo = log_range(values)[0]
        hi = max(values) * (max(values) / lo) ** 0.25
        tics = [m * lo * 10**e for e in range(4) for m in (1, 2, 5) if m * lo * 10**e <= hi]
        dense = hi / lo <= 100
        return (f"set xrange [{lo}:{hi}]\nset xtics " + ("(" + ", ".join(f"{t:g}" for t in tics) + ")" if dense
                                                          else "autofreq"))

    counted = [r[2] for r in rows if r[2] is not None and r[2] >= 0.5]
    gp = [
        f"set termoption noenhanced\nset multiplot title '{title}'",
        f"set label 1 \"{run.provenance()}\" at screen 0.01, screen 0.03 left font ',8'",
        "set logscale x\nset grid xtics ytics\nset bmargin at screen 0.17\nset tmargin at screen 0.9",
        f"set yrange [{-len(rows) + 0.4}:0.6]\nset ytics ({tics})",
        "set key at screen 0.99, screen 0.9 right top vertical Left reverse box",
    ]
    ns_left = 0.16
    if counted:
        gp += ["set lmargin at screen 0.16\nset rmargin at screen 0.47",
               f"set xlabel 'instructions per {unit} (callgrind)'\n{axis(counted)}",
               dots(5, 0, False), "unset label 1\nset ytics (" + ", ".join(f"'' {-i}" for i in range(len(rows))) + ")"]
        ns_left = 0.5
    gp += [f"set lmargin at screen {ns_left}\nset rmargin at screen 0.78",
           f"set xlabel 'ns per {unit}, median time'\n{axis([r[3] for r in rows])}",
           dots(3, 1, True), "unset multiplot"]
    with open(run.path(f"{chart}.gp"), "w") as f:
        f.write("\n".join(gp) + "\n")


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


def by_size_chart(run, rows):
    """ns per value against N, a panel per summation program: the program,
    its floor, the ceiling (the rung with the fewest instructions per value,
    or the fastest at the largest N where nothing was counted) and the
    references."""
    rungs = [r for r in rows if r[1] == "rung"]
    programs = [r[0] for r in rows if r[0] in FLOOR_OF and any(FLOOR_OF[r[0]] == g[0] for g in rungs)]
    if not programs or not rungs:
        return
    counted = all(r[2] is not None for r in rungs)
    ceiling = min(rungs, key=lambda r: r[2] if counted else r[3])[0]
    references = [r[0] for r in rows if r[1] == "reference"]
    names = sorted({*programs, *(FLOOR_OF[p] for p in programs), ceiling, *references},
                   key=[r[0] for r in rows].index)
    dat = run.path("by-size.dat")
    values = []
    with open(dat, "w") as f:
        f.write("N " + " ".join(names) + "\n")
        for n in run.sizes:
            cells = [run.get("totlin", n, 0, name) for name in names]
            values += [s.seconds / n * 1e9 for s in cells if s]
            f.write(f"{n} " + " ".join(f"{s.seconds / n * 1e9:.3f}" if s else "?" for s in cells) + "\n")
    lo, hi = log_range(values + [4 * max(values)])  # room for the key above the lines

    def line(name, style, role):
        return f"'{dat}' using 1:{names.index(name) + 2} with linespoints {style} title '{name} ({role})'"

    gp = [
        f"set multiplot layout 1,{len(programs)} title 'Summation: ns per value against N, medians, log scales'",
        "set termoption noenhanced\nset datafile missing '?'\nset logscale xy\nset grid\nset format x '10^%L'",
        f"set xrange [{run.sizes[0] / 2}:{run.sizes[-1] * 2}]\nset yrange [{lo}:{hi}]\nset bmargin 7",
        "set xlabel 'N (values)'\nset ylabel 'ns per value (lower is better)'\nset key top right box opaque",
        f"set label 1 \"{run.provenance()}\" at screen 0.01, screen 0.03 left font ',8'",
    ]
    for program in programs:
        plots = [line(program, "lc rgb '#c03020' lw 3 pt 9 ps 1.2", "the program"),
                 line(FLOOR_OF[program], "lc rgb '#1f5fbf' lw 2 dt 2 pt 7", "its floor"),
                 line(ceiling, "lc rgb '#2a9d3a' lw 2 pt 13", "the ceiling")]
        plots += [line(r, "lc rgb '#808080' lw 1 dt 3 pt 5", "reads only") for r in references]
        gp.append(f"set title '{program} against its floor'\nplot " + ", ".join(plots))
        gp.append("unset label 1")
    gp.append("unset multiplot")
    with open(run.path("by-size.gp"), "w") as f:
        f.write("\n".join(gp) + "\n")


def pilefold_ladder(md, run):
    q, k = max(run.pile_cases)
    md.append(f"### pilefold output ladder: {power(k)} cases of 100 cards, {q} queries each\n")
    counted = run.counted_sizes("pilefold")
    if len(counted) >= 2:
        md.append(f"Instructions and ns are per answer line; instructions are callgrind's counts at "
                  f"{counted[0]} and {counted[-1]} cases of {q} queries, their difference over the difference in "
                  "lines.\n")
    else:
        md.append("ns are per answer line.\n")
    rows = ladder(md, run.pile, "line", run.pile[0][1], lambda n: per_unit(run.counts, "pilefold", q, n),
                  lambda n: run.get("pilefold", k, q, n), k * (1 + q), checked="lines")
    ladder_chart(run, "pilefold-ladder", rows, "line",
                 f"pilefold output ladder, {power(k)} cases of {q} queries, log scales, lower is better")
    return rows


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
    """The checks of this run: each program against its floor, pilefold's
    folding against its reader, the programs' memory, and (in a full run
    with counts) whether the ladders' two orders agree."""
    series, counts, sizes, pile_cases = run.series, run.counts, run.sizes, run.pile_cases
    counted = bool(counts)
    md.append("### Targets, from this run\n")
    header = ["target", "size", "by instructions", "median ratio", "fastest-run ratio", "run spread", "bound", ""]
    keep = [c for c in range(len(header)) if counted or c != 2]
    md.append("| " + " | ".join(header[c] for c in keep) + " |")
    md.append("|" + "|".join(["---", "---:", "---:", "---:", "---:", "---:", "---:", "---"][c] for c in keep) + "|")

    def row(cells):
        md.append("| " + " | ".join(cells[c] for c in keep) + " |")

    def judged(target, size, by_instr, a, b, bound):
        """By instructions where they were counted, else by median time."""
        if not a or not b:
            return
        wall = a.seconds / b.seconds
        verdict = by_instr if by_instr is not None else wall
        row([target, size, fixed(by_instr, 4), f"{wall:.3f}", f"{a.fastest / b.fastest:.3f}",
             f"{max(a.spread(), b.spread()):.2f}", f"≤ {bound:.2f}", "met" if verdict <= bound else "MISSED"])

    for prog, floor in FLOOR_OF.items():
        by_instr = ratio(per_unit(counts, "totlin", 0, prog), per_unit(counts, "totlin", 0, floor))
        for n in sizes:
            judged(f"{prog} / {floor}", f"N={power(n)}", by_instr, series.get(("totlin", n, 0, prog)),
                   series.get(("totlin", n, 0, floor)), BOUND_FLOOR)
    for q, k in pile_cases:
        if q == 1:
            judged("pilefold / pile_reader, q=1", f"K={power(k)}", None, series.get(("pilefold", k, q, "pilefold")),
                   series.get(("pilefold", k, q, "pile_reader")), BOUND_FOLD)
    for prog in FLOOR_OF if len(sizes) > 1 else ():
        lo, hi = series.get(("totlin", sizes[0], 0, prog)), series.get(("totlin", sizes[-1], 0, prog))
        if lo and hi:
            r = hi.peak_kib / lo.peak_kib
            ok = abs(r - 1) <= 0.10 and max(lo.peak_kib, hi.peak_kib) < 4096
            row([f"{prog} peak RSS", f"N={power(sizes[0])} → {power(sizes[-1])}", "",
                 f"{lo.peak_kib} → {hi.peak_kib} KiB (×{r:.3f})", "", "", "×0.90–1.10, < 4096 KiB",
                 "met" if ok else "MISSED"])
    if agree:
        row(["ladders: order by instructions = order by time", "", "", "", "", "", "",
             "met" if all(agree) else "differs, see above"])
    md.append("")
    if not counted:
        md.append("The programs are judged against their floors by median time.\n")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: report.py CONTENDERS.tsv RESULTS_DIR")
    run = Run(sys.argv[1], sys.argv[2])
    md = []
    about_run(md, run)
    # Why two orders differ is read from times, which a quick run's sizes
    # do not give; without counts there is only one order.
    explain = bool(run.counts) and not run.quick
    agree = []
    if run.totlin and run.sizes:
        rows = summation_ladder(md, run)
        if explain:
            agree.append(agreement(md, rows, "value"))
        summation_by_size(md, run)
        by_size_chart(run, rows)
    if run.pile and run.pile_cases:
        rows = pilefold_ladder(md, run)
        if explain:
            agree.append(agreement(md, rows, "line"))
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
