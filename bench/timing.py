# SPDX-License-Identifier: MIT
"""How bench/compare turns wall times of whole runs into figures it may
divide by.

A run's wall time is the program's start and stop plus its work on the
pairs. The start-up part is measured on empty input, several times, and
the work is what a run takes beyond its median. That difference is only
meaningful when it clearly exceeds the noise of starting up: a run that
is merely as long as a slow start would give a work time of zero, or a
negative one, and a ratio or a growth fit built on it would be nonsense
(or a division by zero). So every work time passes through `work`, which
gives None for a run that does not beat the start-up time by the margin,
and every ratio through `ratio`, which gives None unless both sides are
positive measurements. Callers print None as "below resolution" and leave
it out of ratios, fits and plots.
"""
import math
import statistics

# A run's work counts only when it exceeds the start-up median by this
# many times the spread (largest less smallest) of the empty-input runs ...
SPREADS_OF_MARGIN = 10
# ... and by at least this many seconds, so that a few start-up samples
# that happen to agree closely do not make the margin vanish.
LEAST_MARGIN_SECONDS = 1e-3
# Empty-input runs taken to know the start-up time and its spread, however
# few timed runs were asked for: one sample has no spread.
LEAST_STARTUP_SAMPLES = 5


class Startup:
    """The time to start and stop a program on empty input: the median of
    the samples, and the margin by which a run must exceed that median
    before its excess counts as work."""

    def __init__(self, samples):
        if not samples:
            raise ValueError("no start-up samples")
        self.median = statistics.median(samples)
        spread = max(samples) - min(samples)
        self.margin = max(SPREADS_OF_MARGIN * spread, LEAST_MARGIN_SECONDS)


def work(total, startup):
    """Seconds of work in a run of `total` wall seconds, or None when the
    run does not exceed the start-up median by the margin (below the
    resolution of this way of timing)."""
    excess = total - startup.median
    if not math.isfinite(excess) or excess <= startup.margin:
        return None
    return excess


def ratio(numerator, denominator):
    """numerator / denominator, or None unless both are finite positive
    numbers (a missing, zero or negative time gives no ratio)."""
    if numerator is None or denominator is None:
        return None
    if not (math.isfinite(numerator) and math.isfinite(denominator)):
        return None
    if numerator <= 0 or denominator <= 0:
        return None
    return numerator / denominator


def growth(lengths, seconds, from_length=100):
    """The exponent k of the least-squares fit seconds ~ c * length^k over
    the measured points from `from_length` up; points below resolution
    (None) or not positive are left out. NaN with fewer than two points."""
    points = [(math.log(n), math.log(t)) for n, t in zip(lengths, seconds)
              if n >= from_length and t is not None and t > 0]
    if len(points) < 2:
        return float("nan")
    mx = sum(x for x, _ in points) / len(points)
    my = sum(y for _, y in points) / len(points)
    sxx = sum((x - mx) ** 2 for x, _ in points)
    if sxx == 0:
        return float("nan")
    return sum((x - mx) * (y - my) for x, y in points) / sxx


def cell(value, form):
    """A table cell: the value formatted as `form` says, or the reason
    there is none."""
    return "below resolution" if value is None else format(value, form)


def scaling_table(lengths, per_pair):
    """The Markdown table of microseconds per pair against dividend length,
    with bigdiv's ratio to every other program and each program's growth
    from 100 digits up. per_pair maps each program to one value per length,
    None where it was below resolution. Returns (lines, exponents), an
    exponent being None where too few points were measured to fit one."""
    exponents = {}
    for peer, values in per_pair.items():
        k = growth(lengths, values)
        exponents[peer] = None if math.isnan(k) else k
    others = [p for p in per_pair if p != "bigdiv"]
    lines = ["| dividend digits (divisor half) | " +
             " | ".join([f"{p} us/pair" for p in per_pair] + [f"bigdiv/{p}" for p in others]) +
             " |",
             "|---" * (1 + len(per_pair) + len(others)) + "|"]
    for i, n in enumerate(lengths):
        cells = [cell(per_pair[p][i], ".3g") for p in per_pair]
        cells += [cell(ratio(per_pair["bigdiv"][i], per_pair[p][i]), ".3f") for p in others]
        lines.append(f"| {n} | " + " | ".join(cells) + " |")
    lines.append("| growth from 100 digits up | " +
                 " | ".join(["n/a" if k is None else f"n^{k:.2f}" for k in exponents.values()] +
                            [""] * len(others)) + " |")
    return lines, exponents


def fixed_table(n, divisors, per_pair):
    """The Markdown table of microseconds per pair of n-digit dividends by
    each divisor length, with bigdiv's ratio to every other program.
    per_pair maps each program to one value a divisor length, None where it
    was below resolution."""
    others = [p for p in per_pair if p != "bigdiv"]
    lines = [f"| {n}-digit dividend, divisor digits | " +
             " | ".join(f"{p} us/pair" for p in per_pair) + " | " +
             " | ".join(f"bigdiv/{p}" for p in others) + " |",
             "|---" * (1 + len(per_pair) + len(others)) + "|"]
    for i, d in enumerate(divisors):
        cells = " | ".join(cell(per_pair[p][i], ".3g") for p in per_pair)
        ratios = " | ".join(cell(ratio(per_pair["bigdiv"][i], per_pair[p][i]), ".2f")
                            for p in others)
        lines.append(f"| {d} | {cells} | {ratios} |")
    return lines


def shapes_table(shapes, per_pair):
    """The same for pairs of each (dividend digits, divisor digits) shape."""
    others = [p for p in per_pair if p != "bigdiv"]
    lines = ["| dividend by divisor digits | " +
             " | ".join(f"{p} us/pair" for p in per_pair) + " | " +
             " | ".join(f"bigdiv/{p}" for p in others) + " |",
             "|---" * (1 + len(per_pair) + len(others)) + "|"]
    for i, (n, d) in enumerate(shapes):
        cells = " | ".join(cell(per_pair[p][i], ".3g") for p in per_pair)
        ratios = " | ".join(cell(ratio(per_pair["bigdiv"][i], per_pair[p][i]), ".2f")
                            for p in others)
        lines.append(f"| {n} by {d} | {cells} | {ratios} |")
    return lines
