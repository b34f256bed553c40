"""Checks of the answer for a file that the reader brings: the check of
the summation format, its messages and its sum."""

import os
import tempfile
import unittest

from bench import driver, jobs, own, plans
from bench.common import BenchError


class FileCheck(unittest.TestCase):
    def setUp(self) -> None:
        self.folder = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.folder.name, "f.in")

    def tearDown(self) -> None:
        self.folder.cleanup()

    def checked(self, content: bytes) -> own.Checked:
        with open(self.path, "wb") as f:
            f.write(content)
        return own.check(self.path)

    def test_malformed_files_stop_with_one_message(self) -> None:
        cases = [
            (b"", "1:1: no count: the file holds no token"),
            (b" \n\t\r\n", "1:1: no count: the file holds no token"),
            (b"abc 1", '1:1: the count is not a number: "abc"'),
            (b"\n\n  2147483648 1", '3:3: the count is out of the signed 32-bit range: "2147483648"'),
            (b"-2147483649", '1:1: the count is out of the signed 32-bit range: "-2147483649"'),
            (b"3\n1 2\n", '1:1: the count calls for 3 values, but the file holds 2: "3"'),
            (b" +01\n", '1:2: the count calls for 1 value, but the file holds 0: "+01"'),
            (b"2\n5 1x\n", '2:3: value 2 of 2 is not a number: "1x"'),
            (b"2\n9223372036854775808 1", '2:1: value 1 of 2 is out of the signed 64-bit range: "9223372036854775808"'),
            (b"1 -9223372036854775809", '1:3: value 1 of 1 is out of the signed 64-bit range: "-9223372036854775809"'),
            (b"1 -" + b"0" * 30 + b"10000000000000000000",
             '1:3: value 1 of 1 is out of the signed 64-bit range: "-000000000000000000000000000000100000000..."'),
            (b"1 " + b"9" * 5000, '1:3: value 1 of 1 is out of the signed 64-bit range: "' + "9" * 40 + '..."'),
            (b"1 +-5", '1:3: value 1 of 1 is not a number: "+-5"'),
            (b"1\n+", '2:1: value 1 of 1 is not a number: "+"'),
            (b"1 1_000", '1:3: value 1 of 1 is not a number: "1_000"'),
            (b"1 0x10", '1:3: value 1 of 1 is not a number: "0x10"'),
            (b"1 \xd9\xa3", '1:3: value 1 of 1 is not a number: "\\xd9\\xa3"'),
            (b'1 "a\\', '1:3: value 1 of 1 is not a number: "\\x22a\\x5c"'),
            (b"2 1\x002", '1:3: value 1 of 2 is not a number: "1\\x002"'),
            (b"1\r\n\v7q", '2:2: value 1 of 1 is not a number: "7q"'),
            (b"3 1 2\x1c3", '1:5: value 2 of 3 is not a number: "2\\x1c3"'),
        ]
        for content, message in cases:
            with self.subTest(content=content[:40]):
                with self.assertRaises(BenchError) as stop:
                    self.checked(content)
                self.assertEqual(str(stop.exception), f"{self.path}:{message}")

    def test_a_missing_file_is_named(self) -> None:
        with self.assertRaises(BenchError) as stop:
            own.check(self.path)
        self.assertEqual(str(stop.exception), f"{self.path}: no such file")

    def test_well_formed_files_give_their_sum(self) -> None:
        cases = [
            (b"3\n+1 -0002\v\f0003\r\n", 3, 2, None),
            (b"+0003\n\n1\t2\n3", 3, 6, None),
            (b"2 9223372036854775807 1", 2, -(1 << 63), None),
            (b"2 -9223372036854775808 -1\n", 2, (1 << 63) - 1, None),
            (b"3 9223372036854775807 9223372036854775807 2", 3, 0, None),
            (b"1 -" + b"0" * 40 + b"5", 1, -5, None),
            (b"1 -0", 1, 0, None),
            # what follows the values that the count calls for is not read
            (b"2 1 2\n junk 99999999999999999999999", 2, 3, (2, 2)),
            (b"0", 0, 0, None),
            (b"-5 junk", -5, 0, (1, 4)),
        ]
        for content, count, total, extra in cases:
            with self.subTest(content=content[:40]):
                got = self.checked(content)
                self.assertEqual((got.count, got.sum, got.extra), (count, total, extra))

    def test_a_long_file_sums_as_the_programs_do(self) -> None:
        values = [(i * 0x9E3779B97F4A7C15) % (1 << 64) - (1 << 63) for i in range(1, 20001)]
        layout = [b" ", b"\n", b"\t", b"  \r\n", b"\v", b"\f"]
        body = b"".join(str(v).encode() + layout[i % len(layout)] for i, v in enumerate(values))
        got = self.checked(f"{len(values)}\n".encode() + body)
        self.assertEqual(got.count, len(values))
        wrapped = (sum(values) % (1 << 64)).to_bytes(8, "little")
        self.assertEqual(got.sum, int.from_bytes(wrapped, "little", signed=True))
        self.assertEqual(got.count_at, (1, 1, str(len(values))))


class Rounds(unittest.TestCase):
    def test_the_rounds_fit_the_budget_in_whole_passes(self) -> None:
        """The rounds run are those the words give: whole passes, --runs
        rounded up, a count that fits the time rounded down."""
        passes = jobs.PASSES
        most = plans.MATRIX["answer"].runs // passes * passes
        least = -(-own.LEAST // passes) * passes
        cases = [  # options, a round's seconds, the counted rounds
            (driver.Options("answer"), 1.0, most),
            (driver.Options("answer"), own.BUDGET / 6, 4),  # with the warm-up round, five fit: two passes of 2
            (driver.Options("answer"), own.BUDGET, least),  # even the least do not fit: the least
            (driver.Options("answer", quick=True), own.BUDGET, plans.MATRIX["quick"].runs),
            (driver.Options("answer", runs=12), 1.0, 12),
            (driver.Options("answer", runs=3), 1.0, 4),
            (driver.Options("answer", quick=True, runs=1), own.BUDGET, passes),
        ]
        for opts, seconds, rounds in cases:
            with self.subTest(opts=opts, seconds=seconds):
                got, chosen = own.plan_rounds(opts, seconds)
                self.assertEqual(got, rounds)
                self.assertEqual(got % passes, 0)
                if opts.runs and opts.runs != got:
                    self.assertIn(f"whole passes of {passes}", chosen)
                if not (opts.quick or opts.runs or rounds == least):
                    self.assertLessEqual(seconds * (rounds + 1), own.BUDGET)
                    self.assertIn(f"at most {most}", chosen)


if __name__ == "__main__":
    unittest.main()
