#!/usr/bin/env bash
# Everyday fits, timed as whole processes on the fast path:
#   - Taylor from automatic exponents, r^n exp(-r) with six Gaussians:
#     f_taylor_6s (n = 0, s-type Gaussians) and g_taylor_6p (n = 1, p-type);
#   - the batch of bench/batch/*.DAT (single-orbital Taylor fits, each started
#     from the exponents its own first fit converged to, times 1.1 and 1/1.1
#     alternately), run one after another;
#   - b_mc_powell (a Monte Carlo search, then one Powell iteration), and the
#     trial rate of its search (trials divided by the "Monte Carlo time" of
#     the report of the same input with 0 iterations, the search alone).
# Every output file (the report without its time lines, the run folder's
# name replaced) is checked against bench/everyday.sha256, the outputs of the
# reference path (VEQKRT_REFERENCE=1) recorded with --record.
#
#   bench/run_everyday.sh [--record] [build folder]
#
# Two cores: taskset -c 0,1 env VEQKRT_THREADS=2 bench/run_everyday.sh
# Exit status: 0 when every output matched, 1 otherwise.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
record=0
if [[ ${1:-} == --record ]]; then
  record=1
  shift
fi
build=$(cd "${1:-$here/../build}" && pwd)
exe=$build/bin/VEQ-KRT
sums=$here/everyday.sha256
[[ -x $exe ]] || { echo "no engine at $exe (build first)" >&2; exit 2; }

# shellcheck source=bench/common.sh
source "$here/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
exe=$(krt_program_folder "$exe" "$work/program")
lng=$work/program/language.lng
krt_time_labels "$lng"
run_dir=$work/run

# Checksums of a finished run's files: "<case>/<file> <sha256>" lines.
checksums() {  # case
  local name=$1 f
  for f in $(cd "$run_dir" && ls -A | sort); do
    [[ $f == console.txt || $f == .status || $f == "$name.DAT" ]] && continue
    printf '%s/%s %s\n' "$name" "$f" "$(krt_strip_times "$run_dir/$f" "$run_dir" | sha256sum | cut -d' ' -f1)"
  done
  printf '%s/exit %s\n' "$name" "$(cat "$run_dir/.status")"
}

# Runs one input file in the run folder; wall-clock and CPU seconds on stdout.
run_one() {  # path to .DAT [nosums: leave the run out of the checksums]
  local dat=$1 name
  name=$(basename "$dat" .DAT)
  rm -rf "$run_dir"
  mkdir -p "$run_dir"
  cp "$dat" "$run_dir/"
  local wall
  wall=$(krt_run "$exe" "$run_dir" "$name" "$([[ $record == 1 ]] && echo reference || echo fast)" "$run_dir/.cpu")
  # /usr/bin/time notes a non-zero exit on the first line.
  tail -n 1 "$run_dir/.cpu" >"$work/cpu"
  rm -f "$run_dir/.cpu"
  [[ ${2:-} == nosums ]] || checksums "$name" >>"$work/sums"
  awk -v a="$wall" -v c="$(cat "$work/cpu")" 'BEGIN { split(c, u, " "); printf "%.2f %.2f\n", a, u[1] + u[2] }'
}

: >"$work/sums"
echo "cores: $(nproc)   threads: ${VEQKRT_THREADS:-all}   path: $([[ $record == 1 ]] && echo reference || echo fast)"
printf '%-28s %10s %10s  %s\n' case "wall s" "cpu s" note

for name in f_taylor_6s g_taylor_6p; do
  read -r wall cpu < <(run_one "$here/$name.DAT")
  printf '%-28s %10s %10s  exit %s\n' "$name" "$wall" "$cpu" "$(cat "$run_dir/.status")"
done

batch_wall=0
batch_cpu=0
batch_n=0
for dat in "$here"/batch/*.DAT; do
  read -r wall cpu < <(run_one "$dat")
  batch_wall=$(awk -v a="$batch_wall" -v b="$wall" 'BEGIN { printf "%.2f", a + b }')
  batch_cpu=$(awk -v a="$batch_cpu" -v b="$cpu" 'BEGIN { printf "%.2f", a + b }')
  batch_n=$((batch_n + 1))
done
printf '%-28s %10s %10s  %d fits\n' "batch (one after another)" "$batch_wall" "$batch_cpu" "$batch_n"

read -r wall cpu < <(run_one "$here/b_mc_powell.DAT")
printf '%-28s %10s %10s  exit %s\n' b_mc_powell "$wall" "$cpu" "$(cat "$run_dir/.status")"
sed 's/^NUMBER OF ITERATIONS=.*/NUMBER OF ITERATIONS=0/' "$here/b_mc_powell.DAT" >"$work/b_mc_search.DAT"
read -r wall cpu < <(run_one "$work/b_mc_search.DAT" nosums)
trials=$(awk -F= '$1 == "POINTS NUMBER" { print $2 + 0 }' "$here/b_mc_powell.DAT")
# The Monte Carlo time line (message 1256, the second time label) gives the
# search's seconds.
mc_label=${time_labels[1]}
# Its form is "[<h> H] [<m> '] <s> ''".
mc_time=$(tr -d '\r' <"$run_dir/b_mc_search.RES" | awk -v l="$mc_label" 'index($0, l) == 1 {
    n = split(substr($0, length(l) + 1), a, " "); t = 0
    for (i = 1; i < n; ++i) {
      if (a[i + 1] == "H") t += a[i] * 3600
      if (a[i + 1] == "\047") t += a[i] * 60
      if (a[i + 1] == "\047\047") t += a[i]
    }
    print t
  }')
rate=$(awk -v n="$trials" -v t="$mc_time" 'BEGIN { if (t > 0) printf "%.0f", n / t; else print "-" }')
printf '%-28s %10s %10s  %s trials/s (%s trials in %s s)\n' "b_mc_powell search alone" "$wall" "$cpu" "$rate" "$trials" "$mc_time"

if [[ $record == 1 ]]; then
  cp "$work/sums" "$sums"
  echo "recorded $(wc -l <"$sums") checksums in $sums"
  exit 0
fi
if diff <(sort "$sums") <(sort "$work/sums") >"$work/diff"; then
  echo "outputs: identical to the recorded reference outputs"
  exit 0
fi
echo "outputs: DIFFERENT from the recorded reference outputs:"
grep '^>' "$work/diff" | cut -c3- | cut -d' ' -f1 | sed 's/^/  /'
exit 1
