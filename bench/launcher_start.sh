# Launcher start under Wine: from process start until the main window is shown
# and idle, against two programs built in the same run and timed by
# launcher_start_bench.exe in one session: a first-page replica (the launcher's
# window, fonts and first-page controls with no logic: the fair reference,
# goal at most 1.2 times it) and a blank window (the floor of any window
# program, shown for scale). The launcher starts in an empty scratch folder;
# its update check fails at once, as scripts/bench runs every section offline.
set -eu
. "$(dirname "$0")/common.inc"
bench_windows_build launcher_start_bench blank_window first_page_replica ZelvorLauncher
work=$(bench_work launcher_start)
bench_wine_start "$work/wine"
cp "$ZELVOR_WINDOWS_BUILD/bin/ZelvorLauncher.exe" "$work/Settings.exe"
cp "$ZELVOR_WINDOWS_BUILD/bin/blank_window.exe" "$work/blank_window.exe"
cp "$ZELVOR_WINDOWS_BUILD/bin/first_page_replica.exe" "$work/first_page_replica.exe"

# median_start PROGRAM CLASS: the median of 5 starts in seconds.
median_start() {
  line=$(bench_wine_run launcher_start_bench.exe "Z:$work/$1" "$2" 5)
  [ "$(bench_field exit "$line")" = 0 ] || { echo "$1 did not come up: $line" >&2; exit 1; }
  bench_field seconds "$line"
}

# The rounds take turns so that a busy moment of the machine hits all three.
rounds=5
blank_times=""
replica_times=""
launcher_times=""
for round in $(seq $rounds); do
  blank=$(median_start blank_window.exe BlankBenchWindow)
  replica=$(median_start first_page_replica.exe FirstPageReplica)
  launcher=$(median_start Settings.exe ZelvorLauncherWndClass)
  blank_times="$blank_times $blank"
  replica_times="$replica_times $replica"
  launcher_times="$launcher_times $launcher"
  printf 'round %s: blank window %.3f s, first-page replica %.3f s, launcher %.3f s\n' \
    "$round" "$blank" "$replica" "$launcher"
done
blank_median=$(bench_median $blank_times)
replica_median=$(bench_median $replica_times)
launcher_median=$(bench_median $launcher_times)
printf 'blank window to shown and idle (median of %s): %.3f s\n' "$rounds" "$blank_median"
printf 'first-page replica to shown and idle (median of %s): %.3f s\n' "$rounds" "$replica_median"
printf 'launcher to shown and idle (median of %s): %.3f s\n' "$rounds" "$launcher_median"
awk -v l="$launcher_median" -v r="$replica_median" -v b="$blank_median" 'BEGIN {
  printf "ratio launcher / first-page replica: %.2f (goal <= 1.2)\n", l / r
  printf "ratio launcher / blank window: %.2f (replica / blank window: %.2f)\n", l / b, r / b
}'
