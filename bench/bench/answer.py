"""The one-minute answer: which way to read integers and write lines, per
standard library, written from a matrix run's verdicts and times and
quoting only its figures. It names every claim by its id in
tables/claims.tsv; an id the table does not have stops the run."""

import statistics

from .common import fail
from .text import QUICK_NOTE, table

# The rungs whose speed the answer gives beside the claims' ratios: the
# matrix times them as well as the claims' rungs.
READERS = [("scanf_plain", "`scanf`"), ("cin_unsync_untied", "unsynchronised, untied `cin`"),
           ("from_chars_read", "`std::from_chars` over `read(2)` blocks"), ("read_only", "reading alone, no parsing")]
WRITERS = [("write_printf", "`printf`"), ("write_newline_unsync", "unsynchronised `cout` with `'\\n'`")]
RUNGS = [name for name, _ in READERS + WRITERS]


class Answer:
    def __init__(self, m):
        self.m, self.run = m, m.run

    def said(self, ident, lib):
        """A claim's ratio and verdict as the answer quotes them: "0.42 (holds)"."""
        claim = self.m.tables.claim(ident)
        got = self.m.verdicts.get((claim.id, lib))
        if got is None:
            fail(f"the answer quotes claim {ident} with {lib}, which this run did not decide")
        return f"{got['time']} ({got['verdict']})"

    def has(self, ident, lib):
        return (self.m.tables.claim(ident).id, lib) in self.m.verdicts

    def speed(self, lib, rung):
        """A rung's net CPU time on the timed input (its median less the median
        of its empty-input run) as ns a unit and MB/s; None where it was not
        timed, which stops the run."""
        run = self.run
        t, e = run.timing(lib, "timed", rung), run.timing(lib, "empty", rung)
        if t is None or e is None:
            fail(f"the answer gives {rung}'s speed with {lib}, which this run did not time")
        suite = self.m.suite[rung]
        net = statistics.median(t.rounds[r][0] - e.rounds[r][0] for r in t.rounds if r in e.rounds)
        if net <= 0:
            return "below resolution", "below resolution"
        units = run.units(suite, "timed")
        moved = run.inputs[suite, "timed"][2] - run.inputs[suite, "empty"][2]
        return f"{net / units * 1e9:.0f}", f"{moved / net / 1e6:.0f}"


def write(m):
    a, run = Answer(m), m.run
    md = ["## The one-minute answer\n"]
    if run.quick:
        md.append(f"*{QUICK_NOTE}: this answer draws no conclusion; it shows only that it can be written.*\n")
    sizes = ", ".join(m.size_of(s, "timed") for s in ("totlin", "lines", "pilefold"))
    md.append(f"From the matrix run at commit {run.stamp['commit']} ({run.stamp['date']}). Times are CPU time "
              f"(user plus system), medians over {run.stamp['rounds']} paired rounds on {sizes}, each less the "
              "same binary's empty-input run (start-up subtracted); a ratio is the advised way's time over the "
              "other's, and the word in brackets is the run's verdict on it: holds, fails, or undecided where its "
              "95% interval straddles the bound (see Claims). MB/s counts the bytes read (summation) or written "
              "(lines).\n")
    timed = {key[0] for key in run.times}
    untimed = [lib for lib in m.libs if lib not in timed]
    if untimed:
        md.append(f"Not timed in this run, so left out here: {', '.join(untimed)} (its counts are in the tables).\n")
    rows = []
    for lib in m.libs:
        if lib == "musl" or lib in untimed:
            continue
        name = f"{lib} {m.info[lib]['version']}"
        fast = m.verdicts.get((m.tables.claim("cin_fast_vs_scanf").id, lib))
        knob = m.verdicts.get((m.tables.claim("sync_changes_cin").id, lib))
        if fast is None or knob is None:
            fail(f"the answer needs claims cin_fast_vs_scanf and sync_changes_cin with {lib}")
        if fast["verdict"] == "holds":
            read = (f"unsynchronise and untie `cin`: `sync_with_stdio(false)` leaves "
                    f"{knob['instructions']:.2f} of synchronised `cin`'s instructions, and `cin` then takes "
                    f"{a.said('cin_fast_vs_scanf', lib)} of `scanf`'s time")
        elif fast["verdict"] == "undecided":
            read = (f"`sync_with_stdio(false)` leaves {knob['instructions']:.2f} of synchronised `cin`'s "
                    f"instructions ({knob['verdict']}), and unsynchronised, untied `cin` takes "
                    f"{a.said('cin_fast_vs_scanf', lib)} of `scanf`'s time: this run cannot tell whether it "
                    "is faster by the claim's margin")
        else:
            read = (f"`sync_with_stdio(false)` changes what `cin` runs by {knob['instructions']:.2f} "
                    f"({knob['verdict']}), and unsynchronised, untied `cin` takes {a.said('cin_fast_vs_scanf', lib)} "
                    "of `scanf`'s time: use `scanf`, or read blocks and parse them with `std::from_chars`")
        speeds = [(what, a.speed(lib, rung)) for rung, what in READERS]
        read += ". " + "; ".join(f"{what} {ns} ns a value ({mb} MB/s)" for what, (ns, mb) in speeds)
        wspeeds = [(what, a.speed(lib, rung)) for rung, what in WRITERS]
        writes = [f"`'\\n'` instead of `endl` takes {a.said('newline_writing', lib)} of `endl`'s time",
                  f"`printf` takes {a.said('printf_vs_cout_sync', lib)} of synchronised `cout`'s time and "
                  f"{a.said('printf_vs_cout_unsync', lib)} of unsynchronised `cout`'s"]
        writes.append(", ".join(f"{what} {ns} ns a line ({mb} MB/s)" for what, (ns, mb) in wspeeds))
        if a.has("print_vs_printf", lib):
            calls = [run.calls(lib, "lines", rung) for rung in ("write_print", "write_printf", "write_format")]
            if None in calls:
                fail(f"the answer needs the system calls of write_print, write_printf and write_format with {lib}")
            writes.append(f"`std::print` takes {a.said('print_vs_printf', lib)} of `printf`'s time and makes "
                          f"{calls[0]:.3f} system calls a line against `printf`'s {calls[1]:.3f}; the same "
                          f"formatting by `std::format_to` into a buffer and `fwrite` ({calls[2]:.3f} a line) takes "
                          f"{a.said('format_vs_printf', lib)} of `printf`'s time, and `std::print` "
                          f"{a.said('print_vs_format', lib)} of that")
        md.append(f"- **{name}.** Reading integers: {read}. Writing lines alone: {'; '.join(writes)}. Where "
                  f"reads and writes interleave, untying `cin` (both with `'\\n'`) takes "
                  f"{a.said('untie_interleaved', lib)} of the tied time.")
        rows += [[name, "reads integers", what, ns, mb] for what, (ns, mb) in speeds]
        rows += [[name, "writes lines", what, ns, mb] for what, (ns, mb) in wspeeds]
    c_libs = [(lib, m.info[lib]["c"]) for lib in m.libs if lib in ("libstdc++", "musl") and lib not in untimed]
    if c_libs:
        md.append("- **The C library.** `getchar_unlocked` against `getchar` in a program of one thread: "
                  + ", ".join(f"{a.said('unlocked_one_thread', lib)} with {c}" for lib, c in c_libs)
                  + "; with a second thread running: "
                  + ", ".join(f"{a.said('unlocked_two_threads', lib)} with {c}" for lib, c in c_libs) + ".")
    md.append("")
    md += ["### The advised ways' speed\n"]
    md += table(["library", "job", "way", "ns a value or line", "MB/s"], "lllrr", rows)
    with open(run.path("answer.md"), "w") as f:
        f.write("\n".join(md))
