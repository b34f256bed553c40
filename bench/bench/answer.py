"""The answer: which way to read integers and write lines, per
standard library, written from a matrix run's verdicts and times (or from
the answer mode's own run, which runs only what it quotes) and quoting
only its figures. It names every claim by its id in tables/claims.tsv; an
id the table does not have stops the run."""

import statistics
from typing import TYPE_CHECKING

from .common import fail
from .tables import Tables
from .text import QUICK_NOTE, table

if TYPE_CHECKING:
    from .matrix import Matrix

# The rungs whose speed the answer gives beside the claims' ratios: the
# matrix times them as well as the claims' rungs.
READERS = [("scanf_plain", "`scanf`"), ("cin_unsync_untied", "unsynchronised, untied `cin`"),
           ("ifstream_plain", "`std::ifstream >>`"),
           ("from_chars_read", "`std::from_chars` over `read(2)` blocks"),
           ("simd_read", "SIMD parsing (AVX2 where the CPU has it) over `read(2)` blocks"),
           ("read_only", "reading alone, no parsing")]
WRITERS = [("write_printf", "`printf`"), ("write_newline_unsync", "unsynchronised `cout` with `'\\n'`"),
           ("write_fmt_print", "`fmt::print`")]
# The claims the answer quotes; the answer mode decides only these. It
# quotes simd_vs_swar and simd_near_reading as well where the run timed
# them on 10^7 values (a full matrix).
CLAIMS = ["cin_fast_vs_scanf", "sync_changes_cin", "ifstream_vs_cin", "pubsetbuf_calls", "from_chars_vs_strtoll",
          "classic_locale_reading", "classic_locale_writing", "newline_writing", "newline_pipe",
          "printf_vs_cout_sync", "printf_vs_cout_unsync", "fmt_print_vs_printf", "print_vs_printf",
          "format_vs_printf", "print_vs_format", "untie_interleaved", "unlocked_one_thread", "unlocked_two_threads"]


def rungs(tables: Tables) -> list[str]:
    """Every rung the answer needs: those of its claims and those whose
    speed it gives."""
    names = [name for name, _ in READERS + WRITERS]
    for ident in CLAIMS:
        c = tables.claim(ident)
        names += [n for n in (c.rung, c.against) if n not in names]
    return names


class Answer:
    def __init__(self, m: "Matrix") -> None:
        self.m, self.run = m, m.run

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

    def speed(self, lib: str, rung: str) -> tuple[str, str, str]:
        """A rung's net CPU time (its median less the median of its
        empty-input run) as ns a unit and MB/s, on 10^7 values where the run
        timed it there, else on the timed input, and which of them; None
        where it was not timed, which stops the run."""
        run = self.run
        label = next((lab for lab in run.labels("totlin") if lab.isdigit() and int(lab) >= 10_000_000
                      and run.timing(lib, lab, rung) is not None), "timed")
        t, e = run.timing(lib, label, rung), run.timing(lib, "empty", rung)
        if t is None or e is None:
            fail(f"the answer gives {rung}'s speed with {lib}, which this run did not time")
        suite = self.m.suite[rung]
        net = statistics.median(t.rounds[r][0] - e.rounds[r][0] for r in t.rounds if r in e.rounds)
        if net <= 0:
            return "below resolution", "below resolution", self.m.size_of(suite, label)
        units = run.units(suite, label)
        moved = run.inputs[suite, label][2] - run.inputs[suite, "empty"][2]
        return f"{net / units * 1e9:.0f}", f"{moved / net / 1e6:.0f}", self.m.size_of(suite, label)


def reading(a: Answer, m: "Matrix", lib: str) -> str:
    """What the answer says about reading integers with the library."""
    fast = m.verdicts.get((m.tables.claim("cin_fast_vs_scanf").id, lib))
    knob = m.verdicts.get((m.tables.claim("sync_changes_cin").id, lib))
    if fast is None or knob is None:
        fail(f"the answer needs claims cin_fast_vs_scanf and sync_changes_cin with {lib}")
    if fast.verdict == "holds":
        read = (f"unsynchronise and untie `cin`: `sync_with_stdio(false)` leaves "
                f"{knob.instructions:.2f} of synchronised `cin`'s instructions, and `cin` then takes "
                f"{a.said('cin_fast_vs_scanf', lib)} of `scanf`'s time")
    elif fast.verdict == "undecided":
        read = (f"`sync_with_stdio(false)` leaves {knob.instructions:.2f} of synchronised `cin`'s "
                f"instructions ({knob.verdict}), and unsynchronised, untied `cin` takes "
                f"{a.said('cin_fast_vs_scanf', lib)} of `scanf`'s time: this run cannot tell whether it "
                "is faster by the claim's margin")
    else:
        read = (f"`sync_with_stdio(false)` changes what `cin` runs by {knob.instructions:.2f} "
                f"({knob.verdict}), and unsynchronised, untied `cin` takes {a.said('cin_fast_vs_scanf', lib)} "
                "of `scanf`'s time: use `scanf`, or read blocks and parse them with `std::from_chars`")
    parts = [read]
    if a.has("ifstream_vs_cin", lib):
        parts.append(f"a named file read by `std::ifstream >>` takes {a.said('ifstream_vs_cin', lib)} of "
                     f"synchronised `cin >>`'s time, and a 1 MiB buffer given by `pubsetbuf` leaves "
                     f"{a.said('pubsetbuf_calls', lib)} of its system calls")
    if a.has("from_chars_vs_strtoll", lib):
        parts.append(f"over the same blocks, `std::from_chars` takes {a.said('from_chars_vs_strtoll', lib)} of "
                     "`strtoll`'s time")
    if a.has("simd_vs_swar", lib, timed=True) and a.has("simd_near_reading", lib, timed=True):
        parts.append(f"on 10^7 values, SIMD parsing takes {a.said('simd_vs_swar', lib)} of SWAR parsing's time "
                     f"and {a.said('simd_near_reading', lib)} times that of reading alone")
    if a.has("classic_locale_reading", lib):
        parts.append(f"`cin` with the classic locale takes {a.said('classic_locale_reading', lib)} of its time "
                     "with a global C.UTF-8 locale")
    return "; ".join(parts)


def writing(a: Answer, m: "Matrix", lib: str) -> str:
    """What the answer says about writing lines with the library."""
    writes = [f"`'\\n'` instead of `endl` takes {a.said('newline_writing', lib)} of `endl`'s time into a file "
              f"and {a.said('newline_pipe', lib)} into a pipe",
              f"`printf` takes {a.said('printf_vs_cout_sync', lib)} of synchronised `cout`'s time and "
              f"{a.said('printf_vs_cout_unsync', lib)} of unsynchronised `cout`'s"]
    if a.has("fmt_print_vs_printf", lib):
        writes.append(f"`fmt::print` takes {a.said('fmt_print_vs_printf', lib)} of `printf`'s time")
    if a.has("print_vs_printf", lib):
        calls = [m.run.calls(lib, "lines", rung) for rung in ("write_print", "write_printf", "write_format_to")]
        if None in calls:
            fail(f"the answer needs the system calls of write_print, write_printf and write_format_to with {lib}")
        writes.append(f"`std::print` takes {a.said('print_vs_printf', lib)} of `printf`'s time and makes "
                      f"{calls[0]:.3f} system calls a line against `printf`'s {calls[1]:.3f}; the same "
                      f"formatting by `std::format_to` into a buffer and `fwrite` ({calls[2]:.3f} a line) takes "
                      f"{a.said('format_vs_printf', lib)} of `printf`'s time, and `std::print` "
                      f"{a.said('print_vs_format', lib)} of that")
    if a.has("classic_locale_writing", lib):
        writes.append(f"`cout` with the classic locale takes {a.said('classic_locale_writing', lib)} of its time "
                      "with a global C.UTF-8 locale")
    return "; ".join(writes)


def write(m: "Matrix") -> None:
    a, run = Answer(m), m.run
    md = ["## The answer\n"]
    if run.quick:
        md.append(f"*{QUICK_NOTE}: this answer draws no conclusion; it shows only that it can be written.*\n")
    sizes = ", ".join(m.size_of(s, "timed") for s in ("totlin", "lines", "pilefold"))
    source = "the answer mode's run" if run.stamp["mode"] == "answer" else "the matrix run"
    md.append(f"From {source} at commit {run.stamp['commit']} ({run.stamp['date']}). Times are CPU time "
              f"(user plus system), medians over {run.stamp['rounds']} paired rounds on {sizes} (the SIMD "
              "claims and speeds on 10^7 values where the run timed them), each less the same binary's "
              "empty-input run (start-up subtracted); a ratio is the advised way's cost over the other's, with "
              "its 95% interval in square brackets where it is a ratio of times, and the word in brackets is the "
              "run's verdict on it: holds, fails, or undecided where the interval straddles the bound (see "
              "Claims). MB/s counts the bytes read (summation) or written (lines).\n")
    timed = {key[0] for key in run.times}
    untimed = [lib for lib in m.libs if lib not in timed]
    if untimed:
        md.append(f"Not timed in this run, so left out here: {', '.join(untimed)} (its counts are in the tables).\n")
    rows = []
    for lib in m.libs:
        if m.tables.library(lib).family == "C-only" or lib in untimed:
            continue
        name = f"{lib} {m.info[lib]['version']}"
        speeds = [(what, a.speed(lib, rung)) for rung, what in READERS if run.timing(lib, "timed", rung)]
        wspeeds = [(what, a.speed(lib, rung)) for rung, what in WRITERS if run.timing(lib, "timed", rung)]
        md.append(f"- **{name}.** Reading integers: {reading(a, m, lib)}. Writing lines alone: "
                  f"{writing(a, m, lib)}. Where reads and writes interleave, untying `cin` (both with `'\\n'`) "
                  f"takes {a.said('untie_interleaved', lib)} of the tied time.")
        rows += [[name, "reads integers", what, ns, mb, size] for what, (ns, mb, size) in speeds]
        rows += [[name, "writes lines", what, ns, mb, size] for what, (ns, mb, size) in wspeeds]
    # Each C library once, with the first library built on it.
    firsts: dict[str, str] = {}
    for lib in m.libs:
        if lib not in untimed:
            firsts.setdefault(m.tables.library(lib).c_library, lib)
    c_libs = [(lib, m.info[lib]["c"]) for lib in firsts.values()]
    if c_libs:
        md.append("- **The C library.** `getchar_unlocked` against `getchar` in a program of one thread: "
                  + ", ".join(f"{a.said('unlocked_one_thread', lib)} with {c}" for lib, c in c_libs)
                  + "; with a second thread running: "
                  + ", ".join(f"{a.said('unlocked_two_threads', lib)} with {c}" for lib, c in c_libs) + ".")
    written = m.written
    md.append(f"- **Locales.** A global locale that groups digits changes what `cout << 1234567` writes: "
              f"`{written['grouping by thousands']}`, where the classic locale writes `{written['classic']}` "
              "(see What a locale writes); so the programs leave the classic locale alone.")
    md.append("")
    md += ["### The advised ways' speed\n"]
    md += table(["library", "job", "way", "ns a value or line", "MB/s", "on"], "lllrrl", rows)
    with open(run.path("answer.md"), "w") as f:
        f.write("\n".join(md))
