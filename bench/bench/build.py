"""Installing what a mode needs, and building a library's contenders.

install() is the one place where the driver changes the system: CI's own
needs are installed by .ci/run, and this installs what a mode needs
beyond them (another compiler, musl, valgrind where it is missing) with
apt-get, saying so first. The libc++ versions, whose packages conflict,
are fetched with apt-get download and unpacked under WORK/libs instead."""

import glob
import os
import re
import shutil
import subprocess
from typing import IO, Sequence

from .common import ROOT, WORK, duration, elapsed, fail, say
from .tables import Library

_apt_updated = False


def _log() -> IO[str]:
    os.makedirs(WORK, exist_ok=True)
    return open(os.path.join(WORK, "apt.log"), "a")


def install(why: str, packages: Sequence[str], unpack: str | None = None) -> bool:
    """Installs the Debian packages, or with unpack fetches and unpacks them
    into that folder; returns False when it cannot."""
    global _apt_updated
    if unpack:
        say(f"bench: fetching {' '.join(packages)} into {unpack} with apt-get download, for {why}")
    else:
        say(f"bench: installing {' '.join(packages)} with apt-get, for {why}")
    if not shutil.which("apt-get"):
        return False
    root = os.geteuid() == 0
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    with _log() as log:
        if not _apt_updated and root:
            _apt_updated = subprocess.call(["apt-get", "update", "-qq"], stdout=log, stderr=log) == 0
        if not unpack:
            return root and subprocess.call(["apt-get", "install", "-y", "-qq", *packages], stdout=log,
                                            stderr=log, env=env) == 0
        shutil.rmtree(unpack, ignore_errors=True)
        debs = os.path.join(unpack, "debs")
        os.makedirs(debs)
        if subprocess.call(["apt-get", "download", *packages], cwd=debs, stdout=log, stderr=log) != 0:
            return False
        for deb in sorted(glob.glob(os.path.join(debs, "*.deb"))):
            if subprocess.call(["dpkg-deb", "-x", deb, os.path.join(unpack, "root")]) != 0:
                return False
        first = glob.glob(os.path.join(debs, f"{packages[0]}_*.deb"))
        if not first:
            return False
        version = subprocess.run(["dpkg-deb", "-f", first[0], "Version"], capture_output=True, text=True).stdout
        with open(os.path.join(unpack, "version"), "w") as f:
            f.write(version)
        shutil.rmtree(debs)
        return True


def installed(package: str) -> bool:
    got = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package], capture_output=True, text=True)
    return got.stdout == "install ok installed"


def package_version(package: str) -> str:
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True).stdout


def upstream(version: str) -> str:
    """A Debian version without its epoch and revision: 1:16.0.6-15 is 16.0.6."""
    return version.strip().split(":", 1)[-1].split("-", 1)[0]


def need(command: str, package: str, why: str) -> None:
    """The command is there, or is installed; else the run stops."""
    if not shutil.which(command) and not install(why, [package]):
        fail(f"{command} is needed for {why} (apt-get install {package})")


def first_line(argv: list[str]) -> str:
    try:
        out = subprocess.run(argv, capture_output=True, text=True)
    except OSError:
        return "not found"
    return ((out.stdout or out.stderr).strip().splitlines() or ["?"])[0]


# The harness's own programs, which every build makes.
TOOLS = ("gen_totlin", "gen_pilefold", "gen_lines", "bench_hold", "bench_measure", "bench_copy", "bench_grouping",
         "bench_costs", "bench_parse")


class Build:
    """A library's build of the contenders: its CMake arguments, its target
    (bench_all, or bench_c for a C library alone), its version, its
    compiler, how it links, and once built the file that runs each
    contender."""

    def __init__(self, lib: Library) -> None:
        self.lib, self.name = lib, lib.name
        self.dir = os.path.join(WORK, lib.name)
        self.config = [f"-DCMAKE_C_COMPILER={lib.cc}"]
        self.target = "bench_all"
        self.version = self.compiler = self.linking = ""  # set by prepare()
        self.fetch = True
        self.files: dict[str, str] = {}  # contender -> the program's path, or "tool"
        self.left_out: dict[str, str] = {}  # contender -> why it was not built

    def prepare(self, fetch: bool = True) -> bool:
        """Installs or fetches what the library needs and sets the build's
        arguments; False, saying why, when it cannot be had. Without fetch,
        only what is installed (or fetched before) is used."""
        lib = self.lib
        self.fetch = fetch
        if not shutil.which(lib.cc) and not self._get(f"the {lib.name} build", [lib.package]):
            say(f"{lib.name} skipped: {lib.cc} not found"
                + (f", and apt-get could not install {lib.package}" if self.fetch else " (not fetched in this mode)"))
            return False
        if lib.cxx != "-" and not shutil.which(lib.cxx):
            say(f"{lib.name} skipped: {lib.cxx} not found")
            return False
        first = lib.packages[0]
        if lib.family == "libstdc++":
            if not installed(first):
                say(f"{lib.name} skipped: {first} not installed")
                return False
            self.version = upstream(package_version(first))
            self.config.append(f"-DCMAKE_CXX_COMPILER={lib.cxx}")
            self.linking = "libstdc++ and glibc shared, as the programs link them"
        elif lib.family == "C-only":
            if not installed(first) and not self._get(f"the {lib.name} build", lib.packages):
                say(f"{lib.name} skipped: {first} could not be installed")
                return False
            self.version = upstream(package_version(first))
            # Linked statically, so that callgrind names musl's inner
            # functions; only the rungs in C are built, each as C.
            self.config += ["-DCMAKE_EXE_LINKER_FLAGS=-static", "-DBENCH_C_ONLY=ON"]
            self.target = "bench_c"
            self.linking = "musl statically"
        elif lib.family == "libc++":
            if not self._libcxx():
                return False
        else:
            fail(f"tables/libraries.tsv: {lib.name}: unknown family {lib.family}")
        self.compiler = first_line([lib.cc if lib.cxx == "-" else lib.cxx, "--version"])
        return True

    def _get(self, why: str, packages: Sequence[str], unpack: str | None = None) -> bool:
        """install(), where this build may fetch what it needs."""
        return self.fetch and install(why, packages, unpack)

    def _libcxx(self) -> bool:
        lib = self.lib
        fetched = os.path.join(WORK, "libs", lib.name)
        if all(installed(p) for p in lib.packages) and os.path.isfile(f"{lib.prefix}/lib/libc++.a"):
            base = lib.prefix
            self.version = upstream(package_version(lib.packages[0]))
        else:
            base = fetched + "/root" + lib.prefix
            if not (os.path.isfile(f"{base}/lib/libc++.a") and os.path.isfile(f"{fetched}/version")):
                if not self._get(f"the {lib.name} build", lib.packages, unpack=fetched) \
                        or not os.path.isfile(f"{base}/lib/libc++.a"):
                    say(f"{lib.name} skipped: " + (f"apt-get could not fetch {' '.join(lib.packages)}" if self.fetch
                                                   else "not installed, and not fetched in this mode"))
                    return False
            with open(f"{fetched}/version") as f:
                self.version = upstream(f.read())
        # -nostdinc++ keeps another libc++'s headers out of the search; the
        # project's CMake files look for -stdlib=libc++ among the flags, which
        # the compiler then does not use.
        self.config += [
            f"-DCMAKE_CXX_COMPILER={lib.cxx}",
            f"-DCMAKE_CXX_FLAGS=-stdlib=libc++ -nostdinc++ -isystem {base}/include/c++/v1 "
            "-Wno-unused-command-line-argument",
            "-DCMAKE_EXE_LINKER_FLAGS=-nostdlib++",
            f"-DCMAKE_CXX_STANDARD_LIBRARIES={base}/lib/libc++.a {base}/lib/libc++abi.a -lpthread"]
        self.linking = f"{lib.name} statically (libc++.a, libc++abi.a), glibc shared"
        # The headers found must be the library's own: libc++ N says N0000
        # or so in _LIBCPP_VERSION (N000 before 16).
        macros = subprocess.run([lib.cxx, "-nostdinc++", "-isystem", f"{base}/include/c++/v1", "-x", "c++", "-E",
                                 "-dM", "-"], input="#include <cstddef>\n", capture_output=True, text=True).stdout
        found = re.search(r"^#define _LIBCPP_VERSION (\d+)$", macros, re.M)
        major = self.version.split(".")[0]
        if not found or not re.fullmatch(major + r"\d{3,4}", found.group(1)):
            fail(f"{lib.name}: its headers under {base} say _LIBCPP_VERSION "
                 f"{found.group(1) if found else '(none)'}, not {self.version}")
        return True

    def build(self, only: list[str] | None = None) -> None:
        """Configures the project into the build's folder in Release with the
        bench's rungs, warnings as errors, and builds its target, or with
        only (a list of contenders) the harness's tools and those of them
        that this build has; a failure shows the log from its first error
        and stops the run."""
        say(f"== {self.name} {self.version}: building into {self.dir} ({duration(elapsed())} in)")
        os.makedirs(self.dir, exist_ok=True)
        generator: list[str] = []
        if not os.environ.get("CMAKE_GENERATOR") and shutil.which("ninja"):
            generator = ["-G", "Ninja"]
        cache = os.path.join(self.dir, "CMakeCache.txt")
        want = generator[1] if generator else "Unix Makefiles"
        if os.path.exists(cache) and f"CMAKE_GENERATOR:INTERNAL={want}\n" not in open(cache).read():
            os.remove(cache)
            shutil.rmtree(os.path.join(self.dir, "CMakeFiles"), ignore_errors=True)
        log_path = os.path.join(self.dir, "bench-build.log")
        with open(log_path, "w") as log:
            ok = subprocess.call(["cmake", "-S", ROOT, "-B", self.dir, *generator, "-DCMAKE_BUILD_TYPE=Release",
                                  "-DBUILD_TESTING=OFF", "-DBENCH=ON", "-DWARNINGS_AS_ERRORS=ON", *self.config],
                                 stdout=log, stderr=log) == 0
            targets = [self.target]
            if ok and only is not None:
                only_c = self.target == "bench_c"
                targets = [] if only_c else list(TOOLS)
                targets += [row[1] for row in self._table() if row[1] in only and row[4] != "-"
                            and row[2] != "tool" and (not only_c or row[3] == "c")]
            ok = ok and subprocess.call(["cmake", "--build", self.dir, "--config", "Release", "--parallel",
                                         str(os.cpu_count() or 2), "--target", *targets], stdout=log,
                                        stderr=log) == 0
        if not ok:
            lines = open(log_path, errors="replace").read().splitlines()
            first = next((i for i, line in enumerate(lines) if re.search(r"error|failed", line, re.I)),
                         max(len(lines) - 40, 0))
            print("\n".join(lines[first:first + 40]))
            fail(f"{self.name}: the build failed; its whole output is in {log_path}")
        self._contenders(only)

    def _table(self) -> list[list[str]]:
        """The build's table of contenders (bench/CMakeLists.txt writes it):
        suite, name, kind, language, the program's path or -, and why a
        rung was left out."""
        with open(os.path.join(self.dir, "bench", "contenders-Release.tsv")) as f:
            return [line.rstrip("\n").split("\t") for line in f]

    def _contenders(self, only: list[str] | None) -> None:
        """Reads the build's table of contenders, those of only where it is
        given; a rung left out is one line saying why."""
        only_c = self.target == "bench_c"
        for suite, name, kind, lang, path, *why in self._table():
            if (only_c and lang != "c") or (only is not None and name not in only):
                continue
            if kind == "tool":
                self.files[name] = "tool"
            elif path == "-":
                self.left_out[name] = why[0] if why else "left out"
                say(f"{name} skipped with {self.name}: {self.left_out[name]}")
            elif not os.access(path, os.X_OK):
                fail(f"{name}: the build left no program {path}")
            else:
                self.files[name] = path
        if not self.files:
            fail(f"{self.name}: the build has no contender")

    @property
    def tools(self) -> str:
        return os.path.join(self.dir, "bench")
