# Launcher start under Wine: from process start until the main window is shown
# and idle, against a minimal Win32 window program built in the same run, both
# timed by launcher_start_bench.exe in one session (goal: at most 1.5 times
# the blank window). The launcher starts in an empty scratch folder, with its
# update check sent to a closed local port.
set -eu
. "$(dirname "$0")/common.inc"
bench_windows_build launcher_start_bench blank_window ZelvorLauncher
work=$(bench_work launcher_start)
bench_wine_start "$work/wine"
cp "$ZELVOR_WINDOWS_BUILD/bin/ZelvorLauncher.exe" "$work/Settings.exe"
cp "$ZELVOR_WINDOWS_BUILD/bin/blank_window.exe" "$work/blank_window.exe"
export http_proxy=http://127.0.0.1:9

# Each round starts each program 5 times (median); the rounds take turns so
# that a busy moment of the machine hits both.
rounds=5
blank_times=""
launcher_times=""
for round in $(seq $rounds); do
  line=$(bench_wine_run launcher_start_bench.exe "Z:$work/blank_window.exe" BlankBenchWindow 5)
  [ "$(bench_field exit "$line")" = 0 ] || { echo "the blank window did not come up: $line" >&2; exit 1; }
  blank=$(bench_field seconds "$line")
  line=$(bench_wine_run launcher_start_bench.exe "Z:$work/Settings.exe" ZelvorLauncherWndClass 5)
  [ "$(bench_field exit "$line")" = 0 ] || { echo "the launcher window did not come up: $line" >&2; exit 1; }
  launcher=$(bench_field seconds "$line")
  blank_times="$blank_times $blank"
  launcher_times="$launcher_times $launcher"
  printf 'round %s: blank window %.3f s, launcher %.3f s\n' "$round" "$blank" "$launcher"
done
blank_median=$(bench_median $blank_times)
launcher_median=$(bench_median $launcher_times)
printf 'blank window to shown and idle (median of %s): %.3f s\n' "$rounds" "$blank_median"
printf 'launcher to shown and idle (median of %s): %.3f s\n' "$rounds" "$launcher_median"
awk -v l="$launcher_median" -v b="$blank_median" 'BEGIN { printf "ratio launcher / blank window: %.2f (goal <= 1.5)\n", l / b }'
