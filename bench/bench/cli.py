"""The bench's one driver: its modes, each with its options and how long
it takes as timed, and the entries that take run folders.

    ladder   every contender of tables/contenders.tsv with one standard
             library (libstdc++, or libc++ 14 with --libcxx), timed at
             several sizes from a file, the summation also through a pipe
             and on each shape of input (short, mid, spaced beside the long
             numbers of every other input) at 10^7 values, the writing
             suite into a pipe too, counted under callgrind (instructions
             and mispredicted branches) and strace at two small sizes.
             Each size is timed in two passes, its inputs written afresh
             before each.
             Options: --quick, --runs N (default 5 a size, 6 in two passes,
             more where a round is short), --huge, --libcxx.
             Took 19 min 36 s in full at commit 1971ab5; --quick took
             1 min 21 s there, its build already made.
    matrix   every rung with every library of tables/libraries.tsv (the
             rungs written in C with musl as well), counted under callgrind
             on inputs of several shapes; the rungs that the claims of
             tables/claims.tsv compare are counted under strace, those of
             the claims decided by a time and those the answer quotes are
             timed in interleaved rounds with their empty-input runs (with
             the libraries the table marks timed), each suite on its one
             size of tables/suites.tsv (10^7 values, 1000 pilefold cases,
             10^6 lines), the answer's readers on each shape of summation
             input too, in two passes; each claim gets its verdict, those
             about reading on each shape as well.
             Options: --quick, --runs N (default 5, 6 in two passes).
             Took 46 min 43 s in full at commit 1971ab5, with the time
             to install the compilers it lacked; --quick took 1 min 23 s
             there, its builds already made.
    answer   the answer alone, on this machine: only the rungs it quotes,
             built with the libraries of tables/libraries.tsv that are
             timed and already here (none is installed or fetched), counted
             on two small inputs and timed on one input a suite (10^6
             values of each shape, 200 000 lines, 100 cases), 7 rounds (8
             in two passes). It prints the
             answer and writes it into build/bench/results/LABEL/answer; a
             line every 30 s says how far it is and how long it has left.
             Where the load average over the last minute is above publish's
             threshold, it stops unless given --loaded (a quick run warns
             and goes on); the stamp and the answer say which.
             Options: --quick, --runs N (default 7), --loaded, --input FILE.
             Took 7 min 31 s at commit 73d5aaa, and --quick 40 s, its
             builds already made.
             With --input FILE it answers for FILE, a summation input that
             the reader brings instead: it checks FILE token by token (a
             malformed one stops it, naming the line, the column and the
             token) and sums it, runs each reader of the answer once with
             each library for its answer (one that fails or answers wrong
             is set aside and named), then times those left on FILE with
             their empty-input runs, as many rounds as fit in 2 min going
             by that first round (3 to 7; --quick 2; --runs N), saying
             first how long they will take. It prints the answer's table of
             reading integers and the readers' speed, on FILE, and writes
             it into build/bench/results/LABEL-input/input/answer.md.
             On a file of 10^6 values (21 MB) at commit c38911d, its builds
             made, with a load average near 7: 59 s (7 rounds), --quick
             25 to 39 s.
    publish  a full ladder and a full matrix at the checked-out commit, which
             must be committed, on a machine that is not busy, then
             bench/README.md's and README.md's generated sections rewritten
             from them.
             Options: --busy.
             Took 66 min 27 s at commit 1971ab5 (the ladder and the
             matrix in full, one after the other).
    report   FOLDER...: rewrites every generated file of a run folder (its
             .md files, derived tables and charts) from its raw files and
             the tables it keeps, as the run wrote them; FOLDER is a run
             folder, such as bench/results/COMMIT/matrix, or a folder of
             them (bench/report.sh). Under a second a folder.
    compare  A B: two runs side by side, claim by claim and library by
             library: both deciding ratios with their intervals, both
             verdicts, and which changed; A and B are matrix or answer run
             folders, or folders that hold a matrix one, such as
             bench/results/COMMIT (bench/compare.sh A B). A few seconds.

Every contender's answer is checked on every run; the rungs that parse
several bytes at a time are checked first on inputs built to break them
(gen_totlin --breaking) with every library, in the ladder and the
matrix. A full run (no option) of a committed tree writes its whole
report (tables, CSVs, charts, its stamp and a copy of bench/tables) into
bench/results/COMMIT/MODE once it has succeeded; any other run writes into
build/bench/results/LABEL/MODE alone, where LABEL is the commit (ending in
-dirty where the tree has changes), then -quick for a quick run, -trial
for any other run that is not published (with --runs, --huge or
--libcxx, of a tree with changes, and every answer run), and -libc++-14
with --libcxx. It exits 1, saying why, when a contender does not build,
fails or answers wrong, a count is missing, or the report or a chart
fails or comes out empty.

  --quick   (ladder, matrix, answer) small sizes, few rounds: checks that
            everything builds, runs and answers right; start-up dominates
            its times, so its time verdicts are undecided (CI runs the
            ladder, the matrix and the answer so)
  --runs N  (ladder, matrix, answer) counted rounds
  --huge    (ladder) adds 10^8 summation values, about 2.1 GB of input
  --libcxx  (ladder) builds with libc++ 14 instead of libstdc++
  --busy    (publish) runs even when the load average says that the
            machine is busy; the stamps record it
  --loaded  (answer) runs even when the load average says that the
            machine is busy; the stamp and the answer record it
  --input FILE
            (answer) the answer for FILE, a summation input: a count, then
            that many signed 64-bit integers, split by any whitespace

BENCH_BUILD_DIR moves build/bench, and everything under it.
"""

import argparse
import os
import sys
from typing import Callable

from . import compare, driver, own, report
from .common import BenchError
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
        "answer": "the answer alone, on this machine", "publish": "a full ladder and matrix, then the docs"}
MODE_FLAGS = {
    "ladder": ("quick", "huge", "libcxx"),
    "matrix": ("quick",),
    "answer": ("quick", "loaded"),
    "publish": ("busy",),
}
RUNS = {"ladder": "counted rounds a size (default 5, more where a round is short)",
        "matrix": "counted rounds (default 5)", "answer": "counted rounds (default 7)"}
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
        p = modes.add_parser(mode, description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter,
                             help=SAID[mode])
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
        p = modes.add_parser(entry, description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter,
                             help=f"{entry} {'run folders' if count == '+' else 'two run folders'}")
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
