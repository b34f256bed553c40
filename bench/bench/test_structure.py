"""Checks of the package's shape: python3 -m unittest discover -s bench/bench
(with bench/ on PYTHONPATH)."""

import ast
import os
import unittest

PACKAGE = os.path.dirname(os.path.abspath(__file__))


def imports() -> dict[str, set[str]]:
    """Each module of the package and the package's modules it imports,
    wherever the import stands (in a function, or for the type checker
    alone, too)."""
    graph: dict[str, set[str]] = {}
    for name in sorted(os.listdir(PACKAGE)):
        if not name.endswith(".py") or name.startswith("test_"):
            continue
        module = name[:-3]
        with open(os.path.join(PACKAGE, name)) as f:
            tree = ast.parse(f.read())
        found: set[str] = set()
        for node in ast.walk(tree):
            if isinstance(node, ast.ImportFrom) and node.level == 1:
                if node.module:
                    found.add(node.module.split(".")[0])
                else:
                    found.update(alias.name for alias in node.names)
        graph[module] = found - {module}
    return graph


def cycle(graph: dict[str, set[str]]) -> list[str] | None:
    """A cycle of imports, as the modules along it, or None."""
    state: dict[str, int] = {}  # 1: on the path being walked, 2: done
    path: list[str] = []

    def walk(module: str) -> list[str] | None:
        state[module] = 1
        path.append(module)
        for other in sorted(graph.get(module, ())):
            if state.get(other) == 1:
                return path[path.index(other):] + [other]
            if other not in state and (found := walk(other)):
                return found
        path.pop()
        state[module] = 2
        return None

    for module in sorted(graph):
        if module not in state and (found := walk(module)):
            return found
    return None


def reached(graph: dict[str, set[str]], module: str) -> set[str]:
    """The modules that module imports, directly or through others."""
    found: set[str] = set()
    todo = [module]
    while todo:
        for other in graph.get(todo.pop(), set()) - found:
            found.add(other)
            todo.append(other)
    return found


# The modules that format a run's analysis, and the one the driver reaches
# them through.
RENDER = {"ladder", "matrix", "answer", "charts", "publish"}
ENTRY = "report"


class Structure(unittest.TestCase):
    def test_no_import_cycle(self) -> None:
        found = cycle(imports())
        self.assertIsNone(found, f"an import cycle: {' -> '.join(found or [])}")

    def test_one_direction(self) -> None:
        """The analysis reaches no report, and the modes reach the reports
        through report alone."""
        graph = imports()
        self.assertEqual(reached(graph, "analysis") & (RENDER | {ENTRY}), set())
        for module in ("driver", "own", "jobs", "build", "plans", "profile"):
            with self.subTest(module):
                self.assertEqual(graph[module] & RENDER, set())

    def test_a_cycle_is_found(self) -> None:
        self.assertEqual(cycle({"a": {"b"}, "b": {"c"}, "c": {"a"}}), ["a", "b", "c", "a"])
        self.assertIsNone(cycle({"a": {"b", "c"}, "b": {"c"}, "c": set()}))
