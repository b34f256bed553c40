"""Rewriting the docs' generated sections from a published run: in
bench/README.md the one-minute answer and the links into the run's
folder, in README.md the Performance summary. A generated section stands
between the lines <!-- generated: NAME --> and <!-- end: NAME -->; what
lies outside them is left as it is."""

import os
import re

from .data import Run
from .ladder import BASELINE_OF
from .text import fixed, power, table


def replace(path, name, text):
    with open(path) as f:
        doc = f.read()
    begin, end = f"<!-- generated: {name} -->", f"<!-- end: {name} -->"
    pattern = re.compile(re.escape(begin) + ".*?" + re.escape(end), re.S)
    if not pattern.search(doc):
        raise SystemExit(f"report: {path} has no section {begin}")
    doc = pattern.sub(lambda _: f"{begin}\n{text.strip()}\n{end}", doc)
    with open(path, "w") as f:
        f.write(doc)


def links(results, commit):
    """The run's files, linked from bench/README.md."""
    rel = f"results/{commit}"
    ladder, matrix = f"{rel}/ladder", f"{rel}/matrix"
    md = [f"The published run is [`bench/results/{commit}`]({rel}), written by `bench/publish.sh` at commit "
          f"{commit}: every table and chart below is a file of it.", "",
          f"- The ladder, libstdc++: [`ladder.md`]({ladder}/ladder.md) (every table, the targets), "
          f"[`results.csv`]({ladder}/results.csv), [`stamp.txt`]({ladder}/stamp.txt); the raw "
          f"[`times.csv`]({ladder}/times.csv), [`counts.csv`]({ladder}/counts.csv) and "
          f"[`syscalls.csv`]({ladder}/syscalls.csv).",
          f"- The matrix: [`matrix.md`]({matrix}/matrix.md) (instructions by library, layers, cost by shape, "
          f"times, claims), [`claims.csv`]({matrix}/claims.csv), [`matrix.csv`]({matrix}/matrix.csv), "
          f"[`layers.csv`]({matrix}/layers.csv), [`model.csv`]({matrix}/model.csv), "
          f"[`timings.csv`]({matrix}/timings.csv), [`stamp.txt`]({matrix}/stamp.txt).", ""]
    for folder, chart, what in (("ladder", "ladder", "The summation ladder"),
                                ("ladder", "lines-ladder", "Writing alone"),
                                ("ladder", "pilefold-ladder", "pilefold's reads and writes"),
                                ("ladder", "by-size", "The programs against their baselines by size"),
                                ("matrix", "matrix", "Instructions by library"),
                                ("matrix", "layers", "Where the summation rungs' instructions go")):
        if os.path.exists(os.path.join(results, folder, chart + ".png")):
            md.append(f"![{what}]({rel}/{folder}/{chart}.png)")
            md.append("")
    return "\n".join(md)


def summary(results, commit):
    """README.md's Performance section: a few rows of the ladder and one
    chart."""
    run = Run(os.path.join(results, "ladder"))
    lib = run.libraries[0]
    label = [i for i in run.labels("totlin") if run.inputs["totlin", i][0] == "all"][-1]
    n = int(label)
    ipv = {name: run.instructions(lib["name"], "totlin", name)
           for (l, s, src, name) in run.counts if s == "totlin" and src == "file"}
    rungs = [name for name, v in ipv.items() if v and name not in BASELINE_OF and name not in ("awk", "python3")]
    best = min(rungs, key=ipv.get)
    base = "scanf_plain"
    base_t = run.timing(lib["name"], label, base)
    rows = []
    for name in (base, "cin_plain", "cin_unsync_untied", best, *BASELINE_OF):
        t = run.timing(lib["name"], label, name)
        if t is None or name in [r[0] for r in rows]:
            continue
        rows.append([f"**{name}**" if name in BASELINE_OF else name, fixed(ipv.get(name)), f"{t.cpu_q[1] / n * 1e9:.0f}",
                     fixed(ipv.get(name) / ipv[base] if ipv.get(name) is not None else None, 2),
                     fixed(t.cpu_q[1] / base_t.cpu_q[1], 2)])
    md = [f"`bench/run.sh` times every way of reading and writing that the programs could use beside the programs, "
          f"and counts their instructions and system calls; `bench/matrix.sh` does the same with four versions "
          f"of libc++ and with musl, and tests the advice people give. From the published run at commit {commit} "
          f"(`bench/results/{commit}`; {run.stamp['date']}, {run.stamp['machine']}, {lib['name']} {lib['version']}), "
          f"summing {power(n)} values:", ""]
    md += table(["contender", "instructions/value", "CPU ns/value, median", f"× {base} by instructions",
                 f"× {base} by CPU time"], "lrrrr", rows)
    md += [f"![The summation ladder](bench/results/{commit}/ladder/ladder.png)", "",
           "The one-minute answer (which way to read and write, per standard library), every table, what each "
           "measure counts and the claims tested: [bench/README.md](bench/README.md)."]
    return "\n".join(md)


def main(tables, results, root):
    del tables
    commit = os.path.basename(results.rstrip("/"))
    with open(os.path.join(results, "matrix", "answer.md")) as f:
        answer = f.read().split("\n", 1)[1]  # without its heading: the guide has its own
    guide = os.path.join(root, "bench", "README.md")
    replace(guide, "answer", answer)
    replace(guide, "results", links(results, commit))
    replace(os.path.join(root, "README.md"), "performance", summary(results, commit))
