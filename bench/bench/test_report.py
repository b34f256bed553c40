"""Checks of the rules the report's verdicts and files stand on:
python3 -m unittest discover -s bench/bench (with bench/ on PYTHONPATH)."""

import collections
import contextlib
import csv
import glob
import io
import os
import re
import shutil
import struct
import tempfile
import unittest

from bench import build, cli, compare, jobs, machine, report, verdicts
from bench.common import BENCH_DIR, BenchError
from bench.data import write_csv
from bench.data import Job
from bench.tables import Claim, Tables


class Timing:
    """A stand-in for data.Timing: CPU and system time by round, and each
    round's pass (the first half of the rounds in pass 1)."""

    def __init__(self, cpu: list[float]) -> None:
        self.rounds = {r + 1: (v, v / 10) for r, v in enumerate(cpu)}
        self.passes = {r + 1: 1 if 2 * r < len(cpu) else 2 for r in range(len(cpu))}


def interval(pairs: list[verdicts.Pair]) -> verdicts.Interval:
    """verdicts.interval of the pairs, which must give one."""
    got = verdicts.interval(pairs, "seed")
    if got is None:
        raise AssertionError(f"no interval for {pairs}")
    return got


class Verdicts(unittest.TestCase):
    def test_below(self) -> None:
        self.assertEqual(verdicts.decide("below", 0.9, 0.5, 0.8), "holds")
        self.assertEqual(verdicts.decide("below", 0.9, 0.9, 1.2), "fails")
        self.assertEqual(verdicts.decide("below", 0.9, 0.85, 0.95), "undecided")

    def test_within(self) -> None:
        self.assertEqual(verdicts.decide("within", 1.1, 0.95, 1.05), "holds")
        self.assertEqual(verdicts.decide("within", 1.1, 1.2, 1.3), "fails")
        self.assertEqual(verdicts.decide("within", 1.1, 0.5, 0.8), "fails")
        self.assertEqual(verdicts.decide("within", 1.1, 1.0, 1.2), "undecided")

    def test_one_rule_for_every_claim(self) -> None:
        t = Tables()
        timed, counted, large = t.claim("newline_writing"), t.claim("sync_changes_cin"), t.claim("simd_vs_swar")
        below = (0.5, 0.4, 0.6)
        cases: list[tuple[Claim, bool, float | None, verdicts.Interval | None, int | None, str]] = [
            (timed, False, None, below, None, "holds"),
            (timed, True, None, below, None, "undecided"),  # a quick run's times are start-up
            (timed, False, None, None, None, "undecided"),
            (counted, True, 0.25, None, None, "holds"),  # a count decides even in a quick run
            (counted, False, 1.0, below, None, "fails"),
            (large, False, None, below, 10_000_000, "holds"),
            (large, False, None, below, 1_000_000, "undecided"),  # timed on fewer values than it needs
        ]
        for c, quick, count, interval_, values, want in cases:
            with self.subTest(claim=c.id, quick=quick, values=values):
                self.assertEqual(verdicts.judge(c, quick, count, interval_, values), want)

    def test_interval_holds_the_ratio_and_repeats(self) -> None:
        a = [2.0, 2.1, 1.9, 2.2, 2.0, 1.95, 2.05, 2.0, 2.1]
        b = [4.0, 4.1, 3.9, 4.3, 4.0, 3.9, 4.1, 4.0, 4.2]
        pairs = list(zip(a, b))
        ratio, lo, hi = interval(pairs)
        self.assertLessEqual(lo, ratio)
        self.assertLessEqual(ratio, hi)
        self.assertAlmostEqual(ratio, 2.0 / 4.0, places=9)  # the medians: 2.0 and 4.0
        self.assertLess(hi - lo, 0.1)
        self.assertEqual(verdicts.interval(pairs, "seed"), (ratio, lo, hi))

    def test_interval_is_wide_where_rounds_scatter(self) -> None:
        pairs = [(5.78, 3.65), (6.18, 3.55), (3.44, 3.46)]
        ratio, lo, hi = interval(pairs)
        self.assertLess(lo, 1.0)
        self.assertGreater(hi, 1.5)

    def test_start_up_comes_out(self) -> None:
        a, a0 = Timing([1.010, 1.011, 1.009]), Timing([0.010, 0.010, 0.010])
        b, b0 = Timing([2.003, 2.004, 2.002]), Timing([0.003, 0.003, 0.003])
        ratio, lo, hi = interval(verdicts.net_pairs(a, b, a0, b0, 0))
        self.assertAlmostEqual(ratio, 0.5, places=3)

    def test_the_interval_holds_each_pass(self) -> None:
        # Steady rounds within each pass, but the second pass runs the rung
        # 20% slower: draws over both passes alone would miss that.
        a = Timing([1.00, 1.01, 0.99, 1.00, 1.00, 1.20, 1.21, 1.19, 1.20, 1.20])
        b = Timing([2.00] * 10)
        pooled = interval(verdicts.pairs(a, b, 0))
        got = verdicts.interval(verdicts.pairs(a, b, 0), "seed", verdicts.passes(a, b))
        self.assertIsNotNone(got)
        assert got is not None
        ratio, lo, hi = got
        self.assertEqual(ratio, pooled[0])
        self.assertAlmostEqual(lo, 0.5)
        self.assertAlmostEqual(hi, 0.6)
        self.assertLessEqual(lo, pooled[1])
        self.assertGreaterEqual(hi, pooled[2])

    def test_a_divisor_below_resolution_gives_no_interval(self) -> None:
        for pairs in ([(1.0, 0.0), (1.0, 0.0), (1.0, 0.001)],  # its median is zero
                      [(1.0, -0.001), (1.0, 0.0), (1.0, 0.2), (1.0, 0.2), (1.0, 0.2)]):  # some draws' are
            with self.subTest(pairs=pairs):
                self.assertIsNone(verdicts.interval(pairs, "seed"))

    def test_a_numerator_below_resolution_counts_for_below(self) -> None:
        # Net times of a rung far cheaper than the other: some rounds come out
        # at or below zero once start-up is subtracted, so some draws have a
        # median at or below zero, and the whole run's median may be as well.
        cases = [
            ("two rounds of five at zero", [0.0, -0.001, 0.003, 0.004, 0.002], "holds"),
            ("most rounds at or below zero", [0.0, -0.002, 0.0, 0.003, -0.001], "holds"),
        ]
        against = [0.100, 0.104, 0.098, 0.101, 0.099]
        for what, net, verdict in cases:
            with self.subTest(what):
                ratio, lo, hi = interval(list(zip(net, against)))
                self.assertEqual(lo, 0.0)  # draws at or below zero sit at the interval's bottom
                self.assertLessEqual(lo, ratio)
                self.assertLessEqual(ratio, hi)
                self.assertLess(hi, 0.05)
                self.assertEqual(verdicts.decide("below", 0.5, lo, hi), verdict)
                # The same interval puts a rung that should cost about as
                # much as the other outside "within".
                self.assertEqual(verdicts.decide("within", 1.1, lo, hi), "fails")

    def test_places(self) -> None:
        self.assertEqual(verdicts.places(0.55, 0.66), 1)
        self.assertEqual(verdicts.places(0.595, 0.605), 2)
        self.assertEqual(verdicts.places(0.5, 2.5), 1)


class Recorder(jobs.Runner):
    """A runner that runs nothing and records the order of the timed runs."""

    def __init__(self) -> None:
        super().__init__("", "", "")
        self.order: list[tuple[int | None, Job]] = []
        self.passes: list[tuple[int | None, int | None]] = []  # (round, pass) of each run; round None: a new pass

    def run(self, how: str, job: Job, round_: int | None = None, pass_: int | None = None) -> list[str]:
        self.order.append((round_, job))
        self.passes.append((round_, pass_))
        return []

    def before_pass(self, pass_: int) -> None:
        self.passes.append((None, pass_))


class Rounds(unittest.TestCase):
    def test_no_job_always_follows_the_same_one(self) -> None:
        names = [Job(lib, rung, label, "file") for lib in ("libstdc++", "musl") for rung in ("a", "b", "c")
                 for label in ("timed", "empty")]
        runner = Recorder()
        with contextlib.redirect_stdout(io.StringIO()):
            self.assertEqual(runner.time_rounds(names, runner.before_pass, 9), 10)
        counted = [(r, job) for r, job in runner.order if r]
        self.assertEqual(len(counted), 10 * len(names))
        follows: dict[Job, set[Job]] = {name: set() for name in names}
        for r in range(1, 10):
            order = [job for round_, job in counted if round_ == r]
            self.assertEqual(sorted(order), sorted(names))  # every job once a round
            for before, after in zip(order, order[1:]):
                follows[after].add(before)
        for name, predecessors in follows.items():
            self.assertGreater(len(predecessors), 1, f"{name} always follows {predecessors}")

    def test_the_orders_repeat(self) -> None:
        orders = []
        for _ in range(2):
            runner = Recorder()
            with contextlib.redirect_stdout(io.StringIO()):
                runner.time_rounds([Job("libstdc++", rung, "timed", "file") for rung in "abcde"], runner.before_pass, 5)
            orders.append(runner.order)
        self.assertEqual(orders[0], orders[1])

    def test_two_passes_each_after_its_own_fresh_inputs(self) -> None:
        runner = Recorder()
        with contextlib.redirect_stdout(io.StringIO()):
            runner.time_rounds([Job("libstdc++", rung, "timed", "file") for rung in "ab"], runner.before_pass, 3)
        # Rounded up to two rounds a pass; the warm-up belongs to the first.
        self.assertEqual(runner.passes, [(None, 1), (0, 1), (0, 1), (1, 1), (1, 1), (2, 1), (2, 1),
                                         (None, 2), (3, 2), (3, 2), (4, 2), (4, 2)])


class Files(unittest.TestCase):
    def test_a_missing_value_stops_the_run(self) -> None:
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "x.csv")
            for bad in (None, "", "nan", float("nan"), "None", "–"):
                with self.assertRaises(BenchError):
                    write_csv(path, ["a", "b"], [["1", bad]])
            with self.assertRaises(BenchError):
                write_csv(path, ["a", "b"], [])
            write_csv(path, ["a", "b"], [["1", "2"]])
            with open(path) as f:
                self.assertEqual(f.read(), "a,b\n1,2\n")

    def test_tables(self) -> None:
        t = Tables()
        self.assertTrue(t.claims)
        for c in t.claims:
            self.assertIs(t.claim(c.id), c)
        with self.assertRaises(BenchError):
            t.claim("no_such_claim")

    def test_a_claim_of_an_unknown_rung_stops_the_run(self) -> None:
        with tempfile.TemporaryDirectory() as d:
            real = Tables().folder
            for name in ("suites.tsv", "contenders.tsv", "libraries.tsv", "layers.tsv"):
                with open(os.path.join(real, name)) as src, open(os.path.join(d, name), "w") as dst:
                    dst.write(src.read())
            with open(os.path.join(d, "claims.tsv"), "w") as f:
                f.write("x\tsome claim\tno_such_rung\tscanf_plain\tbelow 0.9\ttime\t-\n")
            with self.assertRaises(BenchError):
                Tables(d)


def png_chunks(path: str, metadata: tuple[str, ...] = ("tEXt", "zTXt", "iTXt", "tIME")) -> list[tuple[str, bytes]]:
    """A PNG file's chunks but those that carry metadata: (type, data)."""
    with open(path, "rb") as f:
        data = f.read()
    chunks: list[tuple[str, bytes]] = []
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind.decode() not in metadata:
            chunks.append((kind.decode(), data[at + 8:at + 8 + length]))
        at += 12 + length
    return chunks


class CommittedRuns(unittest.TestCase):
    """Each committed run folder, its generated files deleted and written
    again by the report from its raw files, comes back as it is committed.
    The charts are drawn where gnuplot is installed: where it is the
    version that drew them, they must match but for metadata, else only
    in size; where gnuplot is missing they are left out."""

    def test_the_report_rewrites_the_committed_folders(self) -> None:
        stamps = glob.glob(os.path.join(BENCH_DIR, "results", "*", "*", "stamp.txt"))
        folders = sorted(os.path.dirname(p) for p in stamps)
        self.assertTrue(folders, "no committed run folder under bench/results")
        gnuplot = shutil.which("gnuplot") is not None
        tables = Tables()
        for folder in folders:
            with self.subTest(folder=os.path.relpath(folder, BENCH_DIR)), tempfile.TemporaryDirectory() as d:
                copy, scratch = os.path.join(d, "run"), os.path.join(d, "scratch")
                shutil.copytree(folder, copy)
                generated = sorted(name for name in os.listdir(copy) if name not in report.RAW)
                for name in generated:
                    os.remove(os.path.join(copy, name))
                with contextlib.redirect_stdout(io.StringIO()):
                    report.rewrite(tables, copy, scratch, draw=gnuplot)
                with open(os.path.join(folder, "stamp.txt")) as f:
                    tools = [line.rstrip("\n").partition("\t")[2] for line in f if line.startswith("tool\t")]
                same_gnuplot = gnuplot and build.first_line(["gnuplot", "--version"]) in tools
                for name in generated:
                    original, again = os.path.join(folder, name), os.path.join(copy, name)
                    if name.endswith(".png"):
                        if not gnuplot:
                            continue
                        self.assertTrue(os.path.exists(again), f"{name} was not drawn again")
                        got, want = png_chunks(again), png_chunks(original)
                        if same_gnuplot:
                            self.assertEqual(got, want, f"{name} differs from the committed chart")
                        else:
                            self.assertEqual(got[0], want[0], f"{name} differs in size")  # IHDR
                        continue
                    self.assertTrue(os.path.exists(again), f"{name} was not written again")
                    with open(original, "rb") as a, open(again, "rb") as b:
                        self.assertEqual(a.read(), b.read(), f"{name} differs from the committed file; "
                                         f"bench/report.sh {os.path.relpath(folder, os.path.dirname(BENCH_DIR))} "
                                         "rewrites it")
                made = {n for n in os.listdir(copy) if gnuplot or not n.endswith(".png")}
                self.assertEqual(made - set(generated) - report.RAW, set(), "files the committed folder lacks")

    def test_the_answer_reads_in_short_paragraphs(self) -> None:
        """The committed answers (which the test above shows the report
        writes) open with a table a question, and no paragraph of them is
        longer than about 60 words."""
        answers = glob.glob(os.path.join(BENCH_DIR, "results", "*", "*", "answer.md"))
        self.assertTrue(answers, "no committed answer under bench/results")
        for path in answers:
            with open(path) as f:
                blocks = f.read().split("\n\n")
            headings = [b for b in blocks if b.startswith("### ")]
            decided = headings[:headings.index("### The advice tested")]
            asked = [s.asked for s in Tables(os.path.join(os.path.dirname(path), "tables")).answered()]
            self.assertEqual(list(dict.fromkeys(h[4:].split(":")[0] for h in decided)), asked)
            for heading in decided:  # each names its input: its size and bytes a unit
                self.assertRegex(heading, r": .*[0-9]+ [a-z ]+, [0-9.]+ B an? [a-z ]+$")
            for block in blocks:
                if not block.lstrip().startswith(("|", "#")):
                    with self.subTest(path=os.path.relpath(path, BENCH_DIR), paragraph=block[:40]):
                        self.assertLessEqual(len(block.split()), 65)


class AnswerStatements(unittest.TestCase):
    """What each committed answer says of its run, recomputed from the raw
    files alone: the commit and date from the stamp, the counted rounds
    and their passes from times.csv, each table's shape, size and bytes a
    unit from inputs.csv."""

    def test_the_answer_says_what_its_files_hold(self) -> None:
        for path in glob.glob(os.path.join(BENCH_DIR, "results", "*", "*", "answer.md")):
            folder = os.path.dirname(path)
            with open(path) as f:
                text = f.read()
            with open(os.path.join(folder, "stamp.txt")) as f:
                stamp = dict(line.rstrip("\n").split("\t", 1) for line in f)
            with open(os.path.join(folder, "inputs.csv")) as f:
                inputs = {(r["suite"], r["input"]): r for r in csv.DictReader(f)}
            rounds: dict[tuple[str, ...], list[str]] = {}
            with open(os.path.join(folder, "times.csv")) as f:
                for r in csv.DictReader(f):
                    if r["round"] != "0":
                        key = (r["library"], r["input"], r["source"], r["contender"])
                        rounds.setdefault(key, []).append(r["pass"])
            with self.subTest(path=os.path.relpath(path, BENCH_DIR)):
                self.assertIn(f"at commit {stamp['commit']} ({stamp['date']})", text)
                links = re.findall(r"\]\(([^)]+)\)", text)
                self.assertTrue(links, "the chosen ways link to their rungs' sources")
                for link in links:
                    self.assertTrue(os.path.exists(os.path.join(folder, link)), link)
                said = re.search(r"the median over ([0-9]+) paired rounds in ([0-9]+) passes of ([0-9]+)", text)
                assert said is not None
                counted, passes, each = (int(g) for g in said.groups())
                for timing, of in rounds.items():
                    self.assertEqual(len(of), counted, timing)
                    self.assertEqual(sorted(collections.Counter(of).values()), [each] * passes, timing)
                asked = {s.asked: s.name for s in Tables(os.path.join(folder, "tables")).suites}
                titles = re.findall(r"^### (.+?): (?:([a-z]+) values, )?([0-9]+) [a-z ]+, ([0-9.]+) B an? [a-z ]+$",
                                    text, re.M)
                self.assertTrue(titles)
                for question, shape, units, per in titles:
                    suite = asked[question]
                    label = "timed" if shape in ("", "long") else f"timed-{shape}"
                    row = inputs[suite, label]
                    self.assertEqual(row["units"], units)
                    self.assertEqual(f"{int(row['bytes']) / int(row['units']):.1f}", per)
                    if shape:
                        self.assertIn(row["shape"], (shape, "all"))


class MachineFigures(unittest.TestCase):
    """The clock with its check by the second chain, and the parse's cycles
    a byte, as the answer states them from a stamp that has the new costs
    and a parse.csv; a stamp without them is the committed test's."""

    def test_the_clock_is_checked(self) -> None:
        base = {"clock_ghz": "3.40 GHz", "clock_tsc_ghz": "2.10 GHz", "clock_cpuinfo_ghz": "unknown GHz"}
        cases = [("3.38 GHz", "within 5%", False), ("2.52 GHz", "26% apart", True),
                 ("unknown GHz", "gives unknown GHz.", False)]
        for multiplies, said, warned in cases:
            with self.subTest(multiplies=multiplies):
                costs = {**base, "clock_mul_ghz": multiplies}
                text = machine.clock_said(costs)
                self.assertIn(said, text)
                self.assertIn("the time-stamp counter's 2.10 GHz", text)
                self.assertNotIn("/proc/cpuinfo", text)  # unknown, so not said
                self.assertEqual(machine.clock_disagreement(costs) is not None, warned)
        self.assertEqual(machine.clock_said({"clock_ghz": "3.12 GHz"}), "")

    def test_the_answer_says_the_parse_alone(self) -> None:
        folder = os.path.join(BENCH_DIR, "results", sorted(os.listdir(os.path.join(BENCH_DIR, "results")))[0])
        with tempfile.TemporaryDirectory() as d:
            copy = os.path.join(d, "matrix")
            shutil.copytree(os.path.join(folder, "matrix"), copy)
            stamp = os.path.join(copy, "stamp.txt")
            with open(stamp) as f:
                kept = [line for line in f if not line.startswith("cost\tclock")]
            with open(stamp, "w") as f:
                f.writelines(kept + ["cost\tclock_ghz\t3.12 GHz\n", "cost\tclock_mul_ghz\t3.10 GHz\n",
                                     "cost\tclock_tsc_ghz\t2.10 GHz\n", "cost\tclock_cpuinfo_ghz\tunknown GHz\n"])
            with open(os.path.join(copy, machine.PARSE_FILE), "w") as f:
                f.write(machine.PARSE_HEADER + "\n"
                        "totlin,timed-short,short,10000000,35172971,avx2,0.2000,0.5000\n"
                        "totlin,timed,all,10000000,209241158,avx2,0.1000,0.2500\n")
            with contextlib.redirect_stdout(io.StringIO()):
                report.rewrite(Tables(), copy, os.path.join(d, "scratch"), draw=False)
            with open(os.path.join(copy, "answer.md")) as f:
                paragraphs = f.read().split("\n\n")
        clock = next(p for p in paragraphs if p.startswith("The clock, 3.12 GHz"))
        self.assertIn("3 cycles each, gives 3.10 GHz, within 5%", clock)
        parse = next(p for p in paragraphs if p.startswith("Cycles a byte"))
        # ns a byte times the stamp's clock, 3.12 GHz
        self.assertIn("in cache: short 0.62, long 0.31;", parse)
        self.assertIn("from memory: short 1.56, long 0.78 (on 10^7 values)", parse)
        for paragraph in (clock, parse):
            self.assertLessEqual(len(paragraph.split()), 65)


class CommandLine(unittest.TestCase):
    def test_each_mode_takes_its_own_options(self) -> None:
        cases: list[tuple[str, dict[str, object] | None]] = [
            ("ladder --quick --huge --libcxx --runs 3", {"quick": True, "huge": True, "libcxx": True, "runs": 3}),
            ("matrix", {"quick": False, "runs": None, "huge": False}),
            ("answer --quick --loaded", {"quick": True, "loaded": True}),
            ("answer --quick --input f.in", {"quick": True, "input": "f.in"}),
            ("answer", {"input": None}),
            ("publish --busy", {"busy": True, "quick": False}),
            ("compare a b", {"folders": ["a", "b"]}),
            ("matrix --huge", None),
            ("answer --busy", None),
            ("matrix --input f.in", None),
            ("answer --input", None),
            ("publish --quick", None),
            ("ladder --runs 0", None),
            ("compare a", None),
        ]
        for argv, want in cases:
            with self.subTest(argv):
                if want is None:
                    with self.assertRaises(SystemExit) as stop, contextlib.redirect_stderr(io.StringIO()):
                        cli.parser().parse_args(argv.split())
                    self.assertEqual(stop.exception.code, 2)
                    continue
                got = vars(cli.parser().parse_args(argv.split()))
                self.assertEqual({key: got[key] for key in want}, want)


class Compare(unittest.TestCase):
    """compare on the committed matrix folder against itself and against a
    copy whose counts make sync_with_stdio(false) change nothing with
    libstdc++."""

    def test_verdicts_that_changed(self) -> None:
        folder = os.path.join(BENCH_DIR, "results", sorted(os.listdir(os.path.join(BENCH_DIR, "results")))[0])
        tables = Tables()
        before = {p: os.path.getmtime(p) for p in glob.glob(os.path.join(folder, "**"), recursive=True)}
        published = compare.side(folder, tables)
        after = {p: os.path.getmtime(p) for p in glob.glob(os.path.join(folder, "**"), recursive=True)}
        self.assertEqual(before, after, "compare wrote into the folder")
        with tempfile.TemporaryDirectory() as d:
            doctored = os.path.join(d, "matrix")
            shutil.copytree(os.path.join(folder, "matrix"), doctored)
            path = os.path.join(doctored, "counts.csv")
            with open(path) as f:
                rows = [line.split(",") for line in f.read().splitlines()]
            plain = {(r[2], r[3]): r[5] for r in rows if r[0] == "libstdc++" and r[4] == "cin_plain"}
            with open(path, "w") as f:
                for r in rows:
                    if r[0] == "libstdc++" and r[4] == "cin_unsync":
                        r[5] = plain[r[2], r[3]]
                    f.write(",".join(r) + "\n")
            cases = [("itself", published, set()),
                     ("doctored", compare.side(doctored, tables), {("sync_changes_cin", "libstdc++")})]
            for what, other, changed in cases:
                with self.subTest(what):
                    rows_ = compare.compare(published, other)
                    self.assertEqual({(r.claim, r.library) for r in rows_ if r.status == "changed"}, changed)
                    self.assertEqual({r.claim for r in rows_}, set(published.claims))
                    self.assertFalse([r for r in rows_ if r.status.startswith("only")])


class Branches(unittest.TestCase):
    """Mispredicted branches: read from callgrind's summary, and in the
    ladder's tables beside the instructions where counts.csv has them."""

    def test_callgrind_summary(self) -> None:
        cases = [
            ("branch simulation", "==1== Events    : Ir Bc Bcm Bi Bim\n==1== Collected : 129756 26623 3189 277 147\n",
             ["129756", "3336"]),
            ("events in another order", "==1== Events    : Ir Bi Bim Bc Bcm\n==1== Collected : 50 4 3 20 10\n",
             ["50", "13"]),
            ("instructions alone", "==1== Events    : Ir\n==1== Collected : 129756\n", []),
            ("no summary", "==1== Callgrind, a call-graph generating cache profiler\n", []),
        ]
        for what, stderr, want in cases:
            with self.subTest(what):
                self.assertEqual(jobs.collected(stderr), want)

    def test_the_ladder_shows_them_where_counted(self) -> None:
        folder = os.path.join(BENCH_DIR, "results", sorted(os.listdir(os.path.join(BENCH_DIR, "results")))[0],
                              "ladder")
        with tempfile.TemporaryDirectory() as d:
            copy = os.path.join(d, "run")
            shutil.copytree(folder, copy)
            path = os.path.join(copy, "counts.csv")
            with open(path) as f:
                rows = [line.split(",") for line in f.read().splitlines()]
            # A made-up count: one mispredicted branch in 100 instructions, and
            # 2000 more at the larger size for scanf_plain.
            with open(path, "w") as f:
                f.write(",".join(rows[0] + ["mispredictions"]) + "\n")
                for r in rows[1:]:
                    extra = 2000 if r[4] == "scanf_plain" and r[2] == "10000" else 0
                    f.write(",".join(r + [str(int(r[5]) // 100 + extra)]) + "\n")
            with contextlib.redirect_stdout(io.StringIO()):
                report.rewrite(Tables(), copy, os.path.join(d, "scratch"), draw=False)
            with open(os.path.join(copy, "ladder.md")) as f:
                md = f.read().splitlines()
        head = next(line for line in md if line.startswith("| contender | what it changes | instructions/value"))
        column = head.split(" | ").index("mispredicted branches/value")
        scanf = next(line for line in md if line.startswith("| scanf_plain |")).split(" | ")
        # (15884867 // 100 + 2000 - 1710948 // 100) / 9000 values
        self.assertEqual(scanf[column], "15.97")
        order = [line for line in md if line.startswith("- ") and " instructions per value, " in line]
        self.assertTrue(order)
        self.assertTrue(all(line.endswith(" mispredicted branches per value.") for line in order), order)


if __name__ == "__main__":
    unittest.main()
