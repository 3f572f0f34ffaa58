#!/usr/bin/env python3
"""Writes catalogue/CatalogueContents.h from tools/catalogue/catalogue-input.txt.

The input is a transcription of the supplier's tables of thick-walled and boiler pipes: the two pipe types,
their diameters and wall thicknesses, every mass per metre that the tables lists and the boiler
factor table. Every listed mass is stored exactly as listed; every other mass is computed here, once,
with exact decimal arithmetic:

  thick-walled pipes: pi * 7.85 / 1000 * s * (D - s), rounded half up to two decimals;
  boiler pipes:       0.02466 * s' * (D - s') with s' = f * s, rounded half up to three decimals
                      below 1 kg and to two decimals otherwise.

Before writing, the script checks what the tables says about the data (counts, order, name form,
series and gaps, factor coverage, the departure tables, the places where a thinner wall is heavier,
the lightest and heaviest sizes) and, if anything does not hold, names every such thing and writes
nothing. It then prints a summary, among it how many of the listed values equal the rule, and the
totals, which it takes from the input as they are.

The output is the catalogue tree itself, every entry and list a constexpr record linked by pointers,
so that the program has nothing to build when it starts.

How to add a size: README.md beside this script.

Usage: python3 tools/catalogue/make_catalogue.py [--check]
  --check  write nothing; exit with status 1 if the committed file differs from what would be written.

Python 3 standard library only; no binary floating point takes part in computing a value.
"""

import argparse
import sys
from decimal import Decimal
from pathlib import Path

# Run from the source tree by its test, which leaves the tree as it found it.
sys.dont_write_bytecode = True

from checks import check_type, check_values
from header import render
from problems import Problems
from reading import read_input
from rule import build_values

ROOT = Path(__file__).resolve().parent.parent.parent
INPUT = Path(__file__).resolve().parent / "catalogue-input.txt"
OUTPUT = ROOT / "catalogue" / "CatalogueContents.h"


def summary(t, values):
    listed = [k for k, (_, is_listed, _, _) in values.items() if is_listed]
    equal = [k for k in listed if values[k][0] == values[k][2]]
    departed = {(d, w) for (_, d, w, _, _, _) in t.departures}
    near = [k for k in listed if k not in equal and k not in departed]
    computed = len(values) - len(listed)
    walls = [len(w) for w in t.walls.values()]
    print(f"type {t.index} {t.name}: {len(t.diameters)} diameters, {len(values)} walls "
          f"({min(walls)} to {max(walls)} per diameter)")
    print(f"  listed values: {len(listed)}, of which equal to the rule: {len(equal)}")
    print(f"    not equal, within the tables' tolerance: {len(near)}:"
          + "".join(f" {d}/{w}={values[(d, w)][0]} (rule {values[(d, w)][2]})" for d, w in near))
    print(f"    not equal, in the tables' departure table: {len(departed)}:"
          + "".join(f" {d}/{w}" for d, w in sorted(departed, key=lambda k: (Decimal(k[0]), -Decimal(k[1])))))
    print(f"  computed by the rule: {computed}; values equal to the rule in all: {computed + len(equal)} "
          f"(the tables: {t.facts['rule matches']} in its catalogue, which is listed only in part)")
    tolerance = t.facts["tolerance %"]
    close = sum(1 for (v, _, rule, exact) in values.values()
                if v == rule or abs(v - exact) * 100 <= tolerance * exact)
    print(f"  equal to the rule or within {tolerance} % of it: {close} (the tables: {t.facts['within tolerance']})")


# The pipe types in the order the program shows them, each with its rule.
TYPES = (("Трубы толстостенные", "thick"), ("Трубы котельные", "boiler"))


def checked_values(types, problems):
    """Every size's value of each type, or None where a value could not be made; every mismatch
    between the input's parts is one of the problems."""
    if len(types) != len(TYPES):
        problems.add(f"{len(types)} pipe types, expected {len(TYPES)}")
    all_values = []
    for t, (name, rule) in zip(types, TYPES):
        check_type(t, name, problems)
        if t.rule != rule:
            problems.add(f"type {t.index} must follow the {rule} rule")
            all_values.append(None)
            continue
        values = build_values(t, problems)
        if len(values) == sum(len(walls) for walls in t.walls.values()):
            check_values(t, values, problems)
            all_values.append(values)
        else:
            all_values.append(None)
    return all_values


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with the committed file")
    args = parser.parse_args()
    problems = Problems()
    types = read_input(INPUT, problems)
    # A line that could not be read leaves its type incomplete: checking it would only echo the line.
    all_values = checked_values(types, problems) if not problems else []
    if not problems:
        with problems.item():
            text = render(types, all_values)
    if problems:
        for message in problems.messages:
            print(f"make_catalogue.py: error: {message}", file=sys.stderr)
        count = len(problems.messages)
        print(f"make_catalogue.py: {count} problem{'s' if count > 1 else ''}, nothing written", file=sys.stderr)
        return 2
    for t, values in zip(types, all_values):
        summary(t, values)
    total = sum(len(values) for values in all_values)
    lists = 1 + len(types) + sum(len(t.diameters) for t in types)
    print(f"total: {total} walls, {lists} lists")
    data = text.encode("utf-8")
    if args.check:
        if not OUTPUT.exists() or OUTPUT.read_bytes() != data:
            print(f"{OUTPUT.relative_to(ROOT)} is out of date", file=sys.stderr)
            return 1
        print(f"{OUTPUT.relative_to(ROOT)} is up to date")
        return 0
    OUTPUT.write_bytes(data)
    print(f"wrote {OUTPUT.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
