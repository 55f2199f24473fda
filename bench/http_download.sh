#!/bin/sh
# bench/http_download.sh [MIB]: downloads a file of MIB mebibytes (default 512)
# from the local test server three ways and prints the ratios:
#   HttpDownload under Wine, against a bare WinHTTP read loop under Wine (goal >= 0.9x)
#   HttpDownload under Wine, against curl -o natively (for information)
# and HttpDownload's peak working set for this size and for one eighth of it
# (goal: independent of the size). Builds its program in the windows preset.
# Best of RUNS runs (default 5) for each.
set -eu
. "$(dirname "$0")/common.inc"
mib=${1:-512}
runs=${RUNS:-5}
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

# min A B
min() { awk -v a="$1" -v b="$2" 'BEGIN { print (a < b ? a : b) }'; }

# The two Wine loops take turns so that a busy moment of the machine hits both.
ours=999999; bare=999999; curl_s=999999; ours_peak=0
for _ in $(seq "$runs"); do
  run_wine httpdownload "$bytes"; ours=$(min "$s" "$ours")
  if [ "$p" -gt "$ours_peak" ]; then ours_peak=$p; fi
  run_wine bare "$bytes"; bare=$(min "$s" "$bare")
  s=$(curl -s -o "$target" -w '%{time_total}' "$base/bytes/$bytes")
  [ "$(stat -c %s "$target")" = "$bytes" ] || { echo "curl download failed" >&2; exit 1; }
  rm -f "$target"
  curl_s=$(min "$s" "$curl_s")
done
run_wine httpdownload "$small"; small_peak=$p

# ratio A B: A / B
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
echo "http_download: $mib MiB from 127.0.0.1, best of $runs"
printf '  HttpDownload (Wine)      %7.3f s  %7.1f MiB/s\n' "$ours" "$(ratio "$mib" "$ours")"
printf '  bare WinHTTP loop (Wine) %7.3f s  %7.1f MiB/s\n' "$bare" "$(ratio "$mib" "$bare")"
printf '  curl -o (native)         %7.3f s  %7.1f MiB/s\n' "$curl_s" "$(ratio "$mib" "$curl_s")"
printf '  ratio vs bare WinHTTP    %.2fx (goal >= 0.9x)\n' "$(ratio "$bare" "$ours")"
printf '  ratio vs curl            %.3fx (for information)\n' "$(ratio "$curl_s" "$ours")"
printf '  peak working set         %s KiB at %s MiB, %s KiB at %s MiB\n' \
  "$ours_peak" "$mib" "$small_peak" "$((mib / 8))"
