#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer), then the release build, which also proves the benchmarks compile.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
for preset in asan release; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
