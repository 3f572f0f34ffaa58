#!/usr/bin/env bash
# The real program as the desktop's assistive technology meets it over AT-SPI, with the accessibility
# bus started within the test's own session bus. Runs inside tests/support/run-under-x.sh; PIPECALC
# names the program.
set -euo pipefail
: "${PIPECALC:?}"
here=$(cd "$(dirname "$0")" && pwd)

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$PIPECALC" &
program=$!
trap 'kill "$program" "$launcher" 2>/dev/null || true; wait' EXIT
# Debian's own Python: the AT-SPI bindings are its packages.
GSETTINGS_BACKEND=memory /usr/bin/python3 "$here/accessibility-over-atspi.py"
