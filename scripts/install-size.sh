#!/bin/sh
# What a player installs, and whether it fits the budget: the two programs (stripped, as a package ships
# them), the generated textures and meshes, the generated sounds and the data files.
#   scripts/install-size.sh [BUILD_DIR] [BUDGET_MB]     (defaults: build/release, 150)
# Prints one line per part and the total in MiB; exits 1 when the total is over the budget, 2 when a part
# is missing (build the preset first).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
budget=${2:-150}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bytes() { du -sb "$@" | awk '{s += $1} END {print s}'; }
total=0
line() {
    total=$((total + $2))
    awk -v name="$1" -v b="$2" 'BEGIN {printf "%-28s %8.1f MiB\n", name, b / 1048576}'
}

for part in bin/sniper bin/sniper-headless art/textures art/meshes sounds; do
    if [ ! -e "$build/$part" ]; then
        echo "install-size: $build/$part is missing; build the preset first" >&2
        exit 2
    fi
done
for program in sniper sniper-headless; do
    strip -o "$work/$program" "$build/bin/$program" 2>/dev/null || cp "$build/bin/$program" "$work/$program"
    line "program $program" "$(bytes "$work/$program")"
done
line "generated textures" "$(bytes "$build/art/textures")"
line "generated meshes" "$(bytes "$build/art/meshes" "$build/art/art.json")"
line "generated sounds" "$(bytes "$build/sounds")"
line "data files" "$(bytes "$here/assets")"
awk -v b="$total" -v budget="$budget" 'BEGIN {
    printf "%-28s %8.1f MiB (budget %d MiB)\n", "total", b / 1048576, budget
    exit (b > budget * 1048576) ? 1 : 0
}'
