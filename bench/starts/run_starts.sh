#!/bin/bash
# Runs one engine on the fits that make_starts.py wrote and prints, per fit, how it ended:
#   ./run_starts.sh BIN FITS WORK [PATTERN]
# BIN: a program folder (build/bin); each fit runs on one thread, JOBS at a time (default 3), at most LIMIT
# seconds (default 120). summary.py counts the good ends of such runs against each other.
set -u
bin=$1; fits=$2; work=$3; pat=${4:-}
jobs=${JOBS:-3}; limit=${LIMIT:-120}
mkdir -p "$work"
ls "$fits" | grep -e "$pat" | xargs -P "$jobs" -I{} bash -c '
  d="$1/{}"; mkdir -p "$d"; cp "$2/{}"/* "$d/"
  cd "$d" && VEQKRT_THREADS=1 timeout "$3" "$4/VEQ-KRT" fit.DAT > console.txt 2>&1 < /dev/null; echo $? > rc' \
  _ "$work" "$fits" "$limit" "$bin"
