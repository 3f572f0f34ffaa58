#!/usr/bin/env bash
# Runs a program with qt6ct as Qt's platform theme, set as a user sets it: one of qt6ct's own colour
# schemes, in the qt6ct configuration of the world's XDG configuration folder.
# Usage: with-qt6ct-scheme.sh SCHEME PROGRAM [ARGUMENT...]
set -euo pipefail
scheme=/usr/share/qt6ct/colors/$1.conf
shift
: "${XDG_CONFIG_HOME:?run it in a world of tests/support/run-isolated}"
[ -f "$scheme" ] || { echo "qt6ct has no colour scheme $scheme" >&2; exit 1; }
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' "$scheme" \
    >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
export QT_QPA_PLATFORMTHEME=qt6ct
exec "$@"
