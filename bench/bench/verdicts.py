"""The rule that turns a ratio of two rungs' costs into a verdict: holds,
fails or undecided.

A claim's rule is "below R" (the rung costs less than R times the other)
or "within R" (it costs between 1/R and R times the other).

Exact measures (instructions from callgrind, system calls from strace) give
the same count on every run, so their ratio decides: holds or fails.

Timed measures (CPU time, user plus system; system time alone) move from
run to run. The two rungs run in the same interleaved rounds, so their
times pair up by round. Each rung's time in a round is taken less its own
empty-input run of that round (its start-up), and the ratio is the median
of the rung's net times over the median of the other's. Its interval is a
95% bootstrap interval over the paired rounds: 2000 times, as many rounds
as were run are drawn with replacement, pairs kept together, and the ratio
of the medians of the draw taken; the interval runs from the 2.5th to the
97.5th percentile of those ratios. The draws come from a generator seeded
by the caller (the matrix: by the pair of rungs, the library and the
input), so that the same times give the same interval.
The rounds are timed in passes, each on inputs written afresh; a pass
can sit apart from the other as a whole, which draws over both do not
show, so the interval is widened where needed to hold each pass's own
ratio of medians.

Once start-up is subtracted, a rung far cheaper than the other can have a
net median at or below zero, in the whole run or in some draws: its time
is then below what the clock resolves, which is less than any positive
fraction of the other's. Such a median counts as a ratio of zero, at the
bottom of the interval, so that it supports a "below" claim instead of
leaving it undecided (and puts a "within" claim's interval below 1/R). A
median of the other rung (the divisor) at or below zero gives no ratio:
the interval is None and the claim undecided.

A "below R" claim holds when the whole interval is below R and fails when
it is all at R or above; a "within R" claim holds when the whole interval
lies within 1/R to R and fails when it lies wholly outside; anything else,
and every timed verdict of a quick run, is undecided.
"""

import math
import random
import statistics
import zlib
from dataclasses import dataclass
from typing import Literal, Protocol

from .plans import KERNEL_VALUES
from .tables import Claim

DRAWS = 2000
Said = Literal["holds", "fails", "undecided"]
Rule = Literal["below", "within"]
# How the answer words each verdict, for a reader without the claims
# table at hand.
WORDS: dict[Said, str] = {"holds": "true here", "fails": "false here", "undecided": "not settled by this run"}

Pair = tuple[float, float]  # a round's times of the two rungs
Interval = tuple[float, float, float]  # a ratio, and its interval's low and high ends


@dataclass(frozen=True)
class Verdict:
    """A claim's verdict with one library, as the report quotes it: the
    verdict, the ratio of instructions (None where the other rung runs too
    few to divide by), the ratio of times as text (or why there is none),
    whether the two were timed, the size they were timed at, the deciding
    ratio as quoted ("0.42 [0.40, 0.44]"), how start-up was dealt with,
    the ends of the interval of the ratio of times, and the ratios of the
    other measures."""
    verdict: Said
    instructions: float | None
    time: str
    timed: bool
    size: str
    decided: str
    startup: str
    low: str
    high: str
    others: tuple[str, ...] = ()


class Rounds(Protocol):
    """What the rules need of a rung's timed runs (data.Timing): each
    counted round's CPU and system time, and the timing pass of each."""
    rounds: dict[int, tuple[float, float]]
    passes: dict[int, int]


def decide(kind: Rule, bound: float, lo: float, hi: float) -> Said:
    """The verdict for a ratio known to lie between lo and hi."""
    if kind == "below":
        return "holds" if hi < bound else "fails" if lo >= bound else "undecided"
    if 1 / bound <= lo and hi <= bound:
        return "holds"
    return "fails" if lo > bound or hi < 1 / bound else "undecided"


# The measures that count rather than time: their ratio is exact.
COUNTED = ("instructions", "system calls")


def judge(c: Claim, quick: bool, counted: float | None, timed: Interval | None, values: int | None = None) -> Said:
    """A claim's verdict, the one rule for every claim: by the ratio of its
    counts where its measure counts, else by the interval of its timed
    ratio; undecided where the ratio it needs is None, for every timed
    measure in a quick run, whose times are mostly start-up, and for a
    claim timed on 10^7 values (large) that was timed on fewer values."""
    if c.measure in COUNTED:
        return "undecided" if counted is None else decide(c.kind, c.bound, counted, counted)
    if timed is None or quick or (c.large and values is not None and values < KERNEL_VALUES):
        return "undecided"
    return decide(c.kind, c.bound, timed[1], timed[2])


def common_rounds(*runs: Rounds) -> list[int]:
    """The rounds that every one of the runs has."""
    return sorted(set.intersection(*(set(t.rounds) for t in runs)))


def net_pairs(a: Rounds, b: Rounds, a_empty: Rounds, b_empty: Rounds, which: int) -> list[Pair]:
    """The paired rounds of two rungs: each round's time (which 0: CPU,
    1: system) of each, less its empty-input run of the same round."""
    return [(a.rounds[r][which] - a_empty.rounds[r][which], b.rounds[r][which] - b_empty.rounds[r][which])
            for r in common_rounds(a, b, a_empty, b_empty)]


def pairs(a: Rounds, b: Rounds, which: int) -> list[Pair]:
    """The paired rounds of two rungs, start-up included."""
    return [(a.rounds[r][which], b.rounds[r][which]) for r in common_rounds(a, b)]


def passes(*runs: Rounds) -> list[int]:
    """The timing pass of each round that every one of the runs has, in
    the order of pairs and net_pairs."""
    return [runs[0].passes.get(r, 1) for r in common_rounds(*runs)]


def median_ratio(a: float, b: float) -> float | None:
    """The ratio of two medians: zero where the first is at or below zero
    (below the clock's resolution), None where the second is."""
    if b <= 0:
        return None
    return max(a, 0.0) / b


def interval(pairs: list[Pair], seed: str, passes: list[int] | None = None) -> Interval | None:
    """The ratio of the medians over paired rounds and its 95% bootstrap
    interval, widened where needed to hold the ratio of each timing pass
    (passes gives each pair's); a median of the first rung at or below
    zero counts as a ratio of zero, and the whole is None where a median
    of the second is at or below zero, in the rounds, a pass or any
    draw."""
    if len(pairs) < 2:
        return None
    ratio = median_ratio(statistics.median(p[0] for p in pairs), statistics.median(p[1] for p in pairs))
    if ratio is None:
        return None
    rng = random.Random(zlib.crc32(seed.encode()))
    n, ratios = len(pairs), []
    for _ in range(DRAWS):
        draw = [pairs[rng.randrange(n)] for _ in range(n)]
        got = median_ratio(statistics.median(p[0] for p in draw), statistics.median(p[1] for p in draw))
        if got is None:
            return None
        ratios.append(got)
    ratios.sort()
    lo, hi = ratios[int(0.025 * DRAWS)], ratios[int(0.975 * DRAWS) - 1]
    for got in pass_ratios(pairs, passes or []):
        if got is None:
            return None
        lo, hi = min(lo, got), max(hi, got)
    return ratio, lo, hi


def pass_ratios(pairs: list[Pair], passes: list[int]) -> list[float | None]:
    """Each timing pass's own ratio of medians, passes in order (None where
    the second rung's median there is at or below zero)."""
    got = []
    for each in sorted(set(passes)):
        own = [p for p, q in zip(pairs, passes) if q == each]
        got.append(median_ratio(statistics.median(p[0] for p in own), statistics.median(p[1] for p in own)))
    return got


def places(lo: float, hi: float) -> int:
    """Decimals the interval supports: down to the place of its width's
    first digit, at least one and at most four."""
    width = hi - lo
    if width <= 0:
        return 4
    return min(max(-math.floor(math.log10(width)), 1), 4)


def apart(a: tuple[float, float, float], b: tuple[float, float, float]) -> bool:
    """Whether two rungs' runs are told apart: their quartile ranges do not
    overlap."""
    return a[2] < b[0] or b[2] < a[0]
