#!/bin/sh
# check_executables.sh EXE...: each must be a 64-bit GUI-subsystem program that
# needs no MinGW DLLs and carries icon group 101, a version resource and a manifest.
set -u
status=0
fail() { echo "FAIL: $1"; status=1; }
for exe in "$@"; do
  name=$(basename "$exe")
  headers=$(x86_64-w64-mingw32-objdump -p "$exe") || { fail "$name: objdump failed"; continue; }
  echo "$headers" | grep -q 'Subsystem.*(Windows GUI)' || fail "$name: not a Windows GUI program"
  echo "$headers" | grep -q '^Magic.*020b' || fail "$name: not a PE32+ (64-bit) program"
  if echo "$headers" | grep -iE 'DLL Name: (libgcc|libstdc|libwinpthread)' >/dev/null; then
    fail "$name: depends on a MinGW runtime DLL"
  fi
  resources=$(wrestool -l "$exe")
  echo "$resources" | grep -q -- '--type=14 --name=101 ' || fail "$name: no icon group 101"
  echo "$resources" | grep -q -- '--type=16 ' || fail "$name: no version resource"
  echo "$resources" | grep -q -- '--type=24 ' || fail "$name: no manifest"
  manifest=$(wrestool -x --raw --type=24 "$exe")
  echo "$manifest" | grep -q 'Microsoft.Windows.Common-Controls' || fail "$name: manifest lacks Common Controls 6"
  echo "$manifest" | grep -q 'level="asInvoker"' || fail "$name: manifest does not run as invoker"
  echo "$manifest" | grep -q '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a' || fail "$name: manifest lacks Windows 10/11"
  [ $status -eq 0 ] && echo "ok: $name"
done
exit $status
