#!/usr/bin/env bash
# What the refusal of a long tabulated data file costs: a million rows of
# exp(-r) and its slope on r = 0, 1e-5, ..., 9.99999, the radius of row 10
# typed as the radius of row 9 (0.00008 twice), its values its own.
#   typo_look   radii printf "%.5f", values "%.8e": the typed pair stands
#               still as rounding would leave it and F goes on through it,
#               so the advice on a radius written twice reads every row
#               after it before it says that the table holds the radius
#               twice;
#   typo_e      every number printf "%e": the radii step by many units of
#               their last digit next to the pair, and the refusal reads no
#               row after it;
#   last_row    the %.5f table without the typo, its last row not a number:
#               the cost of reading the rows to a refusal, for comparison.
# For each engine it prints wall-clock and CPU seconds, peak memory and,
# where valgrind is on the PATH, the instructions the engine executes
# (callgrind; tens of seconds a run), then whether the two engines' reports
# are the same.
#
#   bench/run_refusal.sh [build folder] [other build folder]
#
# A folder is a build folder (the engine in its bin/) or a program folder
# (the engine in it); the first defaults to build/. Exit status: 0 when
# every report is the same on both engines (or there is one engine), 1
# otherwise.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
engines=()
for folder in "${1:-$here/../build}" ${2:+"$2"}; do
  folder=$(cd "$folder" && pwd)
  if [[ -x $folder/bin/VEQ-KRT ]]; then
    engines+=("$folder/bin/VEQ-KRT")
  elif [[ -x $folder/VEQ-KRT ]]; then
    engines+=("$folder/VEQ-KRT")
  else
    echo "no engine in $folder or $folder/bin (build first)" >&2
    exit 2
  fi
done

# shellcheck source=bench/common.sh
source "$here/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# table FILE FORMAT-R FORMAT-F TYPO(0/1) LAST-ROW-WORD(0/1)
table() {
  awk -v fr="$2" -v ff="$3" -v typo="$4" -v word="$5" 'BEGIN {
    n = 1000000
    print n
    for (i = 0; i < n; ++i) {
      r = i / 100000
      f = exp(-r)
      if (word && i == n - 1) { print "x 0 0 0"; continue }
      printf fr " " ff " " ff " 0\n", (typo && i == 9) ? (i - 1) / 100000 : r, f, -f
    }
  }' >"$1"
}

cases=(typo_look typo_e last_row)
mkdir -p "$work/tables"
table "$work/tables/typo_look.txt" %.5f %.8e 1 0
table "$work/tables/typo_e.txt" %e %e 1 0
table "$work/tables/last_row.txt" %.5f %.8e 0 1

echo "cores: $(nproc)"
printf '%-10s %-44s %8s %8s %8s %14s\n' case engine "wall s" "cpu s" "peak MB" instructions
for name in "${cases[@]}"; do
  for k in "${!engines[@]}"; do
    dir=$work/$k/$name
    mkdir -p "$dir"
    cp "$work/tables/$name.txt" "$dir/"
    krt_tabulated_input "$dir/$name.DAT" "$name.txt" 0
    exe=${engines[$k]}
    (cd "$dir" && /usr/bin/time -f '%e %U %S %M' -o .time "$exe" "$name.DAT" >console.txt 2>&1 </dev/null) || true
    read -r wall user sys peak < <(tail -n 1 "$dir/.time")
    instructions=-
    if command -v valgrind >/dev/null; then
      # The engine ends with status 1 on a refusal; valgrind passes it on.
      instructions=$({ cd "$dir" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$exe" "$name.DAT" 2>&1 \
        >/dev/null </dev/null || true; } | awk '/Collected :/ { print $NF }')
    fi
    printf '%-10s %-44s %8.2f %8.2f %8.1f %14s\n' "$name" "$exe" "$wall" \
      "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" \
      "$instructions"
  done
done

status=0
if [[ ${#engines[@]} == 2 ]]; then
  for name in "${cases[@]}"; do
    if cmp -s "$work/0/$name/$name.RES" "$work/1/$name/$name.RES"; then
      echo "$name: the same report on both engines"
    else
      echo "$name: the reports differ"
      diff "$work/0/$name/$name.RES" "$work/1/$name/$name.RES" || true
      status=1
    fi
  done
fi
exit $status
