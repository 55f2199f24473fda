#!/bin/sh
# check_package_layout.sh CMAKE SOURCE_DIR WORK_DIR INSTALLER LAUNCHER EXTRACT_XISO OBJCOPY OBJDUMP STRIP PYTHON
# Assembles both package flavours, unsigned, from the built programs and a
# stand-in payload, and checks each folder and zip against the layout the
# installer expects beside itself, the programs stripped and linked to their
# debug files in the symbols zip, and the zips free of dates.
set -eu
cmake=$1 src=$2 work=$3 installer=$4 launcher=$5 xiso=$6 objcopy=$7 objdump=$8 strip=$9 python=${10}
. "$(dirname "$0")/package_checks.inc"
rm -rf "$work"
assemble "$cmake" "$src" "$work" "$installer" "$launcher" "$xiso" "$objcopy" "$strip" "$python" ||
  { cat "$work/assemble.log"; exit 1; }

common="ZelvorInstaller.exe
builder/
builder/RunBuild.ps1
builder/launcher/
builder/launcher/ZelvorLauncher.exe
builder/licenses/
builder/licenses/LICENSE.txt
builder/licenses/libstdc++.txt
builder/licenses/mingw-w64-runtime.txt
builder/licenses/winpthreads.txt
builder/tools/
builder/tools/extract-xiso.exe
game_logo.ico"
payload="payload/
payload/LLVM-20.1.8-win64.exe
payload/Zelvor-Tarnwell-SDK-0.3.3-win64.zip"
same() { [ "$1" = "$2" ] || { printf 'expected:\n%s\nactual:\n%s\n' "$1" "$2"; false; }; }
zip_entries() { "$cmake" -E tar tf "$1" | LC_ALL=C sort; }
for flavour in online offline; do
  expected=$common
  [ $flavour = offline ] && expected=$(printf '%s\n%s' "$common" "$payload")
  expected=$(printf '%s\n' "$expected" | LC_ALL=C sort)
  tree=$(cd "$work/dist/$flavour" && find . -mindepth 1 \( -type d -printf '%P/\n' \) -o -printf '%P\n' | LC_ALL=C sort)
  check "$flavour folder" same "$expected" "$tree"
  check "$flavour zip" same "$expected" "$(zip_entries "$work/dist/Zelvor-9.9.9-$flavour.zip")"
done
symbols=$work/dist/Zelvor-9.9.9-symbols.zip
check "symbols zip" same "$(printf 'ZelvorInstaller.debug\nZelvorLauncher.debug\nextract-xiso.debug')" \
  "$(zip_entries "$symbols")"
check "the zips' entries carry one fixed date" "$python" -c '
import sys, zipfile
sys.exit(any(i.date_time != (1980, 1, 1, 0, 0, 0) for z in sys.argv[1:] for i in zipfile.ZipFile(z).infolist()))
' "$work"/dist/*.zip
online=$work/dist/online
check "each program stripped and linked to its debug file" "$python" "$(dirname "$0")/check_debug_links.py" \
  "$objcopy" "$objdump" "$symbols" "$online/ZelvorInstaller.exe" "$online/builder/launcher/ZelvorLauncher.exe" \
  "$online/builder/tools/extract-xiso.exe"
code() { "$objcopy" -O binary --only-section=.text "$1" "$2"; }
code "$launcher" "$work/built.text" && code "$online/builder/launcher/ZelvorLauncher.exe" "$work/packed.text"
check "the launcher's code is the built launcher's" cmp -s "$work/built.text" "$work/packed.text"
check "licence copied" cmp -s "$src/LICENSE" "$work/dist/offline/builder/licenses/LICENSE.txt"
check "the package step says the package is unsigned" grep -q "The package is unsigned" "$work/assemble.log"
finish
