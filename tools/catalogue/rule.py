"""The tables' rule for the mass per metre, computed exactly, and the ranges written as in the tables."""

import decimal
from decimal import ROUND_HALF_UP, Decimal

from problems import fail

# pi to 50 significant digits.
PI = Decimal("3.1415926535897932384626433832795028841971693993751")
STEEL = Decimal("7.85")  # g/cm^3
BOILER_K = Decimal("0.02466")
CENT = Decimal("0.01")
MILL = Decimal("0.001")

decimal.getcontext().prec = 100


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


def build_values(t, problems):
    """(diameter, wall) -> (Decimal value, listed?, rule value, exact rule), in stored order. A size
    whose rule cannot be decided is one of the problems and has no value."""
    values = {}
    for d, walls in t.walls.items():
        for w in walls:
            with problems.item():
                values[(d, w)] = value_of(t, d, w)
    return values


def value_of(t, d, w):
    exact = rule_exact(t, d, w)
    rule = rounded(t, exact)
    # A tie is exact only for the boiler rule; for thick walls pi keeps it irrational.
    if t.rule == "thick":
        step = CENT
        frac = (exact / step) - (exact / step).to_integral_value(rounding=decimal.ROUND_FLOOR)
        if abs(frac - Decimal("0.5")) < Decimal("1e-30"):
            fail(f"{t.name} {d}/{w}: theoretical mass {exact} too close to a rounding tie")
    if (d, w) in t.listed:
        return (t.listed[(d, w)], True, rule, exact)
    return (rule, False, rule, exact)
