# RunStreaming under Wine: runner_child.exe writes 1,000,000 lines of 42 bytes,
# each going through BuildOutputFilter, against the same child run under Wine
# with its output piped to wc -l. Time ratio and lines per second (goal: at
# least 200,000 lines per second).
set -eu
. "$(dirname "$0")/common.inc"
bench_windows_build streaming_bench
work=$(bench_work run_streaming)
bench_wine_start "$work/wine"
lines=1000000

# reference: the child's own output through a host pipe; sets ref_s.
reference() {
  start=$(date +%s.%N)
  counted=$(state=$bench_wine_state; . "$ZELVOR_TOP/tests/support/wine_env.sh"
            wine "$ZELVOR_WINDOWS_BUILD/bin/runner_child.exe" lines "$lines" </dev/null 2>/dev/null | wc -l)
  ref_s=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
  [ "$counted" = "$lines" ] || { echo "wc -l counted $counted lines of $lines" >&2; exit 1; }
}

# streamed: the whole run of the benchmark program (Wine start included, as in
# the reference), and its own time for RunStreaming; sets run_s and inner.
streamed() {
  start=$(date +%s.%N)
  line=$(bench_wine_run streaming_bench.exe "$lines")
  run_s=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
  [ "$(bench_field lines "$line")" = "$lines" ] && [ "$(bench_field exit "$line")" = 0 ] ||
    { echo "RunStreaming lost lines or failed: $line" >&2; exit 1; }
  inner=$(bench_field seconds "$line")
}

# The two take turns, the one going first changing every round (bench_order),
# so that a busy moment of the machine hits both; each round gives one ratio.
rounds=10
ref_times=""
run_times=""
inner_times=""
rates=""
for round in $(seq $rounds); do
  for program in $(bench_order $round reference streamed); do $program; done
  ref_times="$ref_times $ref_s"
  run_times="$run_times $run_s"
  inner_times="$inner_times $inner"
  rates="$rates $(awk -v n="$lines" -v i="$inner" 'BEGIN { print n / i }')"
  printf 'round %s: wine child | wc -l %.3f s, streaming_bench %.3f s (RunStreaming %s s)\n' "$round" \
    "$ref_s" "$run_s" "$inner"
done
ref_median=$(bench_median $ref_times)
run_median=$(bench_median $run_times)
inner_median=$(bench_median $inner_times)
printf 'child under Wine | wc -l (median of %s): %.3f s\n' "$rounds" "$ref_median"
printf 'RunStreaming + BuildOutputFilter, whole program (median of %s): %.3f s\n' "$rounds" "$run_median"
printf 'RunStreaming alone, timed inside (median of %s): %.3f s\n' "$rounds" "$inner_median"
awk -v r="$run_median" -v c="$ref_median" -v n="$lines" 'BEGIN {
  printf "lines per second: %.0f for the whole program, %.0f for the reference\n", n / r, n / c }'
bench_ratio "streaming_bench / reference" "none" "$run_times" "$ref_times"
bench_value "lines per second through RunStreaming" ">= 200,000" "$rates"
