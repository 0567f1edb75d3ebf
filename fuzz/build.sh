#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ (beside build/).
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --parallel "${KRT_JOBS:-$(nproc)}"
