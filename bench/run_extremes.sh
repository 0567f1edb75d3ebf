#!/usr/bin/env bash
# Extreme inputs of the overlap integrals, each run as a whole process on the
# fast path with a time guard and a memory guard: wall-clock time, CPU time,
# peak resident memory (/usr/bin/time -v) and how the run ended.
#
#   - exp(-r) fitted by one s-type Gaussian of exponent 1e8, 1e10, 1e12 and
#     1e300 with 0 iterations (coefficient, exit test and report at that
#     exponent), and from 1e8 with the default 2000 iterations;
#   - a reference function exp(-1e300 r) and one Gaussian of exponent 1;
#   - tabulated exp(-r) on 241 radii spaced 1e-300 and one Gaussian of
#     exponent 1, both with the default iterations;
#   - exp(-r) with 15 and 20 s-type Gaussians from automatic exponents by
#     Taylor, with 0 iterations and with the default 2000 (exit criterion 3,
#     value 1D-13).
#
#   bench/run_extremes.sh [build folder] [case ...]
#
# GUARD_S (default 120) ends a run that takes longer; GUARD_MB (default 4096)
# limits its address space. The ending is the exit status, the first line of
# the results report when it tells a failure ("ERROR", "MALFUNCTION") or else
# "good report", and the number of integrals that ran out of refinements
# (console lines of message 2760).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
shift || true
exe=$build/bin/VEQ-KRT
[[ -x $exe ]] || { echo "no engine at $exe (build first)" >&2; exit 2; }
guard_s=${GUARD_S:-120}
guard_mb=${GUARD_MB:-4096}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=bench/common.sh
source "$here/common.sh"
exe=$(krt_program_folder "$exe" "$work/program")
# The console line of an integral that did not converge.
unconverged=$(krt_messages "$work/program/language.lng" 2760)

# A fit of exp(-ALPHA r) (or of the data file DATA) by NG s-type Gaussians.
#   dat NAME ALPHA NG AUTO EXPONENT FIXED ITERATIONS [DATA]
dat() {
  local name=$1 alpha=$2 ng=$3 auto=$4 beta=$5 fixed=$6 iters=$7 data=${8:-} i
  {
    echo "[FUNC]"
    if [[ -n $data ]]; then
      echo "NUMBER OF FUNCTIONS=-1"
      echo "FDP DATA FILE=$data"
    else
      echo "NUMBER OF FUNCTIONS=1"
      echo "NORMALIZED=N"
      echo "R POWER OF FUNCTION 1=0"
      echo "R SECOND POWER OF FUNCTION 1=0"
      echo "FUNCTION ALPHA EXPONENT 1=$alpha"
      echo "FUNCTION BETA EXPONENT 1=0"
      echo "FUNCTION COEFFICIENT 1=1.0"
      echo "A VALUE 1=0"
    fi
    echo
    echo "[TRIM]"
    echo "TRIMMING TYPE=N"
    [[ -n $data ]] || printf 'FUNCTION TRIMMING RADIUS 1=0\nFUNCTION DELTA VALUE 1=0\n'
    echo
    echo "[GTO]"
    echo "NUMBER OF GAUSSIAN FUNCTIONS=$ng"
    echo "AUTO INITIAL EXP=$auto"
    for ((i = 1; i <= ng; ++i)); do
      printf 'R POWER OF GTO %d=0\nGTOs INITIAL EXPONENT %d=%s\nGTOs EXPONENT FIXED %d=%s\n' "$i" "$i" "$beta" "$i" "$fixed"
    done
    echo
    echo "[MTC]"
    echo "INITIAL MONTECARLO=N"
    echo
    echo "[MISC]"
    echo "CALCULATION METHOD=1"
    echo "NUMBER OF ITERATIONS=$iters"
    echo "EXIT VALUE=1D-13"
    echo "EXIT CRITERIA=3"
    echo "GRAPH POINTS=100"
  } >"$work/$name/$name.DAT"
}

# Writes the input files of one case into its folder.
make_case() {  # name
  local name=$1
  mkdir -p "$work/$name"
  case $name in
    gauss_1e8) dat "$name" 1.0 1 N 1e8 N 0 ;;
    gauss_1e10) dat "$name" 1.0 1 N 1e10 N 0 ;;
    gauss_1e12) dat "$name" 1.0 1 N 1e12 N 0 ;;
    gauss_1e300) dat "$name" 1.0 1 N 1e300 N 0 ;;
    gauss_1e8_it) dat "$name" 1.0 1 N 1e8 N 2000 ;;
    alpha_1e300) dat "$name" 1e300 1 N 1.0 N 2000 ;;
    tab_1e-300)
      awk 'BEGIN { print 241; for (k = 0; k <= 240; ++k) printf "%de-300 1.0 -1.0 0\n", k }' >"$work/$name/data.txt"
      dat "$name" 0 1 N 1.0 N 2000 data.txt
      ;;
    auto15_0) dat "$name" 1.0 15 Y 1.0 N 0 ;;
    auto15) dat "$name" 1.0 15 Y 1.0 N 2000 ;;
    auto20_0) dat "$name" 1.0 20 Y 1.0 N 0 ;;
    auto20) dat "$name" 1.0 20 Y 1.0 N 2000 ;;
    *) echo "unknown case $name" >&2; return 1 ;;
  esac
}

all=(gauss_1e8 gauss_1e10 gauss_1e12 gauss_1e300 gauss_1e8_it alpha_1e300 tab_1e-300 auto15_0 auto15 auto20_0 auto20)
if [[ $# -gt 0 ]]; then cases=("$@"); else cases=("${all[@]}"); fi

echo "cores: $(nproc)   threads: ${VEQKRT_THREADS:-all}   guard: ${guard_s} s, ${guard_mb} MB"
printf '%-12s %8s %8s %9s %5s %6s  %s\n' case "wall s" "cpu s" "peak MB" exit qromb ending
for name in "${cases[@]}"; do
  make_case "$name"
  dir=$work/$name
  status=0
  (cd "$dir" && ulimit -v $((guard_mb * 1024)) &&
    env -u VEQKRT_REFERENCE /usr/bin/time -v -o .time timeout -k 5 "$guard_s" "$exe" "$name.DAT" \
      >console.txt 2>&1 </dev/null) || status=$?
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (k = 1; k <= n; ++k) s = s * 60 + t[k]; printf "%.2f", s }' "$dir/.time")
  cpu=$(awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { printf "%.2f", u + s }' "$dir/.time")
  peak=$(awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$dir/.time")
  ending="no report"
  if [[ -f $dir/$name.RES ]]; then
    ending=$(head -n 1 "$dir/$name.RES" | tr -d '\r' | sed 's/^ *//')
    [[ $ending == *ERROR* || $ending == *MALFUNCTION* ]] || ending="good report"
  fi
  [[ $status == 124 || $status == 137 ]] && ending="ended by the guard"
  qromb=$(grep -cF "$unconverged" "$dir/console.txt" || true)
  printf '%-12s %8s %8s %9s %5s %6s  %s\n' "$name" "$wall" "$cpu" "$peak" "$status" "$qromb" "$ending"
done
