"""The tables of bench/tables, read once a run and checked as they are
read: a table that is empty, a line with a field missing or a name that
another table does not know stops the run. Each fact (a suite's unit, a
library's family, whether a contender can use a pipe) lives in one
column of one table, and the code asks the table for it."""

import os
import re
from dataclasses import dataclass
from typing import Literal, cast

from .common import TABLES, fail

Kind = Literal["rung", "reference", "program", "tool"]
Standard = Literal["C", "C++", "no"]
Popular = Literal["default", "advice"]
Measure = Literal["instructions", "time", "system time", "system calls"]
Family = Literal["libstdc++", "libc++", "C-only"]
KINDS = ("rung", "reference", "program", "tool")
MEASURES = ("instructions", "time", "system time", "system calls")
TIMED_ON = ("timed", "pipe", "large", "ladder")
FAMILIES = ("libstdc++", "libc++", "C-only")
C_LIBRARIES = ("glibc", "musl")
PIPE_ENDS = ("input", "output")
STANDARDS = ("C", "C++", "no")
POPULAR = ("default", "advice", "-")
QUOTED = ("yes", "shapes", "-")


def read_tsv(path: str, fields: int, least: int | None = None) -> list[list[str]]:
    """A table's lines but comments and blank ones, split by tabs into at
    most so many fields; a line of fewer than least fields (all of them by
    default) stops the run, shorter ones are padded with ''."""
    least = fields if least is None else least
    rows: list[list[str]] = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith("#"):
                continue
            row = line.rstrip("\n").split("\t", fields - 1)
            if len(row) < least or any(not cell for cell in row[:least]):
                fail(f"{path}:{number}: needs {least} fields split by tabs: {line.rstrip()}")
            rows.append(row + [""] * (fields - len(row)))
    if not rows:
        fail(f"{path}: no lines")
    return rows


def yes_no(table: str, name: str, column: str, value: str) -> bool:
    if value not in ("yes", "no"):
        fail(f"tables/{table}: {name}: {column} is yes or no, not '{value}'")
    return value == "yes"


@dataclass(frozen=True)
class Suite:
    """A line of suites.tsv: what a suite's figures count and how its jobs
    use a pipe."""
    name: str
    unit: str  # what a figure per unit counts: "value"
    units: str  # the same, more than one: "values"
    counts: str  # what the count of an input's label counts: "cases" for pilefold
    title: str  # the suite's heading in the tables
    moves: Literal["read", "written"]  # which bytes MB/s counts
    pipe: Literal["input", "output"]  # which end goes through a pipe when a job's source is one
    large: bool  # whether the claims of tables/claims.tsv can be timed on its large input
    timed: int  # the count a full matrix's timed input is made of (gen_NAME's count)
    least: int  # the units a timed input needs to count as of that size
    ladder: str  # the title of its table and chart in the ladder
    chart: str  # the file name of its chart in the ladder, without .png
    question: str  # the question of the answer its ways answer: read, write or interleaved
    asked: str  # the question as the answer's tables title it

    def size(self, units: int) -> str:
        """A count of units as the tables say it: "10000000 values"."""
        return f"{units} {self.units}"


@dataclass(frozen=True)
class Contender:
    """A line of contenders.tsv."""
    suite: str
    name: str
    kind: Kind
    pipe: bool  # whether it can take its input through a pipe (or write its output into one)
    question: str | None  # the question it is a way to answer, if any
    standard: Standard  # C or C++: written with that standard library's facilities alone; else no
    popular: Popular | None  # default or advice, where readers write it
    use: str  # how the answer names it
    what: str
    reads: str | None  # pilefold: the reference that reads as this one does and writes nothing


@dataclass(frozen=True)
class Claim:
    """A line of claims.tsv: its id, the claim, the two rungs, the rule
    ("below R" or "within R"), the measure that decides it and where the
    two are timed: their source ("file", or "pipe"), whether on the
    suite's large input (large), and which run decides it (scope: matrix,
    or ladder for the claims about the programs, on the ladder's input
    ladder_input, or its largest of the suite where None)."""
    id: str
    claim: str
    rung: str
    against: str
    rule: str
    kind: Literal["below", "within"]
    bound: float
    measure: Measure
    source: Literal["file", "pipe"]
    large: bool
    scope: Literal["matrix", "ladder"]
    ladder_input: str | None
    quoted: bool  # whether the answer quotes it
    by_shape: bool  # whether it is decided on each shape of summation input too


def claim_of(ident: str, claim: str, rung: str, against: str, rule: str, measure: str, quoted: str,
             timed_on: str) -> Claim:
    if not re.fullmatch(r"[a-z][a-z0-9_]*", ident):
        fail(f"tables/claims.tsv: '{ident}' is not an id (lower-case letters, digits and _)")
    kind, _, bound = rule.partition(" ")
    if kind not in ("below", "within") or not re.fullmatch(r"[0-9]+(\.[0-9]+)?", bound):
        fail(f"tables/claims.tsv: {ident}: unknown rule '{rule}' (below R or within R)")
    if measure not in MEASURES:
        fail(f"tables/claims.tsv: {ident}: unknown measure '{measure}' ({', '.join(MEASURES)})")
    if quoted not in QUOTED:
        fail(f"tables/claims.tsv: {ident}: answer is {', '.join(QUOTED)}, not '{quoted}'")
    timed_on, _, ladder_input = (timed_on or "timed").partition(" ")
    if timed_on not in TIMED_ON or (ladder_input and timed_on != "ladder"):
        fail(f"tables/claims.tsv: {ident}: unknown place to time '{timed_on}' ({', '.join(TIMED_ON)})")
    return Claim(ident, claim, rung, against, rule, cast(Literal["below", "within"], kind), float(bound),
                 cast(Measure, measure),
                 "pipe" if timed_on == "pipe" else "file", timed_on == "large" or measure == "system time",
                 "ladder" if timed_on == "ladder" else "matrix", ladder_input or None, quoted != "-",
                 quoted == "shapes")


@dataclass(frozen=True)
class Library:
    """A line of libraries.tsv."""
    name: str
    family: Family  # the rungs written in C alone for C-only
    c_library: Literal["glibc", "musl"]
    cxx: str
    cc: str
    package: str
    packages: tuple[str, ...]
    prefix: str
    quick: bool
    timed: bool


def library_of(name: str, family: str, c_library: str, cxx: str, cc: str, package: str, packages: str,
               prefix: str, quick: str, timed: str) -> Library:
    if family not in FAMILIES or c_library not in C_LIBRARIES:
        fail(f"tables/libraries.tsv: {name}: unknown family {family} ({', '.join(FAMILIES)}) or C library "
             f"{c_library} ({', '.join(C_LIBRARIES)})")
    return Library(name, cast(Family, family), cast(Literal["glibc", "musl"], c_library), cxx, cc, package,
                   tuple(packages.split(",")), prefix,
                   yes_no("libraries.tsv", name, "quick", quick), yes_no("libraries.tsv", name, "timed", timed))


class Tables:
    def __init__(self, folder: str = TABLES) -> None:
        self.folder = folder
        self.suites = []
        for name, unit, units, counts, title, moves, pipe, large, timed, least, ladder, chart, question, asked \
                in read_tsv(self.path("suites.tsv"), 14):
            if moves not in ("read", "written") or pipe not in PIPE_ENDS or not (timed + least).isdigit():
                fail(f"tables/suites.tsv: {name}: moves is read or written, pipe input or output, timed and least "
                     "are counts")
            self.suites.append(Suite(name, unit, units, counts, title, cast(Literal["read", "written"], moves),
                                     cast(Literal["input", "output"], pipe),
                                     yes_no("suites.tsv", name, "large", large), int(timed), int(least), ladder,
                                     chart, question, asked))
        self.suite = {s.name: s for s in self.suites}
        # The summation: the one suite with a large input, whose inputs also
        # come in shapes and whose rungs the layers split.
        with_large = [s.name for s in self.suites if s.large]
        if len(with_large) != 1:
            fail(f"tables/suites.tsv: one suite has a large input, the summation, not {len(with_large)}")
        self.summation = with_large[0]
        self.contenders = []
        for suite, name, kind, pipe, question, standard, popular, use, what, reads in read_tsv(
                self.path("contenders.tsv"), 10, 9):
            if suite not in self.suite or kind not in KINDS:
                fail(f"tables/contenders.tsv: {name}: unknown suite {suite} or kind {kind}")
            if question not in (self.suite[suite].question, "-") or standard not in STANDARDS \
                    or popular not in POPULAR or (question == "-") != (use == "-"):
                fail(f"tables/contenders.tsv: {name}: question is its suite's ({self.suite[suite].question}) or -, "
                     f"standard {', '.join(STANDARDS)}, popular {', '.join(POPULAR)}, and use - where question is")
            self.contenders.append(Contender(suite, name, cast(Kind, kind),
                                             yes_no("contenders.tsv", name, "pipe", pipe),
                                             None if question == "-" else question, cast(Standard, standard),
                                             None if popular == "-" else cast(Popular, popular), use, what,
                                             reads or None))
        self.contender = {c.name: c for c in self.contenders}
        every = [claim_of(*row) for row in read_tsv(self.path("claims.tsv"), 8, 7)]
        # The matrix decides its claims, the ladder those about the programs.
        self.claims = [c for c in every if c.scope == "matrix"]
        self.ladder_claims = [c for c in every if c.scope == "ladder"]
        self.claim_by_id: dict[str, Claim] = {}
        for c in every:
            if c.id in self.claim_by_id:
                fail(f"tables/claims.tsv: the id {c.id} stands on two lines")
            self.claim_by_id[c.id] = c
            for name in (c.rung, c.against):
                if name not in self.contender:
                    fail(f"tables/claims.tsv: {c.id}: contenders.tsv has no rung {name}")
            rung, against = self.contender[c.rung], self.contender[c.against]
            if rung.suite != against.suite:
                fail(f"tables/claims.tsv: {c.id}: {c.rung} and {c.against} are of different suites")
            if c.source == "pipe" and not (rung.pipe and against.pipe):
                fail(f"tables/claims.tsv: {c.id}: contenders.tsv says that {c.rung} or {c.against} cannot use a pipe")
            if c.large and not self.suite[rung.suite].large:
                fail(f"tables/claims.tsv: {c.id}: suites.tsv has no large input for the suite {rung.suite}")
        self.libraries = [library_of(*row) for row in read_tsv(self.path("libraries.tsv"), 10)]
        self.layers = read_tsv(self.path("layers.tsv"), 3)
        for s in self.suites:
            if not any(c.suite == s.name for c in self.contenders):
                fail(f"tables/contenders.tsv: no contender of the suite {s.name}")

    def path(self, name: str) -> str:
        return os.path.join(self.folder, name)

    def of(self, contender: str) -> Suite:
        """The suite of a contender."""
        return self.suite[self.contender[contender].suite]

    def claim(self, ident: str) -> Claim:
        """The claim of this id; an id that claims.tsv does not have stops the run."""
        if ident not in self.claim_by_id:
            fail(f"tables/claims.tsv has no claim with the id {ident}")
        return self.claim_by_id[ident]

    def ways(self, question: str) -> list[Contender]:
        """The ways of a question, in the table's order."""
        return [c for c in self.contenders if c.question == question]

    def standard_ways(self, question: str) -> list[Contender]:
        """The ways of a question that the answer chooses among: the rungs
        written with a standard library's facilities alone."""
        return [c for c in self.ways(question) if c.standard != "no" and c.kind == "rung"]

    def candidates(self, question: str) -> list[str]:
        """The ways of a question that the answer times: those it chooses
        among and the popular ones it sets beside them."""
        standard = self.standard_ways(question)
        return [c.name for c in self.ways(question) if c in standard or c.popular]

    def answered(self) -> list[Suite]:
        """The suites whose ways answer a question, in the table's order."""
        return [s for s in self.suites if self.ways(s.question)]

    def quoted(self) -> list[Claim]:
        """The claims the answer quotes, in the table's order."""
        return [c for c in self.claims if c.quoted]

    def library(self, name: str) -> Library:
        for lib in self.libraries:
            if lib.name == name:
                return lib
        fail(f"tables/libraries.tsv has no library {name}")
