"""The answer: which way to read integers and write lines, per
standard library, written from a matrix run's verdicts and times (or from
the answer mode's own run, which runs only what it quotes) and quoting
only its figures. It names every claim by its id in tables/claims.tsv; an
id the table does not have stops the run."""

import statistics
from dataclasses import dataclass
from typing import TYPE_CHECKING, Sequence

from . import verdicts
from .common import fail
from .data import timed_label
from .tables import Tables
from .text import QUICK_NOTE, table

if TYPE_CHECKING:
    from .data import Run
    from .matrix import Matrix

# The rungs whose speed the answer gives beside the claims' ratios: the
# matrix times them as well as the claims' rungs.
READERS = [("scanf_plain", "`scanf`"), ("cin_unsync_untied", "unsynchronised, untied `cin`"),
           ("ifstream_plain", "`std::ifstream >>`"),
           ("from_chars_read", "`std::from_chars` over `read(2)` blocks"),
           ("simd_read", "SIMD parsing (AVX2 where the CPU has it) over `read(2)` blocks, summing digits"),
           ("simd_values", "the same SIMD parsing forming each value"),
           ("read_only", "reading alone, no parsing")]
# The readers written with the standard libraries alone, among which the
# answer names the way to use on each shape of input.
STANDARD = ("scanf_plain", "cin_unsync_untied", "ifstream_plain", "from_chars_read")
WRITERS = [("write_printf", "`printf`"), ("write_newline_unsync", "unsynchronised `cout` with `'\\n'`"),
           ("write_fmt_print", "`fmt::print`")]


@dataclass(frozen=True)
class Question:
    """A question the answer opens with: the way to use, and the popular
    alternative whose time it sets beside the way's, as two rungs of one
    suite and how the answer names them."""
    asked: str
    way: str
    way_said: str
    alternative: str
    alternative_said: str


QUESTIONS = [
    Question("Read integers", "from_chars_read", "`std::from_chars` over `read(2)` blocks", "cin_unsync_untied",
             "`cin >>`, unsynchronised and untied"),
    Question("Write lines", "write_printf", "`printf`", "write_endl", "`cout <<` with `endl`"),
    Question("Read and write interleaved", "pile_untied", "`cin.tie(nullptr)`, `'\\n'`", "pile_newline",
             "`cin` tied to `cout`, `'\\n'`"),
]
# The claims the answer quotes; the answer mode decides only these. It
# quotes those of LARGE as well where the run timed them on 10^7 values (a
# full matrix).
CLAIMS = ["cin_fast_vs_scanf", "sync_changes_cin", "ifstream_vs_cin", "pubsetbuf_calls", "from_chars_vs_strtoll",
          "classic_locale_reading", "classic_locale_writing", "newline_writing", "newline_pipe",
          "printf_vs_cout_sync", "printf_vs_cout_unsync", "fmt_print_vs_printf", "print_vs_printf",
          "format_vs_printf", "print_vs_format", "untie_interleaved", "unlocked_one_thread", "unlocked_two_threads"]
LARGE = ["simd_vs_swar", "simd_near_reading"]
# The claims about reading integers that the matrix also decides on each
# shape of input, to say where a verdict turns on the shape.
BY_SHAPE = ["cin_fast_vs_scanf", "from_chars_vs_strtoll", "simd_vs_swar", "simd_near_reading"]


def shaped(tables: Tables) -> list[str]:
    """The summation rungs timed on every shape: the readers and the rungs
    of the claims decided by shape."""
    names = [name for name, _ in READERS]
    for ident in BY_SHAPE:
        c = tables.claim(ident)
        names += [n for n in (c.rung, c.against) if n not in names]
    return names


def speeds() -> list[str]:
    """The rungs whose speed the answer gives: the readers, the writers and
    the questions' ways and alternatives."""
    names = [name for name, _ in READERS + WRITERS]
    for q in QUESTIONS:
        names += [n for n in (q.way, q.alternative) if n not in names]
    return names


def rungs(tables: Tables) -> list[str]:
    """Every rung the answer needs: those of its claims and those whose
    speed it gives."""
    names = speeds() + [n for n in shaped(tables) if n not in speeds()]
    for ident in CLAIMS:
        c = tables.claim(ident)
        names += [n for n in (c.rung, c.against) if n not in names]
    return names


class Answer:
    """The answer's figures from a run, on the input of this label (the
    timed one, or the answer mode's on a file that the reader brings);
    missing says why a rung that was built has no times, where it is not
    that the run left it untimed."""

    def __init__(self, m: "Matrix", label: str = "timed") -> None:
        self.m, self.run, self.label = m, m.run, label
        self.missing: dict[tuple[str, str], str] = {}  # (library, rung) -> why it has no times

    def untimed(self, lib: str, rung: str) -> str:
        return self.missing.get((lib, rung), "not timed in this run")

    def said(self, ident: str, lib: str) -> str:
        """A claim's deciding ratio, its interval where it was timed, and its
        verdict as the answer quotes them: "0.42 [0.40, 0.44] (holds)"."""
        claim = self.m.tables.claim(ident)
        got = self.m.verdicts.get((claim.id, lib))
        if got is None:
            fail(f"the answer quotes claim {ident} with {lib}, which this run did not decide")
        return f"{got.decided} ({got.verdict})"

    def has(self, ident: str, lib: str, timed: bool = False) -> bool:
        """Whether the run decided the claim with the library (and, with
        timed, has its times)."""
        got = self.m.verdicts.get((self.m.tables.claim(ident).id, lib))
        return got is not None and (got.timed or not timed)

    def net(self, lib: str, rung: str, label: str | None = None) -> float | None:
        """A rung's net CPU time in seconds on an input: the median over its
        rounds of its time less its empty-input run's of the same round;
        None where that is at or below zero (too fast to time here). A rung
        that was not timed there stops the run."""
        run, label = self.run, label or self.label
        t, e = run.timing(lib, label, rung), run.timing(lib, "empty", rung)
        if t is None or e is None:
            fail(f"the answer gives {rung}'s speed with {lib} on {label}, which this run did not time")
        net = statistics.median(t.rounds[r][0] - e.rounds[r][0] for r in t.rounds if r in e.rounds)
        return net if net > 0 else None

    def speed(self, lib: str, rung: str, label: str | None = None) -> tuple[str, str]:
        """A rung's net CPU time on an input (the answer's own where None)
        as ns a unit and MB/s."""
        label = label or self.label
        net = self.net(lib, rung, label)
        if net is None:
            return "too fast to time here", "too fast to time here"
        suite, run = self.m.suite[rung], self.run
        units = run.units(suite, label)
        moved = run.inputs[suite, label][2] - run.inputs[suite, "empty"][2]
        return f"{net / units * 1e9:.{1 if net / units < 1e-8 else 0}f}", f"{moved / net / 1e6:.0f}"

    def shapes(self, libs: list[str]) -> list[str]:
        """The table of the readers' speed on each shape of input, and which
        standard way is fastest on each."""
        m, run = self.m, self.run
        shapes = m.timed_shapes()
        if len(shapes) < 2:
            return []
        head = ["library", "way"] + [f"{s}, {m.bytes_a_value(s):.1f} B a value" for s in shapes]
        rows = []
        for lib in libs:
            for rung, said in READERS:
                if all(run.timing(lib, timed_label(s), rung) is not None for s in shapes):
                    rows.append([f"{lib} {m.info[lib]['version']}", said]
                                + [self.speed(lib, rung, timed_label(s))[0] for s in shapes])
        if not rows:
            return []
        sizes = sorted({m.size_of("totlin", timed_label(s)) for s in shapes})
        md = [f"### Read integers, by shape of input ({', '.join(sizes)} each)\n",
              "ns a value, net of start-up. short: 1 or 2 digits; mid: 9 to 11; long: the whole 64-bit range; "
              "spaced: long, with 15 blanks, tabs and line ends after each value.\n"]
        md += table(head, "ll" + "r" * len(shapes), rows)
        for shape in shapes:
            fastest = []
            for lib in libs:
                nets = [(net, rung) for rung in STANDARD
                        if run.timing(lib, timed_label(shape), rung) is not None
                        and (net := self.net(lib, rung, timed_label(shape))) is not None]
                if nets:
                    fastest.append((lib, min(nets)))
            ways = sorted({rung for _, (_, rung) in fastest})
            words = dict(READERS)
            md.append(f"- {shape}: use " + "; ".join(
                f"{words[w]} ({', '.join(lib for lib, (_, r) in fastest if r == w)})" for w in ways) + ".")
        md.append("")
        return md

    def times(self, lib: str, way: str, alternative: str, seed: str) -> str:
        """The alternative's net time over the way's on the timed input, with
        its interval, or why there is none. It is drawn as the way's over
        the alternative's, where a draw of the way at or below the clock's
        resolution counts as zero, and turned over: such a draw puts no
        bound above the alternative's ratio."""
        for rung in (way, alternative):
            if self.run.timing(lib, self.label, rung) is None:
                return self.untimed(lib, rung)
        got = self.m.time_ratio(lib, way, alternative, self.label, 0, seed)
        if got is None:
            return f"none: {alternative} is too fast to time here"
        ratio, lo, hi = got
        if ratio <= 0:
            return f"none: {way} is too fast to time here"
        top = 1 / lo if lo > 0 else None
        p = verdicts.places(1 / hi, top if top is not None else 1 / ratio)
        # Each pass's own ratio, where the run had more than one: how far
        # they part is the spread between passes that one interval hides.
        own = self.m.pass_ratios(lib, way, alternative, self.label)
        by_pass = "; passes " + ", ".join("no bound" if r is None or r <= 0 else f"{1 / r:.{p}f}" for r in own) \
            if len(own) > 1 else ""
        return f"{1 / ratio:.{p}f} [{1 / hi:.{p}f}, " + (f"{top:.{p}f}]" if top is not None else "no bound]") \
            + by_pass

    def size_note(self, suites: list[str]) -> str | None:
        """Why the times of these suites fall short of one size, where they
        do."""
        short = []
        for name in suites:
            s = self.m.tables.suite[name]
            units = self.run.units(name, self.label)
            if units < s.least:
                short.append(f"{s.size(units)} (one size: {s.least})")
        if not short:
            return None
        return (f"*Timed below one size: {', '.join(short)}. There start-up and the first touch of a rung's "
                "buffers weigh more than a few percent; a matrix run of this commit times at one size.*\n")


# What bench_costs measures, in the words the answer uses, in its order.
COSTS = (("syscall_ns", "a system call"), ("ioctl_fail_ns", "a failed ioctl (as isatty's on a file)"),
         ("write_1_ns", "a one-byte write"), ("page_touch_ns", "the first touch of a page"),
         ("memory_gbs", "a streaming read of memory"), ("clock_ghz", "the clock"))


def machine_costs(costs: dict[str, str]) -> str:
    """The machine's costs as the run measured them, which set every factor
    of a claim made of system calls or pages; a run from before they were
    measured says so."""
    if not costs:
        return "*The machine's costs (system calls, pages, clock) were not measured by this run.*\n"
    missing = [name for name, _ in COSTS if name not in costs]
    if missing:
        fail(f"the stamp has no cost {', '.join(missing)}")
    said = "; ".join(f"{words} {costs[name]}" for name, words in COSTS)
    return (f"This machine charges: {said}. A factor made of system calls or page touches carries to another "
            "machine in proportion to these.\n")


def preamble(run: "Run", source: str) -> list[str]:
    """The answer's opening paragraphs: a quick run's warning, where the
    figures come from (source: the run, as the answer names it) and how they
    were timed, and a busy machine's warning."""
    md = []
    if run.quick:
        md.append(f"*{QUICK_NOTE}: this answer draws no conclusion; it shows only that it can be written.*\n")
    md.append(f"From {source} at commit {run.stamp['commit']} ({run.stamp['date']}). A time is CPU time (user "
              f"plus system), the median over {run.stamp['rounds']} paired rounds, less the same binary's "
              "empty-input run. A ratio is one way's time over the other's, with its 95% interval in brackets. "
              "MB/s counts the bytes read or written.\n")
    if run.stamp.get("load_check", "").startswith("busy"):
        md.append(f"*Run on a busy machine, so its times are partly the other work's: {run.stamp['load_check']}.*\n")
    return md


def question_table(a: Answer, q: Question, libs: list[str], named: dict[str, str]) -> list[str]:
    """A question's table: for each library, the way's speed and the popular
    alternative's time over the way's."""
    m, rows = a.m, []
    for lib in libs:
        if a.run.timing(lib, a.label, q.way) is None:
            rows.append([named[lib], q.way_said, a.untimed(lib, q.way), "", q.alternative_said, ""])
            continue
        ns, mb = a.speed(lib, q.way)
        rows.append([named[lib], q.way_said, ns, mb, q.alternative_said,
                     a.times(lib, q.way, q.alternative, f"{q.asked} {lib}")])
    unit = m.tables.suite[m.suite[q.way]].unit
    return table(["library", "use", f"ns {'an' if unit[0] in 'aeiou' else 'a'} {unit}", "MB/s",
                  "popular alternative", "its time over the way's"], "llrrlr", rows)


def speed_rows(a: Answer, libs: list[str], named: dict[str, str],
               jobs: Sequence[tuple[str, Sequence[tuple[str, str]]]]) -> list[list[str]]:
    """The rows of the advised ways' speed: for each library, each job
    (what it does, and its ways as rungs and how the answer names them)
    and each way timed, its ns a unit and MB/s."""
    rows = []
    for lib in libs:
        for job, ways in jobs:
            for rung, what in ways:
                if a.run.timing(lib, a.label, rung) is not None:
                    rows.append([named[lib], job, what, *a.speed(lib, rung)])
    return rows


def carried(a: Answer, quoted: list[str], lib: str | None) -> list[str]:
    """The claims whose two rungs differ by one system call in a hundred
    units or more, with one library: that difference times this machine's cost
    of a null system call and of a one-byte write, beside the difference
    in net time that was measured, so that a reader can carry the factor
    to a machine whose calls cost otherwise."""
    m, run = a.m, a.run
    write_ns, call_ns = run.cost("write_1_ns"), run.cost("syscall_ns")
    if lib is None or write_ns is None or call_ns is None:
        return []
    rows = []
    for ident in quoted:
        c = m.tables.claim(ident)
        suite = m.suite[c.rung]
        calls = [run.calls(lib, suite, n, c.source) for n in (c.rung, c.against)]
        if calls[0] is None or calls[1] is None or abs(calls[0] - calls[1]) < 0.01 or c.source != "file":
            continue
        if any(run.timing(lib, "timed", n) is None for n in (c.rung, c.against)):
            continue
        nets = [a.net(lib, n) for n in (c.rung, c.against)]
        units = run.units(suite, "timed")
        measured = "too fast to time" if nets[0] is None or nets[1] is None else \
            f"{(nets[1] - nets[0]) / units * 1e9:.0f}"
        unit = m.tables.suite[suite].unit
        fewer = calls[1] - calls[0]
        rows.append([c.id, f"{calls[0]:.3f} / {calls[1]:.3f}", f"{fewer:.3f}", f"{fewer * call_ns:.0f}",
                     f"{fewer * write_ns:.0f}", measured, unit])
    if not rows:
        return []
    md = [f"### What the claims about system calls count ({lib})\n",
          f"The claims whose rungs differ in system calls: how many fewer a unit, times what a call costs here "
          f"(a null one {call_ns:.0f} ns, a one-byte write {write_ns:.0f} ns), beside the time they were measured "
          "to differ by a unit, net of start-up. On a machine whose calls cost less, the factor shrinks in "
          "proportion.\n"]
    md += table(["claim", "system calls a unit, rung / against", "fewer", "× a null call, ns",
                 "× a one-byte write, ns", "measured difference, ns", "unit"], "lrrrrrl", rows)
    return md


def write(m: "Matrix") -> None:
    a, run = Answer(m), m.run
    md = ["## The answer\n"]
    md += preamble(run, "the answer mode's run" if run.stamp["mode"] == "answer" else "the matrix run")
    md.append(machine_costs(run.costs))
    timed = {key[0] for key in run.times}
    untimed = [lib for lib in m.libs if lib not in timed]
    if untimed:
        md.append(f"Not timed in this run, so left out here: {', '.join(untimed)} (its counts are in the tables).\n")
    libs = [lib for lib in m.libs if lib not in untimed]
    cxx = [lib for lib in libs if m.tables.library(lib).family != "C-only"]
    named = {lib: f"{lib} {m.info[lib]['version']}" for lib in m.libs}
    for q in QUESTIONS:
        suite = m.suite[q.way]
        md.append(f"### {q.asked} ({m.size_of(suite, 'timed')})\n")
        md += question_table(a, q, cxx, named)
        md += [note for note in [a.size_note([suite])] if note]
    md += a.shapes(libs)
    md.append("### The advice tested\n")
    md.append("Each claim is advice often given, tested by the ratio of two rungs' costs that differ in that one "
              "thing: true here, false here, or not settled by this run where the interval straddles the claim's "
              "bound. matrix.md's Claims says how each is decided.\n")
    rows = []
    quoted = CLAIMS + [i for i in LARGE if any(v.timed for (c, _), v in m.verdicts.items() if c == i)]
    for ident in quoted:
        c = m.tables.claim(ident)
        cells = []
        for lib in libs:
            got = m.verdicts.get((c.id, lib))
            cells.append(f"{verdicts.WORDS[got.verdict]}: {got.decided}" if got else "not built with it")
            # A verdict that turns on the shape of input says so.
            other = [f"{shape}: {verdicts.WORDS[v.verdict]} {v.decided}" for shape in m.timed_shapes()
                     if (v := m.shape_verdicts.get((c.id, lib, shape))) and got and v.verdict != got.verdict]
            if other:
                cells[-1] += f"; by shape, {'; '.join(other)}"
        rows.append([c.claim, f"{c.measure}, {c.rule}"] + cells)
    md += table(["advice", "decided by, holds when"] + [named[lib] for lib in libs], "ll" + "l" * len(libs), rows)
    sizes = sorted({m.verdicts[c, lib].size for c in quoted for lib in libs
                    if (c, lib) in m.verdicts and m.verdicts[c, lib].timed})
    md.append(f"Times of the claims on {'; '.join(sizes)}.\n")
    md += [note for note in [a.size_note(list(dict.fromkeys(m.suite[m.tables.claim(c).rung] for c in quoted)))]
           if note]
    md += carried(a, quoted, cxx[0] if cxx else None)
    written = m.written
    md.append(f"A global locale that groups digits changes what `cout << 1234567` writes: "
              f"`{written['grouping by thousands']}`, where the classic locale writes `{written['classic']}`; so "
              "the programs leave the classic locale alone.\n")
    rows = speed_rows(a, cxx, named, (("reads integers", READERS), ("writes lines", WRITERS)))
    spoken = list(dict.fromkeys(m.suite[rung] for rung, _ in READERS + WRITERS))
    sizes_said = ", ".join(m.size_of(s, "timed") for s in spoken)
    md += [f"### The advised ways' speed ({sizes_said})\n"]
    md += table(["library", "job", "way", "ns a value or line", "MB/s"], "lllrr", rows)
    md += [note for note in [a.size_note(spoken)] if note]
    with open(run.path("answer.md"), "w") as f:
        f.write("\n".join(md))
