#!/usr/bin/env bash
# Large fits at the accuracy of their integrals, one engine against another:
# e^(-r) by 30 and by 60 s-type Gaussians, Taylor (method 1) for up to 500
# iterations under exit criterion 1 at 1e-10, no trimming, no search,
#   - typed30: exponents typed as the even-tempered series 0.02 * 1.6^(k-1);
#   - typed60: 0.005 * 1.3^(k-1);
#   - auto30, auto60: automatic initial exponents (both starts side by side).
# The typed starts are at the accuracy of their integrals already (fit
# errors of 7.9e-15 and 5.4e-16). For each engine and case it prints the
# wall-clock and CPU seconds (/usr/bin/time) and how the run ended: the exit
# status, the final error, and "at accuracy" where the report says the
# error is at the accuracy of its integrals, or the cause line of a
# malfunction report.
#
#   bench/run_accuracy.sh [OLD program folder or build] [NEW build folder] [case ...]
#
# OLD defaults to /work/oldbin, NEW to build/; a folder holding bin/VEQ-KRT
# is taken as a build. LIMIT (seconds, default 900) bounds each run.
# Exit status: 0 when every NEW run ended with status 0, 1 otherwise.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
engine_in() {  # folder
  if [[ -x $1/bin/VEQ-KRT ]]; then printf '%s\n' "$1/bin/VEQ-KRT"; else printf '%s\n' "$1/VEQ-KRT"; fi
}
old_exe=$(engine_in "${1:-/work/oldbin}")
new_exe=$(engine_in "${2:-$here/../build}")
shift $(($# < 2 ? $# : 2))
if [[ $# -gt 0 ]]; then cases=("$@"); else cases=(typed30 typed60 auto30 auto60); fi
limit=${LIMIT:-900}
for exe in "$old_exe" "$new_exe"; do [[ -x $exe ]] || { echo "no engine at $exe" >&2; exit 2; }; done
for name in "${cases[@]}"; do
  [[ $name =~ ^(typed|auto)(30|60)$ ]] || { echo "unknown case: $name (typed30, typed60, auto30, auto60)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=bench/common.sh
source "$here/common.sh"
old=$(krt_program_folder "$old_exe" "$work/old")
new=$(krt_program_folder "$new_exe" "$work/new")

fit_input() {  # case
  local auto=N n=30 first=0.02 ratio=1.6
  [[ $1 == auto* ]] && auto=Y
  [[ $1 == *60 ]] && n=60 first=0.005 ratio=1.3
  awk -v n="$n" -v first="$first" -v ratio="$ratio" -v auto="$auto" 'BEGIN {
    printf "[FUNC]\nNUMBER OF FUNCTIONS=1\nNORMALIZED=N\nR POWER OF FUNCTION 1=0\nR SECOND POWER OF FUNCTION 1=0\n"
    printf "FUNCTION ALPHA EXPONENT 1=1.0\nFUNCTION BETA EXPONENT 1=0\nFUNCTION COEFFICIENT 1=1.0\nA VALUE 1=0\n\n"
    printf "[TRIM]\nTRIMMING TYPE=N\nFUNCTION TRIMMING RADIUS 1=0\nFUNCTION DELTA VALUE 1=0\n\n"
    printf "[GTO]\nNUMBER OF GAUSSIAN FUNCTIONS=%d\nAUTO INITIAL EXP=%s\n", n, auto
    for (k = 1; k <= n; ++k)
      printf "R POWER OF GTO %d=0\nGTOs INITIAL EXPONENT %d=%.15E\nGTOs EXPONENT FIXED %d=N\n", k, k, first * ratio ^ (k - 1), k
    printf "\n[MTC]\nINITIAL MONTECARLO=N\n\n[MISC]\nCALCULATION METHOD=1\nNUMBER OF ITERATIONS=500\n"
    printf "EXIT VALUE=1.0E-10\nEXIT CRITERIA=1\nGRAPH POINTS=200\n"
  }'
}

# Runs one case with one engine in a folder of its own; prints its line.
run_one() {  # side exe case
  local dir=$work/$1-$3 status=0 ending
  mkdir -p "$dir"
  fit_input "$3" >"$dir/$3.DAT"
  (cd "$dir" && /usr/bin/time -f '%e %U %S' -o .time timeout "$limit" "$2" "$3.DAT" >console.txt 2>&1 </dev/null) ||
    status=$?
  read -r wall user sys < <(tail -n 1 "$dir/.time")
  if [[ $status == 124 ]]; then
    ending="stopped at the limit of $limit s"
  elif [[ -s $dir/$3.RES ]]; then
    ending=$(tr -d '\r' <"$dir/$3.RES" | awk '
      /Cause:/ && cause == "" { cause = $0 }
      /Final error =/ { final = $NF }
      /Accuracy of the fit error/ { accuracy = " at accuracy " $NF }
      END { sub(/^ +/, "", cause); print cause != "" ? cause : "final error " final accuracy }')
  else
    ending="no report"
  fi
  printf '%-4s %-8s %9.2f %9.2f  exit %-3s %s\n' "$1" "$3" "$wall" "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" \
    "$status" "$ending"
  [[ $1 == old || $status == 0 ]]
}

echo "cores: $(nproc)   threads: ${VEQKRT_THREADS:-all}   limit: $limit s"
printf '%-4s %-8s %9s %9s  %s\n' side case "wall s" "cpu s" ending
failed=0
for name in "${cases[@]}"; do
  run_one old "$old" "$name" || true
  run_one new "$new" "$name" || failed=1
done
exit $failed
