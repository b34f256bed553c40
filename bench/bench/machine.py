"""The machine a run is on, as its stamp describes it: the CPU, memory
and kernel, the caches, the kernel's clock and CPU accounting, the file
system of the inputs, the C library, the load average and the share of
CPU time a hypervisor took."""

import os
import re
import subprocess

from .common import read_text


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
