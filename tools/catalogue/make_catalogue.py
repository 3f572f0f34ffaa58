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
the lightest and heaviest sizes) and stops with a message if anything does not hold. It then prints a
summary, among it how many of the listed values equal the rule.

The output is the catalogue tree itself, every entry and list a constexpr record linked by pointers,
so that the program has nothing to build when it starts.

Usage: python3 tools/catalogue/make_catalogue.py [--check]
  --check  write nothing; exit with status 1 if the committed file differs from what would be written.

Python 3 standard library only; no binary floating point takes part in computing a value.
"""

import argparse
import decimal
import re
import sys
from dataclasses import dataclass, field
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
INPUT = Path(__file__).resolve().parent / "catalogue-input.txt"
OUTPUT = ROOT / "catalogue" / "CatalogueContents.h"

# pi to 50 significant digits.
PI = Decimal("3.1415926535897932384626433832795028841971693993751")
STEEL = Decimal("7.85")  # g/cm^3
BOILER_K = Decimal("0.02466")
CENT = Decimal("0.01")
MILL = Decimal("0.001")

decimal.getcontext().prec = 100

NAME_FORM = re.compile(r"^(0|[1-9][0-9]*)(\.[1-9])?$")
MASS_FORM = re.compile(r"^(0|[1-9][0-9]*)(\.[0-9]{1,3})?$")


class InputError(Exception):
    pass


def fail(message):
    raise InputError(message)


@dataclass
class PipeType:
    index: int
    name: str
    facts: dict = field(default_factory=dict)
    rule: str = ""
    series: list = field(default_factory=list)
    diameters: list = field(default_factory=list)
    walls: dict = field(default_factory=dict)  # diameter -> [wall names]
    counts: dict = field(default_factory=dict)  # diameter -> stated count
    gaps: list = field(default_factory=list)  # (diameter ranges, wall ranges)
    factors: list = field(default_factory=list)  # (diameter ranges, wall ranges, f)
    listed: dict = field(default_factory=dict)  # (diameter, wall) -> Decimal
    departures: list = field(default_factory=list)  # (d, w, f or None, stored, rule rounded)
    heavier: list = field(default_factory=list)  # (d, wall, thicker wall)


# ---------------------------------------------------------------------------------------------------
# Reading the input


def cells(line, lineno, expected=None):
    if not (line.startswith("|") and line.endswith("|")):
        fail(f"line {lineno}: expected a table row '| ... |'")
    parts = [c.strip() for c in line[1:-1].split("|")]
    if expected is not None and len(parts) != expected:
        fail(f"line {lineno}: expected {expected} cells, found {len(parts)}")
    return parts


def name_list(text, lineno):
    names = [n.strip().strip('"') for n in text.split(",")]
    for n in names:
        if not NAME_FORM.match(n):
            fail(f"line {lineno}: {n!r} is not a size name (digits, at most one digit after a point, "
                 f"no trailing zero)")
    return names


def mass(text, lineno):
    if not MASS_FORM.match(text):
        fail(f"line {lineno}: {text!r} is not a mass (a decimal with at most three decimals)")
    return Decimal(text)


def add_listed(ptype, d, w, value, lineno):
    key = (d, w)
    if key in ptype.listed and ptype.listed[key] != value:
        fail(f"line {lineno}: {ptype.name} {d}/{w} listed as {value} here and as {ptype.listed[key]} "
             f"elsewhere")
    ptype.listed[key] = value


def read_input(path):
    types = []
    current = None
    section = None
    for lineno, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        m = re.match(r"^\[type (\d+)\] (.+)$", line)
        if m:
            if int(m.group(1)) != len(types):
                fail(f"line {lineno}: type index {m.group(1)} out of order")
            current = PipeType(len(types), m.group(2).strip())
            types.append(current)
            section = None
            continue
        m = re.match(r"^\[([a-z ]+)\]$", line)
        if m:
            if current is None:
                fail(f"line {lineno}: section before the first type")
            section = m.group(1)
            continue
        if current is None or section is None:
            fail(f"line {lineno}: text outside a section")
        t = current
        if section == "facts":
            key, sep, value = line.partition("=")
            if not sep:
                fail(f"line {lineno}: expected 'key = value'")
            t.facts[key.strip()] = Decimal(value.strip())
        elif section == "rule":
            if line not in ("thick", "boiler"):
                fail(f"line {lineno}: unknown rule {line!r}")
            t.rule = line
        elif section == "series":
            t.series += name_list(line, lineno)
        elif section == "diameters":
            t.diameters += name_list(line.rstrip("."), lineno)
        elif section == "walls":
            d, count, walls = cells(line, lineno, 3)
            if d in t.walls:
                fail(f"line {lineno}: diameter {d} has two rows")
            t.walls[d] = name_list(walls, lineno)
            t.counts[d] = int(count)
        elif section == "gaps":
            t.gaps.append((lineno, *cells(line, lineno, 2)))
        elif section == "factors":
            d, w, f = cells(line, lineno, 3)
            t.factors.append((lineno, d, w, Decimal(f)))
        elif section == "masses":
            d, pairs = cells(line, lineno, 2)
            for pair in pairs.split(","):
                w, sep, value = pair.partition("=")
                if not sep:
                    fail(f"line {lineno}: expected 'wall = mass' in {pair!r}")
                add_listed(t, d, w.strip(), mass(value.strip(), lineno), lineno)
        elif section == "departures":
            row = cells(line, lineno)
            if len(row) == 4:
                d, w, stored, rule_column = row
                f = None
            elif len(row) == 5:
                d, w, f, stored, rule_column = row
                f = Decimal(f)
            else:
                fail(f"line {lineno}: a departure row has 4 or 5 cells")
            t.departures.append((lineno, d, w, f, mass(stored, lineno), mass(rule_column, lineno)))
            add_listed(t, d, w, mass(stored, lineno), lineno)
        elif section == "heavier":
            d, w, thicker = cells(line, lineno, 3)
            t.heavier.append((d, w, thicker))
        else:
            fail(f"line {lineno}: unknown section [{section}]")
    return types


# ---------------------------------------------------------------------------------------------------
# The rule


def factor_of(ptype, d, w):
    matches = [f for (_, ds, ws, f) in ptype.factors if in_diameters(ptype, d, ds) and in_walls(ptype, d, w, ws)]
    if len(matches) != 1:
        fail(f"{ptype.name} {d}/{w}: the factor table gives {len(matches)} factors, expected exactly one")
    return matches[0]


def rule_exact(ptype, d, w):
    D, s = Decimal(d), Decimal(w)
    if ptype.rule == "thick":
        return PI * STEEL / 1000 * s * (D - s)
    f = factor_of(ptype, d, w)
    s1 = f * s
    return BOILER_K * s1 * (D - s1)


def rounded(ptype, exact):
    if ptype.rule == "boiler" and exact < 1:
        return exact.quantize(MILL, rounding=ROUND_HALF_UP)
    return exact.quantize(CENT, rounding=ROUND_HALF_UP)


# ---------------------------------------------------------------------------------------------------
# Ranges written as in the tables: "10 to 55", "273", "all", '"60" to "9"', '"9", "8"'


def in_diameters(ptype, d, ranges):
    ranges = ranges.replace('"', "")
    if " to " in ranges:
        lo, hi = (Decimal(x) for x in ranges.split(" to "))
        return lo <= Decimal(d) <= hi
    return d in [x.strip() for x in ranges.split(",")]


def wall_range(names, ranges, where):
    """The names of `names` (a list in stored order) that `ranges` covers."""
    ranges = ranges.replace('"', "").strip()
    if ranges == "all":
        return list(names)
    if " to " in ranges:
        first, last = (x.strip() for x in ranges.split(" to "))
        if first not in names or last not in names:
            fail(f"{where}: range {ranges!r} does not start and end at walls of the list")
        i, j = names.index(first), names.index(last)
        if i > j:
            fail(f"{where}: range {ranges!r} runs backwards")
        return names[i:j + 1]
    picked = [x.strip() for x in ranges.split(",")]
    for p in picked:
        if p not in names:
            fail(f"{where}: wall {p!r} is not in the list")
    return picked


def in_walls(ptype, d, w, ranges):
    return w in wall_range(ptype.walls[d], ranges, f"{ptype.name} {d}")


# ---------------------------------------------------------------------------------------------------
# Checks of what the tables says


def check_type(t, expected_name):
    where = f"type {t.index} {t.name!r}"
    if t.name != expected_name:
        fail(f"{where}: expected the name {expected_name!r}")
    if t.rule not in ("thick", "boiler"):
        fail(f"{where}: no [rule]")
    facts = t.facts

    # Diameters: the stored-order list agrees with the rows of the walls table, count, order, form.
    if len(t.diameters) != facts["diameters"]:
        fail(f"{where}: {len(t.diameters)} diameter names, the tables says {facts['diameters']}")
    if list(t.walls) != t.diameters:
        fail(f"{where}: the rows of the wall table are not the diameters in stored order")
    strictly(t.diameters, ascending=True, where=f"{where}: diameter names")

    # Walls: count per diameter, descending order, series and gaps.
    total = 0
    lengths = []
    series = t.series
    strictly(series, ascending=False, where=f"{where}: series")
    distinct = set()
    for d in t.diameters:
        walls = t.walls[d]
        if len(walls) != t.counts[d]:
            fail(f"{where}: diameter {d} has {len(walls)} walls but its count cell says {t.counts[d]}")
        strictly(walls, ascending=False, where=f"{where}: walls of {d}")
        for w in walls:
            if w not in series:
                fail(f"{where}: wall {d}/{w} is not in the type's series")
        total += len(walls)
        lengths.append(len(walls))
        distinct.update(walls)
    if total != facts["walls"]:
        fail(f"{where}: {total} wall entries, the tables says {facts['walls']}")
    if len(distinct) != facts["distinct walls"] or distinct != set(series):
        fail(f"{where}: {len(distinct)} distinct walls, the tables says {facts['distinct walls']} "
             f"(the series has {len(series)})")
    if min(lengths) != facts["shortest list"] or max(lengths) != facts["longest list"]:
        fail(f"{where}: lists of {min(lengths)} to {max(lengths)} walls, the tables says "
             f"{facts['shortest list']} to {facts['longest list']}")

    missing = {d: set() for d in t.diameters}
    for lineno, ds, ws in t.gaps:
        hit = [d for d in t.diameters if in_diameters(t, d, ds)]
        if not hit:
            fail(f"line {lineno}: no diameter {ds!r}")
        for d in hit:
            missing[d].update(wall_range(series, ws, f"line {lineno}"))
    for d in t.diameters:
        walls = t.walls[d]
        run = series[series.index(walls[0]):series.index(walls[-1]) + 1]
        expected = [w for w in run if w not in missing[d]]
        if walls != expected:
            fail(f"{where}: walls of {d} are not the unbroken run of the series less the gaps stated")

    # Boiler factors: every size covered by exactly one row.
    if t.rule == "boiler":
        for d in t.diameters:
            for w in t.walls[d]:
                factor_of(t, d, w)
    elif t.factors:
        fail(f"{where}: a factor table for the thick-walled rule")

    # Listed values: every one names an existing size and has the stored number of decimals.
    for (d, w), v in t.listed.items():
        if d not in t.walls or w not in t.walls[d]:
            fail(f"{where}: listed mass for {d}/{w}, which is not a size of the type")
        decimals = -v.as_tuple().exponent if v.as_tuple().exponent < 0 else 0
        limit = facts["decimals below 1 kg"] if v < 1 and "decimals below 1 kg" in facts else facts["decimals"]
        if v <= 0 or decimals > limit:
            fail(f"{where}: listed mass {d}/{w} = {v} has more than {limit} decimals or is not positive")


def strictly(names, ascending, where):
    values = [Decimal(n) for n in names]
    for a, b in zip(values, values[1:]):
        if (b <= a) if ascending else (b >= a):
            fail(f"{where}: {a} then {b} is not strictly {'ascending' if ascending else 'descending'}")


def build_values(t):
    """(diameter, wall) -> (Decimal value, listed?, rule value), in stored order."""
    values = {}
    for d in t.diameters:
        for w in t.walls[d]:
            exact = rule_exact(t, d, w)
            rule = rounded(t, exact)
            # A tie is exact only for the boiler rule; for thick walls pi keeps it irrational.
            if t.rule == "thick":
                step = CENT
                frac = (exact / step) - (exact / step).to_integral_value(rounding=decimal.ROUND_FLOOR)
                if abs(frac - Decimal("0.5")) < Decimal("1e-30"):
                    fail(f"{t.name} {d}/{w}: theoretical mass {exact} too close to a rounding tie")
            if (d, w) in t.listed:
                values[(d, w)] = (t.listed[(d, w)], True, rule, exact)
            else:
                values[(d, w)] = (rule, False, rule, exact)
    return values


def check_values(t, values):
    where = f"type {t.index} {t.name!r}"
    facts = t.facts
    all_values = [v for (v, _, _, _) in values.values()]
    if min(all_values) != facts["lightest"] or max(all_values) != facts["heaviest"]:
        fail(f"{where}: masses from {min(all_values)} to {max(all_values)}, the tables says "
             f"{facts['lightest']} to {facts['heaviest']}")
    below = [k for k, (v, _, _, _) in values.items() if v < 1]
    if len(below) != facts.get("values below 1 kg", 0):
        fail(f"{where}: {len(below)} values below 1 kg, the tables says {facts.get('values below 1 kg', 0)}")
    for k in below:
        if not values[k][1]:
            fail(f"{where}: {k[0]}/{k[1]} computed below 1 kg but not listed among the values below 1 kg")

    # Departure tables: the stored value is the listed one, the rule column agrees with the rule, the
    # factor column with the factor table, and the value lies outside the stated tolerance.
    tolerance = facts["tolerance %"] / 100
    for lineno, d, w, f, stored, rule_rounded in t.departures:
        v, listed, rule, exact = values[(d, w)]
        if rule != rule_rounded:
            fail(f"line {lineno}: {d}/{w}: the tables' rule column says {rule_rounded}, the rule gives {rule}")
        if f is not None and factor_of(t, d, w) != f:
            fail(f"line {lineno}: {d}/{w}: f column {f}, factor table {factor_of(t, d, w)}")
        if abs(stored - exact) <= tolerance * exact:
            fail(f"line {lineno}: {d}/{w}: {stored} lies within {tolerance * 100} % of the rule")
    departed = {(d, w) for (_, d, w, _, _, _) in t.departures}
    for (d, w), stored in t.listed.items():
        exact = values[(d, w)][3]
        if (d, w) not in departed and abs(stored - exact) > tolerance * exact:
            fail(f"{where}: listed {d}/{w} = {stored} lies more than {tolerance * 100} % from the rule "
                 f"but is not in the departure table")

    # The only places where a thinner wall is heavier than the wall before it.
    rises = []
    for d in t.diameters:
        walls = t.walls[d]
        for thicker, thinner in zip(walls, walls[1:]):
            if values[(d, thinner)][0] >= values[(d, thicker)][0]:
                rises.append((d, thinner, thicker))
    close = sum(1 for (v, _, rule, exact) in values.values() if v == rule or abs(v - exact) <= tolerance * exact)
    if close != facts["within tolerance"]:
        fail(f"{where}: {close} values equal the rule or lie within {facts['tolerance %']} % of it, "
             f"the tables says {facts['within tolerance']}")
    if sorted(rises) != sorted(t.heavier):
        fail(f"{where}: thinner walls heavier than the wall before at {rises}, the tables says {t.heavier}")


# ---------------------------------------------------------------------------------------------------
# Output


def literal(value):
    """Shortest decimal text of a Decimal, as a C++ floating literal: 1.58, 0.69, 878.57, 4.0."""
    text = format(value.normalize(), "f")
    if "." not in text:
        text += ".0"
    # The compiler turns the literal into the double nearest to it; Python's float() does the same,
    # and its repr() is the shortest text that gives that double back. Both must agree.
    if repr(float(text)) != text:
        fail(f"{value}: {text} is not the shortest text of its double ({float(text)!r})")
    return text


def identifier(prefix, name):
    return prefix + name.replace(".", "_")


def aligned(rows):
    """Table rows as clang-format writes them: one per line, trailing comments aligned one blank
    after the longest row. (A comment on every row also keeps clang-format from packing the rows
    into columns.)"""
    width = max(len(code) for code, _ in rows)
    return [f"    {code.ljust(width)} // {comment}" for code, comment in rows]


def render(types, all_values):
    prefixes = {"thick": "thick", "boiler": "boiler"}
    out = []
    emit = out.append
    emit("// Generated by tools/catalogue/make_catalogue.py from tools/catalogue/catalogue-input.txt.")
    emit("// Do not edit by hand: change the input and run python3 tools/catalogue/make_catalogue.py.")
    emit("// \"listed\": the mass as the supplier's tables list it (with the rule's value where it")
    emit("// differs); \"rule\": the tables' rule, computed exactly and rounded half up.")
    emit("// The whole catalogue tree as constant data, each list after the entries it holds; for")
    emit("// Catalogue.cpp alone.")
    emit("#pragma once")
    emit("")
    emit('#include "TSList.h"')
    emit("")
    emit("namespace catalogue::contents {")
    emit("")
    emit("// The two kinds of row below: a wall thickness with its mass, an entry with its children.")
    emit("constexpr TSListItem wall(std::string_view name, double massPerMetre) {")
    emit("    return {massPerMetre, name, nullptr};")
    emit("}")
    emit("")
    emit("constexpr TSListItem entry(std::string_view name, const TSList& subList) {")
    emit("    return {0.0, name, &subList};")
    emit("}")
    for t, values in zip(types, all_values):
        prefix = prefixes[t.rule]
        for d in t.diameters:
            walls = identifier(prefix, d)
            emit("")
            emit(f"constexpr TSListItem {walls}Walls[] = {{")
            rows = []
            for w in t.walls[d]:
                value, listed, rule, _ = values[(d, w)]
                if not listed:
                    comment = "rule"
                elif value == rule:
                    comment = "listed"
                else:
                    comment = f"listed; rule {literal(rule)}"
                rows.append((f'wall("{w}", {literal(value)}),', comment))
            out.extend(aligned(rows))
            emit("};")
            emit(f"constexpr TSList {walls}{{{walls}Walls}};")
        emit("")
        emit(f"constexpr TSListItem {prefix}Diameters[] = {{")
        out.extend(aligned([(f'entry("{d}", {identifier(prefix, d)}),', f"{len(t.walls[d])} walls")
                            for d in t.diameters]))
        emit("};")
        emit(f"constexpr TSList {prefix}{{{prefix}Diameters}};")
    emit("")
    emit("constexpr TSListItem pipeTypes[] = {")
    out.extend(aligned([(f'entry("{t.name}", {prefixes[t.rule]}),', f"{len(t.diameters)} diameters")
                        for t in types]))
    emit("};")
    emit("constexpr TSList root{pipeTypes};")
    emit("")
    emit("} // namespace catalogue::contents")
    return "\n".join(out) + "\n"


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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with the committed file")
    args = parser.parse_args()
    try:
        types = read_input(INPUT)
        if len(types) != 2:
            fail(f"{len(types)} pipe types, expected 2")
        check_type(types[0], "Трубы толстостенные")
        check_type(types[1], "Трубы котельные")
        if types[0].rule != "thick" or types[1].rule != "boiler":
            fail("type 0 must follow the thick-walled rule and type 1 the boiler rule")
        all_values = [build_values(t) for t in types]
        for t, values in zip(types, all_values):
            check_values(t, values)
        total = sum(len(v) for v in all_values)
        if total != 2617:
            fail(f"{total} wall entries in all, the tables says 2,617")
        text = render(types, all_values)
    except InputError as e:
        print(f"make_catalogue.py: error: {e}", file=sys.stderr)
        return 2
    for t, values in zip(types, all_values):
        summary(t, values)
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
