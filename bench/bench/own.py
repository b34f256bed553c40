"""The answer for a file that the reader brings (answer --input FILE): the
file is checked against the summation format and summed here, then the
advised ways of reading integers are timed on it with each library, and
the answer's table of reading integers and the readers' speed are
written for it.

The format: the first token is the count, a signed 32-bit integer, then
that many values, each a signed 64-bit integer; a number is decimal
digits with an optional leading sign, leading zeros allowed, and tokens
are split by any whitespace (space, tab, line end, CR, VT, FF). Whatever
follows the last value that the count calls for is not read, and a count
of 0 or less calls for no value. The sum is added modulo 2^64 and written
as signed. A token that is not a number, a number out of its range, no
count or fewer values than the count are malformed."""

import os
import re
import shutil
import time
from dataclasses import dataclass

from . import driver, plans
from .common import INPUTS, duration, elapsed, fail, say, say_line, warn
from .data import GIVEN, GIVEN_LABEL as LABEL, Job
from .jobs import PASSES, Progress, in_passes
from .tables import Tables


COUNT_RANGE = (-(1 << 31), (1 << 31) - 1)  # the count: a signed 32-bit integer
VALUE_RANGE = (-(1 << 63), (1 << 63) - 1)  # each value: a signed 64-bit integer
NUMBER = re.compile(rb"[+-]?[0-9]+")
WORD = re.compile(rb"[^ \t\n\r\v\f]+")  # a token: what lies between whitespace
SHOWN = 40  # a message quotes at most so many bytes of a token
# The counted rounds, but for --quick's and --runs: as many as fit in BUDGET
# seconds going by the first round, from LEAST to the answer's own, in
# whole passes (plan_rounds).
LEAST, BUDGET = 3, 120.0


@dataclass(frozen=True)
class Checked:
    """A well-formed file: its count (where it stands, and its token), the
    sum of its values, and where a token past the last value stands, if
    one does."""
    count: int
    count_at: tuple[int, int, str]  # line, column, the token as quoted
    sum: int
    extra: tuple[int, int] | None  # line and column of the first token past the values


def quoted(token: bytes) -> str:
    """A token as a message quotes it: printable ASCII as it is, other bytes
    (and the quote and the backslash) escaped, cut after SHOWN bytes."""
    text = "".join(chr(b) if 32 <= b < 127 and b not in b'"\\' else f"\\x{b:02x}" for b in token[:SHOWN])
    return text + ("..." if len(token) > SHOWN else "")


def column(line: bytes, index: int) -> int:
    """The column (in bytes, from 1) of the line's token of this index."""
    return [found.start() + 1 for found in WORD.finditer(line)][index]


def number(path: str, at: tuple[int, int], token: bytes, what: str, bounds: tuple[int, int]) -> int:
    """The token as an integer within bounds; else the run stops, naming the
    file, the place and the token."""
    line, column = at
    if not NUMBER.fullmatch(token):
        fail(f'{path}:{line}:{column}: {what} is not a number: "{quoted(token)}"')
    width = bounds[1].bit_length() + 1
    # No value in range has more than 19 digits past its leading zeros;
    # longer ones are not handed to int(), which refuses very long ones.
    digits = token.lstrip(b"+-").lstrip(b"0")
    value = int(token) if len(digits) <= 19 else bounds[1] + 1
    if not bounds[0] <= value <= bounds[1]:
        fail(f'{path}:{line}:{column}: {what} is out of the signed {width}-bit range: "{quoted(token)}"')
    return value


def check(path: str) -> Checked:
    """Checks the file token by token, line by line (a line ends at LF), and
    sums its values modulo 2^64; a malformed file stops the run with one
    message that names the file and the line, and the column and the token
    where there is one."""
    if not os.path.isfile(path):
        fail(f"{path}: no such file")
    count: int | None = None
    count_at = (1, 1, "")
    seen = total = 0
    low, high = VALUE_RANGE
    with open(path, "rb") as f:
        for line_number, line in enumerate(f, 1):
            # bytes.split() splits at exactly the six whitespace bytes.
            for index, token in enumerate(line.split()):
                if count is None:
                    at = (line_number, column(line, index))
                    count = number(path, at, token, "the count", COUNT_RANGE)
                    count_at = (*at, quoted(token))
                elif seen < count:
                    seen += 1
                    # The common case at full speed; number() says what is
                    # wrong with any other token, or takes one with leading
                    # zeros past 20 bytes.
                    value = int(token) if len(token) <= 20 and NUMBER.fullmatch(token) else None
                    if value is None or not low <= value <= high:
                        value = number(path, (line_number, column(line, index)), token,
                                       f"value {seen} of {count}", VALUE_RANGE)
                    total += value
                else:
                    return Checked(count, count_at, wrapped(total), (line_number, column(line, index)))
    if count is None:
        fail(f"{path}:1:1: no count: the file holds no token")
    if seen < count:
        at_line, at_column, said = count_at
        fail(f'{path}:{at_line}:{at_column}: the count calls for {count} value{"s" if count != 1 else ""}, but '
             f'the file holds {seen}: "{said}"')
    return Checked(count, count_at, wrapped(total), None)


def wrapped(total: int) -> int:
    """A sum added modulo 2^64, as a signed 64-bit integer."""
    return (total + (1 << 63)) % (1 << 64) - (1 << 63)


# --- the run ---------------------------------------------------------------------------
def run(opts: driver.Options, tables: Tables) -> None:
    path = opts.input or ""
    say(f"== checking {path}" + (f" ({os.path.getsize(path)} bytes)" if os.path.isfile(path) else ""))
    started = time.monotonic()
    got = check(path)
    line, column, token = got.count_at
    if got.count <= 0:
        fail(f'{path}:{line}:{column}: a count of 0 or less calls for no value, so there is nothing to time: '
             f'"{token}"')
    say(f"   well formed: {got.count} values, their sum {got.sum} ({duration(time.monotonic() - started)})")
    if got.extra:
        warn(f"{path}:{got.extra[0]}:{got.extra[1]}: tokens past the last value that the count calls for, which "
             "no rung reads")
    driver.check_answer_load(opts)
    m = driver.Mode(opts, tables, "input")
    suite = tables.summation  # the suite whose input format check() knows
    readers = tables.candidates(tables.suite[suite].question)
    # As the answer mode: the libraries that are timed and already here, with
    # only the ways the answer chooses among and sets beside the chosen one.
    libraries = []
    for lib in tables.libraries:
        if lib.timed and (lib.quick or not opts.quick):
            if m.build(lib.name, fetch=False, only=readers) is not None:
                libraries.append(lib.name)
    if not libraries:
        fail("no library could be built")
    r = m.runner
    say(f"== the inputs: {path} and an empty one, into {INPUTS}")
    r.input(suite, "empty", 0)
    base = os.path.join(INPUTS, f"{suite}-{LABEL}")
    if not (os.path.exists(base + ".in") and os.path.samefile(path, base + ".in")):
        shutil.copyfile(path, base + ".in")
    with open(base + ".expected", "w") as f:
        f.write(f"{got.sum}\n")
    r.input_units[suite, LABEL] = got.count
    r.inputs.append([suite, LABEL, "given", got.count, os.path.getsize(base + ".in")])

    jobs: list[Job] = [Job(lib, name, label, "file") for lib in libraries for name in readers if r.has(lib, name)
                       for label in (LABEL, "empty")]
    set_aside, spent = check_round(m, jobs, path)
    kept = [job for job in jobs if (job.library, job.contender) not in set_aside]
    if not kept:
        fail(f"no rung reads {path} right: " + "; ".join(f"{lib} {name}: {why}"
                                                         for (lib, name), why in set_aside.items()))
    # The first round ran every job once, as each round does.
    round_seconds = sum(spent[job] for job in kept)
    rounds, chosen = plan_rounds(opts, round_seconds)
    expected = round_seconds * (rounds + 1)
    rungs, libs = len({job.contender for job in kept}), len({job.library for job in kept})
    say(f"== timing {len(kept)} runs a round ({rungs} rungs with {libs} libraries, on "
        f"{os.path.basename(path)} and on an empty input), a round about {duration(round_seconds)} going by "
        f"the first: a warm-up round and {rounds} counted rounds ({chosen}) should take about "
        f"{duration(expected)}, to end {duration(elapsed() + expected)} into the run, the machine's costs and the "
        "report a few seconds after:", end="")
    started = time.monotonic()
    counted = m.time(kept, rounds)
    took = time.monotonic() - started
    say(f"   timed in {duration(took)}, expected {duration(expected)}")
    r.check()
    m.rounds_said = str(counted)
    with open(os.path.join(m.out, GIVEN), "w") as f:
        rows = [("file", os.path.abspath(path)), ("values", str(got.count)), ("sum", str(got.sum)),
                ("extra", f"{got.extra[0]}:{got.extra[1]}" if got.extra else ""),
                ("round_seconds", f"{round_seconds:.1f}"), ("rounds_chosen", chosen),
                ("expected_seconds", f"{expected:.1f}"), ("took_seconds", f"{took:.1f}")]
        rows += [("set_aside", f"{lib}\t{name}\t{why}") for (lib, name), why in sorted(set_aside.items())]
        f.write("".join(f"{key}\t{value}\n" for key, value in rows))
    m.report()
    m.publish_out()


def check_round(m: driver.Mode, jobs: list[Job], path: str) -> tuple[dict[tuple[str, str], str], dict[Job, float]]:
    """Each job once, one after another, for its answer: a rung that fails
    or answers wrong with a library, on the file or the empty input, is set
    aside with why. Returns those set aside and how long each job took,
    from which the rounds are planned."""
    r = m.runner
    say(f"== the first round: each of {len(jobs)} runs once, its answer checked against the sum "
        f"({duration(elapsed())} in)")
    set_aside: dict[tuple[str, str], str] = {}
    spent: dict[Job, float] = {}
    with Progress("checking", len(jobs)) as progress:
        for job in jobs:
            before, started = len(r.failures), time.monotonic()
            status = r.run("check", job)[4]
            spent[job] = time.monotonic() - started
            lib, name, label, _ = job
            if len(r.failures) > before:
                why = f"exits with status {status}" if status != "0" else "answers wrong"
                on = os.path.basename(path) if label == LABEL else "an empty input"
                set_aside[lib, name] = "; ".join(filter(None, [set_aside.get((lib, name)), f"{why} on {on}"]))
                del r.failures[before:]
            progress.step()
    for (lib, name), why in sorted(set_aside.items()):
        say_line(f"   set aside: {lib} {name}: {why}")
    return set_aside, spent


def plan_rounds(opts: driver.Options, round_seconds: float) -> tuple[int, str]:
    """The counted rounds, a whole number a pass as time_rounds takes them,
    and how they were chosen: --runs (rounded up), the quick answer's, or
    as many as fit in BUDGET seconds with the warm-up round, from LEAST to
    the answer's own (rounded down)."""
    def whole(n: int) -> int:
        return max(PASSES, n // PASSES * PASSES)

    if opts.runs:
        rounds = in_passes(opts.runs)
        return rounds, "as --runs asks" + (f", in whole passes of {PASSES}" if rounds != opts.runs else "")
    if opts.quick:
        return whole(plans.MATRIX["quick"].runs), "a quick run's"
    least, most = in_passes(LEAST), whole(plans.MATRIX["answer"].runs)
    fit = int(BUDGET / max(round_seconds, 1e-3)) - 1
    if fit < least:
        return least, f"the least, though {least + 1} rounds take more than {duration(BUDGET)}"
    return min(most, whole(fit)), f"as many as fit in {duration(BUDGET)} in passes of {PASSES}, at most {most}"
