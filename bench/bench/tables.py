"""The tables of bench/tables, read once a run and checked as they are
read: a table that is empty, a line with a field missing or a name that
another table does not know stops the run."""

import os
import re

from .common import TABLES, fail

SUITES = ("totlin", "pilefold", "lines")
KINDS = ("rung", "reference", "program", "tool")
MEASURES = ("instructions", "time", "system time", "system calls")
TIMED_ON = ("timed", "pipe", "large")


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


class Contender:
    def __init__(self, suite: str, name: str, kind: str, what: str, reads: str) -> None:
        if suite not in SUITES or kind not in KINDS:
            fail(f"tables/contenders.tsv: {name}: unknown suite {suite} or kind {kind}")
        self.suite, self.name, self.kind, self.what, self.reads = suite, name, kind, what, reads or None


class Claim:
    """A line of claims.tsv: its id, the claim, the two rungs, the rule
    ("below R" or "within R"), the measure that decides it and where the
    two are timed: their source ("file", or "pipe" for the writing suite's
    output into a pipe) and whether on 10^7 values (large)."""

    def __init__(self, ident: str, claim: str, rung: str, against: str, rule: str, measure: str,
                 timed_on: str) -> None:
        if not re.fullmatch(r"[a-z][a-z0-9_]*", ident):
            fail(f"tables/claims.tsv: '{ident}' is not an id (lower-case letters, digits and _)")
        kind, _, bound = rule.partition(" ")
        if kind not in ("below", "within") or not re.fullmatch(r"[0-9]+(\.[0-9]+)?", bound):
            fail(f"tables/claims.tsv: {ident}: unknown rule '{rule}' (below R or within R)")
        if measure not in MEASURES:
            fail(f"tables/claims.tsv: {ident}: unknown measure '{measure}' ({', '.join(MEASURES)})")
        timed_on = timed_on or "timed"
        if timed_on not in TIMED_ON:
            fail(f"tables/claims.tsv: {ident}: unknown place to time '{timed_on}' ({', '.join(TIMED_ON)})")
        self.id, self.claim, self.rung, self.against, self.rule = ident, claim, rung, against, rule
        self.kind, self.bound, self.measure = kind, float(bound), measure
        self.source = "pipe" if timed_on == "pipe" else "file"
        self.large = timed_on == "large" or measure == "system time"


class Library:
    def __init__(self, name: str, cxx: str, cc: str, package: str, packages: str, prefix: str, quick: str,
                 timed: str) -> None:
        self.name, self.cxx, self.cc, self.package, self.prefix = name, cxx, cc, package, prefix
        self.packages = packages.split(",")
        self.quick, self.timed = quick == "yes", timed == "yes"


class Tables:
    def __init__(self, folder: str = TABLES) -> None:
        self.folder = folder
        self.contenders = [Contender(*row) for row in read_tsv(self.path("contenders.tsv"), 5, 4)]
        self.contender = {c.name: c for c in self.contenders}
        self.claims = [Claim(*row) for row in read_tsv(self.path("claims.tsv"), 7, 6)]
        self.claim_by_id: dict[str, Claim] = {}
        for c in self.claims:
            if c.id in self.claim_by_id:
                fail(f"tables/claims.tsv: the id {c.id} stands on two lines")
            self.claim_by_id[c.id] = c
            for name in (c.rung, c.against):
                if name not in self.contender:
                    fail(f"tables/claims.tsv: {c.id}: contenders.tsv has no rung {name}")
            if self.contender[c.rung].suite != self.contender[c.against].suite:
                fail(f"tables/claims.tsv: {c.id}: {c.rung} and {c.against} are of different suites")
            if c.source == "pipe" and self.contender[c.rung].suite != "lines":
                fail(f"tables/claims.tsv: {c.id}: only the writing suite is timed into a pipe")
            if c.large and self.contender[c.rung].suite != "totlin":
                fail(f"tables/claims.tsv: {c.id}: only the summation is timed on 10^7 values")
        self.libraries = [Library(*row) for row in read_tsv(self.path("libraries.tsv"), 8)]
        self.layers = read_tsv(self.path("layers.tsv"), 3)
        for suite in SUITES:
            if not any(c.suite == suite for c in self.contenders):
                fail(f"tables/contenders.tsv: no contender of the suite {suite}")

    def path(self, name: str) -> str:
        return os.path.join(self.folder, name)

    def claim(self, ident: str) -> Claim:
        """The claim of this id; an id that claims.tsv does not have stops the run."""
        if ident not in self.claim_by_id:
            fail(f"tables/claims.tsv has no claim with the id {ident}")
        return self.claim_by_id[ident]

    def library(self, name: str) -> Library:
        for lib in self.libraries:
            if lib.name == name:
                return lib
        fail(f"tables/libraries.tsv has no library {name}")
