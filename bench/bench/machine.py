"""The machine a run is on, as its stamp describes it: the CPU, memory
and kernel, the caches, the kernel's clock and CPU accounting, the file
system of the inputs, the C library, the load average and the share of
CPU time a hypervisor took."""

import csv
import os
import re
import subprocess

from .common import read_text
from .text import power


def described() -> str:
    """The CPU, its cores, the memory, the kernel and whether the CPU says
    that it runs under a hypervisor."""
    cpu = "an unknown CPU"
    flags = ""
    with open("/proc/cpuinfo") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key.strip() == "model name" and cpu == "an unknown CPU":
                cpu = value.strip()
            elif key.strip() == "flags" and not flags:
                flags = value
    memory = next((line.split()[1] for line in open("/proc/meminfo") if line.startswith("MemTotal")), "0")
    return (f"{cpu}, {os.cpu_count()} cores, {int(memory) // (1 << 20)} GiB, {os.uname().sysname} "
            f"{os.uname().release}" + (", a virtual machine" if " hypervisor" in flags else ", no hypervisor flag"))


def governor() -> str:
    return read_text("/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor") or "not exposed"


def loadavg() -> list[str]:
    with open("/proc/loadavg") as f:
        return f.read().split()[:3]


def cpu_ticks() -> list[int]:
    """The machine's CPU time by kind, in clock ticks, from /proc/stat."""
    with open("/proc/stat") as f:
        return [int(v) for v in f.readline().split()[1:]]


def steal_share(before: list[int], after: list[int]) -> str:
    """The share of the CPU time that the hypervisor took (steal) between
    two readings of cpu_ticks."""
    spent = [b - a for a, b in zip(before, after)]
    total = sum(spent[:8])
    if len(spent) < 8 or not total:
        return "not exposed"
    return f"{100 * spent[7] / total:.1f}% of the CPU time over the run"


def caches() -> str:
    """The CPU's caches, from sysfs where it has them, else /proc/cpuinfo."""
    folder = "/sys/devices/system/cpu/cpu0/cache"
    if os.path.isdir(folder):
        parts = []
        for index in sorted(os.listdir(folder)):
            if index.startswith("index"):
                level, kind, size = (read_text(os.path.join(folder, index, k)) for k in ("level", "type", "size"))
                parts.append(f"L{level} {(kind or 'unknown').lower()} {size}")
        if parts:
            return ", ".join(parts)
    with open("/proc/cpuinfo") as f:
        size = next((line.split(":", 1)[1].strip() for line in f if line.startswith("cache size")), None)
    return f"{size} a core, as /proc/cpuinfo says (sysfs does not list the caches)" if size else "not exposed"


def kernel_clock() -> str:
    """The kernel's tick rate and how it accounts user and system time: with
    tick-based accounting a process's user plus system time is exact (the
    scheduler's runtime), and only its split between the two is sampled,
    at each tick."""
    try:
        import gzip
        with gzip.open("/proc/config.gz", "rt") as f:
            config = f.read()
    except OSError:
        path = f"/boot/config-{os.uname().release}"
        config = open(path).read() if os.path.exists(path) else ""
    hz = re.search(r"^CONFIG_HZ=(\d+)$", config, re.M)
    if not hz:
        return "not exposed (no kernel config)"
    if re.search(r"^CONFIG_VIRT_CPU_ACCOUNTING_GEN=y$", config, re.M):
        how = "precise accounting at each entry and exit of the kernel"
    elif re.search(r"^CONFIG_TICK_CPU_ACCOUNTING=y$", config, re.M):
        how = (f"tick-based accounting: user plus system time is exact, its split between them sampled every "
               f"{1000 / int(hz.group(1)):g} ms")
    else:
        how = "accounting not named in the config"
    return f"{hz.group(1)} Hz, {how}"


def file_system(path: str) -> str:
    """The type of the file system that holds path, from /proc/mounts."""
    path, best, kind = os.path.realpath(path), "", "unknown"
    with open("/proc/mounts") as f:
        for line in f:
            fields = line.split()
            point = fields[1]
            if (path == point or path.startswith(point.rstrip("/") + "/")) and len(point) > len(best):
                best, kind = point, fields[2]
    return f"{kind} (mounted at {best})"


def glibc() -> str:
    out = subprocess.run(["ldd", "--version"], capture_output=True, text=True).stdout
    return out.splitlines()[0].split()[-1] if out else "unknown"


# bench_costs's two chains, of adds and of multiplies, agree within this
# share, or the run says that they do not.
CLOCK_AGREES = 0.05
# The run folder's raw figures of bench_parse, a line an input.
PARSE_FILE = "parse.csv"
PARSE_HEADER = "suite,input,shape,units,bytes,code,cache_ns_byte,memory_ns_byte"


def amount(costs: dict[str, str], name: str) -> float | None:
    """A cost of bench_costs as a number in its unit; None where it is
    missing or "unknown"."""
    words = costs.get(name, "").split()
    try:
        return float(words[0]) if words else None
    except ValueError:
        return None


def clock_disagreement(costs: dict[str, str]) -> str | None:
    """Where the add chain's clock and the multiply chain's differ by more
    than CLOCK_AGREES, the words that say so; else None."""
    adds, multiplies = amount(costs, "clock_ghz"), amount(costs, "clock_mul_ghz")
    if adds is None or multiplies is None or abs(adds - multiplies) <= CLOCK_AGREES * adds:
        return None
    return (f"the clock is uncertain: the chain of adds gives {adds:.2f} GHz and the chain of multiplies "
            f"{multiplies:.2f} GHz, {100 * abs(adds - multiplies) / adds:.0f}% apart (more than "
            f"{100 * CLOCK_AGREES:.0f}%), so every figure in cycles is uncertain by as much")


def clock_said(costs: dict[str, str]) -> str:
    """The clock as a run states it, where the stamp has its check: the add
    chain's, the multiply chain's beside it, and the nominal rates; "" for
    a stamp without the check."""
    if "clock_mul_ghz" not in costs:
        return ""
    sources = (("clock_tsc_ghz", "the time-stamp counter's"), ("clock_cpuinfo_ghz", "/proc/cpuinfo's"))
    nominal = [f"{source} {costs[name]}" for name, source in sources if amount(costs, name) is not None]
    adds, multiplies = amount(costs, "clock_ghz"), amount(costs, "clock_mul_ghz")
    if adds is None or multiplies is None:
        check = "."
    elif clock_disagreement(costs) is None:
        check = f", within {100 * CLOCK_AGREES:.0f}%."
    else:
        check = (f": **{100 * abs(adds - multiplies) / adds:.0f}% apart, so every figure in cycles is uncertain by "
                 "as much**.")
    return (f"The clock, {costs['clock_ghz']}, is a chain of dependent adds of one register to another, which no "
            f"CPU retires faster than one a cycle; a chain of dependent multiplies, 3 cycles each, gives "
            f"{costs['clock_mul_ghz']}{check}"
            + (f" Nominal rates, which a busy core may exceed: {' and '.join(nominal)}." if nominal else ""))


def parse_costs(out: str) -> list[dict[str, str]]:
    """The run folder's figures of bench_parse, a row an input; none where
    the run did not measure them."""
    path = os.path.join(out, PARSE_FILE)
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return list(csv.DictReader(f))


def parse_cycles(costs: dict[str, str], rows: list[dict[str, str]]) -> str:
    """Cycles a byte of the parse alone, in cache and from memory, on each
    input bench_parse timed (rows, from parse_costs); "" where it timed
    none. Without a clock the figures are ns a byte."""
    if not rows:
        return ""
    clock = amount(costs, "clock_ghz")
    unit = "Cycles" if clock else "Ns"
    sizes = {r["units"] for r in rows}

    def figures(column: str) -> str:
        return ", ".join(("" if len(sizes) == 1 else f"{power(int(r['units']))} ")
                         + f"{'long' if r['shape'] == 'all' else r['shape']} {float(r[column]) * (clock or 1):.2f}"
                         for r in rows)

    return (f"{unit} a byte, parse alone, in cache: {figures('cache_ns_byte')}; {unit.lower()} a byte, parse alone, "
            f"from memory: {figures('memory_ns_byte')}"
            + (f" (on {power(int(sizes.pop()))} values)" if len(sizes) == 1 else "")
            + f". They are simd_memory's {rows[0]['code']} parse timed by bench_parse in one process with nothing "
            "read: 64 KiB over and over, then the whole input"
            + (f"; ns a byte times the clock, {costs['clock_ghz']}." if clock else "; the clock was not measured."))
