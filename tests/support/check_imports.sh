#!/bin/sh
# check_imports.sh EXE...: each program imports at start only Windows' Known
# DLLs (always taken from System32) and the common controls, which their
# manifest takes from the system's side-by-side store. Any other DLL would be
# looked for in the program's own folder first, before the program can limit
# the search: it must be delay-loaded.
set -u
known=" advapi32.dll clbcatq.dll combase.dll comdlg32.dll coml2.dll difxapi.dll gdi32.dll gdiplus.dll
  imagehlp.dll imm32.dll kernel32.dll msctf.dll msvcrt.dll normaliz.dll nsi.dll ole32.dll oleaut32.dll psapi.dll
  rpcrt4.dll sechost.dll setupapi.dll shcore.dll shell32.dll shlwapi.dll user32.dll wldap32.dll ws2_32.dll
  comctl32.dll "
status=0
for exe in "$@"; do
  name=$(basename "$exe")
  imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z') ||
    { echo "FAIL: $name: objdump failed"; status=1; continue; }
  [ -n "$imports" ] || { echo "FAIL: $name: no imports read"; status=1; continue; }
  for dll in $imports; do
    case "$known" in
      *" $dll "*) ;;
      *) echo "FAIL: $name imports $dll at start"; status=1 ;;
    esac
  done
  [ $status -eq 0 ] && echo "ok: $name"
done
exit $status
