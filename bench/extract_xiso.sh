# extract-xiso -x against the floor a program of its kind reaches on the same
# disk, in the same run and the same cache state (the image read once before,
# the output removed and the disk synced after each run, the programs taking
# turns in an order that changes every round, one ratio per round):
#   natively, bare_copy_posix, a bare 1 MiB pread/write loop writing the same
#   files (goal: at most 1.2 times);
#   under Wine, bare_copy.exe, a bare 1 MiB ReadFile/WriteFile loop writing the
#   same files with CREATE_NEW (goal: at most 1.2 times).
# Both loops read the larger files ahead on a second thread, as the tool does.
# Two images: 2 GiB in nine files, and a tree of 10,000 small files. A run of
# the large one is timed until its files are on disk (each fsynced by `sync
# FILE`): what it leaves in the page cache would otherwise be written out in
# the next program's time. The small tree's 160 MiB is timed to the page cache.
# For the large one, peak memory natively (goal under 32 MiB) and under Wine
# beside a listing (-l), which holds no copy buffers: the difference is the
# extraction's own memory, the rest is Wine's. CPU time (user + system) is
# shown for each.
set -eu
. "$(dirname "$0")/common.inc"
bench_build extract-xiso bare_copy_posix xiso_pieces
bench_windows_build extract-xiso bare_copy wine_keepalive
tool=$ZELVOR_BENCH_BUILD/bin/extract-xiso
bare_posix=$ZELVOR_BENCH_BUILD/bin/bare_copy_posix
windows_tool=$ZELVOR_WINDOWS_BUILD/bin/extract-xiso.exe
bare=$ZELVOR_WINDOWS_BUILD/bin/bare_copy.exe
wine_run=$ZELVOR_TOP/tests/support/wine_run.sh
work=$(bench_work extract_xiso)
bench_wine_start "$work/wine"
trap 'bench_wine_stop; rm -rf "$work"' EXIT
cd "$work"

# Incompressible data, in files of a few sizes.
mkdir -p large/media
for i in 1 2 3 4 5 6 7; do head -c 268435456 /dev/urandom >"large/media/part$i.pak"; done
head -c 201326592 /dev/urandom >large/default.xex
head -c 67108864 /dev/urandom >large/korveldllzf.xex
# 100 folders of 100 files of 1 to 32 KiB.
python3 - <<'EOF'
import os, random
random.seed(25)
for d in range(100):
    os.makedirs(f"small/folder{d:02}")
    for f in range(100):
        with open(f"small/folder{d:02}/file{f:02}.bin", "wb") as out:
            out.write(os.urandom(random.randint(1024, 32768)))
EOF
for name in large small; do
  "$tool" -c $name $name.iso >/dev/null
  rm -rf $name
  "$ZELVOR_BENCH_BUILD/bin/xiso_pieces" $name.iso >$name.pieces
done

# run NAME COMMAND...: one measured run; appends its seconds to NAME_times and
# its CPU seconds to NAME_cpu and sets run_peak (KiB). It must have written
# every file; its output is removed and synced afterwards.
run() {
  name=$1
  shift
  sync
  # Then every file it wrote is fsynced, in the time.
  if [ $image = large ]; then set -- sh -c '"$@" && find out -type f -exec sync {} +' to_disk "$@"; fi
  set -- $(bench_measure "$@")
  eval "${name}_times=\"\$${name}_times $1\"; ${name}_cpu=\"\$${name}_cpu $(echo "$3 $4" | awk '{ print $1 + $2 }')\""
  run_peak=$2
  if [ "$(find out -type f | wc -l)" != "$(grep -c '^f ' $image.pieces)" ]; then
    echo "$name did not write every file of $image.iso" >&2
    exit 1
  fi
  rm -rf out
  sync
}
last() { echo "$1" | awk '{ print $NF }'; }
report() {  # report LABEL TIMES CPU: median seconds and CPU seconds
  printf '  %-50s %6.3f s  (CPU %.3f s)\n' "$1" "$(bench_median $2)" "$(bench_median $3)"
}

# measure PROGRAM: one run of one of the programs compared, on $image.
measure() {
  case $1 in
    posix) run posix "$bare_posix" $image.iso $image.pieces out ;;
    x)
      run x "$tool" -x -d out $image.iso
      x_peak=$(( run_peak > x_peak ? run_peak : x_peak )) ;;
    bare) run bare "$wine_run" "$bench_wine_state" "$bare" "$wimage" "$wpieces" "Z:$work/out" ;;
    w)
      run w "$wine_run" "$bench_wine_state" "$windows_tool" -x -d "Z:$work/out" "$wimage"
      w_peak=$(( run_peak > w_peak ? run_peak : w_peak )) ;;
  esac
}

# compare IMAGE ROUNDS: the rounds for one image; each round runs every program
# once, in the round's order (bench_order).
compare() {
  image=$1
  rounds=$2
  bytes=$(stat -c %s $image.iso)
  wimage="Z:$work/$image.iso"
  wpieces="Z:$work/$image.pieces"
  cat $image.iso >/dev/null
  posix_times="" posix_cpu="" x_times="" x_cpu="" bare_times="" bare_cpu="" w_times="" w_cpu=""
  x_peak=0 w_peak=0
  for round in $(seq $rounds); do
    for program in $(bench_order $round posix x bare w); do measure $program; done
    echo "round $round: bare pread/write loop $(last "$posix_times") s, extract-xiso $(last "$x_times") s;" \
         "bare ReadFile/WriteFile loop $(last "$bare_times") s, extract-xiso.exe $(last "$w_times") s"
  done
  echo "$image image: $bytes bytes, $(grep -c '^f ' $image.pieces) files (medians of $rounds)"
  report "bare pread/write loop" "$posix_times" "$posix_cpu"
  report "extract-xiso -x" "$x_times" "$x_cpu"
  report "bare ReadFile/WriteFile loop (Wine)" "$bare_times" "$bare_cpu"
  report "extract-xiso.exe -x (Wine)" "$w_times" "$w_cpu"
  bench_ratio "$image: extract-xiso / bare loop" "<= 1.2" "$x_times" "$posix_times"
  bench_ratio "$image: extract-xiso.exe / bare loop under Wine" "<= 1.2" "$w_times" "$bare_times"
}

compare large 48
set -- $(bench_measure "$wine_run" "$bench_wine_state" "$windows_tool" -l "Z:$work/large.iso")
awk -v k="$x_peak" 'BEGIN { printf "extract-xiso peak memory: %.1f MiB (goal < 32 MiB)\n", k / 1024 }'
awk -v k="$w_peak" -v l="$2" 'BEGIN {
  printf "extract-xiso.exe under Wine peak memory: %.1f MiB, of which %.1f MiB over a listing (-l: %.1f MiB)\n",
         k / 1024, (k - l) / 1024, l / 1024 }'
compare small 30
