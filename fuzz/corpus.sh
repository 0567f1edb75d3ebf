#!/usr/bin/env bash
# Runs every fuzz target once over each input of its corpus in fuzz/corpus
# (seconds; no fuzzing). Fails on any crash, hang or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz/build.sh
for d in fuzz/corpus/*/; do
  t=$(basename "$d")
  echo "fuzz_$t: $(ls "$d" | wc -l) inputs"
  "build-fuzz/fuzz_$t" -timeout=10 -rss_limit_mb=2048 "$d"* >"build-fuzz/fuzz_$t.corpus.log" 2>&1 ||
    { cat "build-fuzz/fuzz_$t.corpus.log"; exit 1; }
done
