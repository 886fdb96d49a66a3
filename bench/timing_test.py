# SPDX-License-Identifier: MIT
"""Checks of bench/compare's timing guard on synthetic times, whatever the
speed of the machine: a run no longer than starting up, or a hair longer,
is reported below resolution and never divided by."""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import timing  # noqa: E402


class StartupMargin(unittest.TestCase):
    def test_margin_is_ten_spreads(self):
        s = timing.Startup([0.010, 0.012, 0.011, 0.014, 0.013])
        self.assertAlmostEqual(s.median, 0.012)
        self.assertAlmostEqual(s.margin, 10 * 0.004)

    def test_agreeing_samples_keep_a_least_margin(self):
        for samples in ([0.02], [0.02] * 5, [0.02, 0.02 + 1e-9]):
            with self.subTest(samples=samples):
                self.assertEqual(timing.Startup(samples).margin, timing.LEAST_MARGIN_SECONDS)

    def test_no_samples_is_an_error(self):
        with self.assertRaises(ValueError):
            timing.Startup([])


class WorkBeyondStartup(unittest.TestCase):
    def setUp(self):
        # Median 1.0625 s, spread 0.125 s: the margin is 1.25 s. Binary
        # fractions, so that "exactly at the margin" is exact.
        self.startup = timing.Startup([1.0, 1.0625, 1.125])

    def test_runs_within_the_margin_are_below_resolution(self):
        cases = {
            "as long as starting up (zero work)": 1.0625,
            "shorter than starting up (negative work)": 0.75,
            "a tiny difference": 1.0625 + 1e-6,
            "just inside the margin": 1.0625 + 1.2,
            "exactly at the margin": 1.0625 + 1.25,
            "not a number": float("nan"),
        }
        for name, total in cases.items():
            with self.subTest(name):
                self.assertIsNone(timing.work(total, self.startup))

    def test_runs_beyond_the_margin_count_their_excess(self):
        for total, excess in ((2.3125 + 1e-6, 1.25 + 1e-6), (3.0625, 2.0), (101.0625, 100.0)):
            with self.subTest(total=total):
                self.assertAlmostEqual(timing.work(total, self.startup), excess)


class Ratios(unittest.TestCase):
    def test_only_positive_measurements_are_divided(self):
        for a, b in ((1.0, 0.0), (1.0, -0.5), (0.0, 1.0), (-1.0, 2.0), (None, 1.0),
                     (1.0, None), (float("nan"), 1.0), (1.0, float("inf"))):
            with self.subTest(a=a, b=b):
                self.assertIsNone(timing.ratio(a, b))

    def test_positive_measurements(self):
        self.assertAlmostEqual(timing.ratio(0.3, 1.2), 0.25)
        self.assertAlmostEqual(timing.ratio(1e-9, 1e-9), 1.0)


class Growth(unittest.TestCase):
    def test_fits_the_measured_points_only(self):
        lengths = [10, 30, 100, 300, 1000]
        # Quadratic from 100 up; a point below resolution, a zero and a
        # negative would each throw the fit off (or fail the logarithm).
        for odd in (None, 0.0, -1.0):
            with self.subTest(odd=odd):
                k = timing.growth(lengths, [0.5, 0.7, 1.0, odd, 100.0])
                self.assertAlmostEqual(k, 2.0)

    def test_too_few_points_give_no_fit(self):
        self.assertTrue(math.isnan(timing.growth([10, 100, 300], [1.0, 2.0, None])))
        self.assertTrue(math.isnan(timing.growth([100, 100], [1.0, 2.0])))


class ScalingTable(unittest.TestCase):
    def test_points_below_resolution_are_marked_and_left_out(self):
        lengths = [10, 100, 1000]
        per_pair = {"bigdiv": [0.2, 4.0, 400.0], "bc": [None, 20.0, 2000.0]}
        lines, exponents = timing.scaling_table(lengths, per_pair)
        self.assertEqual(lines[2], "| 10 | 0.2 | below resolution | below resolution |")
        self.assertEqual(lines[3], "| 100 | 4 | 20 | 0.200 |")
        self.assertEqual(lines[4], "| 1000 | 400 | 2e+03 | 0.200 |")
        self.assertEqual(lines[5], "| growth from 100 digits up | n^2.00 | n^2.00 |  |")
        self.assertAlmostEqual(exponents["bigdiv"], 2.0)

    def test_a_program_never_resolved_has_no_growth(self):
        lengths = [100, 1000]
        per_pair = {"bigdiv": [None, None], "bc": [1.0, 10.0]}
        lines, exponents = timing.scaling_table(lengths, per_pair)
        self.assertIsNone(exponents["bigdiv"])
        self.assertEqual(lines[-1], "| growth from 100 digits up | n/a | n^1.00 |  |")
        self.assertTrue(all("below resolution" in line for line in lines[2:4]))

    def test_bigdiv_alone_has_no_ratio_column(self):
        lines, _ = timing.scaling_table([100, 1000], {"bigdiv": [4.0, 400.0]})
        self.assertEqual(lines[0], "| dividend digits (divisor half) | bigdiv us/pair |")
        self.assertEqual(lines[1], "|---|---|")
        self.assertEqual(lines[3], "| 1000 | 400 |")
        self.assertEqual(lines[4], "| growth from 100 digits up | n^2.00 |")


class FixedTable(unittest.TestCase):
    def test_ratios_to_every_other_program_and_none_below_resolution(self):
        per_pair = {"bigdiv": [20.0, None], "before": [40.0, 30.0], "Python": [None, 10.0]}
        lines = timing.fixed_table(1023, [300, 512], per_pair)
        self.assertEqual(lines[0], "| 1023-digit dividend, divisor digits | bigdiv us/pair | "
                                   "before us/pair | Python us/pair | bigdiv/before | "
                                   "bigdiv/Python |")
        self.assertEqual(lines[1], "|---|---|---|---|---|---|")
        self.assertEqual(lines[2], "| 300 | 20 | 40 | below resolution | 0.50 | below resolution |")
        self.assertEqual(lines[3],
                         "| 512 | below resolution | 30 | 10 | below resolution | below resolution |")


if __name__ == "__main__":
    unittest.main()
