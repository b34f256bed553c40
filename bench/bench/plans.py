"""The modes' plans: the sizes each mode counts and times, and its rounds,
as data. A label of an input is its count (values, cases or lines), or
CASESxQUERIES for the ladder's pilefold inputs of other than 100 queries a
case."""

from dataclasses import dataclass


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
    gen_totlin's --digits or all for the whole 64-bit range; pilefold
    cases of 100 queries; lines), its timed inputs a suite (None: each
    suite's timed size of tables/suites.tsv), the values of each other
    shape of summation input it times (None: the summation's timed size),
    the inputs strace counts system calls on (None: the timed ones) and
    its counted rounds."""
    values: int
    piles: tuple[int, ...]
    line_counts: tuple[int, ...]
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
    "quick": MatrixPlan(500, (2, 12), (100, 1000), (("short", "1-2"), ("long", "all")),
                        {"totlin": 100000, "pilefold": 20, "lines": 20000}, 100000, None, 2),
    # the answer alone: one input a suite, large enough that each rung's
    # time stands well above its start-up
    "answer": MatrixPlan(500, (2, 12), (100, 1000), (("short", "1-2"), ("long", "all")),
                         {"totlin": 1000000, "pilefold": 100, "lines": 200000}, 1000000, None, 7),
    # strace slows each call, so system calls are counted on smaller inputs
    # than the timed ones, still large enough for many reads of 1 MiB
    "full": MatrixPlan(5000, (10, 100), (1000, 10000), (("short", "1-2"), ("mid", "9-11"), ("long", "all")),
                       None, None, {"totlin": 200000, "pilefold": 100, "lines": 100000}, 5),
}
