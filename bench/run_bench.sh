#!/usr/bin/env bash
# Runs a fixed set of fits twice, on the reference path (VEQKRT_REFERENCE=1:
# no integral cache, one thread) and on the fast path, checks that every
# output file is byte-identical apart from the three time lines of the
# results report, and prints each case's times and their ratio.
#
#   bench/run_bench.sh [build folder] [case ...]
#
# The build folder defaults to build/; the cases default to all *.DAT files
# of bench/. VEQKRT_THREADS=n limits the fast path to n threads.
# Exit status: 0 when every case gave identical files, 1 otherwise.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
shift || true
build=$(cd "$build" && pwd)
exe=$build/bin/VEQ-KRT
[[ -x $exe ]] || { echo "no engine at $exe (build first)" >&2; exit 2; }

if [[ $# -gt 0 ]]; then
  cases=("$@")
else
  cases=()
  for f in "$here"/*.DAT; do cases+=("$(basename "$f" .DAT)"); done
fi

# shellcheck source=bench/common.sh
source "$here/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
exe=$(krt_program_folder "$exe" "$work/program")
lng=$work/program/language.lng
krt_time_labels "$lng"

# Both paths run in the same folder (the output files name it); each run's
# files are then moved to a folder of their own.
run_case() {  # case path -> seconds on stdout
  local name=$1 path=$2 dir=$work/$1/run
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$here/$name.DAT" "$dir/"
  [[ -f $here/$name.txt ]] && cp "$here/$name.txt" "$dir/"
  local seconds
  seconds=$(krt_run "$exe" "$dir" "$name" "$path")
  mv "$dir" "$work/$name/$path"
  echo "$seconds"
}

same_outputs() {  # case -> 0 when both paths wrote the same files
  local name=$1 ref=$work/$1/reference fast=$work/$1/fast ok=0 f
  cmp -s "$ref/.status" "$fast/.status" || { echo "  exit statuses differ" >&2; ok=1; }
  while IFS= read -r f; do
    [[ $f == console.txt ]] && continue
    if [[ ! -f $ref/$f || ! -f $fast/$f ]]; then
      echo "  $f written on one path only" >&2
      ok=1
    elif [[ $f == "$name.RES" ]]; then
      cmp -s <(krt_strip_times "$ref/$f") <(krt_strip_times "$fast/$f") || { echo "  $f differs" >&2; ok=1; }
    else
      cmp -s "$ref/$f" "$fast/$f" || { echo "  $f differs" >&2; ok=1; }
    fi
  done < <( (cd "$ref" && ls -A; cd "$fast" && ls -A) | grep -v '^\.status$' | sort -u)
  return $ok
}

echo "cores: $(nproc)   fast-path threads: ${VEQKRT_THREADS:-all}"
printf '%-20s %12s %12s %8s  %s\n' case "reference s" "fast s" ratio files
failed=0
for name in "${cases[@]}"; do
  tr=$(run_case "$name" reference)
  tf=$(run_case "$name" fast)
  if same_outputs "$name"; then verdict=identical; else verdict=DIFFERENT; failed=1; fi
  ratio=$(awk -v a="$tr" -v b="$tf" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }')
  printf '%-20s %12s %12s %8s  %s (exit %s)\n' "$name" "$tr" "$tf" "$ratio" "$verdict" "$(cat "$work/$name/fast/.status")"
done
exit $failed
