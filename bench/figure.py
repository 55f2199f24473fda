#!/usr/bin/env python3
"""The figures of the benchmark sections, printed one way by all of them.

  figure.py ratio SECTION WHAT GOAL "A..." "B..."
      the median of the per-round ratios A/B (A and B measured in the same
      rounds, in the same order) with its 95 % interval
  figure.py value SECTION WHAT GOAL "V..."
      the median of per-round values (a rate, say) with its 95 % interval
  figure.py table FILE
      every figure recorded in FILE, as one table

A figure is printed as "figure WHAT: M [LOW-HIGH] (goal GOAL), N rounds". The
interval comes from resampling the rounds (a bootstrap of the median), so it
holds no assumption about how a busy machine spreads them. A ratio whose
interval reaches more than 0.05 from its median, or a value more than 5 % from
it, is marked as not to be read: a change of that size could be the machine.
With ZELVOR_BENCH_FIGURES set, each figure is also added to that file (one
tab-separated line) for the table that ends scripts/bench.
"""

import os
import random
import statistics
import sys

RESAMPLES = 10000


def interval(values):
    # A fixed seed: the same rounds give the same interval.
    pick = random.Random(1)
    medians = sorted(statistics.median(pick.choices(values, k=len(values))) for _ in range(RESAMPLES))
    return medians[int(RESAMPLES * 0.025)], medians[int(RESAMPLES * 0.975) - 1]


def shown(number, kind):
    return f"{number:.3f}" if kind == "ratio" else f"{number:,.0f}"


def figure(kind, section, what, goal, values):
    middle = statistics.median(values)
    low, high = interval(values)
    reach = max(high - middle, middle - low)
    wide = reach > 0.05 if kind == "ratio" else reach > 0.05 * middle
    note = ""
    if wide:
        note = "interval wider than +-0.05: not to be read" if kind == "ratio" else \
               "interval wider than +-5 %: not to be read"
    line = f"figure {what}: {shown(middle, kind)} [{shown(low, kind)}-{shown(high, kind)}] (goal {goal}), " \
           f"{len(values)} rounds"
    print(line + (f"; {note}" if note else ""))
    record = os.environ.get("ZELVOR_BENCH_FIGURES")
    if record:
        with open(record, "a", encoding="utf-8") as out:
            fields = [section, what, shown(middle, kind), f"{shown(low, kind)}-{shown(high, kind)}", goal, note]
            out.write("\t".join(fields) + "\n")


def table(path):
    rows = [["section", "figure", "median", "95 % interval", "goal", ""]]
    with open(path, encoding="utf-8") as records:
        rows += [line.rstrip("\n").split("\t") for line in records if line.strip()]
    widths = [max(len(row[column]) for row in rows) for column in range(5)]
    for row in rows:
        cells = [row[0].ljust(widths[0]), row[1].ljust(widths[1]), row[2].rjust(widths[2]),
                 row[3].ljust(widths[3]), row[4].ljust(widths[4]), row[5]]
        print("  ".join(cells).rstrip())


def numbers(text):
    return [float(word) for word in text.split()]


def main(arguments):
    if arguments[:1] == ["table"] and len(arguments) == 2:
        table(arguments[1])
    elif arguments[:1] == ["ratio"] and len(arguments) == 6:
        above, below = numbers(arguments[4]), numbers(arguments[5])
        if not above or len(above) != len(below) or 0 in below:
            sys.exit(f"figure {arguments[2]}: {len(above)} rounds against {len(below)}, or a zero")
        figure("ratio", *arguments[1:4], [a / b for a, b in zip(above, below)])
    elif arguments[:1] == ["value"] and len(arguments) == 5:
        values = numbers(arguments[4])
        if not values:
            sys.exit(f"figure {arguments[2]}: no rounds")
        figure("value", *arguments[1:4], values)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
