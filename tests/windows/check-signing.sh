#!/usr/bin/env bash
# The signing step of a release (tools/windows/sign) on a copy of the installer: without a
# certificate it leaves the file as it is and says what it would run; with one (a throwaway
# self-signed code-signing certificate made here, with a password, and no time stamp, which
# needs the network) the file carries an Authenticode signature that checks against it.
# Usage: check-signing.sh INSTALLER
set -euo pipefail
installer=$1
sign=$(dirname "$0")/../../tools/windows/sign
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }
cp "$installer" "$work/setup.exe"

env -u PIPECALC_SIGNING_CERTIFICATE "$sign" "$work/setup.exe" "Трубный калькулятор" https://example.org 2>"$work/said"
cmp -s "$installer" "$work/setup.exe" || fail "without a certificate the file was changed"
grep -q 'osslsigncode sign -pkcs12 ' "$work/said" || fail "without a certificate it did not say what it would run: $(cat "$work/said")"

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" -days 2 \
    -subj "/CN=Pipe Calculator test signer" -addext extendedKeyUsage=codeSigning 2>/dev/null
echo "a password" >"$work/password"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" -out "$work/certificate.pfx" \
    -passout "file:$work/password"
PIPECALC_SIGNING_CERTIFICATE=$work/certificate.pfx PIPECALC_SIGNING_PASSWORD_FILE=$work/password \
    PIPECALC_SIGNING_TIMESTAMP='' "$sign" "$work/setup.exe" "Трубный калькулятор" https://example.org >/dev/null
osslsigncode verify -CAfile "$work/certificate.pem" -in "$work/setup.exe" >"$work/verified" 2>&1 ||
    fail "the signature does not check: $(cat "$work/verified")"
grep -q 'Pipe Calculator test signer' "$work/verified" || fail "signed by someone else: $(cat "$work/verified")"
echo "unsigned without a certificate; signed and checked with one"
