# Sha256File under Wine against the host's sha256sum on the same generated
# 1 GiB file (in the page cache for both): time ratio (goal 1.25 or less), and
# the hashing process's peak working set at 64 MiB and at 1 GiB (goal: the same,
# it must not grow with the file).
set -eu
. "$(dirname "$0")/common.inc"
bench_windows_build sha256_bench
work=$(bench_work sha256_file)
bench_wine_start "$work/wine"
trap 'bench_wine_stop; rm -f "$work/big.bin" "$work/small.bin"' EXIT
cd "$work"

head -c 1073741824 /dev/urandom >big.bin
head -c 67108864 /dev/urandom >small.bin
# Also reads both files into the page cache.
big_digest=$(sha256sum big.bin | cut -d' ' -f1)
small_digest=$(sha256sum small.bin | cut -d' ' -f1)

# hash_wine FILE DIGEST: one Sha256File run; sets s and p.
hash_wine() {
  line=$(bench_wine_run sha256_bench.exe "Z:$work/$1")
  [ "$(bench_field digest "$line")" = "$2" ] || { echo "Sha256File gave a wrong digest for $1: $line" >&2; exit 1; }
  s=$(bench_field seconds "$line")
  p=$(bench_field peak_kib "$line")
}

hash_wine small.bin "$small_digest"
small_peak=$p

# The two take turns, the one going first changing every round (bench_order),
# so that a busy moment of the machine hits both; each round gives one ratio.
rounds=10
host_times=""
wine_times=""
big_peak=0
for round in $(seq $rounds); do
  for program in $(bench_order $round host wine); do
    if [ $program = host ]; then
      set -- $(bench_measure sha256sum big.bin)
      host_s=$1
    else
      hash_wine big.bin "$big_digest"
    fi
  done
  host_times="$host_times $host_s"
  wine_times="$wine_times $s"
  [ "$p" -gt "$big_peak" ] && big_peak=$p
  echo "round $round: sha256sum $host_s s, Sha256File $s s"
done
host_median=$(bench_median $host_times)
wine_median=$(bench_median $wine_times)
echo "sha256sum (native, median of $rounds): $host_median s"
echo "Sha256File (Wine, median of $rounds): $wine_median s"
awk -v w="$wine_median" -v h="$host_median" 'BEGIN {
  printf "throughput: Sha256File %.0f MiB/s, sha256sum %.0f MiB/s\n", 1024 / w, 1024 / h }'
bench_ratio "Sha256File / sha256sum" "<= 1.25" "$wine_times" "$host_times"
echo "Sha256File peak working set: $small_peak KiB at 64 MiB, $big_peak KiB at 1 GiB (goal: the same)"
