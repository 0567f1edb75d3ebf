#!/usr/bin/env bash
# Installs what is missing, builds, and runs the engine on the bundled example
# fit, then prints its report.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
tools/build.sh -DKRT_SANITIZER_TESTS=OFF
work=$(mktemp -d)
cp data/examples/slater1s.DAT "$work/"
echo "Running build/bin/VEQ-KRT on $work/slater1s.DAT"
build/bin/VEQ-KRT "$work/slater1s.DAT" </dev/null || true
echo
echo "---- $work/slater1s.RES ----"
cat "$work/slater1s.RES"
