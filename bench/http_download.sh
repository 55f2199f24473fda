#!/bin/sh
# bench/http_download.sh [MIB]: downloads a file of MIB mebibytes (default 512)
# from the local test server three ways and prints the speed ratios:
#   HttpDownload under Wine, against a bare WinHTTP read loop under Wine (goal >= 0.9)
#   HttpDownload under Wine, against curl -o natively (for information)
# and HttpDownload's peak working set for this size and for one eighth of it
# (goal: independent of the size). Builds its program in the windows preset.
# RUNS rounds (default 10), each downloading once each way and giving one ratio.
set -eu
. "$(dirname "$0")/common.inc"
mib=${1:-512}
runs=${RUNS:-10}
bytes=$((mib * 1048576))
small=$((bytes / 8))
bench_windows_build http_download_bench
work=$(bench_work http_download)
server_state="$work/server"
target="$work/download.bin"
wine_target="Z:$target"

bench_wine_start "$work/wine"
cleanup() {
  python3 "$ZELVOR_TOP/tests/support/http_test_server.py" stop "$server_state" || true
  bench_wine_stop
  rm -f "$target"
}
trap cleanup EXIT
python3 "$ZELVOR_TOP/tests/support/http_test_server.py" start "$server_state"
base="http://127.0.0.1:$(cat "$server_state/port")"

# run_wine MODE SIZE: one download by the Windows program; sets s and p.
run_wine() {
  line=$(bench_wine_run http_download_bench.exe "$1" "$base/bytes/$2" "$wine_target")
  [ "$(bench_field bytes "$line")" = "$2" ] || { echo "$1 download failed: $line" >&2; exit 1; }
  s=$(bench_field seconds "$line")
  p=$(bench_field peak_kib "$line")
}

# The two Wine loops take turns, the one going first changing every round
# (bench_order), so that a busy moment of the machine hits both.
ours_times=""; bare_times=""; curl_times=""; ours_peak=0
for round in $(seq "$runs"); do
  for mode in $(bench_order $round httpdownload bare); do
    run_wine $mode "$bytes"
    if [ $mode = bare ]; then bare_times="$bare_times $s"; bare_last=$s; else ours_times="$ours_times $s"; ours_last=$s; fi
    if [ $mode = httpdownload ] && [ "$p" -gt "$ours_peak" ]; then ours_peak=$p; fi
  done
  s=$(curl -s -o "$target" -w '%{time_total}' "$base/bytes/$bytes")
  [ "$(stat -c %s "$target")" = "$bytes" ] || { echo "curl download failed" >&2; exit 1; }
  rm -f "$target"
  curl_times="$curl_times $s"
  echo "round $round: HttpDownload $ours_last s, bare WinHTTP loop $bare_last s, curl $s s"
done
run_wine httpdownload "$small"; small_peak=$p

ours=$(bench_median $ours_times)
bare=$(bench_median $bare_times)
curl_s=$(bench_median $curl_times)
# ratio A B: A / B
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
echo "http_download: $mib MiB from 127.0.0.1, medians of $runs"
printf '  HttpDownload (Wine)      %7.3f s  %7.1f MiB/s\n' "$ours" "$(ratio "$mib" "$ours")"
printf '  bare WinHTTP loop (Wine) %7.3f s  %7.1f MiB/s\n' "$bare" "$(ratio "$mib" "$bare")"
printf '  curl -o (native)         %7.3f s  %7.1f MiB/s\n' "$curl_s" "$(ratio "$mib" "$curl_s")"
# Speeds: the reference's time over HttpDownload's.
bench_ratio "HttpDownload / bare WinHTTP, speed" ">= 0.9" "$bare_times" "$ours_times"
bench_ratio "HttpDownload / curl, speed" "none" "$curl_times" "$ours_times"
printf '  peak working set         %s KiB at %s MiB, %s KiB at %s MiB\n' \
  "$ours_peak" "$mib" "$small_peak" "$((mib / 8))"
