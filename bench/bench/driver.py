"""The modes: what a ladder, matrix, answer or publish run does, from
its builds to its report. The command line is cli's; the plans' sizes
are plans'; the machine's description is machine's."""

import datetime
import glob
import os
import re
import shutil
import statistics
import subprocess
import sys
from dataclasses import dataclass
from typing import Callable

from . import build as build_
from . import jobs as jobs_
from . import machine, plans, profile
from . import report as report_
from .common import (BENCH_DIR, INPUTS, ROOT, TABLES_COPY, WORK, duration, elapsed, fail, say, warn)
from .data import SHAPES, Job, Run, Source
from .tables import Tables

BUSY_LOAD = 0.5  # a core: publish and the answer refuse a 1-minute load average above this
# The rungs that parse several bytes at a time, and their inputs built to
# break them: gen_totlin --breaking SHIFT for each shift. The rungs take
# any whitespace and a plus sign, as those inputs have.
BREAKING_RUNGS = ("swar_read", "simd_read", "simd_values", "simd_memory")
BREAKING_SHIFTS = 40


@dataclass
class Options:
    """What the command line asks of a mode, and the stamp's word on the
    load (publish's or the answer's check)."""
    mode: str
    quick: bool = False
    huge: bool = False
    busy: bool = False
    loaded: bool = False
    runs: int | None = None
    library: str = "libstdc++"
    input: str | None = None  # answer: the summation file that the reader brings
    load_check: str = "not checked (neither a publish nor an answer run)"


def git(*args: str) -> str | None:
    got = subprocess.run(["git", "-C", ROOT, *args], capture_output=True, text=True)
    return got.stdout.strip() if got.returncode == 0 else None


class Mode:
    """What a ladder or matrix run shares: its label and folders, the
    builds, the runner, the stamp and the report."""

    def __init__(self, opts: Options, tables: Tables, name: str) -> None:
        self.opts, self.tables, self.name = opts, tables, name
        self.started = elapsed()  # a publish runs two modes in one driver
        self.date = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
        self.load_before = " ".join(machine.loadavg())
        self.commit = git("describe", "--always", "--dirty") or "unknown"
        clean = not self.commit.endswith("-dirty") and self.commit != "unknown"
        self.full = clean and not (opts.quick or opts.huge or opts.runs or opts.input) \
            and opts.library == "libstdc++" and name != "answer"
        # The folder of a run that is not published says why in its name
        # (the module's docstring lists the suffixes).
        label = self.commit + ("-quick" if opts.quick else "") + \
            ("-input" if opts.input else "" if self.full or opts.quick else "-trial") + \
            ("" if opts.library == "libstdc++" else f"-{opts.library}")
        self.out = os.path.join(WORK, "results", label, name)
        self.scratch = os.path.join(WORK, "scratch", name)
        for folder in (self.out, self.scratch):
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
        # The tables the run reads, kept with its files for its report.
        shutil.copytree(tables.folder, os.path.join(self.out, TABLES_COPY),
                        ignore=lambda _, names: [n for n in names if not n.endswith(".tsv")])
        self._runner: jobs_.Runner | None = None
        self.held = ""  # yes once every pass's inputs and programs were held in memory, else no
        self.rounds_said = ""
        self.notes: list[str] = []
        self.cpu_before = machine.cpu_ticks()
        self._costs: dict[str, str] = {}

    @property
    def runner(self) -> jobs_.Runner:
        """The runner, which the first library built makes."""
        if self._runner is None:
            fail("no library was built")
        return self._runner

    def build(self, lib: str, fetch: bool = True, only: list[str] | None = None) -> build_.Build | None:
        """Builds a library's contenders, or only those named; None when it
        cannot be had (without fetch: when it is not on the machine)."""
        b = build_.Build(self.tables.library(lib))
        if not b.prepare(fetch):
            return None
        b.build(only)
        if self._runner is None:
            self._runner = jobs_.Runner(self.out, self.scratch, b.tools)
        self._runner.add_build(b, self.tables)
        return b

    def flags(self) -> str:
        """The compile flags of a Release build, as CMake's cache of the
        first build has them."""
        b = next(iter(self.runner.builds.values()))
        cache = open(os.path.join(b.dir, "CMakeCache.txt")).read()
        found = {key: value for key, value in re.findall(r"^(CMAKE_C(?:XX)?_FLAGS_RELEASE):STRING=(.*)$", cache, re.M)}
        return "; ".join(f"{key} {value}" for key, value in sorted(found.items())) or "flags not found"

    def time(self, jobs: list[Job], rounds: int, most: int | None = None, budget: float = 0) -> int:
        """Times the jobs in rounds (Runner.time_rounds), their inputs
        written afresh before each pass and held in memory with the
        programs while it runs; returns the counted rounds."""
        r = self.runner
        inputs = sorted({os.path.join(INPUTS, f"{r.suite_of[name]}-{label}.in") for _, name, label, _ in jobs})
        files = inputs + sorted({r.argv(lib, name)[0] for lib, name, _, _ in jobs})
        holds: list[jobs_.Hold] = []

        def before_pass(_: int) -> None:
            for hold in holds:
                hold.release()
            r.refresh(inputs)
            holds.append(jobs_.Hold(r.tools, self.scratch, files))
            self.held = "yes" if holds[-1].held and self.held in ("", "yes") else "no"

        try:
            return r.time_rounds(jobs, before_pass, rounds, most, budget)
        finally:
            for hold in holds:
                hold.release()

    def inputs_age(self) -> str:
        ages = self.runner.ages
        if not ages:
            return "nothing timed"
        return (f"written afresh (a copy renamed over each) before each of a step's {jobs_.PASSES} timing passes; "
                f"a pass began at most {max(ages):.1f} s after its inputs were written")

    def stamp(self) -> None:
        """stamp.txt, a key and a value a line split by a tab: when, the
        commit, the machine and what it charges (bench_costs), the build,
        the load before and after, the
        tools by their versions, whether the run was quick, its rounds and
        their order, how long it took, and a line per library, per rung a
        library's build left out (with why) and per note."""
        steal = machine.steal_share(self.cpu_before, machine.cpu_ticks())
        rows = [("mode", self.name), ("date", self.date), ("commit", self.commit), ("machine", machine.described()),
                ("caches", machine.caches()), ("steal", steal), ("kernel_clock", machine.kernel_clock()),
                ("inputs_file_system", machine.file_system(INPUTS)), ("frequency_governor", machine.governor()),
                ("build", "CMake Release, warnings as errors; rungs with -fwrapv; " + self.flags()),
                ("load_before", self.load_before), ("load_after", " ".join(machine.loadavg())),
                ("load_check", self.opts.load_check),
                ("quick", "1" if self.opts.quick else "0"), ("rounds", self.rounds_said),
                ("round_order", jobs_.ROUND_ORDER), ("held", self.held or "no"),
                ("inputs_age", self.inputs_age()),
                ("seconds", str(int(elapsed() - self.started)))]
        said = self.costs()
        rows += [("cost", f"{name}\t{amount}") for name, amount in said.items()]
        if disagreement := machine.clock_disagreement(said):
            warn(disagreement)
        for argv in (["cmake", "--version"], ["valgrind", "--version"], ["strace", "-V"],
                     ["gnuplot", "--version"], [sys.executable, "--version"]):
            rows.append(("tool", build_.first_line(argv)))
        with open(os.path.join(self.out, "stamp.txt"), "w") as f:
            for key, value in rows:
                f.write(f"{key}\t{value}\n")
            for b in self.runner.builds.values():
                clib = f"musl {b.version}" if b.lib.c_library == "musl" else f"glibc {machine.glibc()}"
                f.write(f"library\t{b.name}\t{b.version}\t{b.compiler}\t{clib}\t{b.linking}\n")
            for b in self.runner.builds.values():
                for name, why in sorted(b.left_out.items()):
                    f.write(f"left_out\t{b.name}\t{name}\t{why}\n")
            for note in self.notes:
                f.write(f"note\t{note}\n")

    def costs(self) -> dict[str, str]:
        """What this machine charges, as bench_costs measures it once a run:
        name -> "value unit"."""
        if not self._costs:
            got = subprocess.run([os.path.join(self.runner.tools, "bench_costs"), os.path.join(self.scratch, "costs")],
                                 capture_output=True, text=True)
            if got.returncode != 0:
                fail(f"bench_costs failed: {got.stderr.strip()}")
            self._costs = dict(line.partition(" ")[::2] for line in got.stdout.splitlines())
        return self._costs

    def parse_costs(self) -> None:
        """bench_parse on each summation input of KERNEL_VALUES values or
        more, whose bytes do not fit in the last level of cache, into the
        run folder's PARSE_FILE. A run that made none makes one for it
        alone, but for a quick run, which measures nothing, and a run on a
        file that the reader brought, which is not made here."""
        r = self.runner
        made = {(str(row[1]), str(row[2]), int(str(row[3]))) for row in r.inputs
                if row[0] == "totlin" and row[2] in ("all",) + SHAPES and int(str(row[3])) >= plans.KERNEL_VALUES}
        if not made and not self.opts.quick and not self.opts.input:
            label = f"parse-{plans.KERNEL_VALUES}"
            r.input("totlin", label, plans.KERNEL_VALUES)
            r.inputs.pop()  # made for bench_parse alone: no job runs on it
            made = {(label, "all", plans.KERNEL_VALUES)}
        rows = []
        for label, shape, units in sorted(made, key=lambda m: (SHAPES.index("long" if m[1] == "all" else m[1]), m[0])):
            path = os.path.join(INPUTS, f"totlin-{label}.in")
            got = subprocess.run([os.path.join(r.tools, "bench_parse"), path], capture_output=True, text=True)
            if got.returncode != 0:
                fail(f"bench_parse failed on {path}: {got.stderr.strip()}")
            keys = {line.split()[0]: line.split()[1] for line in got.stdout.splitlines()}
            rows.append(["totlin", label, shape, units, keys["parse_bytes"], keys["parse_code"],
                         keys["parse_cache_ns_byte"], keys["parse_memory_ns_byte"]])
        if rows:
            with open(os.path.join(self.out, machine.PARSE_FILE), "w") as f:
                f.write(machine.PARSE_HEADER + "\n" + "".join(",".join(map(str, row)) + "\n" for row in rows))

    def report(self, record: Callable[[Tables, str, str], None] | None = None) -> None:
        """The run's raw files (and, from record, what it keeps of files
        the run does not keep), its stamp, then the report and its charts
        written from them as report.rewrite writes them, and shown."""
        self.runner.write()
        self.parse_costs()
        self.stamp()
        build_.need("gnuplot", "gnuplot-nox", "the charts")
        if record:
            record(self.tables, self.out, self.scratch)
        say(f"== report ({duration(elapsed())} in)")
        report_.finish(self.tables, self.out, self.scratch)

    def publish_out(self) -> None:
        """A full run's folder goes into bench/results/COMMIT/MODE."""
        if self.full:
            final = os.path.join(BENCH_DIR, "results", self.commit, self.name)
            shutil.rmtree(final, ignore_errors=True)
            os.makedirs(os.path.dirname(final), exist_ok=True)
            shutil.copytree(self.out, final)
            self.out = final
        say(f"results: {self.out} ({duration(elapsed() - self.started)} in all)")


# --- the ladder -----------------------------------------------------------------------
def ladder(opts: Options, tables: Tables) -> None:
    m = Mode(opts, tables, "ladder")
    summation = tables.summation
    plan = plans.LADDER["quick" if opts.quick else "full"]
    totlin_sizes, pipe_size = list(plan.totlin_sizes), plan.pipe_size
    pile_cases, line_sizes, line_pipe = plan.pile_cases, plan.line_sizes, plan.line_pipe
    count_values, count_piles, count_lines = list(plan.count_values), plan.count_piles, plan.count_lines
    runs = opts.runs or plan.runs
    if opts.huge:
        totlin_sizes.append(100000000)
    # Where a round is short, more rounds cost little and steady the medians:
    # a size gets as many counted rounds as fit in 4 s going by its warm-up
    # round, from --runs to five times that. A quick run keeps to --runs.
    most, budget = (runs, 0) if opts.quick else (runs * 5, 4.0)

    b = m.build(opts.library)
    if b is None:
        if opts.library == "libstdc++":
            fail("the libstdc++ build cannot be had")
        return
    r = m.runner
    ladder_tools(m, b)
    if opts.huge and shutil.disk_usage(WORK).free < 3 << 30:
        fail(f"--huge needs about 3 GB free under {WORK}")

    check_breaking(m, [b.name])
    say(f"== generating inputs into {INPUTS}")
    for n in totlin_sizes + count_values:
        r.input(summation, str(n), n)
    shaped = [s for s in SHAPES if s != "long"]
    for shape in shaped:
        r.input(summation, f"{shape}-{plan.shape_values}", plan.shape_values, shape)
    for k in pile_cases:
        cases, queries = k.split("x")
        r.input("pilefold", k, int(cases), queries)
    for n in count_piles:
        r.input("pilefold", str(n), n)
    for n in line_sizes + count_lines:
        r.input("lines", str(n), n)

    lib = b.name
    order = [c.name for c in tables.contenders if c.name in b.files]

    def suite_jobs(suite: str, label: str, source: Source) -> list[Job]:
        """Every contender of the suite on SUITE-LABEL (through a pipe, those
        that contenders.tsv says can use one); the writing suite's source
        is where its output goes."""
        return [Job(lib, n, label, source) for n in order if r.suite_of[n] == suite
                and (source == "file" or tables.contender[n].pipe)]

    steps = [(f"{summation} N={n}", suite_jobs(summation, str(n), "file")) for n in totlin_sizes]
    # The other shapes at one size, without the tools, which take seconds
    # a run and are not what a reader of integers would choose.
    for shape in shaped:
        label = f"{shape}-{plan.shape_values}"
        steps.append((f"{summation} N={plan.shape_values} {shape}",
                      [j for j in suite_jobs(summation, label, "file") if r.kind_of[j.contender] != "tool"]))
    steps.append((f"{summation} N={pipe_size} through a pipe", suite_jobs(summation, str(pipe_size), "pipe")))
    steps += [(f"pilefold {k} cases x queries", suite_jobs("pilefold", k, "file")) for k in pile_cases]
    steps += [(f"lines N={n}", suite_jobs("lines", str(n), "file")) for n in line_sizes]
    steps.append((f"lines N={line_pipe} into a pipe", suite_jobs("lines", str(line_pipe), "pipe")))
    counted_rounds = []
    for index, (what, js) in enumerate(steps, 1):
        say(f"== {what} (step {index} of {len(steps)}, {duration(elapsed())} in):", end="")
        counted_rounds.append(m.time(js, runs, most, budget))
    fewest, most_counted = min(counted_rounds), max(counted_rounds)
    m.rounds_said = f"{fewest} a size" if fewest == most_counted else f"{fewest} to {most_counted} a size"
    # How fast memcpy copies the largest input's bytes, already in
    # memory: a measure of the machine's memory beside the readers.
    largest = max(totlin_sizes)
    got = subprocess.run([os.path.join(r.tools, "bench_copy"), os.path.join(INPUTS, f"{summation}-{largest}.in"),
                          "5"], capture_output=True, text=True)
    if got.returncode != 0 or len(got.stdout.split()) != 2:
        fail(f"bench_copy failed: {got.stderr.strip()}")
    with open(os.path.join(m.out, "ceiling.csv"), "w") as f:
        f.write("suite,input,bytes,copy_seconds\n" + f"{summation},{largest}," + ",".join(got.stdout.split()) + "\n")

    def counted(sizes: list[int]) -> list[Job]:
        js: list[Job] = []
        for n in sizes:
            js += suite_jobs(summation, str(n), "file") + suite_jobs(summation, str(n), "pipe")
        for n in count_piles:
            js += suite_jobs("pilefold", str(n), "file")
        for n in count_lines:
            js += suite_jobs("lines", str(n), "file") + suite_jobs("lines", str(n), "pipe")
        return js

    # Instructions at the counted sizes; system calls on sizes large enough
    # for many reads of 1 MiB: the smallest counted and the pipe's.
    build_.need("valgrind", "valgrind", "the instruction counts")
    build_.need("strace", "strace", "the system call counts")
    r.count("count", counted(count_values))
    r.count("syscalls", counted([count_values[0], pipe_size]))
    r.check()
    m.report()
    m.publish_out()


def check_breaking(m: Mode, libraries: list[str]) -> None:
    """Every rung of BREAKING_RUNGS with every library, on each input built
    to break it; a wrong sum stops the run."""
    r = m.runner
    labels = [r.breaking_input(shift) for shift in range(BREAKING_SHIFTS)]
    jobs = [Job(lib, name, label, "file") for lib in libraries for name in BREAKING_RUNGS if r.has(lib, name)
            for label in labels]
    if not jobs:
        fail(f"no build has the rungs {', '.join(BREAKING_RUNGS)}, which the inputs built to break them are for")
    r.count("check", jobs, "the inputs built to break the parsers")
    r.check()


def ladder_tools(m: Mode, b: build_.Build) -> None:
    """The awk and python3 one-liners of the summation suite; a note each
    for the stamp names them by their versions."""
    awk_prog = ('NR==1{n=$1;next}{for(i=1;i<=NF&&k<n;i++){k++;s+=$i}}END{printf "%.0f\\n",s>"totlin.out"}')
    py_prog = ("import itertools as I;t=(int(w) for l in open('totlin.in') for w in l.split());n=next(t);"
               "s=sum(I.islice(t,max(n,0)));open('totlin.out','w').write('%d\\n'%((s+2**63)%2**64-2**63))")
    for name in ("awk", "python3"):
        if b.files.get(name) != "tool":
            continue
        if name == "awk":
            found = shutil.which("awk")
        else:
            # python3 may be a wrapper script; run the interpreter it
            # resolves to, so that no shell is timed with it.
            got = subprocess.run(["python3", "-c", "import sys; print(sys.executable)"], capture_output=True,
                                 text=True) if shutil.which("python3") else None
            found = got.stdout.strip() if got and got.returncode == 0 else None
        path = os.path.realpath(found) if found else None
        if not path or not os.access(path, os.X_OK):
            say(f"{name} skipped: not found")
            del b.files[name]
            continue
        if name == "awk":
            m.runner.tool_argv[name] = [path, awk_prog, "totlin.in"]
            version = build_.first_line([path, "-W", "version"])
            m.notes.append(f"awk is {version}, run as `awk '{awk_prog}' totlin.in`")
        else:
            m.runner.tool_argv[name] = [path, "-c", py_prog]
            m.notes.append(f"python3 is {build_.first_line([path, '--version'])}, run as `python3 -c \"{py_prog}\"`")


# --- the matrix -----------------------------------------------------------------------------
def check_load(before: str, flag: str, allowed: bool, quick: bool = False) -> str:
    """The check of the load a core before a publish or an answer run, as
    its stamp words it: a load average over the last minute above
    BUSY_LOAD a core stops a run that is not quick unless the flag that
    allows it was given."""
    load, cores = float(machine.loadavg()[0]), os.cpu_count() or 1
    said = f"{load:.2f} over the last minute on {cores} cores, {load / cores:.2f} a core"
    if load / cores <= BUSY_LOAD:
        return f"passed before {before} ran ({said}, at most {BUSY_LOAD})"
    busy = f"the machine is busy: its load average is {said} (above {BUSY_LOAD})"
    if not quick and not allowed:
        fail(f"{busy}; its times would be the other work's as much as the rungs'. Run when it is quiet, or give "
             f"{flag} to run all the same, which the stamp records")
    warn(busy + (f"; run all the same, as {flag} asks" if allowed else "; a quick run goes on all the same"))
    return f"busy before {before} ran ({said}, above {BUSY_LOAD}), run " + \
        (f"with {flag}" if allowed else "as a quick run")


def check_answer_load(opts: Options) -> None:
    opts.load_check = check_load("the answer", "--loaded", opts.loaded, opts.quick)


def expected(m: Mode, jobs: list[Job], rounds: int) -> str:
    """How long timing the jobs in so many counted rounds and a warm-up is
    expected to take, from this machine's own costs (its clock, and what
    starting a program and waiting for it costs here) and the published
    matrix run's figures of each job: its start-up and its net CPU time a
    unit, in cycles by that run's clock. A job the published run did not
    time is taken at the median of its suite's there."""
    stamps = sorted(glob.glob(os.path.join(BENCH_DIR, "results", "*", "matrix", "stamp.txt")))
    costs = m.costs()
    here, spawn = (machine.amount(costs, name) or 0.0 for name in ("clock_ghz", "spawn_ms"))
    if not stamps or not here:
        return "no published matrix run or no clock to go by; the warm-up round of each step says how long it takes"
    ref = Run(os.path.dirname(stamps[-1]), counted=False)
    there = ref.cost("clock_ghz") or here
    rounds = jobs_.in_passes(rounds)  # as time_rounds runs them
    r = m.runner

    def figures(job: Job) -> tuple[float, float] | None:
        suite = r.suite_of[job.contender]
        label = job.label if (suite, job.label) in ref.inputs and job.label != "empty" else "timed"
        t, e = ref.timing(job.library, label, job.contender, job.source), \
            ref.timing(job.library, "empty", job.contender, job.source)
        if t is None or e is None:
            return None
        start, net = e.cpu_q[1], max(t.cpu_q[1] - e.cpu_q[1], 0.0)
        return start * there, net * there / ref.units(suite, label)

    known = {job: got for job in jobs if (got := figures(job))}
    by_suite: dict[str, list[tuple[float, float]]] = {}
    for job, got in known.items():
        by_suite.setdefault(r.suite_of[job.contender], []).append(got)
    seconds = 0.0
    for job in jobs:
        suite = r.suite_of[job.contender]
        start, per_unit = known.get(job) or tuple(statistics.median(f[i] for f in by_suite.get(suite, [(0, 0)]))
                                                  for i in (0, 1))
        units = 0 if job.label == "empty" else r.input_units[suite, job.label]
        seconds += (rounds + 1) * ((start + per_unit * units) / here + spawn / 1000)
    guessed = len(jobs) - len(known)
    return (f"timing about {duration(seconds)}: {len(jobs)} jobs in a warm-up and {rounds} counted rounds, going by "
            f"this machine's clock ({here:.2f} GHz) and cost of starting a program ({spawn:.2f} ms) and the published "
            f"run's cycles a job at commit {ref.stamp['commit']}"
            + (f"; {guessed} jobs it did not time taken at their suite's median" if guessed else ""))


def matrix(opts: Options, tables: Tables) -> None:
    brief = opts.mode == "answer"
    if brief:
        check_answer_load(opts)
    plan = plans.matrix(tables, brief, opts.quick, opts.runs)
    m = Mode(opts, tables, "answer" if brief else "matrix")
    libraries = [lib for lib in plan.libraries
                 if m.build(lib, fetch=plan.fetch, only=list(plan.only) if plan.only else None) is not None]
    if not libraries:
        fail("no library could be built")
    r = m.runner

    def built(jobs: tuple[Job, ...]) -> list[Job]:
        return [j for j in jobs if j.library in libraries and r.has(j.library, j.contender)]

    timed = built(plan.timed)

    if plan.counted:
        build_.need("valgrind", "valgrind", "the instruction counts")
        build_.need("strace", "strace", "the system call counts")
        if not build_.installed("libc6-dbg") and not build_.install("naming glibc's inner functions in the layers",
                                                                    ["libc6-dbg"]):
            say("libc6-dbg not installed: glibc's inner functions go unnamed, and their layer to other")
    if plan.breaking:
        check_breaking(m, libraries)
    say(f"== generating inputs into {INPUTS} ({duration(elapsed())} in)")
    for i in plan.inputs:
        r.input(i.suite, i.label, i.count, i.digits)
    say(f"== expected: {expected(m, timed, plan.rounds)}"
        + (f"; before it, {len(built(plan.counted))} runs under callgrind and {len(built(plan.traced))} under "
           "strace" if plan.counted else ""))
    if plan.counted:
        r.count("count", built(plan.counted))
        r.count("syscalls", built(plan.traced))
        r.check()
    say(f"== timing {len({j.contender for j in timed})} rungs of {len({j.library for j in timed})} libraries with "
        "their empty-input runs" + (f", those of the claims timed on 10^7 values on it too with "
                                    f"{', '.join(plan.kernel)}" if plan.kernel else "")
        + f" ({duration(elapsed())} in):", end="")
    m.rounds_said = str(m.time(timed, plan.rounds))
    r.check()
    grouping = subprocess.run([os.path.join(r.tools, "bench_grouping")], capture_output=True, text=True)
    if grouping.returncode != 0 or not grouping.stdout:
        fail(f"bench_grouping failed: {grouping.stderr.strip()}")
    with open(os.path.join(m.out, "locale.txt"), "w") as f:
        f.write(grouping.stdout)
    m.report(None if brief else profile.record)
    m.publish_out()


# --- publishing --------------------------------------------------------------------------
def publish(opts: Options, tables: Tables) -> None:
    commit = git("describe", "--always", "--dirty") or "unknown"
    if commit.endswith("-dirty") or commit == "unknown":
        fail("publish needs a committed tree; commit first")
    opts.load_check = check_load("the ladder and the matrix", "--busy", opts.busy)
    ladder(opts, tables)
    matrix(opts, tables)
    report_.check_published(os.path.join(BENCH_DIR, "results", commit))
    for folder in os.listdir(os.path.join(BENCH_DIR, "results")):
        if folder != commit:
            shutil.rmtree(os.path.join(BENCH_DIR, "results", folder))
    report_.publish_docs(os.path.join(BENCH_DIR, "results", commit), ROOT)
    say(f"published: bench/results/{commit}; bench/README.md and README.md rewritten from it; commit them")


MODES = {"ladder": ladder, "matrix": matrix, "answer": matrix, "publish": publish}  # answer: the matrix, brief
