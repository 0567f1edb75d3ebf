#!/usr/bin/env bash
# The family of single-orbital Slater fits, each run as a whole process:
# the normalised Slater function r^(n-1) exp(-r) of orbital nl (zeta 1),
# n = 1..5, l = 0..n-1 (1s, 2s, 2p, ..., 5g: 15 orbitals), fitted by 1 to 6
# Gaussians r^l exp(-beta r^2) of the orbital's own power l (90 fits), from
# automatic initial exponents, by the Taylor method (method 1), at most 2000
# iterations, exit criterion 3 (largest exponent step) with value 1.0E-13.
# METHOD=n runs another method instead (2 to 4: exit criterion and value as
# the input reader leaves them for those methods). START=<ratio> starts each
# fit from even-tempered exponents instead, c * ratio^(k - (N + 1) / 2),
# k = 1..N, around the exponent c of the orbital's own one-Gaussian fit: the
# runs from which bench/family_reference.txt was built (see there).
#
# For each fit it prints one line:
#   case      <orbital>_<N>g, e.g. 3d_4g
#   outcome   good, malfunction or error (first line of the report), or
#             timeout (killed after TIMEOUT seconds), or exit<status> when the
#             engine ended without a report
#   wall, cpu seconds of the whole process (/usr/bin/time)
#   error     the final fit error of the report
#   merged    the smallest relative distance |b_i - b_j| / max(b_i, b_j) of
#             two final exponents
#   verdict   against bench/family_reference.txt (the reference minimum of
#             each fit: its fit error and exponents, the best good end of
#             this engine's runs from three starts; not a published table,
#             and not always the published least-squares expansion):
#               reference  good, and every exponent within 1e-4 (relative)
#                          of the reference minimum's
#               other-min  good at other exponents, none merged (relative
#                          distance above 1e-2), with a fit error not below
#                          the reference one, ended by the step criterion
#                          before the iteration limit (the Taylor step has
#                          vanished) or with a gradient (largest |dE/dbeta|
#                          of the report) below GRADIENT_OK: another true
#                          local minimum
#               WRONG      good, but neither of the above: merged exponents,
#                          or no sign of a minimum
#               honest     a malfunction report (the cause line is kept in the
#                          details file)
#               -          no reference for this fit
#   exponents the final exponents, ascending
# and at the end the counts of each verdict and the slowest fit. The details
# of every fit (cause line, gradient, iterations) go to FAMILY_OUT
# (default family_results.txt in the current folder).
#
#   bench/run_family.sh [build folder] [case ...]
#
# Environment: JOBS=n runs n fits at a time (default 1; with n > 1 the wall
# times are of fits sharing the cores, so compare CPU times);
# VEQKRT_THREADS=n limits each fit's threads; TIMEOUT=s (default 300);
# METHOD=n (default 1); GRADIENT_OK (default 1e-8); FROM=<details file>
# judges the fits of an earlier run's details file again (against the
# current reference) without running them.
# Exit status: 0 when no fit is WRONG and none timed out, 1 otherwise.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
shift $(($# < 1 ? $# : 1))
exe=$build/bin/VEQ-KRT
[[ -x $exe ]] || { echo "no engine at $exe (build first)" >&2; exit 2; }
jobs=${JOBS:-1}
timeout_s=${TIMEOUT:-300}
method=${METHOD:-1}
gradient_ok=${GRADIENT_OK:-1e-8}
out=${FAMILY_OUT:-$PWD/family_results.txt}
reference=$here/family_reference.txt

all_cases() {
  local n l g letters=spdfg
  for n in 1 2 3 4 5; do
    for ((l = 0; l < n; ++l)); do
      for g in 1 2 3 4 5 6; do echo "${n}${letters:l:1}_${g}g"; done
    done
  done
}
if [[ $# -gt 0 ]]; then cases=("$@"); else mapfile -t cases < <(all_cases); fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=bench/common.sh
source "$here/common.sh"
exe=$(krt_program_folder "$exe" "$work/program")

start=${START:-auto}
# The one-Gaussian exponent of each orbital, the centre of an even-tempered
# start: the exponent of the orbital's <orbital>_1g line of the reference.
centre() {  # orbital
  awk -v c="${1}_1g" '$1 == c { print $3; exit }' "$reference"
}

fit_input() {  # n l gaussians orbital
  local c=1
  [[ $start == auto ]] || c=$(centre "$4")
  awk -v n="$1" -v l="$2" -v ng="$3" -v method="$method" -v start="$start" -v c="$c" 'BEGIN {
    printf "[FUNC]\nNUMBER OF FUNCTIONS=1\nNORMALIZED=Y\nR POWER OF FUNCTION 1=%d\n", n - 1
    printf "R SECOND POWER OF FUNCTION 1=0\nFUNCTION ALPHA EXPONENT 1=1.0\nFUNCTION BETA EXPONENT 1=0\n"
    printf "FUNCTION COEFFICIENT 1=1.0\nA VALUE 1=0\n\n"
    printf "[TRIM]\nTRIMMING TYPE=N\nFUNCTION TRIMMING RADIUS 1=0\nFUNCTION DELTA VALUE 1=0\n\n"
    printf "[GTO]\nNUMBER OF GAUSSIAN FUNCTIONS=%d\nAUTO INITIAL EXP=%s\n", ng, start == "auto" ? "Y" : "N"
    for (j = 1; j <= ng; ++j) {
      b = start == "auto" ? 1 : c * start ^ (j - (ng + 1) / 2)
      printf "R POWER OF GTO %d=%d\nGTOs INITIAL EXPONENT %d=%.10g\nGTOs EXPONENT FIXED %d=N\n", j, l, j, b, j
    }
    printf "\n[MTC]\nINITIAL MONTECARLO=N\n\n[MISC]\nCALCULATION METHOD=%d\n", method
    printf "NUMBER OF ITERATIONS=2000\nEXIT VALUE=1.0E-13\nEXIT CRITERIA=3\nGRAPH POINTS=200\n"
  }'
}

# Runs one fit in a folder of its own and leaves a summary in it.
run_fit() {  # case
  local name=$1 dir=$work/$1 letters=spdfg
  local n=${name:0:1} letter=${name:1:1} g=${name#*_}
  g=${g%g}
  local l=${letters%%"$letter"*}
  l=${#l}
  mkdir -p "$dir"
  fit_input "$n" "$l" "$g" "${name%_*}" >"$dir/fit.DAT"
  local t0 t1 status=0
  t0=$(date +%s.%N)
  (cd "$dir" && timeout -s KILL "$timeout_s" /usr/bin/time -f '%U %S' -o .cpu "$exe" fit.DAT >console.txt 2>&1 </dev/null) ||
    status=$?
  t1=$(date +%s.%N)
  local wall cpu
  wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
  cpu=$(tail -n 1 "$dir/.cpu" 2>/dev/null | awk 'NF == 2 { printf "%.2f", $1 + $2; exit } END { if (NR == 0) print "-" }')
  [[ -n $cpu ]] || cpu=-
  local outcome
  if [[ $status == 137 ]]; then
    outcome=timeout
    cpu=-
  elif [[ ! -s $dir/fit.RES ]]; then
    outcome=exit$status
  else
    local first
    first=$(head -n 1 "$dir/fit.RES" | tr -d '\r')
    case $first in
      *MALFUNCTION*) outcome=malfunction ;;
      *ERROR*) outcome=error ;;
      *) outcome=good ;;
    esac
  fi
  # Exponents (ascending) from G(r).RES: norms and graph value, then
  # exponent and coefficient of each Gaussian.
  local exps=- error=- gradient=- merged=- cause=- iters=-
  if [[ $outcome == good ]]; then
    exps=$(awk 'NR > 3 && NR % 2 == 0 { printf "%.10g\n", $1 }' "$dir/G(r).RES" | sort -g | paste -sd' ')
    error=$(tr -d '\r' <"$dir/fit.RES" | awk '/^ Final error =/ { print $4 }')
    gradient=$(tr -d '\r' <"$dir/fit.RES" | awk '
      /GRADIENT OF THE FIT ERROR/ { on = 1; getline; next }
      on && NF == 0 { on = 0 }
      on { v = $1 < 0 ? -$1 : $1; if (v > m) m = v }
      END { printf "%.3g", m }')
    # The iterations made, or "limit" when the iteration limit ended the run.
    iters=$(tr -d '\r' <"$dir/fit.RES" | awk '/^Iteration limit reached/ { print "limit"; exit }
      /iterations of the/ { for (i = 1; i <= NF; ++i) if ($i ~ /^[0-9]+$/) { print $i; exit } }')
    merged=$(echo "$exps" | awk '{ m = 1; for (i = 2; i <= NF; ++i) { d = ($i - $(i-1)) / $i; if (d < m) m = d } printf "%.2g", m }')
  elif [[ $outcome == malfunction ]]; then
    cause=$(tr -d '\r' <"$dir/fit.RES" | sed -n 4p | sed 's/^ //')
  fi
  printf '%s|%s|%s|%s|%s|%s|%s|%s|%s|%s\n' "$name" "$outcome" "$wall" "$cpu" "$error" "$merged" "$gradient" \
    "$iters" "$cause" "$exps" >"$dir/summary"
}

# The verdict of a summary against the reference minimum.
verdict() {  # summary line
  local line=$1 ref
  IFS='|' read -r name outcome wall cpu error merged gradient iters cause exps <<<"$line"
  if [[ $outcome == malfunction ]]; then echo honest; return; fi
  if [[ $outcome != good ]]; then echo "$outcome"; return; fi
  ref=$(awk -v c="$name" '$1 == c { $1 = ""; print; exit }' "$reference" 2>/dev/null || true)
  [[ -n $ref ]] || { echo -; return; }
  awk -v exps="$exps" -v ref="$ref" -v error="$error" -v merged="$merged" -v gradient="$gradient" -v iters="$iters" \
    -v ok="$gradient_ok" 'BEGIN {
    n = split(exps, e, " "); m = split(ref, r, " ")  # r[1] is the reference error
    same = (n == m - 1)
    for (i = 1; same && i <= n; ++i) { d = (e[i] - r[i + 1]) / r[i + 1]; if (d < 0) d = -d; if (d > 1e-4) same = 0 }
    if (same) { print "reference"; exit }
    stationary = (iters != "limit" && iters + 0 > 0) || gradient + 0 < ok + 0
    if (merged + 0 > 1e-2 && stationary && error + 0 >= r[1] * (1 - 1e-6)) { print "other-min"; exit }
    print "WRONG"
  }'
}

if [[ -n ${FROM:-} ]]; then
  # Judge the fits of an earlier details file again, without running them.
  for name in "${cases[@]}"; do
    mkdir -p "$work/$name"
    awk -F'|' -v c="$name" '$1 == c { print $1 "|" $2 "|" $3 "|" $4 "|" $5 "|" $6 "|" $7 "|" $8 "|" $9 "|" $10; exit }' \
      "$FROM" >"$work/$name/summary"
  done
else
  export -f run_fit fit_input centre
  export work exe timeout_s method start reference
  printf '%s\n' "${cases[@]}" | xargs -P "$jobs" -I{} bash -c 'run_fit "$1" 2>/dev/null' _ {}
fi

: >"$out"
printf '%-7s %-12s %8s %8s %-11s %-8s  %s\n' case outcome "wall s" "cpu s" verdict merged exponents
declare -A count=()
slowest=- slowest_wall=0 slowest_cpu=0 bad=0
for name in "${cases[@]}"; do
  line=$(cat "$work/$name/summary")
  v=$(verdict "$line")
  echo "$line|$v" >>"$out"
  IFS='|' read -r _ outcome wall cpu error merged gradient iters cause exps <<<"$line"
  printf '%-7s %-12s %8s %8s %-11s %-8s  %s\n' "$name" "$outcome" "$wall" "$cpu" "$v" "$merged" "$exps"
  count[$v]=$((${count[$v]:-0} + 1))
  [[ $v == WRONG || $outcome == timeout ]] && bad=1
  if awk -v a="$wall" -v b="$slowest_wall" 'BEGIN { exit !(a > b) }'; then
    slowest=$name slowest_wall=$wall slowest_cpu=$cpu
  fi
done
echo
for v in "${!count[@]}"; do printf '%-11s %3d\n' "$v" "${count[$v]}"; done | sort
echo "slowest: $slowest, $slowest_wall s wall, $slowest_cpu s cpu"
echo "details: $out (case|outcome|wall|cpu|error|merged|gradient|iterations|cause|exponents|verdict)"
exit $bad
