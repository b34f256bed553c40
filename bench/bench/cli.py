"""The bench's one driver: `python3 -m bench MODE [OPTION...]`, or the
script of bench/ named for the mode. `bench MODE --help` says what MODE
does and takes; how long the published runs took is read from their
stamps.

A full run (no option) of a committed tree writes its report (tables,
CSVs, charts, its stamp and a copy of bench/tables) into
bench/results/COMMIT/MODE once it has succeeded; any other run writes
into build/bench/results/LABEL/MODE (BENCH_BUILD_DIR moves build/bench),
LABEL being the commit, -dirty for a tree with changes, -quick,
-trial for any other run not published, -input for an answer on a
file, -libc++-14 with --libcxx. A run exits 1, saying why, when a
contender does not build, fails or answers wrong, a count is missing, or
the report fails.
"""

import argparse
import glob
import os
import sys
from typing import Callable

from . import compare, driver, own, plans, report
from .common import BENCH_DIR, BenchError, duration
from .data import stamp_of
from .tables import Tables

# Each mode's options, as argparse takes them: the flags and what they do.
FLAGS = {
    "quick": ("--quick", "small sizes, few rounds: checks that everything builds, runs and answers right"),
    "huge": ("--huge", "adds 10^8 summation values, about 2.1 GB of input"),
    "libcxx": ("--libcxx", "builds with libc++ 14 instead of libstdc++"),
    "busy": ("--busy", "runs even when the load average says that the machine is busy; the stamps record it"),
    "loaded": ("--loaded", "runs even when the load average says that the machine is busy; the stamp and the "
               "answer record it"),
}
SAID = {"ladder": "one library, every contender, several sizes", "matrix": "every rung with every library",
        "answer": "the answer alone, on this machine", "publish": "a full ladder and matrix, then the docs",
        "report": "rewrites run folders' generated files", "compare": "two runs' claims side by side"}
# What each mode does, as its --help says it.
ABOUT = {
    "ladder": "Every contender of tables/contenders.tsv with one standard library (libstdc++, or libc++ 14 with "
              "--libcxx), timed at several sizes from a file, the summation also through a pipe and on each shape "
              "of input, the writing suite into a pipe too, in two passes on inputs written afresh, and counted "
              "under callgrind and strace at two small sizes; the parsers that take several bytes at a time are "
              "first checked on inputs built to break them.",
    "matrix": "Every rung with every library of tables/libraries.tsv (those in C with musl too), counted under "
              "callgrind on inputs of several shapes and under strace; the rungs of the claims decided by a time "
              "and every way of the answer's questions are timed in interleaved rounds with their empty-input "
              "runs, with each library the table marks timed. Each claim gets its verdict, and the answer chooses "
              "each question's way from the times.",
    "answer": "The answer alone, on this machine: only the ways it chooses among and sets beside its choice and "
              "the rungs of the claims it quotes, built with the timed libraries already here (nothing is "
              "installed or fetched), timed on one input a suite. Where the load a core is above the limit it "
              "stops unless given --loaded (a quick run warns and goes on). With --input FILE it answers for "
              "FILE, a summation input the reader brings, checked token by token and summed first, timed in as "
              f"many rounds as fit in {duration(own.BUDGET)}; it says before it times how long that takes.",
    "publish": "A full ladder and a full matrix at the checked-out commit, which must be committed, on a machine "
               "whose load a core is below the limit (or with --busy), then bench/README.md's and README.md's "
               "generated sections rewritten from them.",
    "report": "Rewrites every generated file of a run folder (its .md files, derived tables and charts) from its "
              "raw files and the tables it keeps, as the run wrote them; FOLDER is a run folder, such as "
              "bench/results/COMMIT/matrix, or a folder of them. It installs nothing: without gnuplot it stops.",
    "compare": "Two runs side by side, claim by claim and library by library: both deciding ratios with their "
               "intervals, both verdicts, and which changed; A and B are matrix or answer run folders, or folders "
               "that hold a matrix one. Nothing is written into them.",
}


def took(mode: str) -> str:
    """How long the published runs of the mode took, by their stamps."""
    said = []
    for stamp in sorted(glob.glob(os.path.join(BENCH_DIR, "results", "*", "*", "stamp.txt"))):
        run = os.path.basename(os.path.dirname(stamp))
        if run == mode or (mode == "publish" and run in ("ladder", "matrix")):
            keys = stamp_of(os.path.dirname(stamp))
            said.append(f"the {run} at commit {keys['commit']} took {duration(float(keys['seconds']))}")
    return f" Published, by its stamp: {'; '.join(said)}." if said else ""


MODE_FLAGS = {
    "ladder": ("quick", "huge", "libcxx"),
    "matrix": ("quick",),
    "answer": ("quick", "loaded"),
    "publish": ("busy",),
}
RUNS = {"ladder": f"counted rounds a size (default {plans.LADDER['full'].runs}, more where a round is short)",
        "matrix": f"counted rounds (default {plans.MATRIX['full'].runs})",
        "answer": f"counted rounds (default {plans.MATRIX['answer'].runs})"}
# The entries that take run folders rather than run anything: their
# arguments' names and what each is.
ENTRIES: dict[str, tuple[Callable[[list[str]], None], str, str]] = {
    "report": (report.main, "+", "a run folder, or a folder of them"),
    "compare": (compare.main, "2", "two run folders, A then B"),
}


def positive(text: str) -> int:
    if not text.isdigit() or int(text) < 1:
        raise argparse.ArgumentTypeError(f"{text} is not a positive count")
    return int(text)


def parser() -> argparse.ArgumentParser:
    top = argparse.ArgumentParser(prog="bench", description=__doc__,
                                  formatter_class=argparse.RawDescriptionHelpFormatter)
    modes = top.add_subparsers(dest="mode", required=True, metavar="MODE")
    for mode, flags in MODE_FLAGS.items():
        p = modes.add_parser(mode, description=ABOUT[mode] + took(mode), help=SAID[mode])
        for name in flags:
            flag, what = FLAGS[name]
            p.add_argument(flag, action="store_true", help=what)
        if mode in RUNS:
            p.add_argument("--runs", type=positive, metavar="N", help=RUNS[mode])
        # Every mode's namespace has every option, so that Options takes
        # them all as they are.
        if mode == "answer":
            p.add_argument("--input", metavar="FILE", help="the answer for FILE, a summation input: a count, then "
                           "that many signed 64-bit integers, split by any whitespace")
        p.set_defaults(**{name: False for name in FLAGS}, runs=None, input=None)
    for entry, (_, count, what) in ENTRIES.items():
        p = modes.add_parser(entry, description=ABOUT[entry], help=SAID[entry])
        p.add_argument("folders", nargs=int(count) if count.isdigit() else count, metavar="FOLDER", help=what)
    return top


def main(argv: list[str]) -> None:
    if not argv:
        parser().print_help()
        sys.exit(2)
    args = parser().parse_args(argv)
    if args.mode in ENTRIES:
        work, _, _ = ENTRIES[args.mode]
        stopping(lambda: work(args.folders))
        return
    opts = driver.Options(args.mode, quick=args.quick, huge=args.huge, busy=args.busy, loaded=args.loaded,
                          runs=args.runs, library="libc++-14" if args.libcxx else "libstdc++", input=args.input)
    os.environ["LC_ALL"] = "C"
    run = own.run if args.input is not None else driver.MODES[args.mode]
    stopping(lambda: run(opts, Tables()))


def stopping(work: Callable[[], None]) -> None:
    """Does the work; a failure that stops the run exits 1 with its message."""
    try:
        work()
    except BenchError as e:
        print(f"bench: {e}", file=sys.stderr)
        sys.exit(1)
