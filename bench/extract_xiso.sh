# extract-xiso -x of a 2 GiB generated image against cp of the same image on the
# same disk: time ratio (goal 1.3 or less) and the tool's peak memory (goal under 32 MiB).
set -eu
. "$(dirname "$0")/common.inc"
bench_build extract-xiso
tool=$ZELVOR_BENCH_BUILD/bin/extract-xiso
work=$(bench_work extract_xiso)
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

rounds=3
cp_times=""
x_times=""
x_peak=0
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
  echo "round $round: cp $(echo $cp_times | awk '{print $NF}') s, extract-xiso $(echo $x_times | awk '{print $NF}') s"
done
cp_median=$(bench_median $cp_times)
x_median=$(bench_median $x_times)
echo "image: $image_bytes bytes"
echo "cp (median of $rounds): $cp_median s"
echo "extract-xiso -x (median of $rounds): $x_median s"
awk -v x="$x_median" -v c="$cp_median" 'BEGIN { printf "ratio extract-xiso / cp: %.2f (goal <= 1.30)\n", x / c }'
awk -v k="$x_peak" 'BEGIN { printf "extract-xiso peak memory: %.1f MiB (goal < 32 MiB)\n", k / 1024 }'
cd /
rm -rf "$work"
