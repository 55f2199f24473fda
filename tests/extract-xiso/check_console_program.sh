#!/bin/sh
# check_console_program.sh EXE: a 64-bit console program that needs no MinGW
# DLLs and whose manifest makes its A functions take UTF-8 paths like the installer's.
set -u
exe=$1
status=0
fail() { echo "FAIL: $1"; status=1; }
headers=$(x86_64-w64-mingw32-objdump -p "$exe") || { echo "FAIL: objdump failed"; exit 1; }
echo "$headers" | grep -q 'Subsystem.*(Windows CUI)' || fail "not a console program"
echo "$headers" | grep -q '^Magic.*020b' || fail "not a PE32+ (64-bit) program"
echo "$headers" | grep -iE 'DLL Name: (libgcc|libstdc|libwinpthread)' >/dev/null && fail "depends on a MinGW runtime DLL"
manifest=$(wrestool -x --raw --type=24 "$exe")
echo "$manifest" | grep -q '<activeCodePage[^>]*>UTF-8<' || fail "manifest lacks the UTF-8 code page"
echo "$manifest" | grep -q 'level="asInvoker"' || fail "manifest does not run as invoker"
[ $status -eq 0 ] && echo "ok: $(basename "$exe")"
exit $status
