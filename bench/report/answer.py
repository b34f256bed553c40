"""The one-minute answer: which way to read integers and write lines, per
standard library and direction, written from a matrix run's verdicts and
quoting only its figures (and, for small inputs, those of the ladder run
beside it, where there is one)."""

import os

from .data import Run
from .text import QUICK_NOTE, fixed

READ = "sync_with_stdio(false) and an untied cin read integers faster than scanf"
KNOB = "sync_with_stdio(false) changes what cin runs"
ENDL = "'\\n' instead of endl, writing only"
PRINTF_SYNC = "printf instead of cout, both synchronised, writing only"
PRINTF_UNSYNC = "printf instead of cout, both unsynchronised, writing only"
PRINT = "std::print instead of printf, writing only"
UNTIE = "'\\n' instead of endl and cin untied, reads and writes interleaved"
LOCK_ONE = "getchar_unlocked beats getchar, one thread"
LOCK_TWO = "getchar_unlocked beats getchar, a second thread running"


def write(m):
    """m: the matrix report, with its verdicts: (claim, library) ->
    (verdict, deciding ratio, instruction ratio, time ratio)."""
    v, run = m.verdicts, m.run

    def said(claim, lib, which=3):
        """A ratio and its verdict, as the answer quotes them: "0.42 (holds)"."""
        got = v.get((claim, lib))
        return None if got is None else f"{fixed(got[which], 2)} ({got[0]})"

    def cpu(lib, rung, against):
        a, b = run.timing(lib, "timed", rung), run.timing(lib, "timed", against)
        return fixed(a.cpu_q[1] / b.cpu_q[1], 2) if a and b else "–"

    md = ["## The one-minute answer\n"]
    if run.quick:
        md.append(f"*{QUICK_NOTE}: this answer draws no conclusion; it shows only that it can be written.*\n")
    md.append(f"From the matrix run at commit {run.stamp['commit']} ({run.stamp['date']}). A ratio is the advised "
              "way's cost over the other's, by median CPU time unless it says instructions; the verdict in "
              "brackets is the run's: holds, fails, or undecided where the runs could not tell the two apart "
              "(see Claims).\n")
    timed = {key[0] for key in run.times}
    untimed = [lib for lib in m.libs if lib not in timed]
    if untimed:
        md.append(f"Not timed in this run, so left out here: {', '.join(untimed)} (its counts are in the tables).\n")
    for lib in m.libs:
        if lib == "musl" or lib in untimed:
            continue
        name = f"{lib} {m.info[lib]['version']}"
        knob = v.get((KNOB, lib))
        if knob and knob[0] == "holds":
            read = (f"unsynchronise and untie `cin`: `sync_with_stdio(false)` leaves {fixed(knob[2], 2)} of "
                    f"synchronised `cin`'s instructions, and `cin` then takes {said(READ, lib)} of `scanf`'s time")
        elif knob:
            read = (f"`sync_with_stdio(false)` changes what `cin` runs by {fixed(knob[2], 2)} ({knob[0]}), and "
                    f"unsynchronised, untied `cin` takes {said(READ, lib)} of `scanf`'s time: use `scanf`, or "
                    "read blocks and parse them with `std::from_chars` "
                    f"({cpu(lib, 'from_chars_read', 'scanf_plain')} of `scanf`'s time)")
        else:
            read = "not measured"
        writes = [f"`'\\n'` instead of `endl` takes {said(ENDL, lib)} of `endl`'s time",
                  f"`printf` takes {said(PRINTF_SYNC, lib)} of synchronised `cout`'s time and "
                  f"{said(PRINTF_UNSYNC, lib)} of unsynchronised `cout`'s"]
        if (PRINT, lib) in v:
            writes.append(f"`std::print` takes {said(PRINT, lib)} of `printf`'s")
        md.append(f"- **{name}.** Reading integers: {read}. Writing lines alone: {'; '.join(writes)}. Where "
                  f"reads and writes interleave, untying `cin` (with `'\\n'`) takes {said(UNTIE, lib)} of the "
                  "tied, `endl` time.")
    c_libs = [(lib, m.info[lib]["c"]) for lib in m.libs if lib in ("libstdc++", "musl")]
    if c_libs:
        md.append("- **The C library.** `getchar_unlocked` against `getchar` in a program of one thread: "
                  + ", ".join(f"{said(LOCK_ONE, lib)} with {c}" for lib, c in c_libs)
                  + "; with a second thread running: "
                  + ", ".join(f"{said(LOCK_TWO, lib)} with {c}" for lib, c in c_libs) + ".")
    small = small_inputs(run)
    if small:
        md.append(f"- **Small inputs.** {small}")
    md.append("")
    with open(run.path("answer.md"), "w") as f:
        f.write("\n".join(md))


def small_inputs(run):
    """What the ladder run beside this one says of its smallest summation
    input: the spread of the rungs' CPU times there."""
    beside = os.path.join(os.path.dirname(run.out.rstrip("/")), "ladder")
    if not os.path.exists(os.path.join(beside, "stamp.txt")):
        return None
    ladder = Run(beside)
    labels = [i for i in ladder.labels("totlin") if ladder.inputs["totlin", i][0] == "all"]
    if not labels:
        return None
    lib = ladder.libraries[0]["name"]
    times = [t.cpu_q[1] for (l, i, s, n), t in ladder.times.items()
             if l == lib and i == labels[0] and s == "file" and n not in ("awk", "python3")]
    return (f"In the ladder run at commit {ladder.stamp['commit']}, on {labels[0]} values every summation rung and "
            f"program took {min(times) * 1e3:.1f} to {max(times) * 1e3:.1f} ms of CPU time, start-up included.")
