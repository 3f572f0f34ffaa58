"""Reading the catalogue input: the pipe types, their sizes and the masses the tables list."""

import re
from dataclasses import dataclass, field
from decimal import Decimal, InvalidOperation

from problems import fail

NAME_FORM = re.compile(r"^(0|[1-9][0-9]*)(\.[1-9])?$")
MASS_FORM = re.compile(r"^(0|[1-9][0-9]*)(\.[0-9]{1,3})?$")

# What the tables state about a type, each checked against its rows; a key outside these is a slip.
FACTS = ("diameters", "walls", "distinct walls", "shortest list", "longest list", "lightest", "heaviest",
         "rule matches", "tolerance %", "within tolerance", "decimals")
FACTS_BELOW_1_KG = ("decimals below 1 kg", "values below 1 kg")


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


def number(text, lineno):
    try:
        return Decimal(text)
    except InvalidOperation:
        fail(f"line {lineno}: {text!r} is not a number")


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


def read_input(path, problems):
    """The pipe types of the input. A line that cannot be read is one of the problems, and the lines
    after it are read on."""
    state = {"types": [], "current": None, "section": None}
    for lineno, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if line and not line.startswith("#"):
            with problems.item():
                read_line(state, line, lineno)
    for t in state["types"]:
        with problems.item():
            complete(t)
    return state["types"]


def read_line(state, line, lineno):
    types = state["types"]
    m = re.match(r"^\[type (\d+)\] (.+)$", line)
    if m:
        # Out of order or not, the type's own lines are read into it.
        state["current"] = PipeType(len(types), m.group(2).strip())
        state["section"] = None
        types.append(state["current"])
        if int(m.group(1)) != state["current"].index:
            fail(f"line {lineno}: type index {m.group(1)} out of order")
        return
    m = re.match(r"^\[([a-z ]+)\]$", line)
    if m:
        if state["current"] is None:
            fail(f"line {lineno}: section before the first type")
        state["section"] = m.group(1)
        return
    t, section = state["current"], state["section"]
    if t is None or section is None:
        fail(f"line {lineno}: text outside a section")
    if section == "facts":
        key, sep, value = (part.strip() for part in line.partition("="))
        if not sep:
            fail(f"line {lineno}: expected 'key = value'")
        if key not in FACTS + FACTS_BELOW_1_KG:
            fail(f"line {lineno}: {key!r} is not one of the facts: {', '.join(FACTS + FACTS_BELOW_1_KG)}")
        t.facts[key] = number(value, lineno)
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
        if not count.isdigit():
            fail(f"line {lineno}: the count {count!r} is not a whole number")
        t.walls[d] = name_list(walls, lineno)
        t.counts[d] = int(count)
    elif section == "gaps":
        t.gaps.append((lineno, *cells(line, lineno, 2)))
    elif section == "factors":
        d, w, f = cells(line, lineno, 3)
        t.factors.append((lineno, d, w, number(f, lineno)))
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
            f = number(f, lineno)
        else:
            fail(f"line {lineno}: a departure row has 4 or 5 cells")
        t.departures.append((lineno, d, w, f, mass(stored, lineno), mass(rule_column, lineno)))
        add_listed(t, d, w, mass(stored, lineno), lineno)
    elif section == "heavier":
        d, w, thicker = cells(line, lineno, 3)
        t.heavier.append((d, w, thicker))
    else:
        fail(f"line {lineno}: unknown section [{section}]")


def complete(t):
    """What the checks need of every type before they can compare its parts."""
    missing = [key for key in FACTS if key not in t.facts]
    sections = {"rule": t.rule, "series": t.series, "diameters": t.diameters, "walls": t.walls}
    missing += [f"[{section}]" for section, found in sections.items() if not found]
    if missing:
        fail(f"type {t.index} {t.name!r}: no {', '.join(missing)}")
