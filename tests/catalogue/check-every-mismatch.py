#!/usr/bin/env python3
"""The catalogue generator, run on a copy of its input in which three facts no longer agree with the
rows (two of the first pipe type, found by different checks, and one of the second), names all three
in one run and writes nothing.

Usage: check-every-mismatch.py SOURCE_DIR
"""

import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path


def raised(text, key, type_index):
    """The text with the fact `key = N` of the pipe type raised by one, and N."""
    fact = list(re.finditer(rf"^{re.escape(key)} = (\d+)$", text, re.MULTILINE))[type_index]
    value = int(fact.group(1))
    return text[:fact.start(1)] + str(value + 1) + text[fact.end(1):], value


def main():
    source = Path(sys.argv[1])
    with tempfile.TemporaryDirectory() as scratch:
        tree = Path(scratch)
        shutil.copytree(source / "tools/catalogue", tree / "tools/catalogue")
        header = tree / "catalogue/CatalogueContents.h"
        header.parent.mkdir()
        shutil.copy(source / "catalogue/CatalogueContents.h", header)
        before = header.read_bytes()

        facts = tree / "tools/catalogue/catalogue-input.txt"
        text = facts.read_text(encoding="utf-8")
        text, walls = raised(text, "walls", 0)
        text, close = raised(text, "within tolerance", 0)
        text, diameters = raised(text, "diameters", 1)
        facts.write_text(text, encoding="utf-8")

        run = subprocess.run([sys.executable, str(tree / "tools/catalogue/make_catalogue.py")],
                             capture_output=True, text=True, encoding="utf-8")
        expected = [f"{walls} wall entries, the tables says {walls + 1}",
                    f"{close} values equal the rule or lie within",
                    f"{diameters} diameter names, the tables says {diameters + 1}",
                    "3 problems, nothing written"]
        missing = [e for e in expected if e not in run.stderr]
        if run.returncode != 2 or missing or header.read_bytes() != before:
            print(f"exit status {run.returncode}, header {'kept' if header.read_bytes() == before else 'written'}"
                  f"; not named: {missing}\n{run.stdout}{run.stderr}")
            return 1
        print(run.stderr, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
