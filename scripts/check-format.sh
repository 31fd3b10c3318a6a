#!/usr/bin/env bash
# Checks that C++ files follow .clang-format, without changing them:
#   scripts/check-format.sh            files changed since the merge base with main
#   scripts/check-format.sh BASE       files changed since BASE (a commit, branch or tag)
#   scripts/check-format.sh --all      every tracked .cpp and .h
# scripts/test.sh checks the whole tree (SNIPER_FORMAT_BASE=BASE narrows it to a change). Exit 1 lists the files;
# `clang-format -i FILE` fixes one.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
    echo "check-format: clang-format is not installed (scripts/setup.sh installs it)" >&2
    exit 1
fi
if [ "${1:-}" = "--all" ]; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    base=${1:-$(git merge-base HEAD main 2>/dev/null || echo HEAD)}
    mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h')
fi
bad=()
for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then bad+=("$file"); fi
done
if [ ${#bad[@]} -ne 0 ]; then
    echo "check-format: ${#bad[@]} of ${#files[@]} files differ from .clang-format:" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
