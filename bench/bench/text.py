"""Numbers and Markdown, one way for every table of the report."""

import math
from collections import Counter
from typing import TYPE_CHECKING, Sequence

from .common import fail

if TYPE_CHECKING:
    from .data import Run

QUICK_NOTE = "quick run: start-up dominates these sizes; times say nothing about the rungs"


def power(n: int) -> str:
    """Sizes as powers of ten where they are, else plain."""
    s = str(n)
    return f"10^{len(s) - 1}" if n >= 1000 and s.strip("0") == "1" else s


def fixed(v: float | None, digits: int = 0) -> str:
    """v to so many decimals, groups of three split by spaces from 10 000 on;
    a value that rounds to zero has no sign. A value that is missing stops
    the run."""
    if v is None:
        fail("a value for a table of the report is missing")
    if math.isinf(v):
        return "∞"
    v = round(v, digits) + 0.0
    text = f"{v:,.{digits}f}".replace(",", " ") if abs(v) >= 10000 else f"{v:.{digits}f}"
    return text


def plain(v: float | None, digits: int) -> str:
    """v to so many decimals for a CSV file: no grouping, and a value that
    rounds to zero has no sign. A value that is missing stops the run."""
    if v is None or not math.isfinite(v):
        fail(f"a value for a CSV file is missing or not finite: {v}")
    return f"{round(v, digits) + 0.0:.{digits}f}"


def significant(v: float | None, spread: float) -> str:
    """A time to as many significant digits as the spread of its runs
    supports: three where they agree within 10%, else two."""
    if v is None:
        fail("a time for a table of the report is missing")
    if v == 0:
        return "0"
    digits = 3 if spread <= 1.1 else 2
    places = max(digits - 1 - math.floor(math.log10(abs(v))), 0)
    return fixed(round(v, digits - 1 - math.floor(math.log10(abs(v)))), places)


def ratio(a: float | None, b: float | None) -> float | None:
    return a / b if a is not None and b else None


def table(header: Sequence[str], align: str, rows: Sequence[Sequence[object]]) -> list[str]:
    """A Markdown table; align is a string with one of l, r, c a column. A
    table without rows stops the run."""
    if not rows:
        fail(f"a table of the report came out empty: {' | '.join(header)}")
    marks = {"l": "---", "r": "---:", "c": ":---:"}
    lines = ["| " + " | ".join(header) + " |", "|" + "|".join(marks[a] for a in align) + "|"]
    lines += ["| " + " | ".join(str(c) for c in row) + " |" for row in rows]
    return lines + [""]


def folded(summary: str, lines: list[str]) -> list[str]:
    """Lines inside a <details> block, for tables a reader opens on demand."""
    return [f"<details><summary>{summary}</summary>", ""] + lines + ["</details>", ""]


def about(run: "Run", what: str) -> list[str]:
    """The paragraph that says what was run, where and how; a quick run
    says so first."""
    s = run.stamp
    md = []
    if run.quick:
        md.append(f"**{QUICK_NOTE}.** This run checks that everything builds, runs and answers right; it draws "
                  "no conclusion from its times.\n")
    libs = "; ".join(f"{lib['name']} {lib['version']} ({lib['c']}) built with {lib['compiler']}, linking "
                     f"{lib['linking']}" for lib in run.libraries)
    md.append(f"{what}: run of {s['date']} at commit {s['commit']} on {s['machine']} (caches: {s['caches']}; "
              f"frequency governor: {s['frequency_governor']}; kernel clock: {s['kernel_clock']}; steal: "
              f"{s['steal']}; inputs on {s['inputs_file_system']}), load average {s['load_before']} before and "
              f"{s['load_after']} after "
              f"(load check: {s['load_check']}), {s['seconds']} s in all. Build: {s['build']}. {libs}. "
              f"Tools: {'; '.join(run.tools)}. Counted rounds, as times.csv holds them: "
              f"{rounds_said(run, {k.label for k in run.times})}; inputs, programs and "
              f"libraries {'held' if s['held'] == 'yes' else 'not held'} in memory while timed.\n")
    md += [note + "\n" for note in run.notes]
    return md


def provenance(run: "Run") -> str:
    """The line under a chart: the run, and a quick run's warning."""
    s = run.stamp
    text = f"{s['date']}, commit {s['commit']}; {s['machine']}"
    if run.quick:
        text = QUICK_NOTE + "\\n" + text
    return text.replace('"', "'")


def rounds_said(run: "Run", labels: set[str]) -> str:
    """The counted rounds and their passes as times.csv holds them for the
    inputs of these labels: "6 paired rounds in 2 passes of 3"."""
    kinds = Counter((len(t.rounds), tuple(sorted(Counter(t.passes.values()).values(), reverse=True)))
                    for key, t in run.times.items() if key.label in labels)
    if not kinds:
        return "no counted rounds"
    said = []
    for (rounds, passes), _ in sorted(kinds.items()):
        each = " and ".join(str(n) for n in passes) if len(set(passes)) > 1 else str(passes[0])
        said.append(f"{rounds} paired rounds" + (f" in {len(passes)} passes of {each}" if len(passes) > 1 else ""))
    return " or ".join(said)
