#!/bin/sh
# setup.sh STATE_DIR [--toolchain]: finishes the pipeline test package this
# script lies in, inside the running Wine session of STATE_DIR (see
# tests/support/wine_session.sh):
#   - makes the disc images with the package's own extract-xiso -c:
#     discs/pal.iso and discs/usa.iso (plain game partitions) and
#     discs/pal-xgd2.iso (the same partition behind an XGD2 video partition);
#   - with --toolchain, provisions that session's prefix where the installer's
#     toolchain stages look: vswhere reporting a Visual Studio folder with
#     VsDevCmd.bat, CMake and Ninja; a clang 20.1.8 in C:\Program Files\LLVM\bin;
#     a complete SDK in %LOCALAPPDATA%\Zelvor\sdk\tarnwell-bundled-v0.3.3;
#     and the package's stand-ins for PowerShell, robocopy and icacls in place
#     of Wine's stubs in the system folder, where the installer starts them.
#     Only do that in a prefix of your own: it adds those programs for every
#     program that runs there.
set -eu
state=$1
package=$(cd "$(dirname "$0")" && pwd)
. "$package/wine_env.sh"

# Each image is written under a name of this run's own and then renamed, so
# that two sessions setting the package up at once never see half an image.
cd "$package/discs"
for disc in pal usa; do
  wine ../builder/tools/extract-xiso.exe -c "$disc" "$disc.iso.$$" </dev/null >"$disc.iso.$$.log" 2>&1 ||
    { cat "$disc.iso.$$.log"; rm -f "$disc.iso.$$" "$disc.iso.$$.log"; exit 1; }
  rm -f "$disc.iso.$$.log"
  mv -f "$disc.iso.$$" "$disc.iso"
done
# XGD2: the game partition starts at byte 0x0FD90000 (4057 blocks of 64 KiB);
# what lies before it stays a hole in the file.
dd if=pal.iso of="pal-xgd2.iso.$$" bs=65536 seek=4057 status=none
mv -f "pal-xgd2.iso.$$" pal-xgd2.iso

if [ "${2:-}" = "--toolchain" ]; then
  drive_c="$WINEPREFIX/drive_c"
  vs="$drive_c/Program Files (x86)/Microsoft Visual Studio"
  tools="$vs/2022/BuildTools"
  mkdir -p "$vs/Installer" "$tools/Common7/Tools" \
    "$tools/Common7/IDE/CommonExtensions/Microsoft/CMake/CMake/bin" \
    "$tools/Common7/IDE/CommonExtensions/Microsoft/CMake/Ninja"
  cp "$package/toolchain/vswhere.exe" "$package/toolchain/vswhere.out" "$vs/Installer/"
  printf '@echo off\r\nrem Visual Studio developer prompt (fixture)\r\n' >"$tools/Common7/Tools/VsDevCmd.bat"
  cp "$package/toolchain/vswhere.exe" "$tools/Common7/IDE/CommonExtensions/Microsoft/CMake/CMake/bin/cmake.exe"
  cp "$package/toolchain/vswhere.exe" "$tools/Common7/IDE/CommonExtensions/Microsoft/CMake/Ninja/ninja.exe"

  llvm="$drive_c/Program Files/LLVM/bin"
  mkdir -p "$llvm"
  cp "$package/toolchain/clang.exe" "$package/toolchain/clang.out" "$llvm/"
  cp "$package/toolchain/clang.exe" "$llvm/clang++.exe"

  sdk="$drive_c/users/$(id -un)/AppData/Local/Zelvor/sdk/tarnwell-bundled-v0.3.3"
  mkdir -p "$sdk/out/win-amd64/Release"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(TarnwellFixture)\n' >"$sdk/CMakeLists.txt"
  cp "$package/toolchain/vswhere.exe" "$sdk/out/win-amd64/Release/tarnwell.exe"

  # The system folder's files are hard links to the template's: each is
  # removed before the copy, never written through. Wine keeps starting its
  # builtin stub until the prefix names the file native.
  system="$drive_c/windows/system32"
  for tool in robocopy.exe icacls.exe WindowsPowerShell/v1.0/powershell.exe; do
    name=$(basename "$tool")
    rm -f "$system/$tool"
    cp "$package/fixtures/$name" "$system/$tool"
    wine reg add 'HKCU\Software\Wine\DllOverrides' /v "$name" /d native /f </dev/null >/dev/null 2>&1
  done
fi
