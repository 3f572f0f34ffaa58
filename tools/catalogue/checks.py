"""Checks of what the tables says about the data, before anything is written."""

from decimal import Decimal

from reading import fail
from rule import factor_of, in_diameters, wall_range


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
