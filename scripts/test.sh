#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer), then the release build, which also proves the benchmarks compile, then the
# ThreadSanitizer build of the modules that own threads (the outside-service platform, the monetization
# package).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Every tracked C++ file follows .clang-format; `clang-format -i FILE` fixes one that does not.
bash scripts/check-format.sh "${SNIPER_FORMAT_BASE:---all}"
jobs=$(nproc)
for preset in asan release; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"
