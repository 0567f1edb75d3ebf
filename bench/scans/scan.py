#!/usr/bin/env python3
"""Runs a radius scan as the window runs it, with the engine alone.

    scan.py BIN FIRST_RUN_DAT INITIAL FINAL STEPS WORK LATER_AUTO

FIRST_RUN_DAT is the fit input the window writes for a scan's first run
(trimming by a cut, one radius for every term). Radius k is
INITIAL + k (FINAL - INITIAL) / STEPS; each run after the first gets, as the
window writes it, the trimming radius, the exponents of G(r).RES of the run
before, INITIAL EXP FITTED AT RADIUS and AUTO INITIAL EXP = LATER_AUTO (N as
the window wrote it when a later run went on from the radius before alone, Y
as it writes it now, where that start runs beside the automatic ones).
LATER_AUTO "fresh" runs every radius as a first run: a fresh fit there.
The scan stops after a run that does not end well, as the window's does.
Prints one line per run: radius, wall and CPU seconds, final fit error as the
report prints it ("-" where the run did not end well) and the start kept.
"""
import os
import re
import resource
import subprocess
import sys
import time


def g15(v):
    return "%.15g" % v


def set_key(lines, key, value):
    out, found = [], False
    for line in lines:
        if line.split("=", 1)[0] == key:
            out.append(key + "=" + value)
            found = True
        else:
            out.append(line)
    if not found:
        raise SystemExit("no key " + key)
    return out


def main():
    bin_dir, first, lo, hi, steps, work, later_auto = sys.argv[1:8]
    lo, hi, steps = float(lo), float(hi), int(steps)
    lines = open(first, encoding="utf-8").read().splitlines()
    n_terms = int(next(l for l in lines if l.startswith("NUMBER OF FUNCTIONS=")).split("=")[1])
    n_gauss = int(next(l for l in lines if l.startswith("NUMBER OF GAUSSIAN FUNCTIONS=")).split("=")[1])
    os.makedirs(work, exist_ok=True)
    before = None
    for k in range(steps + 1):
        radius = lo + k * (hi - lo) / steps if k < steps else hi
        run = list(lines)
        for i in range(1, n_terms + 1):
            run = set_key(run, "FUNCTION TRIMMING RADIUS %d" % i, g15(radius))
        if before is not None and later_auto != "fresh":
            gr = open(os.path.join(work, "G(r).RES"), encoding="utf-8").read().split("\n")
            for j in range(1, n_gauss + 1):
                run = set_key(run, "GTOs INITIAL EXPONENT %d" % j, gr[1 + 2 * j].strip())
            run = set_key(run, "AUTO INITIAL EXP ", later_auto)
            at = run.index("AUTO INITIAL EXP =" + later_auto)
            run.insert(at + 1, "INITIAL EXP FITTED AT RADIUS=" + g15(before))
        with open(os.path.join(work, "scan.DAT"), "w", encoding="utf-8") as f:
            f.write("\n".join(run) + "\n")
        with open(os.path.join(work, "run%d.DAT" % (k + 1)), "w", encoding="utf-8") as f:
            f.write("\n".join(run) + "\n")
        for name in ("scan.RES", "G(r).RES"):
            if os.path.exists(os.path.join(work, name)):
                os.remove(os.path.join(work, name))
        c0 = resource.getrusage(resource.RUSAGE_CHILDREN)
        t0 = time.monotonic()
        with open(os.path.join(work, "console%d.txt" % (k + 1)), "w") as out:
            subprocess.run([os.path.join(bin_dir, "VEQ-KRT"), "scan.DAT"], cwd=work, stdout=out,
                           stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        wall = time.monotonic() - t0
        c1 = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = (c1.ru_utime - c0.ru_utime) + (c1.ru_stime - c0.ru_stime)
        report = open(os.path.join(work, "scan.RES"), encoding="utf-8", errors="replace").read()
        with open(os.path.join(work, "res%d.RES" % (k + 1)), "w", encoding="utf-8") as f:
            f.write(report)
        good = "MALFUNCTION" not in report.split("\n", 1)[0] and "ERROR" not in report.split("\n", 1)[0]
        m = re.search(r"^ *(?:Final error|Error final) *= *(\S+)", report, re.M)
        error = m.group(1) if good and m else "-"
        kept = re.search(r"^ *(?:Start kept|Punto de partida conservado): *(.*?)\s*$", report, re.M)
        kept = kept.group(1) if kept else ("from the radius before" if k > 0 and good else "-")
        print("%-12s %8.2f %8.2f  %-24s %s" % (g15(radius), wall, cpu, error, kept), flush=True)
        if not good and later_auto != "fresh":
            break
        before = radius


if __name__ == "__main__":
    main()
