"""Rewriting a run folder's generated files from its raw files.

A run folder holds what the driver wrote as it ran (RAW: the stamp, the
inputs, every timed run, the counts, the memory ceiling, the parse's
costs, what a locale writes, and layers.csv and calls.csv, which are all the run keeps of
callgrind's files, input.txt, the answer's record of a file that the
reader brought, and tables/, a copy of bench/tables as the run read
them) and what the report makes of them: every .md file,
the derived tables (results.csv, claims.csv, timings.csv, matrix.csv,
model.csv) and the charts. The report is a function of the raw files and
bench/tables alone, so rewrite() run on a folder whose generated files
are gone gives them back as the run wrote them:

    python3 -m bench report FOLDER...   (bench/report.sh FOLDER...)

FOLDER is a run folder (with a stamp.txt), such as
bench/results/COMMIT/matrix, or a folder of them, such as
bench/results/COMMIT.
"""

import os
import tempfile
from dataclasses import dataclass
from typing import Callable, List, Tuple

from . import answer, charts, ladder, machine, matrix, publish
from .analysis import LadderAnalysis, analyse
from .common import TABLES_COPY, fail, say
from .data import GIVEN, stamp_of
from .tables import Tables
from .text import QUICK_NOTE

# The files the driver writes as it runs; every other file of a run folder
# is the report's.
RAW = frozenset({"stamp.txt", "inputs.csv", "times.csv", "counts.csv", "syscalls.csv", "ceiling.csv", "locale.txt",
                 "layers.csv", "calls.csv", GIVEN, machine.PARSE_FILE, TABLES_COPY})


@dataclass(frozen=True)
class Report:
    """How a mode's folder is reported: the function that writes its files
    (and its charts' scripts), whether it has charts, and the files the
    driver prints once a run is done."""
    write: Callable[[Tables, str, str], None]
    charts: bool
    shown: Tuple[str, ...]


def ladder_report(tables: Tables, out: str, scratch: str) -> None:
    ladder.write(LadderAnalysis(tables, out), scratch)


def matrix_report(tables: Tables, out: str, scratch: str) -> None:
    a = analyse(tables, out, "matrix", False)
    matrix.write(a, scratch)
    answer.write(a)


def answer_report(tables: Tables, out: str, scratch: str) -> None:
    """The answer, and the claims it decided by shape; a quick one counted
    nothing and tests no advice."""
    a = analyse(tables, out, "answer", stamp_of(out).get("quick") == "1")
    matrix.shapes(a)
    answer.write(a)


def given_report(tables: Tables, out: str, scratch: str) -> None:
    answer.write_given(analyse(tables, out, "input", True))


REPORTS = {
    "ladder": Report(ladder_report, True, ("ladder.md",)),
    "matrix": Report(matrix_report, True, ("matrix.md", "answer.md")),
    "answer": Report(answer_report, False, ("answer.md",)),
    "input": Report(given_report, False, ("answer.md",)),
}


def mode_of(folder: str) -> str:
    """The mode that wrote the run folder, as its stamp names it."""
    path = os.path.join(folder, "stamp.txt")
    mode = stamp_of(folder).get("mode", "")
    if mode not in REPORTS:
        fail(f"{path}: unknown mode '{mode}' ({', '.join(REPORTS)})")
    return mode


def tables_of(folder: str, tables: Tables) -> Tables:
    """The tables the run was run with, as its folder keeps them, so that
    a rung or claim added since changes nothing in its report; tables for
    a folder without a copy."""
    kept = os.path.join(folder, TABLES_COPY)
    return Tables(kept) if os.path.isdir(kept) else tables


def rewrite(tables: Tables, folder: str, scratch: str, draw: bool = True) -> None:
    """Writes every generated file of the run folder from its raw files,
    the charts' scripts into scratch; draw: gnuplot draws the charts."""
    report = REPORTS[mode_of(folder)]
    report.write(tables_of(folder, tables), folder, scratch)
    if draw and report.charts:
        charts.draw(scratch, folder)


def finish(tables: Tables, folder: str, scratch: str) -> None:
    """The report of a run that has just ended, written from its raw files
    as rewrite() writes it, and its main files printed."""
    rewrite(tables, folder, scratch)
    for name in REPORTS[mode_of(folder)].shown:
        with open(os.path.join(folder, name)) as f:
            print(f.read())
    if stamp_of(folder).get("quick") == "1":
        say(QUICK_NOTE)


def check_published(results: str) -> None:
    """Stops a publish whose answer could not choose among every way."""
    publish.answer_of(results)


def publish_docs(results: str, root: str) -> None:
    """The docs' generated sections, rewritten from a published run."""
    publish.main(results, root)


def run_folders(path: str) -> List[str]:
    """The run folders at path: itself, or the folders in it with a stamp."""
    if os.path.exists(os.path.join(path, "stamp.txt")):
        return [path]
    found = []
    if os.path.isdir(path):
        found = sorted(os.path.join(path, name) for name in os.listdir(path)
                       if os.path.exists(os.path.join(path, name, "stamp.txt")))
    if not found:
        fail(f"{path}: neither a run folder (with a stamp.txt) nor a folder of run folders")
    return found


def main(paths: List[str]) -> None:
    """The report entry: rewrites every run folder named, or in a folder
    named."""
    if not paths:
        fail("report needs a run folder, or a folder of them, such as bench/results/COMMIT")
    tables = Tables()
    for path in paths:
        for folder in run_folders(path):
            with tempfile.TemporaryDirectory() as scratch:
                rewrite(tables, folder, scratch)
            say(f"rewritten: {folder}")
