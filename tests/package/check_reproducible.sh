#!/bin/sh
# check_reproducible.sh CMAKE SOURCE_DIR WORK_DIR
# Builds the package of a release configuration with stand-in release values
# twice, each from its own copy of the source in a folder of a different depth
# and with its own build folder, and checks that both give byte-identical zips
# (packages and debug files), that the programs went in stripped, and that the
# build said the package is unsigned. Only the package target is built.
set -eu
cmake=$1 src=$2 work=$3
. "$(dirname "$0")/package_checks.inc"
rm -rf "$work"
mkdir -p "$work/payload"
printf 'llvm stand-in' >"$work/payload/LLVM-20.1.8-win64.exe"
printf 'sdk stand-in' >"$work/payload/Zelvor-Tarnwell-SDK-0.3.3-win64.zip"
sdk_digest=$(sha256sum "$work/payload/Zelvor-Tarnwell-SDK-0.3.3-win64.zip" | cut -d' ' -f1)
printf 'PAL | %064d | %064d\nUSA/Asia (En,Fr,Es) | %064d | %064d\n' 1 2 3 4 >"$work/releases.txt"

# build FOLDER: copies the source (without its build trees and installed
# grammar) into FOLDER/source and builds the package in FOLDER/build.
build() {
  mkdir -p "$1/source"
  (cd "$src" && tar cf - --exclude=./.git --exclude=./build --exclude=./tools/powershell-grammar/node_modules .) |
    (cd "$1/source" && tar xf -)
  "$cmake" -S "$1/source" -B "$1/build" -DCMAKE_TOOLCHAIN_FILE="$1/source/cmake/mingw-w64-x86_64-posix.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVOR_RELEASE=ON -DZELVOR_RELEASE_TABLE="$work/releases.txt" \
    -DZELVOR_SDK_ARCHIVE_SHA256="$sdk_digest" -DZELVOR_PAYLOAD_DIR="$work/payload" >"$1/configure.log" 2>&1 ||
    { cat "$1/configure.log"; exit 1; }
  "$cmake" --build "$1/build" -j "$(nproc)" --target package >"$1/build.log" 2>&1 ||
    { tail -n 40 "$1/build.log"; exit 1; }
}
build "$work/one"
build "$work/second/copy"

zips="Zelvor-0.8.0-online.zip Zelvor-0.8.0-offline.zip Zelvor-0.8.0-symbols.zip"
for zip in $zips; do
  check "$zip is built" test -s "$work/one/build/dist/$zip"
  check "$zip is the same in both folders" cmp -s "$work/one/build/dist/$zip" "$work/second/copy/build/dist/$zip"
done
sha256sum "$work"/one/build/dist/*.zip "$work"/second/copy/build/dist/*.zip
check "the build says the package is unsigned" grep -q "The package is unsigned" "$work/one/build.log"
installer=$work/one/build/dist/online/ZelvorInstaller.exe
built=$work/one/build/bin/ZelvorInstaller.exe
check "the installer went in stripped, at less than a quarter of its built size" \
  test "$(($(stat -c %s "$installer") * 4))" -lt "$(stat -c %s "$built")"
finish
