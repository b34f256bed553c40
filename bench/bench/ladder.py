"""The ladder's report: every contender of one library at several sizes.

Writes into the run's folder ladder.md (also printed by the driver),
results.csv (a row per contender, input and source) and, in the scratch
folder, the gnuplot scripts of ladder, pilefold-ladder, lines-ladder and
by-size.
"""

from . import charts, machine, verdicts
from .analysis import GOAL_CYCLES, IN_MEMORY, LadderAnalysis, run_clock
from .charts import Dot
from .common import fail
from .data import Job, Source, read_csv, write_csv
from .text import QUICK_NOTE, about, fixed, folded, plain, power, ratio, significant, table


def ratio_text(got: verdicts.Interval, baseline: bool) -> str:
    """A time over the baseline's, to the digits its interval supports."""
    if baseline:
        return "1, the baseline"
    p = verdicts.places(got[1], got[2])
    return f"{got[0]:.{p}f} [{got[1]:.{p}f}, {got[2]:.{p}f}]"


class Ladder:
    """ladder.md, results.csv and the charts' scripts from a ladder run's
    analysis."""

    def __init__(self, la: LadderAnalysis, scratch: str) -> None:
        self.la, self.run, self.tables, self.scratch = la, la.run, la.tables, scratch
        self.lib, self.suites, self.left = la.lib, la.suites, la.left
        self.md: list[str] = []
        self.csv_rows: list[list[object]] = []

    def absent(self) -> None:
        """A line naming the contenders of the tables that this run has no
        times of, so that none is left out unsaid: a rung that the library's
        build left out (with why, where the stamp says), or a tool not
        found."""
        if not self.left:
            return
        run = self.run
        said = [f"{n} ({run.left_out[self.lib, n]})" if (self.lib, n) in run.left_out else n for n in self.left]
        self.md.append(f"Not in this run's tables, as not built or not run with {self.lib} "
                       f"{run.libraries[0]['version']}: {', '.join(said)}.\n")

    def caption(self, text: str) -> None:
        """A table's caption; a quick run's says so first."""
        self.md.append((f"*{QUICK_NOTE}.* " if self.run.quick else "") + text + "\n")

    def instr(self, suite: str, name: str, source: Source = "file") -> float | None:
        return self.run.instructions(self.lib, suite, name, source)

    def calls(self, suite: str, name: str, source: Source = "file") -> float | None:
        return self.run.calls(self.lib, suite, name, source)

    def mispredicted(self, suite: str, name: str) -> float | None:
        return self.run.mispredictions(self.lib, suite, name)

    def ladder(self, suite: str, label: str, title: str, split: bool = False) -> list[Dot]:
        """The ladder of one suite at one input: a row per contender, with the
        counts per unit, the times per unit and the ratios to the suite's
        baseline (its first line); split adds the reading and writing halves
        of each instruction count. Returns (name, kind, instructions, CPU ns)
        for the chart."""
        run, unit = self.run, self.tables.suite[suite].unit
        units, size = run.units(suite, label), run.inputs[suite, label][2]
        clock, memory = run.cost("clock_ghz"), run.cost("memory_gbs")
        rows: list[list[str]] = []
        out: list[Dot] = []
        base = self.suites[suite][0].name
        for c in self.suites[suite]:
            t = run.timing(self.lib, label, c.name)
            if t is None:
                continue
            i = self.instr(suite, c.name)
            ns = t.cpu_q[1] / units * 1e9
            cells = [f"**{c.name}**" if c.kind == "program" else c.name, c.what, fixed(i)]
            if split and c.reads:
                reading = self.instr(suite, c.reads)
                cells += [fixed(reading), fixed(None if i is None or reading is None else i - reading)]
            elif split:  # a reference reads and writes nothing
                cells += ["all", "none"]
            cells += [fixed(self.mispredicted(suite, c.name), 2), fixed(self.calls(suite, c.name), 3),
                      significant(t.wall_median / units * 1e9, t.spread),
                      significant(size / t.cpu_q[1] / 1e9, t.spread)]
            if clock:
                cells.append(significant(t.cpu_q[1] * clock * 1e9 / size, t.spread))
            cells += [significant(t.cpu_min / units * 1e9, t.spread), f"{t.spread:.2f}",
                      fixed(ratio(i, self.instr(suite, base)), 2),
                      ratio_text(self.la.to_base[Job(self.lib, c.name, label, "file")], c.name == base),
                      f"{100 * t.system_share():.0f}%", f"{t.peak_kib / 1024:.2f}", t.exact]
            rows.append(cells)
            out.append((c.name, c.kind, i, ns))
        head = ["contender", "what it changes", f"instructions/{unit}"]
        if split:
            head += ["reading", "writing"]
        head.append(f"mispredicted branches/{unit}")
        moves = self.tables.suite[suite].moves
        head += [f"system calls/{unit}", f"wall ns/{unit}, median", f"GB/s {moves} by median CPU time"]
        if clock:
            head.append("cycles/byte by median CPU time")
        head += [f"CPU ns/{unit}, least", "CPU spread",
                 f"× {base} by instructions", f"× {base} by CPU time at {label}, start-up included", "system time",
                 "peak RSS MiB", "answer"]
        self.md.append(f"### {title}\n")
        what = self.tables.suite[suite].counts
        spans = [(tool, run.span(run.counted(table_, self.lib, base), suite))
                 for tool, table_ in (("callgrind", run.counts), ("strace", run.syscalls))]
        counted = {"callgrind": "instructions and mispredicted branches",
                   "strace": "system calls"}
        counts = "; ".join(f"{counted[tool]} per {unit} are {tool}'s counts at {' and '.join(span)} {what}, their "
                           f"difference over the difference in {unit}s, so that start-up falls out"
                           for tool, span in spans if span)
        self.caption(
            (counts[:1].upper() + counts[1:] + "; " if counts else "")
            + f"times are per {unit} at {label}: the median wall time, the least CPU time (user plus system) "
            "and how far the CPU times spread (slowest over fastest), with as many digits as that spread "
            "supports; a ratio by CPU time is of the medians over the paired rounds, start-up included, with "
            "its 95% bootstrap interval in square brackets (bench/README.md says how it is drawn). System time "
            "is the kernel's share of the CPU time; where the kernel accounts by ticks (the stamp's kernel clock), "
            "user plus system time is exact and only that share is sampled, at each tick."
            + "".join(f" Peak RSS counts the pages of a file mapped with mmap ({c.name}'s input), which are page "
                      "cache the driver already holds, not memory the rung needs."
                      for c in self.suites[suite] if not c.pipe)
            + (" Reading is the instructions of the reference that reads as the rung does and "
               "writes nothing; writing is the rest." if split else "")
            + " Mispredicted branches are conditional plus indirect ones as callgrind's model of a simple "
            "predictor has them, not as this CPU does."
            + f" GB/s are the bytes {moves} over the median CPU time, start-up included"
            + (f" (the stamp's streaming read of memory: {memory:.1f} GB/s)" if memory else "")
            + (f"; cycles per byte are that time in cycles of the stamp's clock, {clock:.2f} GHz, over those bytes."
               if clock else "."))
        self.md += table(head, "ll" + "r" * (len(head) - 3) + "c", rows)
        if suite == self.la.summation:
            self.ceiling(label)
        self.order(suite, out, unit, label)
        return out

    def ceiling(self, label: str) -> None:
        """memcpy beside the summation ladder: copying the same bytes, already
        in memory, a measure of the machine's memory rather than a bound on
        a reader, which reads them only."""
        rows = [r for r in read_csv(self.run.path("ceiling.csv")) if r["input"] == label]
        if not rows:
            fail(f"ceiling.csv has no copy of the input {label}")
        size, seconds = int(rows[0]["bytes"]), float(rows[0]["copy_seconds"])
        read = self.run.timing(self.lib, label, "read_only")
        if read is None:
            fail(f"read_only was not timed at {label}, beside the copy of its input")
        self.md.append(f"Beside it, memcpy: copying the same {size / 1e6:.0f} MB already in memory took "
                       f"{seconds * 1e3:.1f} ms, {size / seconds / 1e9:.1f} GB/s (the least of 5 copies), a measure "
                       "of the machine's memory and not a bound on a reader, which reads each byte without writing "
                       "it; reading "
                       f"them alone (read_only, start-up included) took {read.cpu_q[1] * 1e3:.1f} ms of CPU time, "
                       f"{size / read.cpu_q[1] / 1e9:.1f} GB/s.\n")

    def order(self, suite: str, rows: list[Dot], unit: str, label: str) -> None:
        """Pairs of rungs that instructions order one way and CPU time, told
        apart by their runs, the other way; not in a quick run, whose times
        are start-up."""
        pairs = self.la.orders.get(suite, [])
        dots = {name: (i, ns) for name, _, i, ns in rows}
        if not pairs:
            return
        self.md.append("Rungs that run fewer instructions but, by runs told apart, take more CPU time (callgrind "
                       "counts user-space instructions; CPU time also holds the kernel's work and what each "
                       "instruction costs):\n")
        for a, b in pairs:
            (ia, na), (ib, nb) = dots[a], dots[b]
            assert ia is not None and ib is not None
            ta, tb = (self.run.times[Job(self.lib, n, label, "file")] for n in (a, b))
            user_a, user_b = max(ta.cpu_q[1] - ta.system_q[1], 1e-9), max(tb.cpu_q[1] - tb.system_q[1], 1e-9)
            suite = self.suite_of(a)
            units = self.run.units(suite, label)
            ma, mb = self.mispredicted(suite, a), self.mispredicted(suite, b)
            branches = f"; {ma:.1f} against {mb:.1f} mispredicted branches per {unit}" \
                if ma is not None and mb is not None else ""
            self.md.append(f"- {a} against {b}: {ia:.0f} against {ib:.0f} instructions per {unit}, "
                           f"{na:.0f} against {nb:.0f} ns; system time {1e3 * ta.system_q[1]:.0f} against "
                           f"{1e3 * tb.system_q[1]:.0f} ms; {ia * units / user_a / 1e9:.1f} against "
                           f"{ib * units / user_b / 1e9:.1f} instructions per ns of user time{branches}.")
        self.md.append("")

    def suite_of(self, name: str) -> str:
        return self.la.suite_of(name)

    def pipe(self, suite: str, label: str) -> None:
        """A suite's contenders from a file and through a pipe at one size:
        the summation's input, or the writing suite's output."""
        run, units = self.run, self.run.units(suite, label)
        rows = []
        for c in self.suites[suite]:
            f, p = run.timing(self.lib, label, c.name, "file"), run.timing(self.lib, label, c.name, "pipe")
            if not p:
                continue
            if not f:
                fail(f"{c.name} was timed through a pipe at {label} but not with a file")
            spread = max(f.spread, p.spread)
            rows.append([c.name, fixed(self.instr(suite, c.name)), fixed(self.instr(suite, c.name, "pipe")),
                         fixed(self.calls(suite, c.name), 4), fixed(self.calls(suite, c.name, "pipe"), 4),
                         significant(f.cpu_q[1] / units * 1e9, spread),
                         significant(p.cpu_q[1] / units * 1e9, spread),
                         f"{100 * f.system_share():.0f}%", f"{100 * p.system_share():.0f}%"])
        if not rows:
            fail(f"the ladder has no {suite} run through a pipe at {label}")
        unit = self.tables.suite[suite].unit
        if self.tables.suite[suite].pipe == "input":
            self.md.append(f"### Summation from a file and through a pipe, N = {power(int(label))}\n")
            mapped = " and ".join(c.name for c in self.suites[suite] if not c.pipe) or "no contender"
            self.caption("Through a pipe each read(2) returns what the pipe holds, at most 64 KiB, and nothing can "
                         f"be mapped, so {mapped} is left out; stdio's buffer for a pipe is 4 KiB with glibc. CPU "
                         "ns per value are medians.")
        else:
            self.md.append(f"### Writing alone into a file and into a pipe, N = {power(int(label))}\n")
            self.caption("Into a pipe, a reader on the other end copies the lines into a file. Each write(2) into "
                         "a pipe wakes that reader, and one that finds the pipe full (64 KiB) waits for it, so a "
                         "write a line (endl) costs more there than into a file; stdio's buffer for a pipe is 4 KiB "
                         "with glibc. CPU ns per line are medians, the writer's alone.")
        self.md += table(["contender", f"instructions/{unit}, file", "pipe", f"system calls/{unit}, file", "pipe",
                          f"CPU ns/{unit}, file", "pipe", "system time, file", "pipe"], "lrrrrrrrr", rows)

    def by_size(self) -> None:
        """Every contender at every size, folded, and results.csv."""
        lines = []
        for suite, cs in self.suites.items():
            rows = []
            for label in self.run.labels(suite):
                units = self.run.units(suite, label)
                sources: tuple[Source, ...] = ("file", "pipe")
                for source in sources:
                    for c in cs:
                        t = self.run.timing(self.lib, label, c.name, source)
                        if t is None:
                            continue
                        r = self.la.to_base[Job(self.lib, c.name, label, source)]
                        text = ratio_text(r, c.name == cs[0].name)
                        i, k = self.run.instructions(self.lib, suite, c.name, source), \
                            self.run.calls(self.lib, suite, c.name, source)
                        self.csv_rows.append([
                            suite, label, source, c.name, t.runs, f"{t.wall_median:.6f}", f"{t.cpu_min:.6f}",
                            f"{t.cpu_q[0]:.6f}", f"{t.cpu_q[1]:.6f}", f"{t.cpu_q[2]:.6f}", f"{t.system_q[1]:.6f}",
                            f"{t.cpu_q[1] / units * 1e9:.2f}", plain(i, 1), plain(k, 4), t.peak_kib, t.largest_kib,
                            plain(r[0], 4), plain(r[1], 4), plain(r[2], 4), cs[0].name, t.exact])
                        rows.append([label, source, c.name, t.runs, significant(t.wall_median, t.spread),
                                     significant(t.cpu_q[1], t.spread), significant(t.cpu_min, t.spread),
                                     f"{t.spread:.2f}", significant(t.cpu_q[1] / units * 1e9, t.spread),
                                     text, f"{t.peak_kib / 1024:.2f}", t.exact])
            if rows:
                lines += table(["input", "source", "contender", "runs", "wall s, median", "CPU s, median",
                                "CPU s, least", "spread", f"CPU ns/{self.tables.suite[suite].unit}",
                                f"× {cs[0].name} by CPU time at that input, start-up included", "peak RSS MiB",
                                "answer"], "lllrrrrrrrrc", rows)
        self.md.append("### Every contender at every size\n")
        self.caption("Inputs are values (totlin), cases x queries (pilefold) or lines (lines).")
        self.md += folded("The timed runs of every contender", lines)

    def shapes(self) -> None:
        """The summation's contenders on each shape of input at one size:
        CPU ns a value and, where the stamp has the clock, cycles a byte;
        and the fastest on each shape."""
        run, cs, shaped, size = self.run, self.suites[self.la.summation], self.la.shaped, self.la.shape_size
        if not shaped:
            return
        shapes = list(shaped)
        clock = run_clock(run)
        per_byte = {s: run.inputs[self.la.summation, shaped[s]][2] / size for s in shapes}
        rows: list[list[str]] = []
        for c in cs:
            ts = [run.timing(self.lib, shaped[s], c.name) for s in shapes]
            if any(t is None for t in ts):
                continue
            cells = [c.name]
            for s, t in zip(shapes, ts):
                assert t is not None
                ns = t.cpu_q[1] / size * 1e9
                cells.append(significant(ns, t.spread))
                if clock:
                    cells.append(f"{ns * clock / per_byte[s]:.2f}")
            rows.append(cells)
        head = ["contender"]
        for s in shapes:
            head += [f"{s} ({per_byte[s]:.1f} B a value), CPU ns/value"] + (["cycles/byte"] if clock else [])
        self.md.append(f"### Summation by shape of input, N = {power(size)} values each\n")
        self.caption("CPU time (user plus system), the median over the rounds, start-up included, per value; "
                     + (f"cycles a byte at the clock the stamp measured ({run.costs['clock_ghz']}). " if clock
                        else "") + "short: 1 or 2 digits; mid: 9 to 11; long: the whole 64-bit range; spaced: "
                     "long, each value followed by 15 blanks, tabs and line ends. The tools (awk, python3) are not "
                     "timed on these. Fastest rung: "
                     + "; ".join(f"{s}, {self.la.fastest[s]}" for s in shapes if s in self.la.fastest) + ".")
        self.md += table(head, "l" + "r" * (len(head) - 1), rows)
        self.in_memory(shapes)

    def in_memory(self, shapes: list[str]) -> None:
        """SIMD parsing of a buffer already in memory against its goal, in
        cycles a byte."""
        cells = []
        for s in shapes:
            c = self.la.in_memory[s]
            cells.append(f"{s}: not timed with the clock measured" if c is None else
                         f"{s} {c:.2f} ({'met' if c <= GOAL_CYCLES else 'not met'})")
        self.md.append(f"SIMD parsing of a buffer in memory ({IN_MEMORY[0]} less {IN_MEMORY[1]}, the median over "
                       f"paired rounds), in cycles a byte against the goal of {GOAL_CYCLES}: {'; '.join(cells)}.\n")
        parsed = machine.parse_costs(self.run.out)
        if parsed:
            self.md.append(f"Those are of whole runs, {IN_MEMORY[0]}'s time less {IN_MEMORY[1]}'s. "
                           + machine.parse_cycles(self.run.costs, parsed) + "\n")
        if said := machine.clock_said(self.run.costs):
            self.md.append(said + "\n")

    def targets(self) -> None:
        """The claims about the programs (tables/claims.tsv's ladder claims),
        decided by the rule the matrix's claims are, then the checks of
        memory and of the order of the rungs."""
        rows = []
        for got in self.la.claims:
            c, label, counted, timed = got.claim, got.label, got.counted, got.timed
            if c.measure in verdicts.COUNTED:
                size, said = "counted sizes", "none counted" if counted is None else f"{counted:.4f}"
            else:
                size = f"N={power(int(label))}" if label and label.isdigit() else label or "not timed"
                if timed is None:
                    said = f"not timed at {label}" if not got.both_timed else "a median CPU time of zero"
                else:
                    said = ratio_text(timed, False)
            rows.append([c.claim, f"{c.rung} / {c.against}", c.measure, size, said, c.rule, f"**{got.verdict}**"])
        self.md.append("### Claims about the programs\n")
        if not rows:
            self.md.append("The tables this run kept have no claims about the programs.\n")
        self.caption("Each claim of tables/claims.tsv that the ladder decides, by the rule of the matrix's claims "
                     "(bench/README.md): an exact count's ratio decides at once; by CPU time, start-up included, the "
                     "ratio is of the medians over paired rounds, with its 95% bootstrap interval in square "
                     "brackets, and the claim holds when the whole interval lies below the bound, fails when it "
                     "lies wholly above, and is undecided otherwise, as it always is in a quick run.")
        if rows:
            self.md += table(["claim", "rung / against", "decided by", "size", "ratio", "holds when", "verdict"],
                             "llllrll", rows)
        checks = [[f"{m.program}: memory stays put", "peak RSS (ru_maxrss), median",
                   f"N={power(int(m.small))} → {power(int(m.large))}",
                   f"{m.small_kib} → {m.large_kib} KiB (×{m.ratio:.3f})", "×0.90–1.10, < 4096 KiB",
                   "met" if m.met else "MISSED"] for m in self.la.memory]
        if self.la.orders:
            differ = sum(len(pairs) for pairs in self.la.orders.values())
            checks.append(["order by instructions = order by CPU time, runs told apart",
                           "instructions and CPU time", "largest", f"{differ} pairs differ", "0",
                           "met" if not differ else "differs, see above"])
        if checks:
            self.md.append("### Checks\n")
            self.md += table(["check", "measure", "size", "found", "bound", ""], "llrrrl", checks)

    def write(self) -> None:
        run = self.run
        self.md += about(run, f"bench/run.sh, {self.lib}")
        self.absent()
        charts_rows = {}
        for suite in self.suites:
            label = self.la.largest[suite]
            s = self.tables.suite[suite]
            if label and self.suites[suite]:
                size = power(int(label)) if label.isdigit() else label
                title = f"{s.ladder}, {size} {s.counts}"
                # A suite whose contenders name the reference that reads as
                # they do splits their cost into reading and writing.
                split = any(c.reads for c in self.suites[suite])
                charts_rows[suite] = self.ladder(suite, label, title, split=split)
                note = f"; {QUICK_NOTE}" if run.quick else ""
                charts.dots(run, self.scratch, s.chart, f"{title}: log scales, lower is better{note}",
                            charts_rows[suite], s.unit)
        for suite in self.suites:
            names = {c.name for c in self.suites[suite]}
            pipe = [i for i in run.labels(suite) if any(k.label == i and k.source == "pipe" and k.contender in names
                                                        for k in run.times)]
            if pipe:
                self.pipe(suite, pipe[-1])
        self.shapes()
        self.by_size()
        self.targets()
        self.by_size_chart(charts_rows.get(self.la.summation, []))
        with open(run.path("ladder.md"), "w") as f:
            f.write("\n".join(self.md) + "\n")
        write_csv(run.path("results.csv"),
                  ["suite", "input", "source", "contender", "runs", "wall_median_s", "cpu_min_s", "cpu_q1_s",
                   "cpu_median_s", "cpu_q3_s", "system_median_s", "cpu_ns_per_unit", "instructions_per_unit",
                   "syscalls_per_unit", "peak_rss_kib", "largest_peak_rss_kib", "ratio_cpu", "ratio_cpu_low",
                   "ratio_cpu_high", "ratio_to", "exact"],
                  self.csv_rows)

    def by_size_chart(self, rows: list[Dot]) -> None:
        rungs = [r for r in rows if r[1] == "rung"]
        # Each summation program beside the rung it is built on, as its
        # claims pair them.
        baseline_of = {c.rung: c.against for c in self.tables.ladder_claims
                       if self.tables.contender[c.rung].suite == self.la.summation}
        if not baseline_of:
            self.md.append("No chart by size: the tables this run kept pair no program with the rung it is built "
                           "on.\n")
            return
        programs = [p for p in baseline_of
                    if any(r[0] == p for r in rows) and any(r[0] == baseline_of[p] for r in rungs)]
        best = self.la.best
        if not programs or best is None:
            fail("the chart by size needs the programs, their baselines and every rung's instruction count")
        refs = [r[0] for r in rows if r[1] == "reference"]
        sizes = [i for i in self.run.labels(self.la.summation) if self.run.inputs[self.la.summation, i][0] == "all"]

        def series(name: str, n: int) -> float | None:
            t = self.run.timing(self.lib, str(n), name)
            return t.cpu_q[1] / n * 1e9 if t else None

        charts.by_size(self.run, self.scratch, [int(i) for i in sizes],
                       [(p, baseline_of[p], best, refs) for p in programs], series)


def write(la: LadderAnalysis, scratch: str) -> None:
    """ladder.md and results.csv from the run's analysis, and the charts'
    scripts into scratch."""
    Ladder(la, scratch).write()
