#!/usr/bin/env bash
# The Monte Carlo search on a large table, with one thread and with more.
#
# The fit: a tabulated data file of 1000000 rows (e^(-r) and its slope on
# r = 0, 3e-5, ..., 29.99997, every number written as printf "%.17g" writes
# it), 3 s-type Gaussians of initial exponents 0.1, 1 and 10 fitted by the
# initial Monte Carlo search (type 1, 100 trials, each exponent drawn within
# a factor of 10 of its initial value) and 0 iterations (coefficients only).
# The search integrates the overlaps of the trials ahead in parallel, each
# from its own copy of the state; this shows what those copies cost.
#
# The fit is run with VEQKRT_THREADS=1 and then with each further thread
# count given (default: the program's default, all hardware threads); for
# each run it prints the wall-clock and CPU seconds and the peak memory
# (/usr/bin/time), and the ratios of the wall time and of the peak memory to
# those of the faster of two one-thread runs (goal: at most 1 and 1.2). Every
# run's results report, without its time lines, must be the same as that of
# the first one-thread run; a run whose report differs is marked "DIFFERS".
#
#   bench/run_copies.sh [build folder] [threads ...]
#
# The build folder defaults to build/; a thread count "all" runs without
# VEQKRT_THREADS.
# Exit status: 0 when every run ended with status 0 and gave the same
# report, 1 otherwise.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
shift $(($# < 1 ? $# : 1))
if [[ $# -gt 0 ]]; then threads=("$@"); else threads=(all); fi
exe=$build/bin/VEQ-KRT
[[ -x $exe ]] || { echo "no engine at $exe (build first)" >&2; exit 2; }
for n in "${threads[@]}"; do
  [[ $n == all || $n =~ ^[1-9][0-9]*$ ]] || { echo "threads must be a whole number or all: $n" >&2; exit 2; }
done

# shellcheck source=bench/common.sh
source "$here/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
exe=$(krt_program_folder "$exe" "$work/program")
lng=$work/program/language.lng
krt_time_labels "$lng"

mkdir -p "$work/data"
awk 'BEGIN {
  n = 1000000
  print n
  for (i = 0; i < n; ++i) {
    r = i * 3e-5
    f = exp(-r)
    printf "%.17g %.17g %.17g 0\n", r, f, -f
  }
}' >"$work/data/copies.txt"
krt_tabulated_input "$work/data/copies.DAT" copies.txt 0 "INITIAL MONTECARLO=Y
MONTECARLO TYPE=1
POINTS NUMBER=100
MONTECARLO EXP GTO 1=1
LOWEST MONTECARLO EXP 1=0.01
HIGHEST MONTECARLO EXP 1=1.0
MONTECARLO EXP GTO 2=1
LOWEST MONTECARLO EXP 2=0.1
HIGHEST MONTECARLO EXP 2=10.0
MONTECARLO EXP GTO 3=1
LOWEST MONTECARLO EXP 3=1.0
HIGHEST MONTECARLO EXP 3=100.0"

# Runs the fit in its own folder with n threads ("all": the default);
# prints wall s, CPU s and peak MB, and leaves the report without its time
# lines in the folder as report.txt.
run_one() {  # folder threads
  local dir=$1 n=$2 status=0
  mkdir -p "$dir"
  ln -sf "$work/data/copies.txt" "$dir/copies.txt"
  cp "$work/data/copies.DAT" "$dir/copies.DAT"
  local -a env_threads=(env -u VEQKRT_THREADS -u VEQKRT_REFERENCE)
  [[ $n == all ]] || env_threads+=("VEQKRT_THREADS=$n")
  (cd "$dir" && "${env_threads[@]}" /usr/bin/time -f '%e %U %S %M' -o .time "$exe" copies.DAT \
    >console.txt 2>&1 </dev/null) || status=$?
  echo "$status" >"$dir/.status"
  if [[ -s $dir/copies.RES ]]; then krt_strip_times "$dir/copies.RES" >"$dir/report.txt"; else : >"$dir/report.txt"; fi
  # /usr/bin/time notes a non-zero exit on the first line.
  tail -n 1 "$dir/.time" | awk '{ printf "%.2f %.2f %.1f\n", $1, $2 + $3, $4 / 1024 }'
}

echo "cores: $(nproc)   load: $(cut -d' ' -f1-3 /proc/loadavg)"
# The one-thread fit runs twice, so that a cold first run (the table not yet
# in the page cache) is not the measure: the ratios are taken against the
# faster of the one-thread runs, a "1" among the thread counts included.
counts=(1 1 "${threads[@]}")
walls=() cpus=() peaks=() verdicts=()
failed=0
for k in "${!counts[@]}"; do
  n=${counts[$k]}
  dir=$work/run$k
  read -r wall cpu peak < <(run_one "$dir" "$n")
  walls+=("$wall") cpus+=("$cpu") peaks+=("$peak")
  status=$(cat "$dir/.status")
  if [[ $status != 0 ]]; then
    verdicts+=("exit $status")
    failed=1
  elif [[ ! -s $dir/report.txt ]]; then
    verdicts+=("no report")
    failed=1
  elif cmp -s "$work/run0/report.txt" "$dir/report.txt"; then
    verdicts+=(same)
  else
    verdicts+=(DIFFERS)
    failed=1
  fi
done
# The fastest one-thread run that ended well: the base of the ratios.
base=-1
for k in "${!counts[@]}"; do
  [[ ${counts[$k]} == 1 && ${verdicts[$k]} == same ]] || continue
  if [[ $base -lt 0 ]] || awk -v a="${walls[$k]}" -v b="${walls[$base]}" 'BEGIN { exit !(a < b) }'; then base=$k; fi
done
ratio() {  # value base
  if [[ $base -ge 0 ]]; then awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'
  else echo -; fi
}
printf '%-8s %10s %10s %10s %8s %8s  %s\n' threads "wall s" "cpu s" "peak MB" "wall x" "peak x" report
for k in "${!counts[@]}"; do
  mark=""
  [[ $k == "$base" ]] && mark=" (base)"
  printf '%-8s %10s %10s %10s %8s %8s  %s\n' "${counts[$k]}" "${walls[$k]}" "${cpus[$k]}" "${peaks[$k]}" \
    "$(ratio "${walls[$k]}" "${walls[$base]:-0}")" "$(ratio "${peaks[$k]}" "${peaks[$base]:-0}")" "${verdicts[$k]}$mark"
done
exit $failed
