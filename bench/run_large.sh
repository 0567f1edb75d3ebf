#!/usr/bin/env bash
# The largest fits the input format allows, timed as whole processes:
#   - large_taylor: 100 reference terms r^(i mod 3) exp(-(0.5 + 0.05 i) r),
#     i = 1..100, untrimmed, fitted by 100 s-type Gaussians of initial
#     exponents 0.01 * 1.15^j, j = 0..99, with the Taylor method (method 1)
#     for the given number of iterations;
#   - large_tabulated: a tabulated data file of 1000000 rows (exp(-r) and its
#     slope on r = 0 .. 9.99999 in steps of 1e-5, every number written as
#     printf "%e" writes it, in seven digits) with the same Gaussians and 0
#     iterations (coefficients only).
# For each it prints the wall-clock and CPU seconds and the peak memory
# (/usr/bin/time), and how the run ended: the first line of the results
# report when it tells a failure ("ERROR", "MALFUNCTION"), else the report's
# line of iterations made; the exit status when it is not 0 or there is no
# report. The difference between a run with 1 and one with 2 iterations is
# the time of one iteration.
#
#   bench/run_large.sh [build folder] [iterations] [case ...]
#
# The build folder defaults to build/, the iterations to 1, the cases to
# both (large_taylor, large_tabulated).
# Exit status: 0 when every run ended with status 0, 1 otherwise.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
iterations=${2:-1}
shift $(($# < 2 ? $# : 2))
if [[ $# -gt 0 ]]; then cases=("$@"); else cases=(large_taylor large_tabulated); fi
exe=$build/bin/VEQ-KRT
[[ -x $exe ]] || { echo "no engine at $exe (build first)" >&2; exit 2; }
[[ $iterations =~ ^[0-9]+$ ]] || { echo "iterations must be a whole number: $iterations" >&2; exit 2; }
for name in "${cases[@]}"; do
  [[ $name == large_taylor || $name == large_tabulated ]] ||
    { echo "unknown case: $name (large_taylor or large_tabulated)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=bench/common.sh
source "$here/common.sh"
exe=$(krt_program_folder "$exe" "$work/program")
lng=$work/program/language.lng

# Words that end the report's line of iterations made ("iterations of the
# method", "of the minimiser": messages 1024 and 1266) in the current language.
iterations_words=$(tr -d '\r' <"$lng" | awk -F= '
  /^\[/ { section = substr($0, 2, index($0, "]") - 2); next }
  section == "language" && $1 == "language" { lang = $2; next }
  lang != "" && section == lang && ($1 == "1024" || $1 == "1266") { print substr($0, length($1) + 2) }
')

# The [GTO], [MTC] and [MISC] sections shared by both inputs.
gaussians() {  # iterations
  awk -v iterations="$1" 'BEGIN {
    printf "[GTO]\nNUMBER OF GAUSSIAN FUNCTIONS=100\nAUTO INITIAL EXP=N\n"
    for (j = 1; j <= 100; ++j) {
      printf "R POWER OF GTO %d=0\n", j
      printf "GTOs INITIAL EXPONENT %d=%.15E\n", j, 0.01 * 1.15 ^ (j - 1)
      printf "GTOs EXPONENT FIXED %d=N\n", j
    }
    printf "\n[MTC]\nINITIAL MONTECARLO=N\n\n[MISC]\nCALCULATION METHOD=1\n"
    printf "NUMBER OF ITERATIONS=%d\nEXIT VALUE=1.0E-10\nEXIT CRITERIA=1\nGRAPH POINTS=200\n", iterations
  }'
}

make_taylor() {  # folder iterations
  mkdir -p "$1"
  {
    awk 'BEGIN {
      printf "[FUNC]\nNUMBER OF FUNCTIONS=100\nNORMALIZED=N\n"
      for (i = 1; i <= 100; ++i) {
        printf "R POWER OF FUNCTION %d=%d\n", i, i % 3
        printf "R SECOND POWER OF FUNCTION %d=0\n", i
        printf "FUNCTION ALPHA EXPONENT %d=%.2f\n", i, 0.5 + 0.05 * i
        printf "FUNCTION BETA EXPONENT %d=0\n", i
        printf "FUNCTION COEFFICIENT %d=1.0\n", i
        printf "A VALUE %d=0\n", i
      }
      printf "\n[TRIM]\nTRIMMING TYPE=N\n"
      for (i = 1; i <= 100; ++i) printf "FUNCTION TRIMMING RADIUS %d=0\nFUNCTION DELTA VALUE %d=0\n", i, i
      printf "\n"
    }'
    gaussians "$2"
  } >"$1/large_taylor.DAT"
}

make_tabulated() {  # folder
  mkdir -p "$1"
  {
    printf '[FUNC]\nNUMBER OF FUNCTIONS=-1\nFDP DATA FILE=large_tabulated.txt\n\n[TRIM]\nTRIMMING TYPE=N\n\n'
    gaussians 0
  } >"$1/large_tabulated.DAT"
  awk 'BEGIN {
    print 1000000
    for (i = 0; i < 1000000; ++i) {
      r = i / 100000
      f = exp(-r)
      printf "%e %e %e 0\n", r, f, -f
    }
  }' >"$1/large_tabulated.txt"
}

# Runs one input in its folder; prints wall s, CPU s, peak MB and the ending.
run_one() {  # folder case
  local dir=$1 name=$2 status=0 ending
  (cd "$dir" && /usr/bin/time -f '%e %U %S %M' -o .time "$exe" "$name.DAT" >console.txt 2>&1 </dev/null) ||
    status=$?
  # /usr/bin/time notes a non-zero exit on the first line.
  read -r wall user sys peak < <(tail -n 1 "$dir/.time")
  if [[ -s $dir/$name.RES ]]; then
    ending=$(tr -d '\r' <"$dir/$name.RES" | awk -v words="$iterations_words" '
      BEGIN { n = split(words, w, "\n") }
      NR == 1 && (/ERROR/ || /MALFUNCTION/) { line = $0; exit }
      { for (k = 1; k <= n; ++k) if (w[k] != "" && index($0, w[k]) > 0) { line = $0; exit } }
      END { sub(/^ +/, "", line); sub(/ +$/, "", line); print line == "" ? "report without an iteration count" : line }')
    [[ $status == 0 ]] || ending="$ending (exit $status)"
  else
    ending="exit $status, no report"
  fi
  printf '%-18s %10.2f %10.2f %10.1f  %s\n' "$name" "$wall" "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" \
    "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" "$ending"
  return "$status"
}

echo "cores: $(nproc)   threads: ${VEQKRT_THREADS:-all}   Taylor iterations: $iterations"
printf '%-18s %10s %10s %10s  %s\n' case "wall s" "cpu s" "peak MB" ending
failed=0
for name in "${cases[@]}"; do
  case $name in
    large_taylor) make_taylor "$work/taylor" "$iterations" && run_one "$work/taylor" large_taylor || failed=1 ;;
    large_tabulated) make_tabulated "$work/tabulated" && run_one "$work/tabulated" large_tabulated || failed=1 ;;
  esac
done
exit $failed
