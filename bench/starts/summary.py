#!/usr/bin/env python3
"""Counts the good ends at the best error of runs of run_starts.sh: python3 summary.py WORK...

A fit ends well at the best when it exits 0, no two final exponents lie within 1 % of each other, and its final
error is within 1 % of the lowest such end of that orbital, grid and count in any WORK given (with or without
the Monte Carlo search). Prints each WORK's count and the fits it does not end well at the best."""
import os, re, sys


def outcome(d):
    try:
        rc = int(open(os.path.join(d, 'rc')).read().strip() or -1)
        text = open(os.path.join(d, 'fit.RES'), errors='replace').read()
    except OSError:
        return None
    m = re.search(r'Final error\s*=\s*(\S+)', text)
    error = float(m.group(1)) if m and rc == 0 else None
    n = int(re.search(r'_n(\d+)', d).group(1))
    try:
        vals = open(os.path.join(d, 'G(r).RES')).read().split()
        exps = [float(v) for v in vals[3:3 + 2 * n:2]]
    except (OSError, ValueError):
        exps = []
    merged = any(abs(a / b - 1) < 0.01 for i, a in enumerate(exps) for b in exps[i + 1:] if b > 0)
    return error if rc == 0 and not merged else None


works = sys.argv[1:]
ends = {w: {f: outcome(os.path.join(w, f)) for f in sorted(os.listdir(w))} for w in works}
best = {}
for w in works:
    for f, e in ends[w].items():
        if e is not None:
            k = f.replace('_mc', '')
            best[k] = min(best.get(k, e), e)
for w in works:
    bad = [f for f, e in ends[w].items() if e is None or e > best.get(f.replace('_mc', ''), 0) * 1.01]
    print(f'{w}: {len(ends[w]) - len(bad)} of {len(ends[w])} good at the best')
    print('  not: ' + ' '.join(bad))
