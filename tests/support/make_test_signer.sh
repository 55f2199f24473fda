#!/bin/sh
# make_test_signer.sh DIR [NAME SUBJECT]...: a test root (DIR/root.pem,
# root.key) and a code-signing certificate it issued (DIR/signer.pem,
# signer.key), and one more (DIR/NAME.pem, NAME.key) for each NAME with its
# subject, for signing test programs with osslsigncode. What DIR already holds
# is kept.
set -eu
mkdir -p "$1"
cd "$1"
shift
cat > signing.cnf <<'CNF'
[req]
distinguished_name = dn
prompt = no
[dn]
CN = Zelvor Test Root
[root]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[signer]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = codeSigning
authorityKeyIdentifier = keyid
subjectKeyIdentifier = hash
CNF
[ -s root.pem ] || openssl req -x509 -newkey rsa:2048 -nodes -keyout root.key -out root.pem -days 3650 \
  -config signing.cnf -extensions root 2>/dev/null
# signer NAME SUBJECT: NAME.pem and NAME.key, issued by the test root.
signer() {
  [ -s "$1.pem" ] && return
  openssl req -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.csr" -subj "$2" 2>/dev/null
  openssl x509 -req -in "$1.csr" -CA root.pem -CAkey root.key -CAcreateserial -out "$1.pem" -days 3650 \
    -extfile signing.cnf -extensions signer 2>/dev/null
}
signer signer "/CN=Zelvor Test Signer"
while [ $# -ge 2 ]; do
  signer "$1" "$2"
  shift 2
done
