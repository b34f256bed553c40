"""Rewriting the docs' generated sections from a published run: in
bench/README.md the answer and the links into the run's
folder, in README.md the Performance summary. A generated section stands
between the lines <!-- generated: NAME --> and <!-- end: NAME -->; what
lies outside them is left as it is."""

import os
import re

from .common import TABLES_COPY, fail
from .answer import RUNGS_FROM_RUN, UNTIMED
from .data import Run
from .tables import Tables


def replace(path: str, name: str, text: str) -> None:
    with open(path) as f:
        doc = f.read()
    begin, end = f"<!-- generated: {name} -->", f"<!-- end: {name} -->"
    pattern = re.compile(re.escape(begin) + ".*?" + re.escape(end), re.S)
    if not pattern.search(doc):
        fail(f"{path} has no section {begin}")
    doc = pattern.sub(lambda _: f"{begin}\n{text.strip()}\n{end}", doc)
    with open(path, "w") as f:
        f.write(doc)


def links(results: str, commit: str) -> str:
    """The run's files, linked from bench/README.md."""
    rel = f"results/{commit}"
    ladder, matrix = f"{rel}/ladder", f"{rel}/matrix"
    md = [f"The published run is [`bench/results/{commit}`]({rel}), written by `bench/publish.sh` at commit "
          f"{commit}: every table and chart below is a file of it.", "",
          f"- The ladder, libstdc++: [`ladder.md`]({ladder}/ladder.md) (every table, the claims about the programs), "
          f"[`results.csv`]({ladder}/results.csv), [`stamp.txt`]({ladder}/stamp.txt); the raw "
          f"[`times.csv`]({ladder}/times.csv), [`counts.csv`]({ladder}/counts.csv) and "
          f"[`syscalls.csv`]({ladder}/syscalls.csv), and [`ceiling.csv`]({ladder}/ceiling.csv) (how fast "
          "memcpy copies the same bytes).",
          f"- The matrix: [`matrix.md`]({matrix}/matrix.md) (instructions by library, layers, cost by shape, "
          f"times, claims), [`claims.csv`]({matrix}/claims.csv), [`shapes.csv`]({matrix}/shapes.csv) (the claims "
          f"about reading on each shape of input), [`matrix.csv`]({matrix}/matrix.csv), "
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


# The answer's decision tables run from its first table's heading to this one.
DECIDED_UNTIL = "### The advice tested\n"


def decision(answer: str) -> str:
    """The answer's decision tables, a question each, with their notes."""
    first = answer.find("\n### ")
    if first < 0 or DECIDED_UNTIL not in answer[first:]:
        fail(f"the answer has no decision tables before its heading {DECIDED_UNTIL.strip()}")
    return answer[first:].split(DECIDED_UNTIL, 1)[0].strip().replace("\n### ", "\n#### ").replace("### ", "#### ", 1) \
        .replace(f"]({RUNGS_FROM_RUN}", "](bench/rungs/")


def summary(results: str, commit: str, answer: str) -> str:
    """README.md's Performance section: the answer's decision tables, as
    the matrix run wrote them, and the ladder's chart."""
    run = Run(os.path.join(results, "matrix"))
    questions = [f"to {s.asked[0].lower()}{s.asked[1:]}" for s in Tables(run.path(TABLES_COPY)).answered()]
    asked = ", ".join(questions[:-1]) + ", and " + questions[-1] if len(questions) > 1 else "".join(questions)
    md = ["`bench/run.sh` times every way of reading and writing that the programs could use, beside the "
          "programs; `bench/matrix.sh` does so with several versions of libc++ and with musl, and tests the advice "
          "people give; `bench/answer.sh` gives the answer for the reader's own machine (it says how long "
          "it expects to take once its inputs are written).", "",
          f"From the published matrix run at commit {commit} (`bench/results/{commit}/matrix`; {run.stamp['date']}, "
          f"{run.stamp['machine']}): the way {asked} with each standard library, by median CPU time less each "
          "binary's start-up:", "", decision(answer), "",
          f"![The summation ladder](bench/results/{commit}/ladder/ladder.png)", "",
          "Why each way is advised, with the ratios and verdicts behind it, every table, what each measure "
          "counts and the claims tested: [bench/README.md](bench/README.md)."]
    return "\n".join(md)


def answer_of(results: str) -> str:
    """The published matrix run's answer, without its heading (the guide
    has its own); one that chose among fewer ways than its builds have
    stops the publish, for a full matrix times them all."""
    with open(os.path.join(results, "matrix", "answer.md")) as f:
        answer = f.read().split("\n", 1)[1]
    if UNTIMED in answer:
        fail(f"{results}/matrix/answer.md chose among fewer ways than its builds have; a full matrix times them all")
    return answer


def main(results: str, root: str) -> None:
    commit = os.path.basename(results.rstrip("/"))
    answer = answer_of(results)
    guide = os.path.join(root, "bench", "README.md")
    replace(guide, "answer", answer.replace(f"]({RUNGS_FROM_RUN}", "](rungs/"))
    replace(guide, "results", links(results, commit))
    replace(os.path.join(root, "README.md"), "performance", summary(results, commit, answer))
