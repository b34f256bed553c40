"""Running the contenders: their inputs, a job's folder, timing it, counting
it under callgrind or strace, checking its answer, and holding files in
memory while they are timed.

A job (Job) is a library, a contender, an input label and a source: the
contender of that library's build on the input SUITE-LABEL, with source
"file" or "pipe": the summation and pilefold read their input from a file
or through a named pipe, the writing suite writes its output into a file
or into a named pipe."""

import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import threading
import time
from typing import Callable, Sequence

from .build import Build
from .common import INPUTS, duration, elapsed, fail, read_text, say, say_line
from .data import SHAPES, Job
from .tables import Tables

PILE_CARDS, PILE_QUERIES = 100, 100
PROGRESS_EVERY = 30  # seconds between progress lines in a long step
ROUND_ORDER = "shuffled"  # how time_rounds orders a round's jobs: a key of data.ROUND_ORDERS
PASSES = 2  # timing passes a step, each on its inputs written afresh
ROUND_SEED = "rounds"  # the generator's seed: the same jobs run in the same orders on every run


class Progress:
    """Progress lines for a step of many runs, from a thread of their own so
    that even one long run cannot keep them back: every PROGRESS_EVERY
    seconds, how far the step is and how long it has left, going by the
    mean of the runs so far. Use it in a with block."""

    def __init__(self, what: str, total: int) -> None:
        self.what, self.total, self.done, self.note = what, total, 0, ""
        self.start = time.monotonic()
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self._tell, daemon=True)

    def __enter__(self) -> "Progress":
        self.thread.start()
        return self

    def __exit__(self, *exc: object) -> None:
        self.stop.set()
        self.thread.join()

    def step(self, note: str = "") -> None:
        self.done += 1
        self.note = note

    def _tell(self) -> None:
        while not self.stop.wait(PROGRESS_EVERY):
            spent = time.monotonic() - self.start
            left = f"about {duration(spent / self.done * (self.total - self.done))} left" if self.done else \
                "no run done yet to go by"
            say_line(f"   {self.what}: {self.done} of {self.total} runs{self.note}, {duration(spent)} so far, "
                     f"{left} ({duration(elapsed())} into the run)")


def in_passes(rounds: int) -> int:
    """So many rounds rounded up to a whole number a pass, at least one."""
    return max(PASSES, -(-rounds // PASSES) * PASSES)


class Runner:
    """A mode's runs: the builds' programs, the inputs, and what the runs
    wrote (times, counts, system calls and failures)."""

    def __init__(self, out: str, scratch: str, tools: str) -> None:
        self.out, self.scratch, self.tools = out, scratch, tools
        self.builds: dict[str, Build] = {}  # library -> Build
        self.suite_of: dict[str, str] = {}
        self.kind_of: dict[str, str] = {}
        self.pipe_end: dict[str, str] = {}  # contender -> what goes through a pipe: input or output
        self.moves: dict[str, str] = {}  # suite -> the bytes its MB/s counts: read or written
        self.tool_argv: dict[str, list[str]] = {}  # awk and python3: their command lines
        self.inputs: list[list[object]] = []  # rows of inputs.csv
        self.input_units: dict[tuple[str, str], int] = {}  # (suite, label) -> units
        self.times: list[list[object]] = []
        self.counts: list[list[str]] = []
        self.syscalls: list[list[str]] = []
        self.failures: list[str] = []
        self.written = time.monotonic()  # when the inputs were last written afresh
        self.ages: list[float] = []  # at each timing pass's start, seconds since they were

    def add_build(self, build: Build, tables: Tables) -> None:
        self.builds[build.name] = build
        self.moves = {s.name: s.moves for s in tables.suites}
        for name in build.files:
            self.suite_of[name] = tables.contender[name].suite
            self.kind_of[name] = tables.contender[name].kind
            self.pipe_end[name] = tables.of(name).pipe

    def has(self, lib: str, name: str) -> bool:
        return name in self.builds[lib].files

    # --- inputs -------------------------------------------------------------
    def input(self, suite: str, label: str, count: int, digits: str = "all") -> str:
        """Makes INPUTS/SUITE-LABEL.in and what its answer is checked against
        (.expected, or .lines for pilefold) unless they are there from the
        same generator and arguments. count is values (totlin, of digits
        digits LO-HI, of one of gen_totlin's shapes by its name, or of the
        whole 64-bit range: all), cases (pilefold, of digits queries,
        PILE_QUERIES by default) or lines (lines)."""
        base = os.path.join(INPUTS, f"{suite}-{label}")
        gen = os.path.join(self.tools, f"gen_{suite}")
        if suite == "pilefold":
            queries = PILE_QUERIES if digits == "all" else int(digits)
            digits = "all" if queries == PILE_QUERIES else f"q{queries}"
        os.makedirs(INPUTS, exist_ok=True)
        args = f"{count} {digits}"
        made = os.path.exists(base + ".in") and os.path.getsize(base + ".in") > 0
        if not made or os.path.getmtime(gen) > os.path.getmtime(base + ".in") or read_text(base + ".args") != args:
            if suite == "totlin":
                shape = [] if digits == "all" else ["--shape", digits] if digits in SHAPES else ["--digits", digits]
                ok = subprocess.call([gen, *shape, str(count), base + ".tmp", base + ".expected"]) == 0
            elif suite == "pilefold":
                with open(base + ".lines", "w") as lines:
                    ok = subprocess.call([gen, str(count), str(PILE_CARDS), str(queries), base + ".tmp"],
                                         stdout=lines) == 0
            else:
                ok = subprocess.call([gen, str(count), base + ".tmp", base + ".expected"]) == 0
            if not ok:
                fail(f"gen_{suite} failed on {count}")
            os.replace(base + ".tmp", base + ".in")
            with open(base + ".args", "w") as f:
                f.write(args + "\n")
        units = answer_lines(base) if suite == "pilefold" else count
        self.input_units[suite, label] = units
        # What a job moves, as its suite's moves column says: the bytes it
        # reads, or those it writes, which are the expected ones.
        moved = base + (".expected" if self.moves[suite] == "written" else ".in")
        self.inputs.append([suite, label, digits, units, os.path.getsize(moved)])
        return base + ".in"

    def breaking_input(self, shift: int) -> str:
        """Makes INPUTS/totlin-breaking-SHIFT.in and its .expected, one of
        gen_totlin's inputs built to break a parser (see its --breaking),
        unless they are there from the same generator; returns its label."""
        label = f"breaking-{shift}"
        base = os.path.join(INPUTS, f"totlin-{label}")
        gen = os.path.join(self.tools, "gen_totlin")
        os.makedirs(INPUTS, exist_ok=True)
        if not os.path.exists(base + ".in") or os.path.getmtime(gen) > os.path.getmtime(base + ".in"):
            if subprocess.call([gen, "--breaking", str(shift), base + ".tmp", base + ".expected"]) != 0:
                fail(f"gen_totlin --breaking {shift} failed")
            os.replace(base + ".tmp", base + ".in")
        return label

    # --- one run ------------------------------------------------------------
    def argv(self, lib: str, name: str) -> list[str]:
        path = self.builds[lib].files[name]
        return list(self.tool_argv[name]) if path == "tool" else [path]

    def run(self, how: str, job: Job, round_: int | None = None, pass_: int | None = None) -> list[str]:
        """Runs the job once and checks it: timed (how "time": a row of
        times.csv), under callgrind ("count": a row of counts.csv,
        callgrind's file kept as SCRATCH/callgrind/LIBRARY/NAME.LABEL-SOURCE
        .out), under strace ("syscalls") or for its answer alone ("check").
        A run that fails, gives no count or, but for a reference or a tool, a
        wrong answer is a failure. Returns the timed run's result."""
        lib, name, label, source = job
        suite = self.suite_of[name]
        base = os.path.join(INPUTS, f"{suite}-{label}")
        folder = os.path.join(self.scratch, "jobs", lib, f"{name}.{label}-{source}")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        feed: list[str] = []
        where = os.path.join(folder, f"{suite}.in")
        if source == "pipe" and self.pipe_end[name] == "input":
            os.mkfifo(where)
            feed = ["--pipe", base + ".in", where]
        else:
            try:
                os.link(base + ".in", where)
            except OSError:
                shutil.copy(base + ".in", where)
        answer = os.path.join(folder, f"{suite}.out")
        if source == "pipe" and self.pipe_end[name] == "output":
            os.mkfifo(answer)
            answer = os.path.join(folder, "lines.piped")
            feed = ["--drain", os.path.join(folder, "lines.out"), answer]
        wrap: list[str] = []
        callgrind = os.path.join(self.scratch, "callgrind", lib, f"{name}.{label}-{source}.out")
        trace = os.path.join(folder, "strace.txt")
        if how == "count":
            os.makedirs(os.path.dirname(callgrind), exist_ok=True)
            wrap = ["valgrind", "--tool=callgrind", "--branch-sim=yes", "--dump-line=no", "--compress-pos=no",
                    f"--callgrind-out-file={callgrind}"]
        elif how == "syscalls":
            wrap = ["strace", "-f", "-c", "-o", trace]
        stderr = os.path.join(folder, "stderr")
        got = subprocess.run([os.path.join(self.tools, "bench_measure"), *feed, folder, stderr, *wrap,
                              *self.argv(lib, name)], capture_output=True, text=True)
        fields = got.stdout.split()
        if got.returncode != 0 or len(fields) != 5:
            fail(f"bench_measure failed on {' '.join(job)}: {got.stderr.strip()}")
        status = fields[4]
        said = f"{lib} {name} on {suite}-{label} ({source}, {how})"
        if status != "0":
            text = "".join(line for line in open(stderr, errors="replace") if not line.startswith("=="))
            self.failures.append(f"{said} exited with status {status}: {text[:300]}")
        kind = self.kind_of[name]
        ok = "" if kind == "reference" else "1" if self._answer_ok(suite, answer, base) else "0"
        if ok == "0" and kind != "tool":
            self.failures.append(f"{said} gave a wrong answer")
        key = [lib, suite, label, source, name]
        if how == "time":
            self.times.append([*key, round_, pass_, *fields, ok])
        elif how == "count":
            counted = collected(open(stderr, errors="replace").read())
            if counted:
                self.counts.append(key + counted)
            else:
                self.failures.append(f"{said}: no instruction or branch count")
        elif how == "syscalls":
            total = [line.split() for line in open(trace) if line.rstrip().endswith("total")] \
                if os.path.exists(trace) else []
            if total and len(total[-1]) >= 4:
                self.syscalls.append(key + [total[-1][3]])
            else:
                self.failures.append(f"{said}: no system call count")
        shutil.rmtree(folder)
        return fields

    @staticmethod
    def _answer_ok(suite: str, answer: str, base: str) -> bool:
        """For totlin and lines the same bytes as expected, for pilefold as
        many lines."""
        if not os.path.exists(answer):
            return False
        if suite == "pilefold":
            with open(answer, "rb") as f:
                return sum(1 for _ in f) == answer_lines(base)
        with open(answer, "rb") as a, open(base + ".expected", "rb") as b:
            return a.read() == b.read()

    # --- many runs -------------------------------------------------------------
    def count(self, how: str, jobs: list[Job], what: str = "") -> None:
        """Each job under callgrind (how "count"), under strace ("syscalls")
        or for its answer alone ("check"), two at a time: neither counts
        nor answers depend on the load. what names the step."""
        what = what or f"counting under {'valgrind' if how == 'count' else 'strace'}"
        say(f"== {what}: {len(jobs)} runs ({duration(elapsed())} in)")
        with Progress(what, len(jobs)) as progress, concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            for future in concurrent.futures.as_completed([pool.submit(self.run, how, job) for job in jobs]):
                future.result()
                progress.step()

    def refresh(self, files: list[str]) -> None:
        """Writes each input afresh, as a copy renamed over it, so that every
        timing pass reads page-cache pages just written: how long a file has
        lain in the cache changes how fast the kernel copies it out."""
        for path in files:
            shutil.copyfile(path, path + ".fresh")
            os.replace(path + ".fresh", path)
        self.written = time.monotonic()

    def time_rounds(self, jobs: list[Job], before_pass: Callable[[int], None], rounds: int,
                    most: int | None = None, budget: float = 0) -> int:
        """A warm-up round in the jobs' order, then counted rounds in PASSES
        passes, each round running every job once in a fresh random order
        (from a generator seeded with ROUND_SEED, so that a run's orders
        repeat): a slow moment of the machine falls on all of them, and no
        job always follows the same one, so none always runs on the caches
        or the page cache that one other left. before_pass(PASS) runs
        before each pass (before the warm-up for the first): the driver
        writes the inputs afresh there. There are rounds counted rounds, or
        as many as fit in budget seconds going by the warm-up round, up to
        most, rounded up to a whole number a pass. Returns the number of
        counted rounds."""
        n = len(jobs)
        if not n:
            fail("nothing to time")
        before_pass(1)
        self.ages.append(time.monotonic() - self.written)
        started = time.monotonic()
        for i in range(n):
            self.run("time", jobs[i], 0, 1)
        warm = time.monotonic() - started
        if budget and most:
            rounds = max(rounds, min(most, int(budget / max(warm, 1e-3))))
        rounds = in_passes(rounds)
        each = rounds // PASSES
        # This ends the step's line; the progress lines say which round is on.
        say(f" warm-up {duration(warm)}, {rounds} counted rounds in {PASSES} passes, about "
            f"{duration(warm * rounds)}")
        rng = random.Random(ROUND_SEED)
        with Progress("timing", n * rounds) as progress:
            for r in range(1, rounds + 1):
                pass_ = (r - 1) // each + 1
                if r > 1 and pass_ != (r - 2) // each + 1:
                    before_pass(pass_)
                    self.ages.append(time.monotonic() - self.written)
                for i in rng.sample(range(n), n):
                    self.run("time", jobs[i], r, pass_)
                    progress.step(f" (round {r} of {rounds}, pass {pass_})")
        return rounds

    # --- files ------------------------------------------------------------------
    def write(self) -> None:
        """times.csv, counts.csv, syscalls.csv and inputs.csv in the run's
        folder."""
        _csv(os.path.join(self.out, "times.csv"),
             "library,suite,input,source,contender,round,pass,seconds,cpu_seconds,system_seconds,rss_kib,status,ok",
             self.times)
        _csv(os.path.join(self.out, "counts.csv"), "library,suite,input,source,contender,instructions,mispredictions",
             sorted(self.counts))
        _csv(os.path.join(self.out, "syscalls.csv"), "library,suite,input,source,contender,syscalls",
             sorted(self.syscalls))
        _csv(os.path.join(self.out, "inputs.csv"), "suite,input,shape,units,bytes", _unique(self.inputs))

    def check(self) -> None:
        """Stops the run when any run failed, naming every failure."""
        if self.failures:
            fail("failures:\n" + "\n".join(sorted(set(self.failures))))


class Hold:
    """Some machines hand their page cache back to the host within seconds,
    and a run that has to read its input, its program or a library from disk
    again is slower for reasons that are not its own. Hold locks the files
    and the shared libraries of the programs among them into memory until
    release(); held says whether it could."""

    def __init__(self, tools: str, scratch: str, files: list[str]) -> None:
        found: set[str] = set()
        for f in files:
            found.add(f)
            if os.access(f, os.X_OK):
                ldd = subprocess.run(["ldd", f], capture_output=True, text=True).stdout
                found.update(re.findall(r"(?:=> |^\s*)(/\S+) \(", ldd, re.M))
        paths = sorted(p for p in found if os.path.exists(p))
        ready = os.path.join(scratch, "held")
        if os.path.exists(ready):
            os.remove(ready)
        self.process = subprocess.Popen([os.path.join(tools, "bench_hold"), ready, *paths])
        self.held = False
        for _ in range(600):
            if os.path.exists(ready):
                self.held = True
                break
            if self.process.poll() is not None:
                break
            time.sleep(0.1)
        if not self.held:
            say("bench: files not held in memory; timings may include disk reads")

    def release(self) -> None:
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait()


def collected(stderr: str) -> list[str]:
    """From callgrind's summary on stderr, its events line naming what its
    collected line counts: the instructions (Ir) and the mispredicted
    branches, conditional (Bcm) plus indirect (Bim); empty where either
    line or an event is missing."""
    events = re.search(r"Events +: ([A-Za-z ]+)", stderr)
    counts = re.search(r"Collected +: ([\d ]+)", stderr)
    if not events or not counts:
        return []
    got = dict(zip(events.group(1).split(), counts.group(1).split()))
    if not all(e in got for e in ("Ir", "Bcm", "Bim")):
        return []
    return [got["Ir"], str(int(got["Bcm"]) + int(got["Bim"]))]


def answer_lines(base: str) -> int:
    """The answer lines of a pilefold input, as its generator counted them
    into BASE.lines."""
    text = read_text(base + ".lines")
    if text is None:
        fail(f"{base}.lines: missing")
    return int(text)


def _unique(rows: list[list[object]]) -> list[list[object]]:
    seen: set[tuple[object, ...]] = set()
    out: list[list[object]] = []
    for row in rows:
        if tuple(row) not in seen:
            seen.add(tuple(row))
            out.append(row)
    return out


def _csv(path: str, header: str, rows: Sequence[Sequence[object]]) -> None:
    with open(path, "w") as f:
        f.write(header + "\n")
        for row in rows:
            f.write(",".join(str(c) for c in row) + "\n")
