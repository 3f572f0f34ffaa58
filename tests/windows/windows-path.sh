# shellcheck shell=bash
# A Linux path as Windows programs see it, on Wine's drive for the Linux root.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
