#!/bin/sh
# check_package_signing.sh CMAKE SOURCE_DIR WORK_DIR INSTALLER LAUNCHER EXTRACT_XISO OBJCOPY STRIP PYTHON
#                          OSSLSIGNCODE WINE_RUN WINE_STATE VERIFY_SIGNATURE
# Assembles the package signed with a test certificate (issued by a test root,
# the chain in the certificate file) and checks each program's signature with
# osslsigncode and, under Wine, with WinVerifyTrust (verify_signature.exe);
# a program altered after signing and a key that does not belong to the
# certificate must fail.
set -eu
cmake=$1 src=$2 work=$3 installer=$4 launcher=$5 xiso=$6 objcopy=$7 strip=$8 python=$9
osslsigncode=${10} wine_run=${11} state=${12} verifier=${13}
. "$(dirname "$0")/package_checks.inc"
rm -rf "$work"
"$src/tests/support/make_test_signer.sh" "$work/keys"
cd "$work/keys"
cat signer.pem root.pem >chain.pem
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out other.key 2>/dev/null
cd "$work"

package() {  # package FOLDER KEY: the package signed with the test certificate and KEY
  assemble "$cmake" "$src" "$work/$1" "$installer" "$launcher" "$xiso" "$objcopy" "$strip" "$python" \
    -DCERTIFICATE="$work/keys/chain.pem" -DKEY="$2" -DOSSLSIGNCODE="$osslsigncode"
}
package signed "$work/keys/signer.key" || { cat "$work/signed/assemble.log"; exit 1; }
online=$work/signed/dist/online
inside="ZelvorInstaller.exe builder/launcher/ZelvorLauncher.exe builder/tools/extract-xiso.exe"
programs=""
for program in $inside; do programs="$programs $online/$program"; done
signed=$(grep -c 'Signed and checked' "$work/signed/assemble.log" || true)
check "the package step signed and checked three programs" test "$signed" = 3
check "the package step does not call the package unsigned" \
  refused grep -q "The package is unsigned" "$work/signed/assemble.log"
for program in $programs; do
  check "osslsigncode verify: $(basename "$program")" \
    quiet "$osslsigncode" verify -CAfile "$work/keys/root.pem" -in "$program"
done
windows() { printf 'Z:%s' "$1" | tr / '\\'; }
wine_programs=""
for program in $programs; do wine_programs="$wine_programs $(windows "$program")"; done
check "WinVerifyTrust accepts the three programs" "$wine_run" "$state" "$verifier" $wine_programs
check "the zip holds the signed programs" "$python" -c '
import sys, zipfile
archive, folder = zipfile.ZipFile(sys.argv[1]), sys.argv[2]
sys.exit(any(archive.read(name) != open(folder + "/" + name, "rb").read() for name in sys.argv[3:]))
' "$work/signed/dist/Zelvor-9.9.9-online.zip" "$online" $inside

# One byte of the DOS stub's text changed after signing.
"$python" -c '
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[data.index(b"DOS mode")] ^= 0x20
open(sys.argv[2], "wb").write(data)
' "$online/builder/tools/extract-xiso.exe" "$work/altered.exe"
check "osslsigncode verify refuses a program altered after signing" \
  refused "$osslsigncode" verify -CAfile "$work/keys/root.pem" -in "$work/altered.exe"
check "WinVerifyTrust refuses a program altered after signing" \
  refused "$wine_run" "$state" "$verifier" "$(windows "$work/altered.exe")"
outcome=refused
package wrong-key "$work/keys/other.key" && outcome=signed
check "a key that is not the certificate's stops the package step" test $outcome = refused
finish
