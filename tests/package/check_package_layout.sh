#!/bin/sh
# check_package_layout.sh CMAKE SOURCE_DIR WORK_DIR INSTALLER LAUNCHER EXTRACT_XISO
# Assembles both package flavours from the built programs and a stand-in
# payload, and checks each folder and zip against the layout the installer
# expects beside itself.
set -eu
cmake=$1 src=$2 work=$3 installer=$4 launcher=$5 xiso=$6
rm -rf "$work"
mkdir -p "$work/payload"
printf 'llvm stand-in' >"$work/payload/LLVM-20.1.8-win64.exe"
printf 'sdk stand-in' >"$work/payload/Zelvor-Tarnwell-SDK-0.3.3-win64.zip"
licenses="$src/package/licenses/mingw-w64-runtime.txt;$src/package/licenses/winpthreads.txt;$src/package/licenses/libstdc++.txt"
"$cmake" -DDIST="$work/dist" -DVERSION=9.9.9 -DINSTALLER="$installer" -DLAUNCHER="$launcher" \
  -DEXTRACT_XISO="$xiso" -DICON="$src/resources/game_logo.ico" -DBUILD_SCRIPT="$src/package/RunBuild.ps1" \
  -DLICENSE="$src/LICENSE" -DLICENSES="$licenses" \
  -DPAYLOAD="$work/payload/LLVM-20.1.8-win64.exe;$work/payload/Zelvor-Tarnwell-SDK-0.3.3-win64.zip" \
  -P "$src/package/assemble_package.cmake" >/dev/null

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
failed=0
check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then echo "ok: $1"; else
    echo "FAIL: $1"; printf 'expected:\n%s\nactual:\n%s\n' "$2" "$3"; failed=$((failed + 1)); fi
}
for flavour in online offline; do
  expected=$common
  [ $flavour = offline ] && expected=$(printf '%s\n%s' "$common" "$payload")
  expected=$(printf '%s\n' "$expected" | LC_ALL=C sort)
  tree=$(cd "$work/dist/$flavour" && find . -mindepth 1 \( -type d -printf '%P/\n' \) -o -printf '%P\n' | LC_ALL=C sort)
  check "$flavour folder" "$expected" "$tree"
  zip=$(cd "$work" && "$cmake" -E tar tf "dist/Zelvor-9.9.9-$flavour.zip" | LC_ALL=C sort)
  check "$flavour zip" "$expected" "$zip"
done
cmp -s "$launcher" "$work/dist/online/builder/launcher/ZelvorLauncher.exe" && echo "ok: launcher copied" ||
  { echo "FAIL: launcher differs"; failed=$((failed + 1)); }
cmp -s "$src/LICENSE" "$work/dist/offline/builder/licenses/LICENSE.txt" && echo "ok: licence copied" ||
  { echo "FAIL: licence differs"; failed=$((failed + 1)); }
echo "$((6 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
