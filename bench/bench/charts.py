"""The charts' gnuplot scripts. Each chart is NAME.gp with its data in
NAME.dat and its size in NAME.size, in the run's scratch folder; the
function draw has gnuplot draw them into the run's folder as NAME.png."""

import math
import os
import shutil
import subprocess
from typing import TYPE_CHECKING, Callable, Iterable, Sequence

from .common import fail, read_text, say
from .text import QUICK_NOTE, provenance

if TYPE_CHECKING:
    from .data import Run

# A contender on a dot chart: name, kind, instructions a unit (None where
# not counted) and median CPU ns a unit.
Dot = tuple[str, str, float | None, float]

# How the dot charts draw each kind of contender: colour, point, key.
KIND_STYLE = {
    "rung": ("#1f5fbf", 7, "rungs"),
    "reference": ("#808080", 5, "references (read only)"),
    "program": ("#c03020", 9, "the programs"),
    "tool": ("#2a9d3a", 13, "other tools"),
}
COLOURS = ["#1f5fbf", "#c03020", "#f0a030", "#2a9d3a", "#9a5fc0", "#707070", "#000000"]
MARKS = [7, 9, 11, 13, 5, 15, 3]


class Chart:
    def __init__(self, scratch: str, name: str, size: str) -> None:
        self.base = os.path.join(scratch, "charts", name)
        os.makedirs(os.path.dirname(self.base), exist_ok=True)
        self.dat = self.base + ".dat"
        with open(self.base + ".size", "w") as f:
            f.write(size + "\n")

    def data(self, lines: Iterable[str]) -> None:
        with open(self.dat, "w") as f:
            f.write("\n".join(lines) + "\n")

    def script(self, lines: list[str]) -> None:
        with open(self.base + ".gp", "w") as f:
            f.write("\n".join(lines) + "\n")


def log_range(values: Sequence[float]) -> tuple[float, float]:
    """The powers of ten around the values, for a log axis."""
    lo = 10 ** math.floor(math.log10(max(min(values), 1e-3)))
    hi = 10 ** math.ceil(math.log10(max(values)))
    return lo, hi


def head(run: "Run", title: str) -> list[str]:
    """The lines every chart starts with: its title, and the run (with a quick
    run's warning) at the foot."""
    return ["set termoption noenhanced", f"set multiplot title \"{title}\"",
            f"set label 1 \"{provenance(run)}\" at screen 0.01, screen 0.03 left font ',8'"]


def dots(run: "Run", scratch: str, name: str, title: str, rows: list[Dot], unit: str) -> None:
    """A dot per contender, top to bottom in the table's order, coloured by
    kind, with its value beside it, on log axes: instructions per unit in a
    panel of their own where they were counted, and the median CPU time per
    unit. rows: (name, kind, instructions, ns)."""
    chart = Chart(scratch, name, "1100,640")
    chart.data(f"{-i} {n} {ns:.3f} {list(KIND_STYLE).index(kind)} {instr or 0:.1f}"
               for i, (n, kind, instr, ns) in enumerate(rows))
    tics = ", ".join(f"'{n}' {-i}" for i, (n, *_) in enumerate(rows))
    kinds = [k for k in KIND_STYLE if any(r[1] == k for r in rows)]

    def panel(column: int, digits: int, key: bool) -> str:
        value = f"(${column} >= 0.5 ? ${column} : 1/0)"
        plots = [f"'{chart.dat}' using ($4 == {list(KIND_STYLE).index(k)} ? {value} : 1/0):1 with points "
                 f"pt {KIND_STYLE[k][1]} ps 1.6 lc rgb '{KIND_STYLE[k][0]}' "
                 + (f"title '{KIND_STYLE[k][2]}'" if key else "notitle") for k in kinds]
        plots.append(f"'{chart.dat}' using {value}:1:(sprintf('  %.{digits}f', ${column})) with labels left notitle")
        return "plot " + ", ".join(plots)

    def axis(values: Sequence[float]) -> str:
        lo = log_range(values)[0]
        hi = max(values) * (max(values) / lo) ** 0.25  # room for the labels
        ticks = [m * lo * 10**e for e in range(5) for m in (1, 2, 5) if m * lo * 10**e <= hi]
        return (f"set xrange [{lo}:{hi}]\nset xtics "
                + ("(" + ", ".join(f"{t:g}" for t in ticks) + ")" if hi / lo <= 100 else "autofreq"))

    counted = [r[2] for r in rows if r[2] is not None and r[2] >= 0.5]
    gp = head(run, title) + [
        "set logscale x\nset grid xtics ytics\nset bmargin at screen 0.17\nset tmargin at screen 0.88",
        f"set yrange [{-len(rows) + 0.4}:0.6]\nset ytics ({tics})",
        "set key at screen 0.99, screen 0.88 right top vertical Left reverse box",
    ]
    left = 0.18
    if counted:
        # A contender of under one instruction a unit (read_only) has no place
        # on a log axis: a note at the axis's left end says so.
        lo = log_range(counted)[0]
        off = [f"set label {10 + i} '  under 1 a {unit}: off the log axis' at first {lo}, first {-i} left "
               "font ',9' tc rgb '#606060'" for i, r in enumerate(rows) if r[2] is not None and r[2] < 0.5]
        off += [f"set label {10 + i} '  not counted' at first {lo}, first {-i} left font ',9' tc rgb '#606060'"
                for i, r in enumerate(rows) if r[2] is None]
        gp += ["set lmargin at screen 0.18\nset rmargin at screen 0.46",
               f"set xlabel 'instructions per {unit} (callgrind; lower is better)'\n{axis(counted)}", *off,
               panel(5, 0, False), "unset label 1",
               "\n".join(f"unset label {10 + i}" for i in range(len(rows))),
               "set ytics (" + ", ".join(f"'' {-i}" for i in range(len(rows))) + ")"]
        left = 0.50
    # The time panel ends left of the key, which stands at the right edge.
    gp += [f"set lmargin at screen {left}\nset rmargin at screen 0.75",
           f"set xlabel 'ns of CPU time per {unit}, median (lower is better)'\n{axis([r[3] for r in rows])}",
           panel(3, 1, True), "unset multiplot"]
    chart.script(gp)


def by_size(run: "Run", scratch: str, sizes: list[int], panels: list[tuple[str, str, str, list[str]]],
            series: Callable[[str, int], float | None]) -> None:
    """Median CPU time per value against N, log scales, a panel per program:
    the program, its baseline, the best rung and the references. panels:
    (program, baseline, best, references); series(name, n): ns per value or
    None."""
    chart = Chart(scratch, "by-size", "1100,600")
    names: list[str] = []
    for program, baseline, best, refs in panels:
        names += [n for n in (program, baseline, best, *refs) if n not in names]
    values: list[float] = []
    lines = ["N " + " ".join(names)]
    for n in sizes:
        cells = [series(name, n) for name in names]
        values += [v for v in cells if v]
        lines.append(f"{n} " + " ".join(f"{v:.3f}" if v else "?" for v in cells))
    chart.data(lines)
    lo, hi = log_range(values + [4 * max(values)])

    def line(name: str, style: str, role: str) -> str:
        return f"'{chart.dat}' using 1:{names.index(name) + 2} with linespoints {style} title '{name} ({role})'"

    title = "Summation: ns of CPU time per value against N, medians, log scales, lower is better"
    gp = head(run, title + (f"; {QUICK_NOTE}" if run.quick else "")) + [
        "set datafile missing '?'\nset logscale xy\nset grid\nset format x '10^%L'",
        f"set xrange [{sizes[0] / 2}:{sizes[-1] * 2}]\nset yrange [{lo}:{hi}]\nset bmargin 7\nset tmargin 4",
        "set xlabel 'N (values)'\nset ylabel 'ns per value'\nset key top right box opaque",
    ]
    width = 0.98 / len(panels)
    for index, (program, baseline, best, refs) in enumerate(panels):
        plots = [line(program, "lc rgb '#c03020' lw 3 pt 9 ps 1.2", "the program"),
                 line(baseline, "lc rgb '#1f5fbf' lw 2 dt 2 pt 7", "its baseline"),
                 line(best, "lc rgb '#2a9d3a' lw 2 pt 13", "best rung by instructions")]
        plots += [line(r, "lc rgb '#808080' lw 1 dt 3 pt 5", "reads only") for r in refs]
        # Each panel ends short of the next one's y label.
        gp += [f"set lmargin at screen {0.07 + index * width:.3f}",
               f"set rmargin at screen {(index + 1) * width - 0.04:.3f}",
               f"set title '{program} against its baseline'\nplot " + ", ".join(plots), "unset label 1"]
    gp.append("unset multiplot")
    chart.script([g for g in gp if g])


def matrix(run: "Run", scratch: str, title: str, libs: list[str], panels: list[tuple[str, list[str]]],
           value: Callable[[str, str], float | None]) -> None:
    """Instructions per unit by library: a dot per library on a log axis, a
    row per rung, a panel per suite. panels: (unit, names); value(lib, name)."""
    chart = Chart(scratch, "matrix", "1100,1000")
    lines: list[str] = []
    for unit, names in panels:
        lines.append(f"# {unit}")
        for name in reversed(names):  # the first rung at the top
            lines.append(name + " " + " ".join(f"{v:.1f}" if (v := value(lib, name)) and v >= 1 else "NaN"
                                               for lib in libs))
        lines += ["", ""]
    chart.data(lines)
    gp = head(run, title) + ["set logscale x", "set grid xtics lc rgb '#e0e0e0'",
                             "set lmargin at screen 0.2", "set rmargin at screen 0.84",
                             "set key at screen 0.99,0.9 right top"]
    total = sum(len(names) for _, names in panels)
    # The panels stop well above the footer, so that the last one's tick
    # labels and axis label stay clear of it.
    top = 0.92
    for index, (unit, names) in enumerate(panels):
        height = 0.64 * len(names) / total
        shown = [v for lib in libs for n in names if (v := value(lib, n)) and v >= 1] or [1, 10]
        low, high = min(shown) / 1.4, max(shown) * 1.4
        ticks = [k * 10**e for e in range(7) for k in (1, 2, 5) if low <= k * 10**e <= high]
        gp += [f"set tmargin at screen {top:.3f}", f"set bmargin at screen {top - height:.3f}",
               f"set xlabel 'instructions per {unit}' offset 0,0.5", f"set yrange [-0.7:{len(names) - 0.3}]",
               f"set xrange [{low:.0f}:{high:.0f}]", "set xtics (" + ", ".join(f"{t:g}" for t in ticks) + ")",
               "set ytics (" + ", ".join(f"'{n}' {row}" for row, n in enumerate(reversed(names))) + ")"]
        # Each library's mark a little above or below the row, so that equal
        # counts stay visible.
        # A rung of under one instruction a unit with every library
        # (read_only) has no place on the log axis: a note says so.
        off = [n for n in names if all((v := value(lib, n)) is not None and v < 1 for lib in libs)]
        gp += [f"set label {20 + k} '  under 1 a {unit}: off the log axis' at first {low:.0f}, first {row} left "
               "font ',9' tc rgb '#606060'" for k, (row, n) in enumerate(enumerate(reversed(names))) if n in off]
        plots = [f"'{chart.dat}' index {index} using {i + 2}:($0{((len(libs) - 1) / 2 - i) * 0.12:+.2f}) "
                 f"with points pt {MARKS[i % len(MARKS)]} ps 1.2 lc rgb '{COLOURS[i % len(COLOURS)]}' "
                 + (f"title '{lib}'" if index == 0 else "notitle") for i, lib in enumerate(libs)]
        gp += ["plot " + ", \\\n     ".join(plots), "unset label 1"]
        gp.append("\n".join(f"unset label {20 + k}" for k in range(len(names))))
        top -= height + 0.075
    gp.append("unset multiplot")
    chart.script(gp)


def layers(run: "Run", scratch: str, title: str, libs: list[str], names: list[str], layer_names: list[str],
           value: Callable[[str, str, str], float | None]) -> None:
    """A panel per library, the summation rungs as bars of their
    instructions per value stacked by layer, on one linear axis."""
    chart = Chart(scratch, "layers", "1300,720")
    most = 1.0
    lines: list[str] = []
    for lib in libs:
        lines.append(f"# {lib}: row, layer, from, to")
        for row, name in enumerate(reversed(names)):
            start = 0.0
            for li, layer in enumerate(layer_names):
                v = max(value(lib, name, layer) or 0.0, 0.0)
                lines.append(f"{row} {li} {start:.1f} {start + v:.1f}")
                start += v
            most = max(most, start)
        lines += ["", ""]
    chart.data(lines)
    step = 5000 if most > 8000 else 1000 if most > 2000 else 200
    left, right = 0.16, 0.99
    width = (right - left) / len(libs)
    gp = head(run, title) + [
        "set style fill solid 1.0 noborder", f"set xrange [0:{most * 1.04:.0f}]", f"set xtics {step} rotate by -45",
        f"set yrange [-0.7:{len(names) - 0.3}]", "set grid xtics lc rgb '#e0e0e0'", "unset key",
        "set tmargin at screen 0.86", "set bmargin at screen 0.2"]
    ytics = ", ".join(f"'{n}' {row}" for row, n in enumerate(reversed(names)))
    for index, lib in enumerate(libs):
        gp += [f"set lmargin at screen {left + index * width:.3f}",
               f"set rmargin at screen {left + (index + 1) * width - 0.01:.3f}", f"set title '{lib}'",
               f"set ytics ({ytics}) scale 0" if index == 0 else "unset ytics",
               "plot " + ", \\\n     ".join(
                   f"'{chart.dat}' index {index} every {len(layer_names)}::{li} using (($3+$4)/2):1:(($4-$3)/2):(0.38) "
                   f"with boxxyerror lc rgb '{COLOURS[li % len(COLOURS)]}'" for li in range(len(layer_names))),
               "unset label 1"]
    gp += ["unset title", "unset border", "unset tics", "unset grid", "set xrange [0:1]", "set yrange [0:1]",
           "set lmargin at screen 0.05", "set rmargin at screen 0.95", "set tmargin at screen 0.1",
           "set bmargin at screen 0.06", "set key horizontal center center",
           "plot " + ", ".join(f"NaN with boxes lc rgb '{COLOURS[li % len(COLOURS)]}' title '{layer}'"
                               for li, layer in enumerate(layer_names)),
           "unset multiplot"]
    chart.script(gp)


def draw(scratch: str, out: str) -> None:
    """gnuplot draws each chart script the report wrote; a chart it cannot
    draw, or no chart at all, stops the run."""
    if not shutil.which("gnuplot"):
        fail("gnuplot draws the charts and is not on the PATH; install it (apt-get install gnuplot-nox) and run "
             "the report again")
    folder = os.path.join(scratch, "charts")
    scripts = sorted(f for f in os.listdir(folder) if f.endswith(".gp")) if os.path.isdir(folder) else []
    if not scripts:
        fail("the report wrote no chart")
    terminals = subprocess.run(["gnuplot", "-e", "set terminal"], capture_output=True, text=True)
    terminal = "pngcairo" if "pngcairo" in terminals.stdout + terminals.stderr else "png"
    for script in scripts:
        base = os.path.join(folder, script[:-3])
        chart = os.path.join(out, script[:-3] + ".png")
        size = read_text(base + ".size")
        got = subprocess.run(["gnuplot", "-e", f"set terminal {terminal} size {size} font ',10'; "
                              f"set output '{chart}'", base + ".gp"], capture_output=True, text=True)
        if got.returncode != 0 or not os.path.getsize(chart):
            fail(f"chart {chart}: gnuplot failed on {base}.gp:\n{got.stderr}")
        warnings = [line for line in got.stderr.splitlines() if line.strip()]
        if warnings:
            fail(f"chart {chart}: gnuplot warned on {base}.gp:\n" + "\n".join(warnings[:10]))
        say(f"chart: {chart}")
