"""The modes' plans: the sizes each mode counts and times, and its rounds,
as data. A label of an input is its count (values, cases or lines), or
CASESxQUERIES for the ladder's pilefold inputs of other than 100 queries a
case."""

from dataclasses import dataclass

from .data import SHAPES, Job, Source, timed_label
from .tables import Tables


@dataclass(frozen=True)
class LadderPlan:
    """The ladder's timed sizes (the summation's from a file and through a
    pipe, pilefold's cases, the writing suite's lines into a file and into
    a pipe), the values of each other shape of summation input it times,
    its counted sizes, and its counted rounds a size."""
    totlin_sizes: tuple[int, ...]
    pipe_size: int
    pile_cases: tuple[str, ...]
    line_sizes: tuple[int, ...]
    line_pipe: int
    shape_values: int
    count_values: tuple[int, ...]
    count_piles: tuple[int, ...]
    count_lines: tuple[int, ...]
    runs: int


LADDER = {
    "quick": LadderPlan((10000, 100000), 100000, ("1000x1", "1000x100"), (1000, 10000), 10000, 100000, (100, 1000),
                        (1, 10), (100, 1000), 2),
    # 5 rounds, 6 in two passes of 3: enough paired rounds for an interval
    # at the large sizes
    "full": LadderPlan((10000, 100000, 1000000, 10000000), 1000000, ("1000x1", "10000x1", "1000x100"),
                       (10000, 100000, 1000000), 100000, 10000000, (1000, 10000), (10, 100), (1000, 10000), 5),
}


@dataclass(frozen=True)
class MatrixPlan:
    """The matrix's counted inputs (summation values of each shape, as
    gen_totlin's --digits or all for the whole 64-bit range; of each
    other suite, its counts: pilefold's cases of 100 queries, lines), its
    timed inputs a suite (None: each
    suite's timed size of tables/suites.tsv), the values of each other
    shape of summation input it times (None: the summation's timed size),
    the inputs strace counts system calls on (None: the timed ones) and
    its counted rounds."""
    values: int
    counts: dict[str, tuple[int, ...]]
    shapes: tuple[tuple[str, str], ...]
    timed: dict[str, int] | None
    shaped: int | None
    traced: dict[str, int] | None
    runs: int


# Each callgrind run costs half a second of start-up, so the quick run and
# the answer count two shapes, enough to part the cost per value from the
# cost per byte.
MATRIX = {
    # over 2 MiB of values, so that reading them takes several 1 MiB reads
    "quick": MatrixPlan(500, {"pilefold": (2, 12), "lines": (100, 1000)}, (("short", "1-2"), ("long", "all")),
                        {"totlin": 100000, "pilefold": 20, "lines": 20000}, 100000, None, 2),
    # the answer alone: one input a suite, large enough that each rung's
    # time stands well above its start-up
    "answer": MatrixPlan(500, {"pilefold": (2, 12), "lines": (100, 1000)}, (("short", "1-2"), ("long", "all")),
                         {"totlin": 1000000, "pilefold": 100, "lines": 200000}, 1000000, None, 7),
    # strace slows each call, so system calls are counted on smaller inputs
    # than the timed ones, still large enough for many reads of 1 MiB
    "full": MatrixPlan(5000, {"pilefold": (10, 100), "lines": (1000, 10000)},
                       (("short", "1-2"), ("mid", "9-11"), ("long", "all")), None, None,
                       {"totlin": 200000, "pilefold": 100, "lines": 100000}, 5),
}


FILE: tuple[Source, ...] = ("file",)
BOTH: tuple[Source, ...] = ("file", "pipe")
KERNEL_VALUES = 10_000_000  # values: the input on which system time, and the claims timed large, are decided


@dataclass(frozen=True)
class Input:
    """An input to make: SUITE-LABEL.in of count units, of a shape or
    digits of gen_totlin, or of so many queries a case for pilefold (all:
    the generator's default)."""
    suite: str
    label: str
    count: int
    digits: str = "all"


@dataclass(frozen=True)
class Matrix:
    """What a matrix or answer run builds, makes and runs, before anything
    runs: the libraries to build (fetched where missing, for a matrix) and
    those of them counted but not timed, the rungs to build (None: all),
    whether the inputs built to break the parsers are checked, the inputs,
    the jobs counted under callgrind, traced under strace and timed, and
    the counted rounds. A job of a rung that a library's build leaves out
    is dropped when the run knows its builds."""
    libraries: tuple[str, ...]
    untimed: frozenset[str]
    fetch: bool
    only: tuple[str, ...] | None
    breaking: bool
    inputs: tuple[Input, ...]
    counted: tuple[Job, ...]
    traced: tuple[Job, ...]
    timed: tuple[Job, ...]
    rounds: int
    kernel: tuple[str, ...]  # the libraries that time the claims of 10^7 values on it


def matrix(tables: Tables, brief: bool, quick: bool, runs: int | None = None) -> Matrix:
    """The plan of a matrix run (brief: the answer's own run) from the
    tables alone."""
    sizes = MATRIX["quick" if quick else "answer" if brief else "full"]
    summation = tables.summation
    timed = dict(sizes.timed) if sizes.timed else {s.name: s.timed for s in tables.suites}
    # The answer's own run builds and runs only the ways the answer chooses
    # among and sets beside its choice, and the rungs of the claims it
    # quotes, with the libraries that are timed and already on the machine.
    ways = [n for s in tables.answered() for n in tables.candidates(s.question)]
    # A quick answer gives the ways' times alone, undecided, and no advice:
    # it counts nothing. The claims timed on 10^7 values are the full
    # matrix's alone.
    counts = not (brief and quick)
    claims = tables.claims if not brief else [c for c in tables.quoted() if not c.large] if counts else []
    only = tuple(dict.fromkeys(ways + [n for c in claims for n in (c.rung, c.against)])) if brief else None
    libraries = [lib for lib in tables.libraries if (lib.quick or not quick) and (lib.timed or not brief)]
    untimed = frozenset(lib.name for lib in libraries if not lib.timed)

    shaped = [s for s in SHAPES if s != "long"]
    traced_label = "timed" if sizes.traced is None else "traced"
    inputs = [Input(summation, "empty", 0)]
    inputs += [Input(summation, shape, sizes.values, digits) for shape, digits in sizes.shapes]
    inputs += [Input(suite, str(k), k) for suite, ks in sizes.counts.items() for k in ks]
    inputs += [Input(suite, "timed", n) for suite, n in timed.items()]
    inputs += [Input(summation, timed_label(shape), sizes.shaped or timed[summation], shape) for shape in shaped]
    inputs += [Input(suite, traced_label, n) for suite, n in (sizes.traced or {}).items()]
    inputs += [Input(suite, "empty", 0) for suite in sizes.counts]

    # Every rung is counted on each counted input of its suite.
    contenders = [c for c in tables.contenders if c.kind != "tool" and (only is None or c.name in only)]
    labels = {summation: ["empty"] + [s for s, _ in sizes.shapes],
              **{suite: [str(k) for k in ks] for suite, ks in sizes.counts.items()}}
    counted = [Job(lib.name, c.name, label, "file") for lib in libraries for c in contenders
               for label in labels[c.suite] if counts]

    # The rungs of the claims and the answer's ways: their system calls on
    # the smallest counted input and the traced one, which is large enough
    # for many reads of 1 MiB; the times of those decided by a time and of
    # the ways, on the timed input and the empty one (whose time is each
    # one's start-up), from a file and, for the claims timed so, into a
    # pipe. The summation's ways and the rungs of the claims decided by
    # shape are timed on each shape too, and those of the claims timed on
    # 10^7 values on that many in a full matrix, with the first library of
    # each C library, where the timed input is smaller.
    answer_ways = ways if brief else [c.name for s in tables.answered() for c in tables.ways(s.question)]
    names: list[str] = []
    piped: set[str] = set()
    clocked = set(answer_ways)
    for c in claims:
        names += [c.rung, c.against]
        if c.source == "pipe":
            piped.update((c.rung, c.against))
        if c.measure in ("time", "system time"):
            clocked.update((c.rung, c.against))
    shape_names = {n for n in answer_ways if tables.contender[n].suite == summation}
    shape_names.update(n for c in claims if c.by_shape for n in (c.rung, c.against))
    names = list(dict.fromkeys(names + answer_ways))
    clocked.update(shape_names)
    large = {n for c in tables.claims if c.large for n in (c.rung, c.against)}
    kernel: list[str] = []
    if not quick and not brief and large and timed[summation] < KERNEL_VALUES:
        inputs.append(Input(summation, str(KERNEL_VALUES), KERNEL_VALUES))
        for lib in libraries:
            if lib.name not in untimed and all(tables.library(k).c_library != lib.c_library for k in kernel):
                kernel.append(lib.name)
    first = {summation: "empty", **{suite: str(ks[0]) for suite, ks in sizes.counts.items()}}
    traced, jobs = [], []
    for lib in libraries:
        for name in names:
            suite = tables.contender[name].suite
            sources = BOTH if name in piped else FILE
            traced += [Job(lib.name, name, label, source) for source in sources
                       for label in (traced_label, first[suite]) if counts]
            if lib.name in untimed or name not in clocked:
                continue
            jobs += [Job(lib.name, name, label, source) for source in sources for label in ("timed", "empty")]
            if name in shape_names:
                jobs += [Job(lib.name, name, timed_label(shape), "file") for shape in shaped]
            if lib.name in kernel and name in large:
                jobs.append(Job(lib.name, name, str(KERNEL_VALUES), "file"))
    return Matrix(tuple(lib.name for lib in libraries), untimed, not brief, only, not brief, tuple(inputs),
                  tuple(counted), tuple(traced), tuple(jobs), runs or sizes.runs, tuple(kernel))
