"""Reading the tables and a run's files, and the statistics of its runs."""

import csv
import math
import os
import statistics
from collections import defaultdict
from typing import Literal, NamedTuple, Sequence

from .common import fail

# How a run's counted rounds ordered their jobs, by the name its stamp gives
# (round_order), and how the report says it.
ROUND_ORDERS = {"shuffled": "every job once, in a fresh random order each round, drawn from a seeded generator"}


# The shapes of summation input that gen_totlin --shape writes, in the
# order the tables show them; a run names an input it times on each at
# one size by timed_label.
SHAPES = ("short", "mid", "long", "spaced")


# The run folder's record of a file that the reader brought (answer
# --input FILE): the file, its check and the plan of its rounds.
GIVEN = "input.txt"
GIVEN_LABEL = "input"  # the file's label among the summation inputs


def timed_label(shape: str) -> str:
    """The label of the summation input of a shape that the matrix times:
    its timed input for long numbers, timed-SHAPE for the others."""
    return "timed" if shape == "long" else f"timed-{shape}"


def stamp_of(folder: str) -> dict[str, str]:
    """A run folder's stamp, a key and its value a line (the last line of
    a key that stands on several)."""
    path = os.path.join(folder, "stamp.txt")
    if not os.path.exists(path):
        fail(f"{folder} is not a run folder: it has no stamp.txt")
    with open(path) as f:
        return dict(line.rstrip("\n").partition("\t")[::2] for line in f)


def read_csv(path: str) -> list[dict[str, str]]:
    """A CSV file of the run; one that is missing or has no rows stops the run."""
    if not os.path.exists(path):
        fail(f"{path}: missing")
    with open(path) as f:
        rows = list(csv.DictReader(f))
    if not rows:
        fail(f"{path}: no rows")
    return rows


def cell(v: object) -> object:
    """A CSV cell: None, NaN, infinity and empty text have no place in one."""
    if v is None or (isinstance(v, float) and not math.isfinite(v)) or str(v) in ("", "–", "None", "nan"):
        raise ValueError(v)
    return v


def write_csv(path: str, header: Sequence[str], rows: Sequence[Sequence[object]]) -> None:
    """A CSV file of the report; no rows, a row of the wrong length or an
    empty or missing cell stops the run."""
    if not rows:
        fail(f"{os.path.basename(path)}: the report has no rows for it")
    with open(path, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        for row in rows:
            try:
                if len(row) != len(header):
                    raise ValueError(len(row))
                w.writerow([cell(v) for v in row])
            except ValueError:
                fail(f"{os.path.basename(path)}: a row with a missing value: {row}")


def quartiles(values: list[float]) -> tuple[float, float, float]:
    """The lower quartile, median and upper quartile."""
    if len(values) < 2:
        return values[0], values[0], values[0]
    q1, q2, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return q1, q2, q3


Source = Literal["file", "pipe"]


class Job(NamedTuple):
    """One run's what, and the key of its records in a run's files: a
    library's build of a contender on an input (its label), from a file or
    through a pipe (source)."""
    library: str
    contender: str
    label: str
    source: Source


def job(r: dict[str, str]) -> Job:
    """The job of a row of times.csv, counts.csv or syscalls.csv."""
    if r["source"] not in ("file", "pipe"):
        fail(f"a row of an unknown source: {r}")
    return Job(r["library"], r["contender"], r["input"], "pipe" if r["source"] == "pipe" else "file")


class Timing:
    """The counted runs of one contender on one input: wall time, CPU time
    (user plus system) and system time, in seconds, and the peak resident
    size."""

    def __init__(self, rows: list[dict[str, str]]) -> None:
        self.runs = len(rows)
        # round -> (CPU time, system time), for ratios over paired rounds
        self.rounds = {int(r["round"]): (float(r["cpu_seconds"]), float(r["system_seconds"])) for r in rows}
        # round -> its timing pass
        self.passes = {int(r["round"]): int(r["pass"]) for r in rows}
        self.wall = sorted(float(r["seconds"]) for r in rows)
        self.cpu = sorted(float(r["cpu_seconds"]) for r in rows)
        self.system = sorted(float(r["system_seconds"]) for r in rows)
        self.wall_median = statistics.median(self.wall)
        self.cpu_q = quartiles(self.cpu)
        self.system_q = quartiles(self.system)
        self.cpu_min = self.cpu[0]
        # How far the runs spread: the slowest CPU time over the fastest.
        self.spread = self.cpu[-1] / self.cpu[0] if self.cpu[0] > 0 else float("inf")
        self.peak_kib = int(statistics.median(int(r["rss_kib"]) for r in rows))
        self.largest_kib = max(int(r["rss_kib"]) for r in rows)
        if any(r["status"] != "0" for r in rows):
            self.exact = "failed"
        elif all(r["ok"] == "" for r in rows):
            self.exact = "not checked"  # a reference: it reads only
        else:
            self.exact = "yes" if all(r["ok"] == "1" for r in rows) else "no"

    def system_share(self) -> float:
        return self.system_q[1] / self.cpu_q[1] if self.cpu_q[1] else 0.0


class Run:
    """What the driver wrote into a run's folder: the stamp, the inputs, the
    timed runs (round 0, the warm-up, left out), the instruction and
    mispredicted branch counts and the system call counts (where counted:
    a run that counts nothing has none)."""

    def __init__(self, out: str, counted: bool = True) -> None:
        self.out = out
        self.stamp: dict[str, str] = {}
        self.tools: list[str] = []  # the tools' versions, a line each
        self.libraries: list[dict[str, str]] = []
        self.notes: list[str] = []
        self.left_out: dict[tuple[str, str], str] = {}  # (library, rung) -> why its build left it out
        self.costs: dict[str, str] = {}  # what the machine charges, as bench_costs wrote it: name -> "value unit"
        with open(os.path.join(out, "stamp.txt")) as f:
            for line in f:
                key, _, value = line.rstrip("\n").partition("\t")
                if key == "library":
                    name, version, compiler, clib, linking = value.split("\t")
                    self.libraries.append({"name": name, "version": version, "compiler": compiler, "c": clib,
                                           "linking": linking})
                elif key == "left_out":
                    lib, name, why = value.split("\t")
                    self.left_out[lib, name] = why
                elif key == "cost":
                    name, amount = value.split("\t")
                    self.costs[name] = amount
                elif key == "note":
                    self.notes.append(value)
                elif key == "tool":
                    self.tools.append(value)
                else:
                    self.stamp[key] = value
        self.quick = self.stamp.get("quick") == "1"
        order = self.stamp["round_order"]
        if order not in ROUND_ORDERS:
            fail(f"{out}/stamp.txt: unknown round_order {order} ({', '.join(ROUND_ORDERS)})")
        self.round_order = ROUND_ORDERS[order]
        self.inputs = {(r["suite"], r["input"]): (r["shape"], int(r["units"]), int(r["bytes"]))
                       for r in read_csv(os.path.join(out, "inputs.csv"))}
        runs: dict[Job, list[dict[str, str]]] = defaultdict(list)
        self.timed_inputs: set[tuple[str, str]] = set()
        for r in read_csv(os.path.join(out, "times.csv")):
            self.timed_inputs.add((r["suite"], r["input"]))
            if r["round"] != "0":
                runs[job(r)].append(r)
        self.times = {key: Timing(rows) for key, rows in runs.items()}
        self.counts = self._counts("counts.csv", "instructions") if counted else {}
        # Mispredicted branches, conditional plus indirect, as callgrind's
        # branch simulation counts them.
        self.mispredicts = self._counts("counts.csv", "mispredictions") if counted else {}
        self.syscalls = self._counts("syscalls.csv", "syscalls") if counted else {}

    def _counts(self, name: str, column: str) -> dict[Job, int]:
        return {job(r): int(r[column]) for r in read_csv(os.path.join(self.out, name))}

    @staticmethod
    def counted(table: dict[Job, int], lib: str, name: str, source: Source = "file") -> dict[str, int]:
        """A rung's counts of one library and source, by the input's label."""
        return {k.label: v for k, v in table.items() if k.library == lib and k.contender == name and k.source == source}

    def path(self, name: str) -> str:
        return os.path.join(self.out, name)

    def cost(self, name: str) -> float | None:
        """A cost of the stamp as a number in its unit (memory_gbs in GB/s,
        clock_ghz in GHz); None where the run did not or could not measure
        it."""
        amount = self.costs.get(name, "").split()
        try:
            return float(amount[0]) if amount else None
        except ValueError:  # "unknown"
            return None

    def span(self, counted: dict[str, int], suite: str, shape: str = "all") -> tuple[str, str] | None:
        """Of the inputs counted, the one with the fewest units and the one of
        this shape with the most: their difference takes start-up out."""
        if len(counted) < 2:
            return None
        lo = min(counted, key=lambda i: self.inputs[suite, i][1])
        his = [i for i in counted if self.inputs[suite, i][0] == shape and i != lo]
        if not his:
            return None
        return lo, max(his, key=lambda i: self.inputs[suite, i][1])

    def per_unit(self, table: dict[Job, int], lib: str, suite: str, name: str, source: Source = "file",
                 shape: str = "all") -> float | None:
        """Instructions (or mispredicted branches, or system calls) per
        value, answer line or line: the difference of two counts over the
        difference in units."""
        counted = self.counted(table, lib, name, source)
        span = self.span(counted, suite, shape)
        if span is None:
            return None
        lo, hi = span
        units = self.inputs[suite, hi][1] - self.inputs[suite, lo][1]
        return (counted[hi] - counted[lo]) / units

    def instructions(self, lib: str, suite: str, name: str, source: Source = "file",
                     shape: str = "all") -> float | None:
        return self.per_unit(self.counts, lib, suite, name, source, shape)

    def calls(self, lib: str, suite: str, name: str, source: Source = "file", shape: str = "all") -> float | None:
        return self.per_unit(self.syscalls, lib, suite, name, source, shape)

    def mispredictions(self, lib: str, suite: str, name: str, source: Source = "file",
                       shape: str = "all") -> float | None:
        return self.per_unit(self.mispredicts, lib, suite, name, source, shape)

    def timing(self, lib: str, label: str, name: str, source: Source = "file") -> Timing | None:
        return self.times.get(Job(lib, name, label, source))

    def units(self, suite: str, label: str) -> int:
        return self.inputs[suite, label][1]

    def labels(self, suite: str) -> list[str]:
        """The inputs of a suite that were timed, fewest units first."""
        return sorted((i for s, i in self.inputs if s == suite and (s, i) in self.timed_inputs),
                      key=lambda i: self.inputs[suite, i][1])
