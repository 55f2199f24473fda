# Launcher start under Wine: from process start until the main window is shown
# and idle, against two programs built in the same run and timed by
# launcher_start_bench.exe in one session: a first-page replica (the launcher's
# window, fonts and first-page controls with no logic: the fair reference,
# goal at most 1.2 times it) and a blank window (the floor of any window
# program, shown for scale). The launcher starts in an empty scratch folder;
# its update check fails at once, as scripts/bench runs every section offline.
# Each round starts each program once, in an order that changes every round
# (bench_order), and gives one ratio; the figure is the median of the rounds'
# ratios. A block of starts of one program would span seconds in which a
# change of the machine's load falls on that program alone. A round takes well
# under a second (each program is ended as soon as it is measured), so there
# are many. The first round warms the session and is not counted.
set -eu
. "$(dirname "$0")/common.inc"
bench_windows_build launcher_start_bench blank_window first_page_replica ZelvorLauncher
work=$(bench_work launcher_start)
bench_wine_start "$work/wine"
cp "$ZELVOR_WINDOWS_BUILD/bin/ZelvorLauncher.exe" "$work/Settings.exe"
cp "$ZELVOR_WINDOWS_BUILD/bin/blank_window.exe" "$work/blank_window.exe"
cp "$ZELVOR_WINDOWS_BUILD/bin/first_page_replica.exe" "$work/first_page_replica.exe"

# start PROGRAM: one start of blank, replica or launcher; appends its seconds
# to PROGRAM_times unless the round is the first.
start() {
  case $1 in
    blank) line=$(bench_wine_run launcher_start_bench.exe "Z:$work/blank_window.exe" BlankBenchWindow) ;;
    replica) line=$(bench_wine_run launcher_start_bench.exe "Z:$work/first_page_replica.exe" FirstPageReplica) ;;
    launcher) line=$(bench_wine_run launcher_start_bench.exe "Z:$work/Settings.exe" ZelvorLauncherWndClass) ;;
  esac
  [ "$(bench_field exit "$line")" = 0 ] || { echo "$1 did not come up: $line" >&2; exit 1; }
  eval "$1_last=$(bench_field seconds "$line")"
  [ "$round" -eq 0 ] || eval "$1_times=\"\$$1_times \$$1_last\""
}

rounds=120
blank_times=""
replica_times=""
launcher_times=""
for round in $(seq 0 $rounds); do
  for program in $(bench_order $round blank replica launcher); do start $program; done
  printf 'round %s%s: blank window %.3f s, first-page replica %.3f s, launcher %.3f s\n' "$round" \
    "$([ "$round" -gt 0 ] || echo ' (warm-up, not counted)')" "$blank_last" "$replica_last" "$launcher_last"
done
printf 'blank window to shown and idle (median of %s): %.3f s\n' "$rounds" "$(bench_median $blank_times)"
printf 'first-page replica to shown and idle (median of %s): %.3f s\n' "$rounds" "$(bench_median $replica_times)"
printf 'launcher to shown and idle (median of %s): %.3f s\n' "$rounds" "$(bench_median $launcher_times)"
bench_ratio "launcher / first-page replica" "<= 1.2" "$launcher_times" "$replica_times"
bench_ratio "launcher / blank window" "none: for scale" "$launcher_times" "$blank_times"
bench_ratio "first-page replica / blank window" "none: for scale" "$replica_times" "$blank_times"
