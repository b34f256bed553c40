"""The answer's report, answer.md: for each question of
tables/suites.tsv, each library timed and each shape of input timed, the
way the analysis chose and the popular ways beside it, then the claims
of tables/claims.tsv that the answer quotes (its answer column). It
formats what analysis.Answer decided."""

import os

from . import machine, verdicts
from .analysis import NOT_TIMED, Analysis, Answer, Choice, given
from .common import BENCH_DIR, fail
from .data import GIVEN_LABEL, SHAPES, Run, timed_label
from .tables import Suite
from .text import QUICK_NOTE, rounds_said, table


def speed(a: Answer, lib: str, rung: str, label: str | None = None) -> tuple[str, str]:
    """A rung's net CPU time on an input (the answer's own where None)
    as ns a unit and MB/s."""
    label = label or a.label
    net = a.net(lib, rung, label)
    if net is None:
        return "too fast to time here", "too fast to time here"
    suite, run = a.a.suite[rung], a.run
    units = run.units(suite, label)
    moved = run.inputs[suite, label][2] - run.inputs[suite, "empty"][2]
    return f"{net / units * 1e9:.{1 if net / units < 1e-8 else 0}f}", f"{moved / net / 1e6:.0f}"


def size_note(a: Answer, suites: list[str], label: str | None = None) -> str | None:
    """Why the times of these suites on an input (the answer's own where
    None) fall short of one size, where they do."""
    short = []
    for name in suites:
        s = a.a.tables.suite[name]
        units = a.run.units(name, label or a.label)
        if units < s.least:
            short.append(f"{s.size(units)} (one size: {s.least})")
    if not short:
        return None
    return (f"*Timed below one size: {', '.join(short)}. There start-up and the first touch of a rung's "
            "buffers can weigh more than a few percent of a way's net time.*\n")


def over(got: verdicts.Interval | None, way: str) -> str:
    """A ratio of the way's time over another's, turned over: the other's
    time over the way's, with its interval. A draw of the way at or below
    the clock's resolution counts as zero and puts no bound above."""
    if got is None:
        return "none: too fast to time here"
    ratio, lo, hi = got
    if ratio <= 0:
        return f"none: {way} is too fast to time here"
    top = 1 / lo if lo > 0 else None
    p = verdicts.places(1 / hi, top if top is not None else 1 / ratio)
    return f"{1 / ratio:.{p}f} [{1 / hi:.{p}f}, " + (f"{top:.{p}f}]" if top is not None else "no bound]")


# A published run folder is bench/results/COMMIT/MODE: its links to the
# rungs' sources go up to bench/.
RUNGS_FROM_RUN = "../../../rungs/"


def linked(name: str, use: str) -> str:
    """How the answer names a way, linked to its rung's source."""
    source = f"{name}.c" if os.path.exists(os.path.join(BENCH_DIR, "rungs", f"{name}.c")) else f"{name}.cpp"
    return f"[{use}]({RUNGS_FROM_RUN}{source})"


def a_unit(unit: str) -> str:
    return f"{'an' if unit[0] in 'aeiou' else 'a'} {unit}"


def input_said(a: Answer, suite: Suite, label: str) -> str:
    """An input as a table's title names it: its shape, size and bytes a
    unit."""
    run = a.run
    units = run.units(suite.name, label)
    shape = next((s for s in SHAPES if timed_label(s) == label), None) if suite.name == a.a.summation else None
    per = (run.inputs[suite.name, label][2] / units) if units else 0.0
    return (f"{shape} values, " if shape else "") + f"{suite.size(units)}, {per:.1f} B {a_unit(suite.unit)}"


def c_note(a: Answer, libs: list[str], used: set[str]) -> str | None:
    """Where a way of the C library's own stands in a C++ library's row:
    it is the same function in each of them."""
    m = a.a
    c_ways = [m.tables.contender[name].use for name in sorted(used) if m.tables.contender[name].standard == "C"]
    clibs = sorted({m.tables.library(lib).c_library for lib in libs if m.tables.library(lib).family != "C-only"})
    if not c_ways or not clibs:
        return None
    return (f"{', '.join(c_ways)}: the C library's ({', '.join(clibs)}), the same library functions in each C++ "
            "library's row on it; those rows differ by the run's noise, what the C++ library adds around them "
            "and the compiler that built the way's own loop.\n")


def question_table(a: Answer, suite: Suite, label: str, chosen: list[Choice], named: dict[str, str]) -> list[str]:
    """A question's table on one input: for each library, the way chosen,
    its speed, its time against the runner-up and each popular way's time
    over it."""
    m, quick = a.a, a.run.quick
    popular = [c for c in m.tables.ways(suite.question) if c.popular]
    rows: list[list[str]] = []
    used: set[str] = set()
    for choice in chosen:
        lib, way = choice.library, choice.fastest
        cxx = m.tables.library(lib).family != "C-only"
        if cxx:
            used.update(choice.ways)
        said = " or ".join(linked(w, m.tables.contender[w].use) for w in choice.ways) or \
            "none: the input is too small to time the ways here"
        ns, mb = speed(a, lib, way, label)
        runner = "none timed" if choice.runner_up is None else \
            f"{m.tables.contender[choice.runner_up].use}: {over(choice.apart, way)}"
        cells = []
        got = dict(choice.popular)
        for c in popular:
            if c.name != way and c.name not in got:
                cells.append(a.untimed(lib, c.name) if a.built(lib, c.name) else "not built with it")
                continue
            cells.append("the way itself" if c.name == way else over(got[c.name], way))
            if cxx:
                used.add(c.name)
        rows.append([named[lib], said, ns, mb, runner] + cells)
    if not rows:
        return []
    title = f"### {suite.asked}: {input_said(a, suite, label)}"
    md = [title + (" (undecided: a quick run)" if quick else "") + "\n"]
    md.append(f"The fastest of the ways written with the standard library alone{' (undecided)' if quick else ''}; "
              f"MB/s counts the bytes {suite.moves}. The runner-up and each popular way: its time over the way's, "
              "with its interval; where that interval reaches 1, both ways are named.\n")
    md += table(["library", "the fastest here" if quick else "use", f"ns {a_unit(suite.unit)}", "MB/s",
                 "runner-up"] + [f"{c.use} ({c.popular})" for c in popular], "llrrl" + "r" * len(popular), rows)
    untimed = [(c.library, c.untimed) for c in chosen] + a.unchosen.get((suite.name, label), [])
    md += [note for note in (untimed_note(a, untimed), c_note(a, [c.library for c in chosen], used),
                             size_note(a, [suite.name], label)) if note]
    return md


# How a table begins its note on the standard ways it could not choose
# among; publish refuses an answer that has one.
UNTIMED = "*Not timed, so not chosen: the ways"


def untimed_note(a: Answer, untimed: list[tuple[str, tuple[str, ...]]]) -> str | None:
    """The standard ways a library's build has that the run did not time
    on the input (by library), with why and with which libraries, where
    there are any."""
    libs: dict[tuple[str, str], list[str]] = {}
    for lib, names in untimed:
        for name in names:
            libs.setdefault((name, a.untimed(lib, name)), []).append(lib)
    ways: dict[tuple[str, tuple[str, ...]], list[str]] = {}
    for (name, why), where in libs.items():
        ways.setdefault((why, tuple(where)), []).append(a.a.tables.contender[name].use)
    said = [f"with {', '.join(where)}" + ("" if why == NOT_TIMED else f" ({why})") + f": {'; '.join(uses)}"
            for (why, where), uses in ways.items()]
    return f"{UNTIMED} {'. The ways '.join(said)}.*\n" if said else None


def every_way(a: Answer, suite: Suite, libs: list[str], named: dict[str, str]) -> list[str]:
    """The speed of every way of a question the run timed, on each input
    the answer gives it on: ns a unit."""
    m, labels = a.a, a.labels(suite)
    rows = []
    for lib in libs:
        for c in m.tables.ways(suite.question):
            if all(a.timed(lib, c.name, label) for label in labels):
                rows.append([named[lib], c.use, c.standard, c.popular or "-"]
                            + [speed(a, lib, c.name, label)[0] for label in labels])
    if not rows:
        return []
    md = [f"### {suite.asked}: every way timed\n",
          f"ns {a_unit(suite.unit)}, net of start-up; standard: written with that standard library's facilities "
          "alone, among which the way is chosen.\n"]
    return md + table(["library", "way", "standard", "popular"] + [input_said(a, suite, label) for label in labels],
                      "llll" + "r" * len(labels), rows)


# What bench_costs measures, in the words the answer uses, in its order.
COSTS = (("syscall_ns", "a system call"), ("ioctl_fail_ns", "a failed ioctl (as isatty's on a file)"),
         ("write_1_ns", "a one-byte write"), ("page_touch_ns", "the first touch of a page"),
         ("memory_gbs", "a streaming read of memory"), ("clock_ghz", "the clock"))


def machine_costs(costs: dict[str, str], parsed: list[dict[str, str]]) -> str:
    """The machine's costs as the run measured them, which set every factor
    of a claim made of system calls or pages: the clock with its check
    where the stamp has one, and the parse's cycles a byte (parsed, the
    rows of machine.PARSE_FILE) where the run measured them."""
    missing = [name for name, _ in COSTS if name not in costs]
    if missing:
        fail(f"the stamp has no cost {', '.join(missing)}")
    said = "; ".join(f"{words} {costs[name]}" for name, words in COSTS)
    return (f"This machine charges: {said}. A factor made of system calls or page touches carries to another "
            "machine in proportion to these.\n"
            + "".join(f"\n{paragraph}\n" for paragraph in (machine.clock_said(costs),
                                                           machine.parse_cycles(costs, parsed)) if paragraph))


def preamble(run: Run, source: str, labels: set[str]) -> list[str]:
    """The answer's opening paragraphs: a quick run's warning, where the
    figures come from (source: the run, as the answer names it) and how they
    were timed, and a busy machine's warning."""
    md = []
    if run.quick:
        md.append(f"*{QUICK_NOTE}: this answer draws no conclusion and gives no advice; it shows only that it can "
                  "be written.*\n")
    md.append(f"From {source} at commit {run.stamp['commit']} ({run.stamp['date']}). A time is CPU time (user "
              f"plus system), the median over {rounds_said(run, labels)}, less the same binary's empty-input run. "
              "A ratio is one way's time over the other's, with its 95% interval in brackets.\n")
    if run.stamp.get("load_check", "").startswith("busy"):
        md.append(f"*Run on a busy machine, so its times are partly the other work's: {run.stamp['load_check']}.*\n")
    return md


def carried(a: Answer, quoted: list[str], lib: str | None) -> list[str]:
    """The claims whose two rungs differ by one system call in a hundred
    units or more, with one library: that difference times this machine's cost
    of a null system call and of a one-byte write, beside the difference
    in net time that was measured, so that a reader can carry the factor
    to a machine whose calls cost otherwise."""
    m, run = a.a, a.run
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


def advice(a: Answer, libs: list[str], named: dict[str, str]) -> list[str]:
    """The claims the answer quotes, each library's verdict, and where a
    verdict turns on the shape of input."""
    m = a.a
    md = ["### The advice tested\n"]
    if a.run.quick:
        return md + ["*A quick run tests no advice: its times are mostly start-up.*\n"]
    md.append("Each claim is advice often given, tested by the ratio of two rungs' costs that differ in that one "
              "thing: true here, false here, or not settled by this run where the interval straddles the claim's "
              "bound. matrix.md's Claims says how each is decided.\n")
    rows = []
    quoted = m.quoted_claims()
    for ident in quoted:
        c = m.tables.claim(ident)
        cells = []
        for lib in libs:
            got = m.verdicts.get((c.id, lib))
            cells.append(f"{verdicts.WORDS[got.verdict]}: {got.decided}" if got else "not built with it")
            other = [f"{shape}: {verdicts.WORDS[v.verdict]} {v.decided}" for shape in m.timed_shapes()
                     if isinstance(v := m.by_shape.get((c.id, lib, shape)), verdicts.Verdict) and got
                     and v.verdict != got.verdict]
            if other:
                cells[-1] += f"; by shape, {'; '.join(other)}"
        rows.append([c.claim, f"{c.measure}, {c.rule}"] + cells)
    md += table(["advice", "decided by, holds when"] + [named[lib] for lib in libs], "ll" + "l" * len(libs), rows)
    sizes = sorted({m.verdicts[c, lib].size for c in quoted for lib in libs
                    if (c, lib) in m.verdicts and m.verdicts[c, lib].timed})
    md.append(f"Times of the claims on {'; '.join(sizes)}.\n")
    md += [note for note in [size_note(a, list(dict.fromkeys(m.suite[m.tables.claim(c).rung] for c in quoted)))]
           if note]
    cxx = [lib for lib in libs if m.tables.library(lib).family != "C-only"]
    md += carried(a, quoted, cxx[0] if cxx else None)
    written = m.written
    md.append(f"A global locale that groups digits changes what `cout << 1234567` writes: "
              f"`{written['grouping by thousands']}`, where the classic locale writes `{written['classic']}`; so "
              "the programs leave the classic locale alone.\n")
    return md


def write(m: Analysis) -> None:
    a, run = m.answer, m.run
    assert a is not None
    md = ["## The answer\n"]
    md += preamble(run, "the answer mode's run" if run.stamp["mode"] == "answer" else "the matrix run",
                   {label for s in a.suites for label in a.labels(s)})
    md.append(machine_costs(run.costs, machine.parse_costs(run.out)))
    libs = a.libs
    untimed = [lib for lib in m.libs if lib not in libs]
    md.append(f"Timed: {', '.join(libs)}" + (f"; counted alone, so left out here: {', '.join(untimed)} (their counts "
                                             "are in matrix.md)" if untimed else "") + ".\n")
    named = {lib: f"{lib} {m.info[lib]['version']}" for lib in m.libs}
    for (name, label), chosen in a.choices.items():
        md += question_table(a, m.tables.suite[name], label, chosen, named)
    md += advice(a, libs, named)
    for suite in a.suites:
        md += every_way(a, suite, libs, named)
    with open(run.path("answer.md"), "w") as f:
        f.write("\n".join(md))


def write_given(m: Analysis) -> None:
    """answer.md of an answer run on a file that the reader brought: the
    answer's tables of reading integers, on the file."""
    a, run, (keys, set_aside) = m.answer, m.run, given(m.run.out)
    assert a is not None
    named = {lib: f"{lib} {m.info[lib]['version']}" for lib in m.libs}
    md = [f"## The answer for {keys['file']}\n"]
    md += preamble(run, f"the answer mode's run on {keys['file']}", {GIVEN_LABEL})
    for s in a.suites:
        md.append(f"The file holds {m.size_of(s.name, GIVEN_LABEL)} in {run.inputs[s.name, GIVEN_LABEL][2]} bytes; "
                  f"their sum, {keys['sum']}, is the answer each rung's was checked against"
                  + (f". Tokens past the last value that the count calls for, from {keys['extra']} on, are not read"
                     if keys["extra"] else "") + ".\n")
    md.append(f"A round took {keys['round_seconds']} s going by the first, which checked each answer; "
              f"{rounds_said(run, {GIVEN_LABEL})} ({keys['rounds_chosen']}) after a warm-up round were "
              f"expected to take {keys['expected_seconds']} s, and took {keys['took_seconds']} s.\n")
    if set_aside:
        md.append("Set aside, as they fail or answer wrong: "
                  + "; ".join(f"{name} with {named[lib]} ({why})" for (lib, name), why in sorted(set_aside.items()))
                  + ".\n")
    for s in a.suites:
        md += question_table(a, s, GIVEN_LABEL, a.choices[s.name, GIVEN_LABEL], named)
        md += every_way(a, s, m.libs, named)
    with open(run.path("answer.md"), "w") as f:
        f.write("\n".join(md))
