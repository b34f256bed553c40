"""What every part of the driver uses: where things are, how a run fails,
how it speaks, and the time it has taken."""

import os
import sys
import time
from typing import NoReturn

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BENCH_DIR = os.path.join(ROOT, "bench")
TABLES = os.path.join(BENCH_DIR, "tables")
WORK = os.environ.get("BENCH_BUILD_DIR") or os.path.join(ROOT, "build", "bench")
INPUTS = os.path.join(WORK, "inputs")
TABLES_COPY = "tables"  # the copy of TABLES in a run folder


class BenchError(Exception):
    """A failure that stops the run: its message is what the user reads."""


def fail(message: str) -> NoReturn:
    raise BenchError(message)


_mid_line = False  # whether the last thing said left its line open


def say(message: str, end: str = "\n") -> None:
    """Prints a message, ending its line unless end says otherwise (a
    step's heading, which the step's first words end)."""
    global _mid_line
    print(message, end=end, flush=True)
    _mid_line = not end.endswith("\n")


def say_line(message: str) -> None:
    """Prints a message on a line of its own, ending one left open."""
    say(("\n" if _mid_line else "") + message)


STARTED = time.monotonic()


def elapsed() -> float:
    """Seconds since the driver started."""
    return time.monotonic() - STARTED


def duration(seconds: float) -> str:
    """A duration as people say it: 45 s, 3 min 10 s."""
    whole = int(round(seconds))
    return f"{whole} s" if whole < 60 else f"{whole // 60} min {whole % 60:02d} s"


def warn(message: str) -> None:
    print(f"bench: {message}", file=sys.stderr, flush=True)


def read_text(path: str) -> str | None:
    """The text of a small file, stripped, or None where it cannot be read."""
    try:
        with open(path) as f:
            return f.read().strip()
    except OSError:
        return None
