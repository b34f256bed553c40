"""The rule that turns a ratio of two rungs' costs into a verdict: holds,
fails or undecided.

A claim's rule is "below R" (the rung costs less than R times the other)
or "within R" (it costs between 1/R and R times the other).

Exact measures (instructions from callgrind, system calls from strace) give
the same count on every run, so their ratio decides: holds or fails.

Timed measures (CPU time, user plus system; system time alone) move from
run to run. Their ratio is the ratio of the medians, and the two rungs are
told apart only as far as their runs are: the ratio's band runs from the
rung's lower quartile over the other's upper quartile to its upper quartile
over the other's lower quartile. A "below R" claim holds when the whole
band is below R and fails when the whole band is at R or above; a "within
R" claim holds when the whole band lies within 1/R to R and fails when it
lies wholly outside; anything else, and every timed verdict of a quick run,
is undecided.
"""

EXACT = ("instructions", "system calls")
TIMED = ("time", "system time")


def parse_rule(rule):
    kind, _, bound = rule.partition(" ")
    if kind not in ("below", "within"):
        raise ValueError(f"unknown rule '{rule}'")
    return kind, float(bound)


def decide(rule, lo, hi):
    """The verdict for a ratio known to lie between lo and hi."""
    kind, bound = parse_rule(rule)
    if kind == "below":
        return "holds" if hi < bound else "fails" if lo >= bound else "undecided"
    if 1 / bound <= lo and hi <= bound:
        return "holds"
    return "fails" if lo > bound or hi < 1 / bound else "undecided"


def exact(rule, ratio):
    return "undecided" if ratio is None else decide(rule, ratio, ratio)


def timed(rule, a, b, quick=False):
    """a and b: the quartiles (lower, median, upper) of the two rungs' runs.
    Returns the ratio of the medians and the verdict."""
    if a is None or b is None or not b[1]:
        return None, "undecided"
    ratio = a[1] / b[1]
    if quick or not b[0]:
        return ratio, "undecided"
    return ratio, decide(rule, a[0] / b[2], a[2] / b[0])


def apart(a, b):
    """Whether two rungs' runs are told apart: their quartile ranges do not
    overlap."""
    return a[2] < b[0] or b[2] < a[0]
