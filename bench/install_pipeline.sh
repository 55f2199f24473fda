# The headless install (ZelvorInstaller.exe --install) of a 2 GiB disc under
# Wine, with the pipeline test package's stand-ins (a build that ends at once),
# against the sum of its tools' own times in the same session: extract-xiso
# alone on the same image, hashing the two modules, the build stand-in alone
# with the same parameters. Goal: the pipeline adds at most 10 % to its tools.
set -eu
. "$(dirname "$0")/common.inc"
bench_build extract-xiso
bench_windows_build pipeline_test_package sha256_bench
work=$(bench_work install_pipeline)
state=$work/wine
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

# The fixture disc (its modules are in the test build's release table) with
# incompressible data added up to 2 GiB, made into one plain image.
cp -r "$ZELVOR_WINDOWS_BUILD/pipeline_test_package" "$work/package"
package=$work/package
cp -r "$package/discs/pal" "$work/source"
mkdir "$work/source/media/large"
for i in 1 2 3 4 5 6 7 8; do head -c 268435456 /dev/urandom >"$work/source/media/large/part$i.pak"; done
"$ZELVOR_BENCH_BUILD/bin/extract-xiso" -c "$work/source" "$work/game.iso" >/dev/null
rm -rf "$work/source"
image_bytes=$(stat -c %s "$work/game.iso")

bench_wine_start "$state"
"$package/setup.sh" "$state" --toolchain
WINEPATH=$(windows_path "$package/fixtures")
export WINEPATH
wine_run=$ZELVOR_TOP/tests/support/wine_run.sh
iso=$(windows_path "$work/game.iso")
dest=$work/games/Korvel\ Velmora\ 2010
wdest=$(windows_path "$dest")
cat "$work/game.iso" >/dev/null

rounds=5
pipeline_times=""
tool_sums=""
for round in $(seq $rounds); do
  rm -rf "$work/games"
  sync
  set -- $(bench_measure "$wine_run" "$state" "$package/ZelvorInstaller.exe" --install "$iso" "$(windows_path "$work/games")" --jobs 3)
  pipeline=$1
  tail -n 1 "$package/install_last.log" | grep -q 'SUCCESS' || { echo "the install failed:"; tail -n 20 "$package/install_last.log"; exit 1; }
  pipeline_times="$pipeline_times $pipeline"

  # The tools alone, on what the run used and left.
  rm -rf "$work/alone"
  mkdir "$work/alone"
  sync
  set -- $(bench_measure "$wine_run" "$state" "$package/builder/tools/extract-xiso.exe" -s -x -d "$(windows_path "$work/alone")" "$iso")
  extract=$1
  hash=0
  for module in default.xex korveldllzf.xex; do
    seconds=$(bench_field seconds "$("$wine_run" "$state" "$ZELVOR_WINDOWS_BUILD/bin/sha256_bench.exe" "$wdest\\GameData\\$module" | tr -d '\r')")
    hash=$(awk -v a="$hash" -v b="$seconds" 'BEGIN { print a + b }')
  done
  set -- $(bench_measure "$wine_run" "$state" "$package/fixtures/powershell.exe" -NoProfile -ExecutionPolicy Bypass \
    -File "$(windows_path "$package/builder/RunBuild.ps1")" \
    -VsPath "C:\\Program Files (x86)\\Microsoft Visual Studio\\2022\\BuildTools" -LlvmBin "C:\\Program Files\\LLVM\\bin" \
    -SdkRoot "C:\\users\\$(id -un)\\AppData\\Local\\Zelvor\\sdk\\tarnwell-bundled-v0.3.3" \
    -GameData "$wdest\\GameData" -Output "$wdest" -Jobs 3)
  build=$1
  sum=$(awk -v a="$extract" -v b="$hash" -v c="$build" 'BEGIN { print a + b + c }')
  tool_sums="$tool_sums $sum"
  rm -rf "$work/alone"
  echo "round $round: install $pipeline s; tools $sum s (extract-xiso $extract s, hashing $hash s, build $build s)"
done
pipeline_median=$(bench_median $pipeline_times)
tools_median=$(bench_median $tool_sums)
echo "image: $image_bytes bytes"
echo "headless install (median of $rounds): $pipeline_median s"
echo "its tools alone (median of $rounds): $tools_median s"
awk -v p="$pipeline_median" -v t="$tools_median" \
  'BEGIN { printf "ratio install / tools: %.2f (goal <= 1.10); the run adds %.2f s\n", p / t, p - t }'
bench_wine_stop
rm -rf "$work"
trap - EXIT
