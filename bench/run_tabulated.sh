#!/usr/bin/env bash
# What integrals with tabulated data cost, as CPU ratios of tables that hold
# the same rows written differently, measured side by side in one run.
#
# Every fit: 3 s-type Gaussians of initial exponents 0.1, 1 and 10, no
# trimming, the reference function given as a table.
#   e3001    e^(-r) and its slope on r = 0, 0.01, ..., 30, Taylor to its end
#   e10001   the same on r = 0, 0.003, ..., 30
#   e1M      the same on r = 0, 3e-5, ..., 29.99997 (a million rows),
#            0 iterations (coefficients only)
#   lorentz  1/(1 + r^2) on r = 0, 1/30, ..., 299/30 (300 rows), 0 iterations
#   log      e^(-r) on r = 1e-4 * 1.01^i, i = 0..1266, Taylor to its end
# Each table is written in two ways, and each ratio is the CPU of the first
# over that of the second (goal: at most 1.5):
#   e3001, e10001, e1M:  every number "%e" (7 digits)  over  "%.17g"
#   e1M radii:           radii "%e", values and slopes "%.17e"  over  "%.17g"
#   lorentz:             slopes 0  over  the true slopes
#   log:                 the logarithmic grid  over  e3001 in "%.17g"
# Each run's fit error is printed beside its CPU, so that a ratio is read
# together with the fits it compares. The 300-row fits take a few hundredths
# of a second: each is run ten times and the CPU of all ten given.
#
#   bench/run_tabulated.sh [build folder] [other build folder]
#
# The build folder defaults to build/. With a second one, every "%.17g" run
# (and the true-slope run) is made with both engines and the CPU ratio of
# the first engine over the second is printed too. The fast path runs as
# the program does by default; VEQKRT_THREADS=n limits its threads.
# Exit status: 0 when every run ended with exit status 0, 1 otherwise.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
other=${2:-}
[[ -n $other ]] && other=$(cd "$other" && pwd)
exe=$build/bin/VEQ-KRT
[[ -x $exe ]] || { echo "no engine at $exe (build first)" >&2; exit 2; }
if [[ -n $other ]]; then
  other_exe=$other/bin/VEQ-KRT
  [[ -x $other_exe ]] || { echo "no engine at $other_exe" >&2; exit 2; }
fi

# shellcheck source=bench/common.sh
source "$here/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
exe=$(krt_program_folder "$exe" "$work/program")
lng=$work/program/language.lng
[[ -n $other ]] && other_exe=$(krt_program_folder "$other_exe" "$work/other")
# The report's fit errors follow messages 1019 ("Initial error") and 1020
# ("Final error"); a run of 0 iterations reports the initial one only.
mapfile -t error_labels < <(krt_messages "$lng" 1020 1019)

# table FILE ROWS FORMAT-R FORMAT-F FORMAT-S GRID FUNCTION [ZERO-SLOPES]
#   GRID: "step H" (r = (i - 1) H) or "log R0 Q" (r = R0 Q^(i - 1));
#   FUNCTION: "exp" (e^-r) or "lorentz" (1/(1 + r^2)).
table() {
  local file=$1 rows=$2 fr=$3 ff=$4 fs=$5 grid=$6 fn=$7 zero=${8:-0}
  awk -v n="$rows" -v fr="$fr" -v ff="$ff" -v fs="$fs" -v grid="$grid" -v fn="$fn" -v zero="$zero" 'BEGIN {
    split(grid, g, " ")
    print n
    for (i = 0; i < n; ++i) {
      r = g[1] == "step" ? i * g[2] : g[2] * g[3] ^ i
      if (fn == "exp") { f = exp(-r); s = -f } else { f = 1 / (1 + r * r); s = -2 * r * f * f }
      if (zero) s = 0
      printf fr " " ff " " fs " 0\n", r, f, s
    }
  }' >"$file"
}

# make NAME ROWS FORMAT-R FORMAT-F FORMAT-S GRID FUNCTION ZERO-SLOPES ITERATIONS
make_case() {
  local dir=$work/$1
  mkdir -p "$dir"
  table "$dir/$1.txt" "$2" "$3" "$4" "$5" "$6" "$7" "$8"
  krt_tabulated_input "$dir/$1.DAT" "$1.txt" "$9"
}

to_end=500
make_case e3001_e 3001 %e %e %e "step 0.01" exp 0 $to_end
make_case e3001_g 3001 %.17g %.17g %.17g "step 0.01" exp 0 $to_end
make_case e10001_e 10001 %e %e %e "step 0.003" exp 0 $to_end
make_case e10001_g 10001 %.17g %.17g %.17g "step 0.003" exp 0 $to_end
make_case e1M_e 1000000 %e %e %e "step 3e-5" exp 0 0
make_case e1M_g 1000000 %.17g %.17g %.17g "step 3e-5" exp 0 0
make_case e1M_re 1000000 %e %.17e %.17e "step 3e-5" exp 0 0
make_case lorentz_0 300 %.17g %.17g %.17g "step 0.033333333333333333" lorentz 1 0
make_case lorentz_s 300 %.17g %.17g %.17g "step 0.033333333333333333" lorentz 0 0
make_case log 1267 %.17g %.17g %.17g "log 1e-4 1.01" exp 0 $to_end

failed=0
declare -A cpu error
# run KEY EXE CASE [TIMES]: CPU seconds of TIMES runs (default 1) into
# cpu[KEY], the final fit error into error[KEY].
run() {
  local key=$1 engine=$2 name=$3 times=${4:-1} dir=$work/$3 total=0 k
  for ((k = 0; k < times; ++k)); do
    rm -f "$dir/$name.RES"
    krt_run "$engine" "$dir" "$name" fast "$dir/cpu" >/dev/null
    [[ $(cat "$dir/.status") == 0 ]] || failed=1
    total=$(awk -v t="$total" '{ print t + $1 + $2 }' "$dir/cpu")
  done
  cpu[$key]=$(awk -v t="$total" 'BEGIN { printf "%.2f", t }')
  # The report's lines may end in blanks and a carriage return: the number
  # is the last field once the return is gone.
  error[$key]=$(awk -v final="${error_labels[0]}" -v initial="${error_labels[1]}" '
    { sub(/\r$/, "") } index($0, final) { f = $NF } index($0, initial) { i = $NF } END { print f != "" ? f : i }' \
    "$dir/$name.RES" 2>/dev/null)
  : "${error[$key]:=-}"
}

times_of() {  # case
  [[ $1 == lorentz_* ]] && echo 10 || echo 1
}

cases=(e3001_e e3001_g e10001_e e10001_g e1M_e e1M_g e1M_re lorentz_0 lorentz_s log)
for name in "${cases[@]}"; do run "$name" "$exe" "$name" "$(times_of "$name")"; done
if [[ -n $other ]]; then
  for name in e3001_g e10001_g e1M_g lorentz_s; do run "other:$name" "$other_exe" "$name" "$(times_of "$name")"; done
fi

echo "cores: $(nproc)   fast-path threads: ${VEQKRT_THREADS:-all}   CPU in seconds (user + system)"
printf '%-24s %10s %24s %10s %24s %8s\n' ratio "CPU" "fit error" "CPU" "fit error" ratio
ratio() {  # label key-a key-b
  printf '%-24s %10s %24s %10s %24s %8s\n' "$1" "${cpu[$2]}" "${error[$2]}" "${cpu[$3]}" "${error[$3]}" \
    "$(awk -v a="${cpu[$2]}" -v b="${cpu[$3]}" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"
}
ratio "e3001 %e / %.17g" e3001_e e3001_g
ratio "e10001 %e / %.17g" e10001_e e10001_g
ratio "e1M %e / %.17g" e1M_e e1M_g
ratio "e1M radii %e / %.17g" e1M_re e1M_g
ratio "lorentz slopes 0 / true" lorentz_0 lorentz_s
ratio "log grid / e3001 %.17g" log e3001_g
if [[ -n $other ]]; then
  echo
  echo "this engine over $other_exe"
  for name in e3001_g e10001_g e1M_g lorentz_s; do ratio "$name" "$name" "other:$name"; done
fi
exit $failed
