#!/usr/bin/env bash
# The cost and the ends of radius scans from automatic exponents, one build
# against another, each run of a scan a whole engine process on the fast path
# (every core), the scans one after another:
#   - Ne 2s (its 28 primitives) by 4 s Gaussians, 1.78427 -> 3.56854 in 4 steps;
#   - a 3s Slater sum by 4, 16.6724 -> 8.33622 in 4 steps, downward.
# The old build's runs after the first are written as its window wrote them
# (AUTO INITIAL EXP N: from the radius before alone), the new build's as the
# window writes them now (AUTO INITIAL EXP Y beside the exponents of the radius
# before: three starts). A fresh automatic fit at each radius (new build) is
# the yardstick of both the fit error and the time.
#
#   bench/scans/run_scan_cost.sh OLD_BIN NEW_BIN [WORK]
#
# OLD_BIN, NEW_BIN: program folders (build/bin, with language.lng). Per scan
# and radius it prints wall and CPU seconds and the final fit error of each
# ("-": the run did not end well, and the scan stopped there), and the new
# run's start kept. Run it on an otherwise idle machine: the wall times are
# the point.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
old=$(cd "$1" && pwd); new=$(cd "$2" && pwd)
work=${3:-$(mktemp -d)}
mkdir -p "$work"

scan() {  # name first-run initial final steps
  local name=$1 dat=$here/$2
  echo "== $name: $3 -> $4 in $5 steps"
  mkdir -p "$work/$name"
  python3 "$here/scan.py" "$old" "$dat" "$3" "$4" "$5" "$work/$name/old" N >"$work/$name/old.txt"
  python3 "$here/scan.py" "$new" "$dat" "$3" "$4" "$5" "$work/$name/new" Y >"$work/$name/new.txt"
  python3 "$here/scan.py" "$new" "$dat" "$3" "$4" "$5" "$work/$name/fresh" fresh >"$work/$name/fresh.txt"
  printf '%-10s | %7s %7s %-22s | %7s %7s %-22s | %7s %-22s | %s\n' radius old-wall old-cpu old-error \
    new-wall new-cpu new-error fresh-w fresh-error "new: start kept"
  python3 - "$work/$name" <<'PY'
import sys
d = sys.argv[1]
def rows(f):
    out = []
    for line in open(f"{d}/{f}.txt"):
        p = line.split(None, 4)
        out.append((p[0], p[1], p[2], p[3], p[4].strip() if len(p) > 4 else ""))
    return out
old, new, fresh = rows("old"), rows("new"), rows("fresh")
for k, f in enumerate(fresh):
    o = old[k] if k < len(old) else ("", "", "", "(stopped)", "")
    n = new[k] if k < len(new) else ("", "", "", "(stopped)", "")
    print("%-10s | %7s %7s %-22s | %7s %7s %-22s | %7s %-22s | %s" % (f[0], o[1], o[2], o[3], n[1], n[2], n[3], f[1], f[3], n[4]))
tot = lambda rs, i: sum(float(r[i]) for r in rs[1:])
print("later runs: old wall %.2f cpu %.2f | new wall %.2f cpu %.2f | fresh wall %.2f cpu %.2f (runs each ran)"
      % (tot(old, 1), tot(old, 2), tot(new, 1), tot(new, 2), tot(fresh, 1), tot(fresh, 2)))
PY
}

scan ne2s ne2s_by_4.DAT 1.78427 3.56854 4
scan s3 s3_by_4.DAT 16.6724 8.33622 4
