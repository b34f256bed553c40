"""Checks of the plans and of the answer's choice, which run nothing:
python3 -m unittest discover -s bench/bench (with bench/ on PYTHONPATH)."""

import csv
import glob
import os
import re
import shutil
import tempfile
import types
import typing
import unittest

from bench import analysis, answer, driver, plans, publish
from bench.common import BENCH_DIR, TABLES, BenchError
from bench.data import timed_label
from bench.tables import Tables

# The published matrix run, whichever commit it is of.
COMMITTED = sorted(glob.glob(os.path.join(BENCH_DIR, "results", "*", "matrix")))[-1]
# A rung of one source file and one line of contenders.tsv: a standard way
# of reading integers.
SCRATCH = "totlin\tscratch_read\trung\tyes\tread\tC++\t-\t`scratch` over blocks\ta scratch rung\n"


def with_scratch_rung(folder: str, into: str) -> Tables:
    """The tables of folder with the scratch rung added, written into into."""
    shutil.copytree(folder, into, dirs_exist_ok=True)
    with open(os.path.join(into, "contenders.tsv"), "a") as f:
        f.write(SCRATCH)
    return Tables(into)


class MatrixPlan(unittest.TestCase):
    def setUp(self) -> None:
        self.tables = Tables(TABLES)

    def test_each_job_once_with_its_input_and_empty_run(self) -> None:
        for brief, quick in ((False, False), (True, False), (False, True), (True, True)):
            plan = plans.matrix(self.tables, brief, quick)
            timed = set(plan.timed)
            for job in plan.timed:
                if job.label == "timed":
                    self.assertIn(job._replace(label="empty"), timed)
            for jobs in (plan.timed, plan.counted, plan.traced):
                self.assertEqual(len(set(jobs)), len(jobs), "a job twice")
            labels = {(i.suite, i.label) for i in plan.inputs}
            for job in plan.timed + plan.counted + plan.traced:
                self.assertIn((self.tables.contender[job.contender].suite, job.label), labels, job)

    def test_the_answer_run_builds_only_what_it_quotes(self) -> None:
        plan = plans.matrix(self.tables, brief=True, quick=False)
        self.assertFalse(plan.fetch or plan.breaking)
        self.assertEqual(plan.untimed, frozenset())
        self.assertTrue(all(self.tables.library(lib).timed for lib in plan.libraries))
        assert plan.only is not None
        quoted = {n for c in self.tables.quoted() if not c.large for n in (c.rung, c.against)}
        ways = {n for s in self.tables.answered() for n in self.tables.candidates(s.question)}
        self.assertEqual(set(plan.only), quoted | ways)
        self.assertNotIn("simd_read", ways)  # not standard, not popular
        self.assertEqual({j.contender for j in plan.counted} - set(plan.only), set())
        # A quick answer gives the ways' times alone: it counts nothing.
        quick = plans.matrix(self.tables, brief=True, quick=True)
        self.assertEqual((quick.counted, quick.traced), ((), ()))
        self.assertEqual({j.contender for j in quick.timed}, ways)

    def test_a_full_matrix_times_every_way_with_every_timed_library(self) -> None:
        plan = plans.matrix(self.tables, brief=False, quick=False)
        timed = {(j.library, j.contender, j.label) for j in plan.timed}
        untimed = {lib.name for lib in self.tables.libraries if not lib.timed}
        self.assertEqual(plan.untimed, untimed)
        for lib in plan.libraries:
            for s in self.tables.answered():
                for c in self.tables.ways(s.question):
                    self.assertEqual((lib, c.name, "timed") in timed, lib not in untimed, (lib, c.name))
        # One library of each C library times the claims of 10^7 values,
        # where the timed input is smaller.
        kernel_clibs = [self.tables.library(lib).c_library for lib in plan.kernel]
        self.assertEqual(sorted(kernel_clibs), [] if self.tables.suite["totlin"].timed >= plans.KERNEL_VALUES
                         else sorted({lib.c_library for lib in self.tables.libraries}))

    def test_a_quick_run_builds_the_quick_libraries(self) -> None:
        plan = plans.matrix(self.tables, brief=False, quick=True, runs=3)
        self.assertEqual(list(plan.libraries), [lib.name for lib in self.tables.libraries if lib.quick])
        self.assertEqual((plan.rounds, plan.kernel), (3, ()))

    def test_a_rung_added_to_the_tables_is_planned(self) -> None:
        with tempfile.TemporaryDirectory() as d:
            tables = with_scratch_rung(TABLES, d)
            for brief in (False, True):
                plan = plans.matrix(tables, brief, quick=False)
                shapes = {j.label for j in plan.timed if j.contender == "scratch_read" and j.library == "libstdc++"}
                self.assertEqual(shapes, {"empty"} | {timed_label(s) for s in ("short", "mid", "long", "spaced")})


def scratch_run(d: str, factor: float) -> tuple[analysis.Answer, analysis.Answer]:
    """The committed run's answer, and the same run's with the scratch rung
    added to its tables and to its times.csv: with libstdc++, on each
    summation input, the chosen way's times there over factor, start-up
    (its empty-input runs on the timed input) kept."""
    folder = os.path.join(d, "run")
    shutil.copytree(COMMITTED, folder)
    before = analysis.Analysis(Tables(os.path.join(COMMITTED, "tables")), COMMITTED, counted=False)
    was = analysis.Answer(before, before.libs)
    totlin = before.tables.suite[before.summation]
    chosen = {}
    for label in was.labels(totlin):
        got = was.choose(totlin, "libstdc++", label)
        assert got is not None
        chosen[label] = got.fastest
    tables = with_scratch_rung(os.path.join(COMMITTED, "tables"), os.path.join(folder, "tables"))
    times = os.path.join(folder, "times.csv")
    with open(times) as f:
        rows = list(csv.DictReader(f))
    added = []
    for r in rows:
        if r["library"] != "libstdc++" or r["suite"] != totlin.name:
            continue
        if r["input"] == "empty" and r["contender"] == chosen["timed"]:
            added.append(dict(r, contender="scratch_read"))
        elif chosen.get(r["input"]) == r["contender"]:
            added.append(dict(r, contender="scratch_read", cpu_seconds=f"{float(r['cpu_seconds']) / factor:.6f}"))
    with open(times, "a", newline="") as f:
        csv.DictWriter(f, fieldnames=list(rows[0]), lineterminator="\n").writerows(added)
    m = analysis.Analysis(tables, folder, counted=False)
    return was, analysis.Answer(m, m.libs)


class Choice(unittest.TestCase):
    def test_a_faster_rung_added_is_chosen(self) -> None:
        """A scratch rung twice as fast as the chosen way on each input: the
        answer chooses it, parted from the way it displaces, and the other
        libraries keep their choice, with nothing else changed."""
        with tempfile.TemporaryDirectory() as d:
            was, a = scratch_run(d, 2.0)
            totlin = a.a.tables.suite[a.a.summation]
            for label in a.labels(totlin):
                before = was.choose(totlin, "libstdc++", label)
                got = a.choose(totlin, "libstdc++", label)
                assert got is not None and before is not None
                self.assertEqual((got.ways, got.runner_up), (("scratch_read",), before.fastest), label)
                assert got.apart is not None
                self.assertLess(got.apart[2], 1)
                for lib in a.libs[1:]:
                    other, then = a.choose(totlin, lib, label), was.choose(totlin, lib, label)
                    self.assertEqual(other and other.ways, then and then.ways, (lib, label))

    def test_ways_not_parted_are_both_named(self) -> None:
        """A scratch rung with the chosen way's own times: the two cannot be
        parted, so both are named, and the interval of one over the other
        holds 1."""
        with tempfile.TemporaryDirectory() as d:
            was, a = scratch_run(d, 1.0)
            totlin = a.a.tables.suite[a.a.summation]
            before = was.choose(totlin, "libstdc++", "timed")
            got = a.choose(totlin, "libstdc++", "timed")
            assert got is not None and before is not None and got.apart is not None
            self.assertEqual(set(got.ways), {"scratch_read", before.fastest})
            self.assertLessEqual(got.apart[1], 1)
            self.assertGreaterEqual(got.apart[2], 1)

    def test_a_way_too_fast_to_time_is_chosen(self) -> None:
        """A scratch rung whose runs take less than its start-up: too fast to
        time, it is chosen over a runner-up that is timed."""
        with tempfile.TemporaryDirectory() as d:
            was, a = scratch_run(d, 1e6)
            totlin = a.a.tables.suite[a.a.summation]
            before = was.choose(totlin, "libstdc++", "timed")
            got = a.choose(totlin, "libstdc++", "timed")
            assert got is not None and before is not None
            self.assertIsNone(a.net("libstdc++", "scratch_read", "timed"))
            self.assertEqual((got.ways, got.runner_up), (("scratch_read",), before.fastest))

    def test_one_interval_for_a_pair_wherever_it_is_quoted(self) -> None:
        """The runner-up's ratio and the same way's among the popular ones
        are one interval, and a pair taken the other way round is its
        inverse."""
        m = analysis.Analysis(Tables(os.path.join(COMMITTED, "tables")), COMMITTED, counted=False)
        a = analysis.Answer(m, m.libs)
        for (suite, label), choices in a.choices.items():
            for c in choices:
                for name, got in c.popular:
                    if name == c.runner_up:
                        self.assertEqual(got, c.apart, (suite, label, c.library))
                    back = m.time_ratio(c.library, name, c.fastest, label, 0)
                    if got is not None and back is not None and got[1] > 0:
                        self.assertAlmostEqual(back[0], 1 / got[0])
                        self.assertAlmostEqual(back[1], 1 / got[2])

    def test_a_way_left_untimed_is_said_and_not_published(self) -> None:
        """A standard way a build has, with its times taken out of the
        committed run: the choice lists it as untimed, the answer says so
        under the table, and publish refuses the answer."""
        with tempfile.TemporaryDirectory() as d:
            results = os.path.join(d, "results", "abc1234")
            folder = os.path.join(results, "matrix")
            shutil.copytree(COMMITTED, folder)
            tables = Tables(os.path.join(folder, "tables"))
            lines = tables.suite["lines"]
            before = analysis.Answer(analysis.Analysis(tables, folder, counted=False), ["libstdc++"])
            chosen = before.choose(lines, "libstdc++", "timed")
            assert chosen is not None
            dropped = next(c.name for c in tables.standard_ways(lines.question) if c.name != chosen.fastest
                           and before.timed("libstdc++", c.name, "timed"))
            times = os.path.join(folder, "times.csv")
            with open(times) as f:
                rows = [r for r in f if f",{dropped}," not in r or not r.startswith("libstdc++,")]
            with open(times, "w") as f:
                f.writelines(rows)
            m = analysis.analyse(tables, folder, "matrix", True)
            assert m.answer is not None
            got = m.answer.choose(lines, "libstdc++", "timed")
            assert got is not None
            self.assertIn(dropped, got.untimed)
            answer.write(m)
            with open(os.path.join(folder, "answer.md")) as f:
                said = f.read()
            self.assertIn(answer.UNTIMED, said)
            self.assertRegex(said, "with libstdc\\+\\+: [^.]*" + re.escape(tables.contender[dropped].use))
            root = os.path.join(d, "root")
            os.makedirs(os.path.join(root, "bench"))
            for doc in ("README.md", os.path.join("bench", "README.md")):
                shutil.copy(os.path.join(os.path.dirname(BENCH_DIR), doc), os.path.join(root, doc))
            with self.assertRaisesRegex(BenchError, "chose among fewer ways"):
                publish.main(results, root)

    def test_a_quick_run_decides_nothing_and_gives_no_advice(self) -> None:
        """The committed run's answer written as a quick run's: every table
        marked undecided, and no claim quoted."""
        with tempfile.TemporaryDirectory() as d:
            folder = os.path.join(d, "run")
            shutil.copytree(COMMITTED, folder)
            stamp = os.path.join(folder, "stamp.txt")
            with open(stamp) as f:
                lines = [("quick\t1\n" if line.startswith("quick\t") else line) for line in f]
            with open(stamp, "w") as f:
                f.writelines(lines)
            tables = Tables(os.path.join(folder, "tables"))
            answer.write(analysis.analyse(tables, folder, "matrix", True))
            with open(os.path.join(folder, "answer.md")) as f:
                text = f.read()
            asked = [h for h in text.splitlines() if h.startswith("### ") and ": every way" not in h]
            decided = asked[:asked.index("### The advice tested")]
            self.assertTrue(decided)
            self.assertTrue(all(h.endswith("(undecided: a quick run)") for h in decided), decided)
            for c in tables.quoted():
                self.assertNotIn(c.claim, text)


class Expected(unittest.TestCase):
    """The duration said before the timing, from this machine's costs and
    the published run's figures of each job."""

    def test_from_the_machine_costs(self) -> None:
        ref = analysis.Analysis(Tables(os.path.join(COMMITTED, "tables")), COMMITTED, counted=False).run
        jobs = [j for j in ref.times if j.library == "libstdc++" and j.source == "file"][:40]
        jobs.append(jobs[0]._replace(library="not-a-library"))  # not in the published run: its suite's median
        suite_of = {c.name: c.suite for c in Tables(os.path.join(COMMITTED, "tables")).contenders}
        units = {(suite_of[j.contender], j.label): ref.units(suite_of[j.contender], j.label) for j in jobs}

        def said(costs: dict[str, str]) -> str:
            mode = types.SimpleNamespace(costs=lambda: costs,
                                         runner=types.SimpleNamespace(suite_of=suite_of, input_units=units))
            return driver.expected(typing.cast(driver.Mode, mode), jobs, 2)

        clock = ref.costs["clock_ghz"]
        cases: list[tuple[dict[str, str], str]] = [
            ({"clock_ghz": clock, "spawn_ms": "1.00 ms"}, "41 jobs in a warm-up and 2 counted rounds"),
            ({"clock_ghz": clock, "spawn_ms": "1.00 ms"}, "1 jobs it did not time taken at their suite's median"),
            ({"clock_ghz": "unknown GHz", "spawn_ms": "1.00 ms"}, "no clock to go by"),
            ({}, "no clock to go by"),
        ]
        for costs, want in cases:
            with self.subTest(costs=costs):
                self.assertIn(want, said(costs))
        fast, slow = (said({"clock_ghz": f"{ghz} GHz", "spawn_ms": "0 ms"}) for ghz in (8.0, 1.0))
        seconds = []
        for text in (fast, slow):
            got = re.search(r"timing about (?:([0-9]+) min )?([0-9]+) s", text)
            assert got is not None, text
            seconds.append(60 * int(got.group(1) or 0) + int(got.group(2)))
        self.assertGreater(seconds[0], 10)
        self.assertAlmostEqual(seconds[1] / seconds[0], 8, delta=0.5)
