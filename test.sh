#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
tools/build.sh -DKRT_SANITIZER_TESTS=ON
# Every fuzz target over its seed corpus once (no fuzzing: fuzz/run.sh).
fuzz/corpus.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
