"""Two runs side by side: each claim's deciding ratio, with its interval,
and its verdict, library by library, as each of two run folders gives
them (two commits, or two machines), and which verdicts changed:

    python3 -m bench compare A B   (bench/compare.sh A B)

A and B are matrix or answer run folders, or folders that hold a matrix
run folder, such as bench/results/COMMIT. Each folder's verdicts are
decided again from its raw files and the tables it keeps, by the code
that writes its report; the folders are not changed."""

import os
from dataclasses import dataclass

from . import report
from .analysis import analyse
from .common import fail
from .data import stamp_of
from .tables import Tables
from .text import table
from .verdicts import WORDS, Verdict

MODES = ("matrix", "answer")  # the modes whose folders decide claims


@dataclass(frozen=True)
class Side:
    """What one run folder says: where it is, its commit and date, its
    libraries in order and the claims' ids and wording, and its verdicts
    by (claim, library)."""
    folder: str
    said: str
    libraries: list[str]
    claims: dict[str, str]
    verdicts: dict[tuple[str, str], Verdict]


@dataclass(frozen=True)
class Row:
    """A claim with a library in both runs; status is same, changed, or
    only in A or B where the other run did not decide it."""
    claim: str
    library: str
    a: str
    b: str
    status: str


def run_folder(path: str) -> str:
    """The matrix or answer run folder at path, or the matrix folder in it."""
    for folder in (path, os.path.join(path, "matrix")):
        if os.path.exists(os.path.join(folder, "stamp.txt")):
            if report.mode_of(folder) not in MODES:
                fail(f"{folder}: compare takes a matrix or answer run folder, not a {report.mode_of(folder)} one")
            return folder
    fail(f"{path}: neither a matrix nor an answer run folder, nor a folder that holds a matrix one")


def side(path: str, tables: Tables) -> Side:
    """A run folder's verdicts, decided again from its raw files; nothing
    is written."""
    folder = run_folder(path)
    if stamp_of(folder).get("quick") == "1" and report.mode_of(folder) == "answer":
        fail(f"{folder}: a quick answer run tests no claims")
    kept, mode = report.tables_of(folder, tables), report.mode_of(folder)
    a = analyse(kept, folder, mode, False)
    stamp = a.run.stamp
    claims = {c.id: c.claim for c in (kept.claims if mode == "matrix" else kept.quoted())}
    return Side(folder, f"{stamp['commit']}, {stamp['date']}", a.libs, claims, a.verdicts)


def said(v: Verdict | None) -> str:
    return f"{WORDS[v.verdict]}: {v.decided}" if v else "not in this run"


def compare(a: Side, b: Side) -> list[Row]:
    """A row a claim and library that either run decided, in the first
    run's order, then the second's."""
    claims = list(dict.fromkeys(list(a.claims) + list(b.claims)))
    libraries = list(dict.fromkeys(a.libraries + b.libraries))
    rows = []
    for ident in claims:
        for lib in libraries:
            va, vb = a.verdicts.get((ident, lib)), b.verdicts.get((ident, lib))
            if va is None and vb is None:
                continue
            status = "only in B" if va is None else "only in A" if vb is None else \
                "same" if va.verdict == vb.verdict else "changed"
            rows.append(Row(ident, lib, said(va), said(vb), status))
    return rows


def main(paths: list[str]) -> None:
    if len(paths) != 2:
        fail("compare takes two run folders: compare A B")
    tables = Tables()
    a, b = (side(path, tables) for path in paths)
    rows = compare(a, b)
    print(f"A: {a.folder} ({a.said})\nB: {b.folder} ({b.said})\n")
    print("\n".join(table(["claim", "library", "A", "B", "verdict"], "lllll",
                          [[r.claim, r.library, r.a, r.b, r.status] for r in rows])))
    both = [r for r in rows if not r.status.startswith("only")]
    changed = [r for r in both if r.status == "changed"]
    print(f"{len(changed)} of the {len(both)} verdicts both runs give changed" + (": " + "; ".join(
        f"{r.claim} with {r.library}" for r in changed) if changed else "."))
