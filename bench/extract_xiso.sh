# extract-xiso -x against the floor a program of its kind reaches on the same
# disk, in the same run and the same cache state (the image read once before,
# the output synced and removed after each run, the programs taking turns at
# going first):
#   natively, dd bs=1M of the image (goal: at most 1.2 times), and for the
#   tree of small files bare_copy_posix, a bare 1 MiB pread/write loop writing
#   the same files;
#   under Wine, bare_copy.exe, a bare 1 MiB ReadFile/WriteFile loop writing the
#   same files with CREATE_NEW (goal: at most 1.2 times); the same loop with
#   CREATE_ALWAYS is shown beside it.
# Two images: 2 GiB in nine files, and a tree of 10,000 small files. For the
# large one, peak memory natively (goal under 32 MiB) and under Wine beside a
# listing (-l), which holds no copy buffers: the difference is the extraction's
# own memory, the rest is Wine's. CPU time (user + system) is shown for each.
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
rounds=5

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
# its CPU seconds to NAME_cpu and sets run_peak (KiB). A run that extracted must
# have written every file; its output is removed and synced afterwards.
run() {
  name=$1
  shift
  sync
  set -- $(bench_measure "$@")
  eval "${name}_times=\"\$${name}_times $1\"; ${name}_cpu=\"\$${name}_cpu $(echo "$3 $4" | awk '{ print $1 + $2 }')\""
  run_peak=$2
  if [ -d out ] && [ "$(find out -type f | wc -l)" != "$(grep -c '^f ' $image.pieces)" ]; then
    echo "$name did not write every file of $image.iso" >&2
    exit 1
  fi
  rm -rf out copy.iso
  sync
}
last() { echo "$1" | awk '{ print $NF }'; }
ratio() {  # ratio WHAT A B GOAL
  awk -v a="$2" -v b="$3" -v goal="$4" -v what="$1" 'BEGIN { printf "ratio %s: %.2f%s\n", what, a / b, goal }'
}
report() {  # report LABEL TIMES CPU: median seconds and CPU seconds
  printf '  %-50s %6.3f s  (CPU %.3f s)\n' "$1" "$(bench_median $2)" "$(bench_median $3)"
}

# measure PROGRAM: one run of one of the programs compared, on $image.
measure() {
  case $1 in
    reference)
      if [ $image = large ]; then
        run dd dd if=$image.iso of=copy.iso bs=1M status=none
      else
        run posix "$bare_posix" $image.iso $image.pieces out
      fi ;;
    x)
      run x "$tool" -x -d out $image.iso
      x_peak=$(( run_peak > x_peak ? run_peak : x_peak )) ;;
    new|always) run $1 "$wine_run" "$bench_wine_state" "$bare" $1 "$wimage" "$wpieces" "Z:$work/out" ;;
    w)
      run w "$wine_run" "$bench_wine_state" "$windows_tool" -x -d "Z:$work/out" "$wimage"
      w_peak=$(( run_peak > w_peak ? run_peak : w_peak )) ;;
  esac
}

# compare IMAGE: the rounds for one image; each round runs every program once,
# starting one further along the list than the round before, so that none
# always runs right after the same other one.
compare() {
  image=$1
  bytes=$(stat -c %s $image.iso)
  wimage="Z:$work/$image.iso"
  wpieces="Z:$work/$image.pieces"
  cat $image.iso >/dev/null
  dd_times="" dd_cpu="" posix_times="" posix_cpu="" x_times="" x_cpu=""
  new_times="" new_cpu="" always_times="" always_cpu="" w_times="" w_cpu=""
  x_peak=0 w_peak=0
  order="reference x new always w"
  for round in $(seq $rounds); do
    for program in $order; do measure $program; done
    order="${order#* } ${order%% *}"
    if [ $image = large ]; then native_ref=$(last "$dd_times"); else native_ref=$(last "$posix_times"); fi
    echo "round $round: native reference $native_ref s, extract-xiso $(last "$x_times") s;" \
         "bare loop CREATE_NEW $(last "$new_times") s, CREATE_ALWAYS $(last "$always_times") s," \
         "extract-xiso.exe $(last "$w_times") s"
  done
  echo "$image image: $bytes bytes, $(grep -c '^f ' $image.pieces) files (medians of $rounds)"
  if [ $image = large ]; then
    report "dd bs=1M" "$dd_times" "$dd_cpu"
    native_ref=$(bench_median $dd_times) native_name="dd bs=1M"
  else
    report "bare pread/write loop" "$posix_times" "$posix_cpu"
    native_ref=$(bench_median $posix_times) native_name="bare loop"
  fi
  report "extract-xiso -x" "$x_times" "$x_cpu"
  report "bare ReadFile/WriteFile loop, CREATE_NEW (Wine)" "$new_times" "$new_cpu"
  report "bare loop, CREATE_ALWAYS (Wine)" "$always_times" "$always_cpu"
  report "extract-xiso.exe -x (Wine)" "$w_times" "$w_cpu"
  ratio "$image: extract-xiso / $native_name" "$(bench_median $x_times)" "$native_ref" " (goal <= 1.20)"
  ratio "$image: extract-xiso.exe / bare loop under Wine" "$(bench_median $w_times)" "$(bench_median $new_times)" \
    " (goal <= 1.20)"
}

compare large
set -- $(bench_measure "$wine_run" "$bench_wine_state" "$windows_tool" -l "Z:$work/large.iso")
awk -v k="$x_peak" 'BEGIN { printf "extract-xiso peak memory: %.1f MiB (goal < 32 MiB)\n", k / 1024 }'
awk -v k="$w_peak" -v l="$2" 'BEGIN {
  printf "extract-xiso.exe under Wine peak memory: %.1f MiB, of which %.1f MiB over a listing (-l: %.1f MiB)\n",
         k / 1024, (k - l) / 1024, l / 1024 }'
compare small
