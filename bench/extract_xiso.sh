# extract-xiso -x of a 2 GiB generated image against cp of the same image on the
# same disk: the native build's time ratio (goal 1.3 or less) and peak memory
# (goal under 32 MiB), and the same for the Windows program under Wine, whose
# peak is shown beside that of a listing (-l) of the same image, which holds no
# copy buffers: the difference is the extraction's own memory, the rest is Wine's.
set -eu
. "$(dirname "$0")/common.inc"
bench_build extract-xiso
bench_windows_build extract-xiso wine_keepalive
tool=$ZELVOR_BENCH_BUILD/bin/extract-xiso
work=$(bench_work extract_xiso)
bench_wine_start "$work/wine"
trap 'bench_wine_stop; rm -rf "$work"' EXIT
cd "$work"

# Incompressible data, in files of a few sizes, made into one plain image.
mkdir source source/media
for i in 1 2 3 4 5 6 7; do head -c 268435456 /dev/urandom >"source/media/part$i.pak"; done
head -c 201326592 /dev/urandom >source/default.xex
head -c 67108864 /dev/urandom >source/korveldllzf.xex
"$tool" -c source game.iso >/dev/null
rm -rf source
image_bytes=$(stat -c %s game.iso)
cat game.iso >/dev/null

windows_tool=$ZELVOR_WINDOWS_BUILD/bin/extract-xiso.exe
wine_run=$ZELVOR_TOP/tests/support/wine_run.sh
rounds=5
cp_times=""
x_times=""
w_times=""
x_peak=0
w_peak=0
for round in $(seq $rounds); do
  sync
  set -- $(bench_measure cp game.iso copy.iso)
  cp_times="$cp_times $1"
  rm -f copy.iso
  sync
  set -- $(bench_measure "$tool" -x -d out game.iso)
  x_times="$x_times $1"
  [ "$2" -gt "$x_peak" ] && x_peak=$2
  rm -rf out
  sync
  set -- $(bench_measure "$wine_run" "$bench_wine_state" "$windows_tool" -x -d "Z:$work/out" "Z:$work/game.iso")
  w_times="$w_times $1"
  [ "$2" -gt "$w_peak" ] && w_peak=$2
  [ -s out/default.xex ] || { echo "the Windows extraction wrote nothing"; exit 1; }
  rm -rf out
  echo "round $round: cp $(echo $cp_times | awk '{print $NF}') s, extract-xiso $(echo $x_times | awk '{print $NF}') s," \
       "extract-xiso.exe under Wine $(echo $w_times | awk '{print $NF}') s"
done
set -- $(bench_measure "$wine_run" "$bench_wine_state" "$windows_tool" -l "Z:$work/game.iso")
w_list_peak=$2
cp_median=$(bench_median $cp_times)
x_median=$(bench_median $x_times)
w_median=$(bench_median $w_times)
echo "image: $image_bytes bytes"
echo "cp (median of $rounds): $cp_median s"
echo "extract-xiso -x (median of $rounds): $x_median s"
echo "extract-xiso.exe -x under Wine (median of $rounds): $w_median s"
awk -v x="$x_median" -v c="$cp_median" 'BEGIN { printf "ratio extract-xiso / cp: %.2f (goal <= 1.30)\n", x / c }'
awk -v x="$w_median" -v c="$cp_median" 'BEGIN { printf "ratio extract-xiso.exe under Wine / cp: %.2f (goal <= 1.30)\n", x / c }'
awk -v k="$x_peak" 'BEGIN { printf "extract-xiso peak memory: %.1f MiB (goal < 32 MiB)\n", k / 1024 }'
awk -v k="$w_peak" -v l="$w_list_peak" 'BEGIN {
  printf "extract-xiso.exe under Wine peak memory: %.1f MiB, of which %.1f MiB over a listing (-l: %.1f MiB)\n",
         k / 1024, (k - l) / 1024, l / 1024 }'
