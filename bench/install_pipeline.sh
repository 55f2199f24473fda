# The headless install (ZelvorInstaller.exe --install) of a 2 GiB disc under
# Wine, with the pipeline test package's stand-ins (a build that ends at once),
# against its tools: extract-xiso, the two module digests and the build
# stand-in, started the way the installer starts them, from a Windows program
# (install_bench.exe) in the same session, in fresh folders, the disk synced
# before each, taking turns at going first. Goals: the install adds at most
# 10 % to its tools, and at most 10 % to its floor: those tools, the move,
# its own start, the image's listing, every other tool start and the six
# shortcut saves, each started as the installer starts it.
# What it adds is shown in parts, each measured in the same round: the move
# into GameData (a rename per entry, as the installer moves), the installer's
# own start, the listing, its other tool starts and the six shortcut saves;
# the rest is the run's own work (log, copies, icon, settings). The stand-ins
# record what each half starts; a round whose halves started other programs
# stops the section, as its floor would then not be the run's.
set -eu
. "$(dirname "$0")/common.inc"
bench_build extract-xiso
bench_windows_build pipeline_test_package install_bench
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
trap 'bench_wine_stop; rm -rf "$work"' EXIT
"$package/setup.sh" "$state" --toolchain
cat "$work/game.iso" >/dev/null

rounds=21
fields="install extract hash build move start listing starts shortcuts"
for field in $fields tools floor; do eval "${field}_times=''"; done
last() { echo "$1" | awk '{ print $NF }'; }
# The programs a half started, in order, as the stand-ins recorded them.
started() { sed 's/^"\([^"]*\)".*/\1/' "$work/$1.starts" | tr -d '\r'; }
# half NAME: one half of a round in its own fresh folder; appends its figures.
half() {
  rm -rf "$work/$1" "$work/$1.starts"
  sync
  output=$(STANDIN_RECORD=$(windows_path "$work/$1.starts") bench_wine_run install_bench.exe "$1" \
         "$(windows_path "$package")" "$(windows_path "$work/game.iso")" "$(windows_path "$work/$1")" || true)
  line=$(printf '%s\n' "$output" | grep -E '^(install|extract)=' || true)
  [ -n "$line" ] || {
    echo "install_bench $1 failed:"; printf '%s\n' "$output" | tail -n 5
    [ ! -f "$package/install_last.log" ] || tail -n 20 "$package/install_last.log"
    exit 1; }
  for field in $fields; do
    value=$(bench_field $field "$line")
    [ -z "$value" ] || eval "${field}_times=\"\$${field}_times $value\""
  done
  if [ "$1" = tools ]; then
    tools_times="$tools_times $(awk -v a="$(bench_field extract "$line")" -v b="$(bench_field hash "$line")" \
                                    -v c="$(bench_field build "$line")" 'BEGIN { print a + b + c }')"
    # The floor: everything the run starts or saves, started as it starts it; only the run's own work is left out.
    floor_times="$floor_times $(awk -v t="$(last "$tools_times")" -v m="$(bench_field move "$line")" \
      -v a="$(bench_field start "$line")" -v g="$(bench_field listing "$line")" -v s="$(bench_field starts "$line")" \
      -v l="$(bench_field shortcuts "$line")" 'BEGIN { print t + m + a + g + s + l }')"
  fi
  rm -rf "$work/$1"
  echo "  $1: $line"
}
for round in $(seq $rounds); do
  echo "round $round:"
  for name in $(bench_order $round install tools); do half $name; done
  # The floor holds what the run starts only while the tools half starts the same programs.
  [ "$(started install)" = "$(started tools)" ] || {
    echo "the tools half did not start what the install started:"; started install; echo "--"; started tools; exit 1; }
done
for field in $fields tools; do eval "$field=\$(bench_median \$${field}_times)"; done
echo "image: $image_bytes bytes (medians of $rounds)"
printf '  %-70s %6.3f s\n' "headless install" "$install" \
  "its tools (extract-xiso $extract s, digests $hash s, build $build s)" "$tools" \
  "what it adds: the move into GameData (renames)" "$move" \
  "              the installer's own start" "$start" \
  "              the image's listing" "$listing" \
  "              its other tool starts (vswhere, clang, robocopy, icacls)" "$starts" \
  "              six shortcut saves" "$shortcuts"
awk -v i="$install" -v t="$tools" -v m="$move" -v a="$start" -v g="$listing" -v s="$starts" -v l="$shortcuts" 'BEGIN {
  printf "  %-70s %6.3f s\n", "              the rest of the run", i - t - m - a - g - s - l
  printf "the run adds %.2f s to its tools\n", i - t }'
# Each round's install against the same round's tools.
bench_ratio "install / its tools" "<= 1.1" "$install_times" "$tools_times"
bench_ratio "install / its floor (tools, listing, every other start, shortcut saves)" "<= 1.1" "$install_times" \
  "$floor_times"
