#!/usr/bin/env bash
# Prints the line coverage of engine/ and game/ from the counters a coverage build's tests left behind, and
# writes the HTML report. Run by the `coverage` target (cmake --workflow --preset coverage runs it all):
#   coverage-report.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=${1:?build folder}
source=${2:?source folder}
if ! command -v lcov >/dev/null 2>&1; then
    echo "coverage: lcov is not installed (scripts/setup.sh installs it)" >&2
    exit 1
fi
out="$build/lcov"
mkdir -p "$out"
lcov --quiet --capture --directory "$build" --base-directory "$source" --output-file "$out/all.info" \
    --ignore-errors gcov,source 2>/dev/null
for part in engine game; do
    lcov --quiet --extract "$out/all.info" "$source/$part/*" --output-file "$out/$part.info"
    # "lines......: 83.1% (1234 of 1485 lines)"
    summary=$(lcov --summary "$out/$part.info" 2>&1 | grep -E '^ *lines' | sed -E 's/^ *lines\.*: *//')
    echo "coverage: $part lines $summary"
done
if command -v genhtml >/dev/null 2>&1; then
    lcov --quiet --add-tracefile "$out/engine.info" --add-tracefile "$out/game.info" --output-file "$out/ours.info"
    genhtml --quiet --prefix "$source" --output-directory "$out/html" "$out/ours.info" >/dev/null
    echo "coverage: report in $out/html/index.html"
fi
