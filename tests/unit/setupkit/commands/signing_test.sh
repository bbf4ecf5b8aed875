#!/usr/bin/env bash
# signing_test.sh SETUPKIT STUB WORK: `setupkit build --sign` with throw-away certificates made by
# openssl. A signed installer and the uninstaller it carries verify with osslsigncode, the
# installer is still sound to `setupkit verify` and carries the same package as an unsigned
# build; the password reaches osslsigncode through a file, never its command line; a failed
# signing names the certificate, gives osslsigncode's reason and leaves no file behind.
set -euo pipefail
setupkit="$1" stub="$2" work="$3"
rm -rf "$work" && mkdir -p "$work" && cd "$work"
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

mkdir -p product/payload/bin
cp "$stub" product/payload/bin/app.exe
cat > product/product.toml <<'TOML'
title = "Kestro Signed"
launch = "bin/app.exe"
default_dir = 'C:\Program Files\Kestro Signed'
payload = "payload"
TOML
# setupkit_path, when set, is the PATH setupkit runs with (where it looks for osslsigncode).
build() {
  env PATH="${setupkit_path:-$PATH}" "$setupkit" build product/product.toml --stub "$stub" \
    --uninstaller "$stub" "$@"
}

openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 \
  -subj "/CN=Kestro Test Signing" 2>/dev/null
openssl pkcs12 -export -in cert.pem -inkey key.pem -out signer.p12 -passout pass:s3cret-pass
printf 's3cret-pass\n' > password.txt
printf 'wrong\n' > wrong.txt

# The package resource (RCDATA 20003) and the carried uninstaller (20001, its length then a zlib
# stream) of an installer.
resource() { wrestool -x --raw --type=10 --name="$2" "$1"; }
carried_uninstaller() {
  resource "$1" 20001 | python3 -c 'import sys, zlib; sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()[4:]))'
}

build -o unsigned.exe
# Each way of naming the signer signs the installer and the uninstaller inside it.
for signer in "pkcs12:--sign signer.p12 --password-file password.txt" \
              "pem:--sign cert.pem --key key.pem"; do
  name="${signer%%:*}"
  # shellcheck disable=SC2086  # the options are words
  if ! build -o "signed-$name.exe" ${signer#*:} 2>"build-$name.err"; then
    fail "$name: build --sign failed: $(cat "build-$name.err")"
    continue
  fi
  osslsigncode verify -CAfile cert.pem -in "signed-$name.exe" >/dev/null 2>&1 \
    || fail "$name: the installer's signature does not verify"
  carried_uninstaller "signed-$name.exe" > "uninstaller-$name.exe"
  osslsigncode verify -CAfile cert.pem -in "uninstaller-$name.exe" >/dev/null 2>&1 \
    || fail "$name: the carried uninstaller is not signed"
  "$setupkit" verify "signed-$name.exe" >/dev/null || fail "$name: setupkit verify refuses it"
  signature=$("$setupkit" inspect --json "signed-$name.exe" \
    | python3 -c 'import json, sys; print(json.load(sys.stdin)["size"]["signature"])')
  [ "$signature" -gt 0 ] || fail "$name: inspect shows no signature ($signature bytes)"
  cmp -s <(resource unsigned.exe 20003) <(resource "signed-$name.exe" 20003) \
    || fail "$name: the package differs from the unsigned build's"
  [ -x "signed-$name.exe" ] || fail "$name: the signed installer is not executable"
done
osslsigncode verify -CAfile cert.pem -in unsigned.exe >/dev/null 2>&1 \
  && fail "an installer built without --sign carries a signature"

# The password goes to osslsigncode in a file: an osslsigncode that records its arguments.
mkdir -p fake-bin
cat > fake-bin/osslsigncode <<'SH'
#!/usr/bin/env bash
printf '%s\n' "$@" >> "$RECORD"
out=""
while [ $# -gt 0 ]; do [ "$1" = -out ] && out="$2"; shift; done
exit 3
SH
chmod +x fake-bin/osslsigncode
RECORD="$PWD/arguments.txt" setupkit_path="$PWD/fake-bin:$PATH" \
  build -o recorded.exe --sign signer.p12 --password-file password.txt 2>/dev/null || true
grep -qx -- -readpass arguments.txt || fail "osslsigncode was not given the password file"
grep -q 's3cret-pass' arguments.txt && fail "the password was on osslsigncode's command line"

# Failures: the status, a message naming the certificate and the reason, and nothing left.
expect_refusal() {  # label needle options...
  local label="$1" needle="$2"; shift 2
  local status=0
  build -o refused.exe "$@" 2>refused.err >/dev/null || status=$?
  [ "$status" = 1 ] || fail "$label: exit status $status, not 1"
  grep -q -- "$needle" refused.err || fail "$label: the message lacks '$needle': $(cat refused.err)"
  [ ! -e refused.exe ] || fail "$label: an installer was written"
  compgen -G 'refused.exe.*' >/dev/null && fail "$label: left $(echo refused.exe.*)"
  rm -f refused.exe
}
expect_refusal "wrong password" "cannot sign .* with signer.p12: .*password" \
  --sign signer.p12 --password-file wrong.txt
expect_refusal "no such certificate" "missing.p12" --sign missing.p12
mkdir -p empty-bin
setupkit_path="$PWD/empty-bin" expect_refusal "no osslsigncode" "apt-get install osslsigncode" \
  --sign signer.p12
status=0
build -o usage.exe --key key.pem 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "--key without --sign: exit status $status, not the usage error 2"

[ "$failures" = 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "signing: all checks passed"
