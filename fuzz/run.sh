#!/usr/bin/env bash
# Fuzzes every target for SECONDS each, at most KRT_FUZZ_PROCS (3) at once.
# Seeds come from fuzz/corpus/<target>; what the fuzzer learns is kept in
# build-fuzz/corpus/<target>, findings (crash-*, timeout-*, leak-*, oom-*) in
# build-fuzz/findings/<target>, the log in build-fuzz/logs/<target>.log.
#   fuzz/run.sh 600            # ten minutes per target
#   fuzz/run.sh 60 view_graph  # one target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
fuzz/build.sh
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
procs=${KRT_FUZZ_PROCS:-3}
mkdir -p build-fuzz/logs
fuzz_one() {
  local t=$1
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  # A run of one input over 10 s is a hang; 2 GB is the memory bound.
  "build-fuzz/fuzz_$t" "build-fuzz/corpus/$t" "fuzz/corpus/$t" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t/" \
    >"build-fuzz/logs/$t.log" 2>&1
}
status=0
running=0
declare -A pids
for t in "${targets[@]}"; do
  fuzz_one "$t" &
  pids[$t]=$!
  running=$((running + 1))
  if [ "$running" -ge "$procs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
for t in "${targets[@]}"; do wait "${pids[$t]}" 2>/dev/null || true; done
for t in "${targets[@]}"; do
  log="build-fuzz/logs/$t.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
  found=$(find "build-fuzz/findings/$t" -type f | wc -l)
  printf '%-22s executions %-10s coverage %-6s findings %s\n' "$t" "$runs" "$cov" "$found"
  [ "$found" -eq 0 ] || status=1
done
exit $status
