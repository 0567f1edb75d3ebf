#!/usr/bin/env bash
# The cost of the everyday fits from automatic exponents, one engine against
# another: each fit runs as a whole process on the fast path (every core), the
# two engines one after the other on the same input, fit after fit, REPEAT
# times each (default 1; the lowest wall time is kept, with the CPU time of
# that run), killed after LIMIT seconds (default 300).
#
#   bench/automatic/run_cost.sh OLD_BIN NEW_BIN [WORK]
#
# OLD_BIN, NEW_BIN: program folders (build/bin). METHODS="1 3 5" picks the
# methods (default 1; see make_fits.py). Per fit it prints the wall and CPU
# seconds of each engine, their ratios (new / old) and whether the final fit
# errors of the two reports agree to their last printed digit; then the totals.
# Run it on an otherwise idle machine: the wall times are the point.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
old=$(cd "$1" && pwd); new=$(cd "$2" && pwd)
work=${3:-$(mktemp -d)}
repeat=${REPEAT:-1}; limit=${LIMIT:-300}
mkdir -p "$work"
python3 "$here/make_fits.py" "$work/fits" "${METHODS:-1}" >/dev/null

# Runs engine folder $1 on fit $2 in $3; prints "wall cpu" of the fastest of
# REPEAT runs.
run() {
  local bin=$1 fit=$2 dir=$3 best="" k
  for ((k = 0; k < repeat; ++k)); do
    rm -rf "$dir"; mkdir -p "$dir"; cp "$work/fits/$fit/fit.DAT" "$dir/"
    local t0 t1
    t0=$(date +%s.%N)
    (cd "$dir" && env -u VEQKRT_REFERENCE -u VEQKRT_THREADS /usr/bin/time -f '%U %S' -o cpu \
       timeout "$limit" "$bin/VEQ-KRT" fit.DAT >console.txt 2>&1 </dev/null) || true
    t1=$(date +%s.%N)
    local line
    line=$(awk -v a="$t0" -v b="$t1" 'END { printf "%.3f %.3f", b - a, $1 + $2 }' "$dir/cpu")
    if [[ -z $best ]] || awk -v x="${line% *}" -v y="${best% *}" 'BEGIN { exit !(x < y) }'; then best=$line; fi
  done
  echo "$best"
}

# The final fit error as the report prints it ("-" when the run left none).
final_error() {
  awk '/^ *(Final error|Error final) *=/ { print $NF; found = 1 } END { if (!found) print "-" }' "$1/fit.RES" 2>/dev/null || echo -
}

printf '%-18s %9s %9s %6s %9s %9s %6s  %s\n' fit old-wall new-wall ratio old-cpu new-cpu ratio errors
tw_old=0; tw_new=0; tc_old=0; tc_new=0
for fit in $(ls "$work/fits"); do
  read -r w_old c_old < <(run "$old" "$fit" "$work/old/$fit")
  read -r w_new c_new < <(run "$new" "$fit" "$work/new/$fit")
  e_old=$(final_error "$work/old/$fit"); e_new=$(final_error "$work/new/$fit")
  same=$([[ $e_old == "$e_new" ]] && echo same || echo "DIFFER $e_old $e_new")
  awk -v f="$fit" -v wo="$w_old" -v wn="$w_new" -v co="$c_old" -v cn="$c_new" -v s="$same" \
    'BEGIN { printf "%-18s %9.2f %9.2f %6.2f %9.2f %9.2f %6.2f  %s\n", f, wo, wn, wn / wo, co, cn, cn / (co > 0 ? co : 1), s }'
  tw_old=$(awk -v a="$tw_old" -v b="$w_old" 'BEGIN { print a + b }'); tw_new=$(awk -v a="$tw_new" -v b="$w_new" 'BEGIN { print a + b }')
  tc_old=$(awk -v a="$tc_old" -v b="$c_old" 'BEGIN { print a + b }'); tc_new=$(awk -v a="$tc_new" -v b="$c_new" 'BEGIN { print a + b }')
done
awk -v wo="$tw_old" -v wn="$tw_new" -v co="$tc_old" -v cn="$tc_new" \
  'BEGIN { printf "%-18s %9.2f %9.2f %6.2f %9.2f %9.2f %6.2f\n", "total", wo, wn, wn / wo, co, cn, cn / co }'
