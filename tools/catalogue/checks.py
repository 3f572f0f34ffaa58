"""Checks of what the tables says about the data, before anything is written. Every mismatch is one of
the problems, and the checks after it go on, so that one run names them all."""

from decimal import Decimal

from rule import factor_of, in_diameters, wall_range


def check_type(t, expected_name, problems):
    where = f"type {t.index} {t.name!r}"
    report = problems.add
    if t.name != expected_name:
        report(f"{where}: expected the name {expected_name!r}")
    facts = t.facts

    # Diameters: the stored-order list agrees with the rows of the walls table, count, order, form.
    if len(t.diameters) != facts["diameters"]:
        report(f"{where}: {len(t.diameters)} diameter names, the tables says {facts['diameters']}")
    rows_only = [d for d in t.walls if d not in t.diameters]
    names_only = [d for d in t.diameters if d not in t.walls]
    if rows_only:
        report(f"{where}: wall table rows for {', '.join(rows_only)}, which [diameters] does not name")
    if names_only:
        report(f"{where}: no wall table row for {', '.join(names_only)} of [diameters]")
    if not rows_only and not names_only and list(t.walls) != t.diameters:
        report(f"{where}: the rows of the wall table are not the diameters in stored order")
    strictly(t.diameters, ascending=True, where=f"{where}: diameter names", report=report)

    # Walls: count per diameter, descending order, series and gaps.
    series = t.series
    strictly(series, ascending=False, where=f"{where}: series", report=report)
    lengths = [len(walls) for walls in t.walls.values()]
    distinct = set()
    for d, walls in t.walls.items():
        if len(walls) != t.counts[d]:
            report(f"{where}: diameter {d} has {len(walls)} walls but its count cell says {t.counts[d]}")
        strictly(walls, ascending=False, where=f"{where}: walls of {d}", report=report)
        for w in walls:
            if w not in series:
                report(f"{where}: wall {d}/{w} is not in the type's series")
        distinct.update(walls)
    if sum(lengths) != facts["walls"]:
        report(f"{where}: {sum(lengths)} wall entries, the tables says {facts['walls']}")
    if len(distinct) != facts["distinct walls"] or distinct != set(series):
        report(f"{where}: {len(distinct)} distinct walls, the tables says {facts['distinct walls']} "
               f"(the series has {len(series)})")
    if min(lengths) != facts["shortest list"] or max(lengths) != facts["longest list"]:
        report(f"{where}: lists of {min(lengths)} to {max(lengths)} walls, the tables says "
               f"{facts['shortest list']} to {facts['longest list']}")

    missing = {d: set() for d in t.walls}
    for lineno, ds, ws in t.gaps:
        hit = [d for d in t.walls if in_diameters(t, d, ds)]
        if not hit:
            report(f"line {lineno}: no diameter {ds!r}")
        for d in hit:
            with problems.item():
                missing[d].update(wall_range(series, ws, f"line {lineno}"))
    for d, walls in t.walls.items():
        if not all(w in series for w in walls):
            continue
        run = series[series.index(walls[0]):series.index(walls[-1]) + 1]
        expected = [w for w in run if w not in missing[d]]
        if walls != expected:
            report(f"{where}: walls of {d} are not the unbroken run of the series less the gaps stated")

    # Boiler factors: that every size is covered by exactly one row is checked as its value is made.
    if t.rule != "boiler" and t.factors:
        report(f"{where}: a factor table for the thick-walled rule")

    # Listed values: every one names an existing size and has the stored number of decimals.
    for (d, w), v in t.listed.items():
        if d not in t.walls or w not in t.walls[d]:
            report(f"{where}: listed mass for {d}/{w}, which is not a size of the type")
        decimals = -v.as_tuple().exponent if v.as_tuple().exponent < 0 else 0
        limit = facts["decimals below 1 kg"] if v < 1 and "decimals below 1 kg" in facts else facts["decimals"]
        if v <= 0 or decimals > limit:
            report(f"{where}: listed mass {d}/{w} = {v} has more than {limit} decimals or is not positive")


def strictly(names, ascending, where, report):
    values = [Decimal(n) for n in names]
    for a, b in zip(values, values[1:]):
        if (b <= a) if ascending else (b >= a):
            report(f"{where}: {a} then {b} is not strictly {'ascending' if ascending else 'descending'}")


def check_values(t, values, problems):
    """The facts about the masses; `values` holds every size of the type."""
    where = f"type {t.index} {t.name!r}"
    report = problems.add
    facts = t.facts
    all_values = [v for (v, _, _, _) in values.values()]
    if min(all_values) != facts["lightest"] or max(all_values) != facts["heaviest"]:
        report(f"{where}: masses from {min(all_values)} to {max(all_values)}, the tables says "
               f"{facts['lightest']} to {facts['heaviest']}")
    below = [k for k, (v, _, _, _) in values.items() if v < 1]
    if len(below) != facts.get("values below 1 kg", 0):
        report(f"{where}: {len(below)} values below 1 kg, the tables says {facts.get('values below 1 kg', 0)}")
    for k in below:
        if not values[k][1]:
            report(f"{where}: {k[0]}/{k[1]} computed below 1 kg but not listed among the values below 1 kg")

    # Departure tables: the stored value is the listed one, the rule column agrees with the rule, the
    # factor column with the factor table, and the value lies outside the stated tolerance. A row for
    # no size of the type has been reported with the listed values.
    tolerance = facts["tolerance %"] / 100
    for lineno, d, w, f, stored, rule_rounded in t.departures:
        if (d, w) not in values:
            continue
        v, listed, rule, exact = values[(d, w)]
        if rule != rule_rounded:
            report(f"line {lineno}: {d}/{w}: the tables' rule column says {rule_rounded}, the rule gives {rule}")
        if f is not None:
            with problems.item():
                if factor_of(t, d, w) != f:
                    report(f"line {lineno}: {d}/{w}: f column {f}, factor table {factor_of(t, d, w)}")
        if abs(stored - exact) <= tolerance * exact:
            report(f"line {lineno}: {d}/{w}: {stored} lies within {tolerance * 100} % of the rule")
    departed = {(d, w) for (_, d, w, _, _, _) in t.departures}
    for (d, w), stored in t.listed.items():
        if (d, w) not in values:
            continue
        exact = values[(d, w)][3]
        if (d, w) not in departed and abs(stored - exact) > tolerance * exact:
            report(f"{where}: listed {d}/{w} = {stored} lies more than {tolerance * 100} % from the rule "
                   f"but is not in the departure table")

    # The only places where a thinner wall is heavier than the wall before it.
    rises = []
    for d, walls in t.walls.items():
        for thicker, thinner in zip(walls, walls[1:]):
            if values[(d, thinner)][0] >= values[(d, thicker)][0]:
                rises.append((d, thinner, thicker))
    close = sum(1 for (v, _, rule, exact) in values.values() if v == rule or abs(v - exact) <= tolerance * exact)
    if close != facts["within tolerance"]:
        report(f"{where}: {close} values equal the rule or lie within {facts['tolerance %']} % of it, "
               f"the tables says {facts['within tolerance']}")
    if sorted(rises) != sorted(t.heavier):
        report(f"{where}: thinner walls heavier than the wall before at {rises}, the tables says {t.heavier}")

    # The tables count the values equal to the rule in a catalogue that they list only in part: the
    # count takes in the listed values that equal it, and can take in no more than every other size's.
    listed_equal = sum(1 for (v, listed, rule, _) in values.values() if listed and v == rule)
    unlisted = sum(1 for (_, listed, _, _) in values.values() if not listed)
    if not listed_equal <= facts["rule matches"] <= listed_equal + unlisted:
        report(f"{where}: the tables says {facts['rule matches']} values equal the rule, but its listed "
               f"values leave room for {listed_equal} to {listed_equal + unlisted}")
