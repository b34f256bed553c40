"""The analysis of a matrix or answer run folder: every figure the
reports give that is more than a number read off the folder, and every
verdict and choice, decided once by analyse() from the folder's raw files
and the tables it keeps. The reports (matrix, answer) and compare format
what it decided and decide nothing.

A claim's verdict with each library is decided where both its rungs
were built; the claims decided by shape (tables/claims.tsv's answer
column) are decided again on each shape of summation input the run
timed. The answer's way for each question, library and input is the
fastest of the question's standard ways (tables/contenders.tsv's
standard column), with its interval against the runner-up; where the
interval does not part the two, both are named. Beside it stands each
popular way (the popular column) as its time over the chosen way's."""

import os
import statistics
from dataclasses import dataclass

from . import verdicts
from .common import fail
from .data import GIVEN, GIVEN_LABEL, SHAPES, Job, Run, Source, read_csv, timed_label
from .plans import KERNEL_VALUES
from .profile import LAYERS
from .tables import Claim, Suite, Tables


def fit(points: list[tuple[float, float]]) -> tuple[float, float, float]:
    """Least squares of y = a + b x: (a, b, worst |residual|)."""
    n = len(points)
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    b = sum((x - mx) * (y - my) for x, y in points) / sum((x - mx) ** 2 for x, _ in points)
    a = my - b * mx
    return a, b, max(abs(y - (a + b * x)) for x, y in points)


@dataclass(frozen=True)
class Model:
    """A summation rung's instructions a value with one library on each
    shape, fitted to bytes a value: a part per value, a part per byte and
    the worst residual, in all and for each layer, and the layers that
    hold a tenth or more of a long value's cost."""
    library: str
    rung: str
    per_shape: dict[str, float]
    fitted: tuple[float, float, float]
    layers: dict[str, tuple[float, float]]
    weighty: tuple[str, ...]


@dataclass(frozen=True)
class Choice:
    """The way chosen for one question, library and input: the fastest
    standard way and, where the run does not part them, the runner-up
    (none where both are too fast to time on the input); the fastest's
    time over the runner-up's (None: no runner-up, or one too fast to
    time); each popular way timed with its time over the fastest's, as
    the fastest's over it (None: it is too fast to time); and the
    standard ways the library's build has that were not timed there, and
    so were not chosen among."""
    library: str
    label: str
    ways: tuple[str, ...]
    fastest: str
    runner_up: str | None
    apart: verdicts.Interval | None
    popular: tuple[tuple[str, verdicts.Interval | None], ...]
    untimed: tuple[str, ...]


class Analysis:
    """A matrix or answer run's figures, verdicts and choices: see
    analyse()."""

    def __init__(self, tables: Tables, out: str, counted: bool = True) -> None:
        self.tables, self.summation = tables, tables.summation
        self.run = run = Run(out, counted)
        self.libs = [lib["name"] for lib in run.libraries]
        self.info = {lib["name"]: lib for lib in run.libraries}
        self.contenders = [c for c in tables.contenders if c.kind != "tool"]
        self.suite = {c.name: c.suite for c in self.contenders}
        self.ipv: dict[tuple[str, str], float] = {}  # instructions a unit by (library, rung)
        for lib in self.libs:
            for c in self.contenders:
                v = run.instructions(lib, c.suite, c.name)
                if v is not None:
                    self.ipv[lib, c.name] = v
        self.shapes = [s for s in SHAPES if (self.summation, s) in run.inputs]
        self.verdicts: dict[tuple[str, str], verdicts.Verdict] = {}
        # (claim, library, shape) -> its verdict there, or why it has none
        self.by_shape: dict[tuple[str, str, str], verdicts.Verdict | str] = {}
        self.written: dict[str, str] = {}  # what cout << 1234567 writes, by locale
        # instructions a value by (library, rung, shape, layer), and calls a
        # value by (library, rung, function), from layers.csv and calls.csv
        self.layer_ipv: dict[tuple[str, str, str, str], float] = {}
        self.calls: dict[tuple[str, str, str], str] = {}
        self.bytes_a_value: dict[str, float] = {}  # by shape, of the counted inputs
        self.models: list[Model] = []
        self.answer: "Answer | None" = None

    def time_ratio(self, lib: str, rung: str, against: str, label: str, which: int,
                   source: Source = "file") -> verdicts.Interval | None:
        """The ratio of two rungs' times at one input over their paired
        rounds, each less its empty-input run (which 0: CPU time, 1: system
        time): (ratio, low, high), or None where either was not timed there
        or the against rung's median is below the clock's resolution (a
        median of the rung's own there counts as a ratio of zero). The
        draws are seeded by the pair in one order, so that the pair gives
        one interval wherever it is quoted, its inverse the other way."""
        seed = " ".join([lib, label, source, str(which), *sorted((rung, against))])
        run = self.run
        a, a_empty, b, b_empty = (run.timing(lib, lab, n, source) for n in (rung, against) for lab in (label, "empty"))
        if a is None or a_empty is None or b is None or b_empty is None:
            return None
        return verdicts.interval(verdicts.net_pairs(a, b, a_empty, b_empty, which), seed,
                                 verdicts.passes(a, b, a_empty, b_empty))

    def size_of(self, suite: str, label: str) -> str:
        return self.tables.suite[suite].size(self.run.units(suite, label))

    def kernel(self) -> str | None:
        """The input the claims timed on 10^7 values were timed on: the timed
        one where it is that large, else the run's input of that many."""
        run = self.run
        if (self.summation, "timed") in run.inputs and run.units(self.summation, "timed") >= KERNEL_VALUES:
            return "timed"
        return next((label for (suite, label) in run.inputs if suite == self.summation and label.isdigit()
                     and int(label) >= KERNEL_VALUES), None)

    def decide(self, c: Claim, lib: str) -> verdicts.Verdict | None:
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
                                c.source) if label else None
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
        return verdicts.Verdict(verdict, r_instr, ratio, timed is not None, size, decided, startup, low, high,
                                tuple(others))

    def decide_claims(self, claims: list[Claim]) -> None:
        """Each claim's verdict with each library whose build has its rungs."""
        for c in claims:
            for lib in self.libs:
                got = self.decide(c, lib)
                if got is not None:
                    self.verdicts[c.id, lib] = got

    def timed_shapes(self) -> list[str]:
        """The shapes of summation input the run timed rungs on."""
        run = self.run
        return [s for s in SHAPES if (self.summation, timed_label(s)) in run.inputs
                and (self.summation, timed_label(s)) in run.timed_inputs]

    def decide_by_shape(self) -> None:
        """The claims decided by shape, decided on each shape of summation
        input the run timed, as their claims are, where it timed two or
        more."""
        run, shapes = self.run, self.timed_shapes()
        if len(shapes) < 2:
            return
        for c in [c for c in self.tables.claims if c.by_shape]:
            for lib in self.libs:
                for shape in shapes:
                    label = timed_label(shape)
                    timed = self.time_ratio(lib, c.rung, c.against, label, 1 if c.measure == "system time" else 0)
                    if timed is None:
                        both = all(run.timing(lib, label, n) for n in (c.rung, c.against))
                        self.by_shape[c.id, lib, shape] = f"{c.against} below resolution" if both else "not timed"
                        continue
                    verdict = verdicts.judge(c, run.quick, None, timed, run.units(self.summation, label))
                    p = verdicts.places(timed[1], timed[2])
                    ratio, low, high = (f"{v:.{p}f}" for v in timed)
                    self.by_shape[c.id, lib, shape] = verdicts.Verdict(
                        verdict, None, ratio, True, self.size_of(self.summation, label), f"{ratio} [{low}, {high}]",
                        "subtracted", low, high)

    def read_locales(self) -> None:
        """What cout << 1234567 writes with each locale bench_grouping tried,
        from locale.txt; a grouping that changes nothing stops the run, for
        the answer says that it does."""
        with open(self.run.path("locale.txt")) as f:
            for line in f.read().splitlines():
                name, _, shown = line.partition("\t")
                self.written[name] = shown
        classic, grouped = self.written.get("classic"), self.written.get("grouping by thousands")
        if not classic or not grouped or classic == grouped:
            fail(f"locale.txt should show a grouping locale writing 1234567 otherwise than the classic one: "
                 f"{self.written}")

    def fit_models(self, layers: list[str]) -> None:
        """The layers of the summation rungs as the run recorded them, and
        each rung's cost by shape fitted to the bytes a value."""
        run, summation = self.run, self.summation
        self.layer_ipv = {(r["library"], r["rung"], r["shape"], r["layer"]): float(r["instructions_per_value"])
                          for r in read_csv(run.path("layers.csv"))}
        self.calls = {(r["library"], r["rung"], r["function"]): r["calls_per_value"]
                      for r in read_csv(run.path("calls.csv"))}
        if len(self.shapes) < 2:
            fail("the cost by shape needs two shapes of summation input or more; this run counted "
                 + ", ".join(self.shapes))
        empty_units, empty_bytes = run.units(summation, "empty"), run.inputs[summation, "empty"][2]
        bpv = {s: (run.inputs[summation, s][2] - empty_bytes) / (run.units(summation, s) - empty_units)
               for s in self.shapes}
        self.bytes_a_value = bpv
        for lib in self.libs:
            for c in self.contenders:
                if c.suite != summation or (lib, c.name, "long", "own") not in self.layer_ipv:
                    continue
                counted = run.counted(run.counts, lib, c.name)
                ys = {s: (counted[s] - counted["empty"]) / (run.units(summation, s) - empty_units)
                      for s in self.shapes}
                parts = {}
                for layer in layers:
                    la, lb, _ = fit([(bpv[s], self.layer_ipv[lib, c.name, s, layer]) for s in self.shapes])
                    parts[layer] = (la, lb)
                weighty = tuple(layer for layer in layers
                                if self.layer_ipv[lib, c.name, "long", layer] >= 0.1 * ys["long"])
                self.models.append(Model(lib, c.name, ys, fit([(bpv[s], ys[s]) for s in self.shapes]), parts,
                                         weighty))

    def quoted_claims(self) -> list[str]:
        """The claims the answer quotes that the run decided: a claim decided
        by a time only where the run timed it."""
        return [c.id for c in self.tables.quoted() if any(
            v.timed or c.measure in verdicts.COUNTED for (ident, _), v in self.verdicts.items() if ident == c.id)]


NOT_TIMED = "not timed in this run"


class Answer:
    """The answer's choices from a run, on the input of this label (the
    timed one, or the answer mode's on a file that the reader brings) with
    these libraries; missing says why a rung that was built has no times,
    where it is not that the run left it untimed."""

    def __init__(self, a: Analysis, libs: list[str], label: str = "timed",
                 missing: dict[tuple[str, str], str] | None = None) -> None:
        self.a, self.run, self.label, self.libs = a, a.run, label, libs
        self.missing = missing or {}  # (library, rung) -> why it has no times
        suites = [s for s in a.tables.answered() if label == "timed" or (s.name, label) in a.run.inputs]
        self.suites = suites
        # By suite and input, the libraries none of whose standard ways were
        # timed there, and those ways.
        self.unchosen: dict[tuple[str, str], list[tuple[str, tuple[str, ...]]]] = {}
        # Every choice of the answer, by suite and input: one a library that has one.
        self.choices = {(s.name, lab): [c for lib in libs if (c := self.choose(s, lib, lab))]
                        for s in suites for lab in self.labels(s)}

    def untimed(self, lib: str, rung: str) -> str:
        return self.missing.get((lib, rung), NOT_TIMED)

    def timed(self, lib: str, rung: str, label: str) -> bool:
        return self.run.timing(lib, label, rung) is not None and self.run.timing(lib, "empty", rung) is not None

    def net(self, lib: str, rung: str, label: str | None = None) -> float | None:
        """A rung's net CPU time in seconds on an input: the median over its
        rounds of its time less its empty-input run's of the same round;
        None where that is at or below zero (too fast to time here). A rung
        that was not timed there stops the run."""
        run, label = self.run, label or self.label
        t, e = run.timing(lib, label, rung), run.timing(lib, "empty", rung)
        if t is None or e is None:
            fail(f"the answer gives {rung}'s speed with {lib} on {label}, which this run did not time")
        net = statistics.median(t.rounds[r][0] - e.rounds[r][0] for r in t.rounds if r in e.rounds)
        return net if net > 0 else None

    def built(self, lib: str, rung: str) -> bool:
        """Whether the library's build has the rung: a C++ rung is not built
        with a C library alone, and a build leaves out what it lacks."""
        tables = self.a.tables
        return (tables.contender[rung].standard == "C" or tables.library(lib).family != "C-only") \
            and (lib, rung) not in self.run.left_out

    def choose(self, suite: Suite, lib: str, label: str) -> Choice | None:
        """The way to use for the suite's question with the library on the
        input, by the run's own times; None where the run timed none of
        the question's standard ways there. A way too fast to time ranks
        first; none is chosen only where the runner-up is too."""
        ways = self.a.tables.ways(suite.question)
        standard = [c.name for c in self.a.tables.standard_ways(suite.question) if self.built(lib, c.name)]
        timed = [name for name in standard if self.timed(lib, name, label)]
        if not timed:
            if standard:
                self.unchosen.setdefault((suite.name, label), []).append((lib, tuple(standard)))
            return None
        ranked = sorted(timed, key=lambda name: self.net(lib, name, label) or 0.0)
        fastest = ranked[0]
        runner_up = ranked[1] if len(ranked) > 1 else None
        apart = None if runner_up is None else self.a.time_ratio(lib, fastest, runner_up, label, 0)
        parted = runner_up is None or (apart is not None and apart[2] < 1)
        popular = tuple((c.name, self.a.time_ratio(lib, fastest, c.name, label, 0))
                        for c in ways if c.popular and c.name != fastest and self.timed(lib, c.name, label))
        nets = [self.net(lib, name, label) for name in ranked[:2]]
        chosen = () if len(nets) > 1 and all(net is None for net in nets) else \
            (fastest,) if parted else (fastest, ranked[1])
        untimed = tuple(name for name in standard if name not in timed)
        return Choice(lib, label, chosen, fastest, runner_up, apart, popular, untimed)

    def labels(self, suite: Suite) -> list[str]:
        """The inputs the answer gives a suite's question on: the answer's
        own, and for the summation each other shape the run timed."""
        if self.label != "timed" or suite.name != self.a.summation:
            return [self.label]
        return [label for label in map(timed_label, SHAPES) if (suite.name, label) in self.run.timed_inputs]


def given(out: str) -> tuple[dict[str, str], dict[tuple[str, str], str]]:
    """The run folder's record of a file that the reader brought (GIVEN):
    its keys and values, and the rungs set aside by library with why."""
    keys: dict[str, str] = {}
    set_aside: dict[tuple[str, str], str] = {}
    path = os.path.join(out, GIVEN)
    if not os.path.exists(path):
        fail(f"{path}: missing")
    with open(path) as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("\t")
            if key == "set_aside":
                lib, name, why = value.split("\t")
                set_aside[lib, name] = why
            else:
                keys[key] = value
    return keys, set_aside


def analyse(tables: Tables, out: str, mode: str, quick: bool) -> Analysis:
    """The analysis of a run folder of the mode (matrix, answer, or input:
    the answer on a file that the reader brought): a matrix decides every
    claim, an answer those it quotes; a quick answer or one on a file
    counted nothing and decides no claim."""
    decides = mode == "matrix" or (mode == "answer" and not quick)
    a = Analysis(tables, out, counted=decides)
    if mode == "matrix":
        a.fit_models(LAYERS)
    if decides:
        a.decide_claims(tables.claims if mode == "matrix" else tables.quoted())
        a.decide_by_shape()
        a.read_locales()
    if mode == "input":
        a.answer = Answer(a, a.libs, GIVEN_LABEL, {key: f"set aside: {why}" for key, why in given(out)[1].items()})
    else:
        timed = {key.library for key in a.run.times}
        a.answer = Answer(a, [lib for lib in a.libs if lib in timed])
    return a


# --- the ladder -----------------------------------------------------------------------
# The rung that parses the whole file in memory and the reference that
# only reads it in the same way: their difference is the parsing alone,
# which should take at most GOAL_CYCLES a byte on every shape.
IN_MEMORY = ("simd_memory", "read_whole")
GOAL_CYCLES = 0.5


@dataclass(frozen=True)
class LadderClaim:
    """A claim about the programs as the ladder decides it: the input its
    times are of (None: not timed), the ratio of counts where its measure
    counts, the interval of times where it times, whether both rungs were
    timed there, and the verdict."""
    claim: Claim
    label: str | None
    counted: float | None
    timed: verdicts.Interval | None
    both_timed: bool
    verdict: verdicts.Said


@dataclass(frozen=True)
class Memory:
    """A program's peak RSS at the smallest and the largest summation input
    and whether it stays put: within 10% and under 4 MiB."""
    program: str
    small: str
    large: str
    small_kib: int
    large_kib: int
    ratio: float
    met: bool


class LadderAnalysis:
    """A ladder run's choices, checks and verdicts with its one library:
    each contender's time over its suite's baseline, the pairs of rungs
    that instructions and time order differently, the fastest rung on
    each shape, SIMD parsing in memory against its goal, the claims about
    the programs, whether their memory stays put, and the best rung by
    instructions for the chart by size."""

    def __init__(self, tables: Tables, out: str) -> None:
        self.tables, self.summation = tables, tables.summation
        self.run = run = Run(out)
        self.lib = run.libraries[0]["name"]
        timed = {k.contender for k in run.times}
        self.suites = {s.name: [c for c in tables.contenders if c.suite == s.name and c.name in timed]
                       for s in tables.suites}
        self.left = [c.name for c in tables.contenders if c.name not in timed]
        self.largest = {s: self.largest_label(s) for s in self.suites}
        # Each timed run's CPU time over its suite's baseline's at the same
        # input and source, as results.csv and the suite's table give it.
        self.to_base = {job: self.against(job, f"{job.contender} {job.label} {job.source}") for job in run.times
                        if job.library == self.lib}
        self.orders = {} if run.quick else {s: self.order(s, label) for s, label in self.largest.items()
                                            if label and self.suites[s]}
        self.shaped, self.shape_size = self.shaped_inputs()
        self.fastest: dict[str, str] = {}
        self.in_memory: dict[str, float | None] = {}
        if self.shaped:
            self.decide_shapes()
        self.claims = [self.decide(c) for c in tables.ladder_claims]
        self.memory = self.memory_checks()
        self.best = self.best_by_instructions()

    def suite_of(self, name: str) -> str:
        return self.tables.contender[name].suite

    def largest_label(self, suite: str, shape: str = "all") -> str | None:
        labels = [i for i in self.run.labels(suite) if self.run.inputs[suite, i][0] == shape
                  and any(k.label == i and k.source == "file" for k in self.run.times)]
        return labels[-1] if labels else None

    def against(self, job: Job, seed: str) -> verdicts.Interval:
        """A timed run's CPU time over its baseline's (the suite's first
        contender timed) at one input and source, start-up included: the
        ratio of the medians over their paired rounds with its 95%
        interval."""
        cs = self.suites[self.suite_of(job.contender)]
        if job.contender == cs[0].name:
            return 1.0, 1.0, 1.0
        t, base = self.run.times[job], self.run.timing(self.lib, job.label, cs[0].name, job.source)
        if base is None:
            fail(f"{seed}: the suite's baseline was not timed there")
        got = verdicts.interval(verdicts.pairs(t, base, 0), seed, verdicts.passes(t, base))
        if got is None:
            fail(f"{seed}: a median CPU time of zero")
        return got

    def order(self, suite: str, label: str) -> list[tuple[str, str]]:
        """Pairs of rungs that instructions order one way and CPU time, told
        apart by their runs, the other way."""
        run = self.run
        rungs = []
        for c in self.suites[suite]:
            t = run.timing(self.lib, label, c.name)
            i = run.instructions(self.lib, suite, c.name)
            if t is not None and i is not None and c.kind == "rung":
                rungs.append((c.name, i, t))
        units = run.units(suite, label)
        return [(a, b) for a, ia, ta in rungs for b, ib, tb in rungs if ia * 1.05 <= ib
                and verdicts.apart(ta.cpu_q, tb.cpu_q) and ta.cpu_q[1] / units * 1e9 > tb.cpu_q[1] / units * 1e9]

    def shaped_inputs(self) -> tuple[dict[str, str], int]:
        """The summation's input of each shape at one size, by shape, and
        that size."""
        run = self.run
        shaped = {run.inputs[self.summation, label][0]: label for label in run.labels(self.summation)
                  if run.inputs[self.summation, label][0] in SHAPES}
        if not shaped:
            return {}, 0
        n = {run.units(self.summation, label) for label in shaped.values()}
        if len(n) != 1:
            fail(f"the shapes of summation input were timed at more than one size: {sorted(n)}")
        size = n.pop()
        if str(size) in run.labels(self.summation):
            shaped["long"] = str(size)
        return {s: shaped[s] for s in SHAPES if s in shaped}, size

    def decide_shapes(self) -> None:
        """The fastest rung on each shape, and SIMD parsing of a buffer in
        memory in cycles a byte: the rung that reads the whole file and
        parses it less the reference that only reads it, paired by round."""
        run, clock = self.run, run_clock(self.run)
        rungs = [c.name for c in self.suites[self.summation] if c.kind == "rung"
                 and all(run.timing(self.lib, label, c.name) for label in self.shaped.values())]
        for s, label in self.shaped.items():
            if rungs:
                self.fastest[s] = min(rungs, key=lambda name: run.times[Job(self.lib, name, label, "file")].cpu_q[1]
                                      / self.shape_size * 1e9)
        for s, label in self.shaped.items():
            a, b = (run.timing(self.lib, label, n) for n in IN_MEMORY)
            if a is None or b is None or clock is None:
                self.in_memory[s] = None
                continue
            net = statistics.median(x - y for x, y in verdicts.pairs(a, b, 0))
            per_byte = run.inputs[self.summation, label][2] / self.shape_size
            self.in_memory[s] = net * clock * 1e9 / (per_byte * self.shape_size)

    def per_unit(self, measure: str, name: str) -> float | None:
        suite = self.suite_of(name)
        return self.run.instructions(self.lib, suite, name) if measure == "instructions" else \
            self.run.calls(self.lib, suite, name)

    def decide(self, c: Claim) -> LadderClaim:
        """A claim about the programs, by the rule the matrix's claims are:
        on its ladder input, or its suite's largest."""
        label = c.ladder_input or self.largest[self.suite_of(c.rung)]
        counted: float | None = None
        timed: verdicts.Interval | None = None
        both = False
        if c.measure in verdicts.COUNTED:
            a_, b_ = (self.per_unit(c.measure, n) for n in (c.rung, c.against))
            counted = a_ / b_ if a_ is not None and b_ else None
        else:
            a, b = (self.run.timing(self.lib, label, n) if label else None for n in (c.rung, c.against))
            both = bool(a and b)
            if a and b:
                timed = verdicts.interval(verdicts.pairs(a, b, 0), f"{c.id} {label}", verdicts.passes(a, b))
        return LadderClaim(c, label, counted, timed, both, verdicts.judge(c, self.run.quick, counted, timed))

    def best_by_instructions(self) -> str | None:
        """The summation rung timed at its largest input that runs the fewest
        instructions a value; None where one of them was not counted."""
        label = self.largest[self.summation]
        rungs = [c.name for c in self.suites[self.summation] if c.kind == "rung" and label
                 and self.run.timing(self.lib, label, c.name) is not None]
        counted = [(name, self.run.instructions(self.lib, self.summation, name)) for name in rungs]
        if not counted or any(i is None for _, i in counted):
            return None
        return min(counted, key=lambda c: c[1] or 0.0)[0]

    def memory_checks(self) -> list[Memory]:
        """Each summation program's peak RSS from the smallest summation
        input to the largest."""
        run, checks = self.run, []
        sizes = [i for i in run.labels(self.summation) if run.inputs[self.summation, i][0] == "all"]
        for program in (c.name for c in self.suites[self.summation] if c.kind == "program"):
            lo, hi = (run.timing(self.lib, sizes[j], program) for j in (0, -1)) if len(sizes) > 1 else (None, None)
            if lo and hi:
                r = hi.peak_kib / lo.peak_kib
                checks.append(Memory(program, sizes[0], sizes[-1], lo.peak_kib, hi.peak_kib, r,
                                     abs(r - 1) <= 0.10 and max(lo.peak_kib, hi.peak_kib) < 4096))
        return checks


def run_clock(run: Run) -> float | None:
    """The clock the stamp measured, in GHz."""
    return float(run.costs["clock_ghz"].split()[0]) if "clock_ghz" in run.costs else None
