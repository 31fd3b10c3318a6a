#!/usr/bin/env bash
# Lets the autoplay bot play every level layout (and the defend level) with seeds 1 to 5 from a fresh store
# each, with the starting rifle, and prints one line per run and a table: wins, losses, the median game time
# of a level and the enemy shots fired. Every layout must be won with at least 4 of the 5 seeds.
#   scripts/bot-layouts.sh                 every layout of mission 1, seeds 1-5
#   MISSION=3 scripts/bot-layouts.sh       the layouts as mission 3 plays them (tougher enemies)
#   LAYOUTS="4 10" SEEDS="1 2" scripts/bot-layouts.sh
# Needs a release build (build/release/bin/sniper-headless).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${HEADLESS:-$root/build/release/bin/sniper-headless}"
mission="${MISSION:-1}"
seeds="${SEEDS:-1 2 3 4 5}"
count=$(grep -c '"levels/layouts/layout' "$root/assets/levels/gameplay.json" || true)
layouts="${LAYOUTS:-$(seq -s ' ' 1 "$count") defend}"
jobs="${JOBS:-4}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

scene_of() {  # the map scene of mission level $1 (defend: its own map)
    if [ "$1" = defend ]; then echo "Sniper Level Defend"; return; fi
    grep -o '"SceneName": "[^"]*"' "$root/assets/levels/missions/mission$mission.json" | sed -n "${1}p" |
        cut -d'"' -f4
}

run_one() {  # layout seed
    local layout="$1" seed="$2" dir="$work/$1-$2" prefs
    mkdir -p "$dir/data"
    if [ "$layout" = defend ]; then
        prefs="\"DS_DefendMissionLevelKey\": 1, \"DS_CURRENT_MISSION\": $mission, \"DS_CURRENT_MISSION_LEVEL\": 1"
    else
        prefs="\"DS_CURRENT_MISSION\": $mission, \"DS_CURRENT_MISSION_LEVEL\": $layout"
    fi
    cat >"$dir/script.json" <<EOF
{"scene": "$(scene_of "$layout")", "bot": true, "steps": [
  {"t": 0, "prefs": {"VQPrefs_PrivacyPolicy": 1, "DS_OnBoardingLevel1HelpDialogueKey": 1, $prefs}},
  {"wait": {"type": "outcome"}, "timeout": 900}
]}
EOF
    "$bin" --data-dir "$dir/data" --cache-dir "$work/cache-$seed" --seed "$seed" --log-level info \
        --script "$dir/script.json" --trace "$dir/trace.jsonl" >/dev/null 2>&1 || true
    local outcome t shots
    outcome=$(grep -m1 '"type":"outcome"' "$dir/trace.jsonl" || true)
    shots=$(echo "$outcome" | grep -o "\"enemyShots\":[0-9]*" | cut -d: -f2)
    if [ -z "$outcome" ]; then
        echo "$layout $seed none 0 $shots"
        return
    fi
    t=$(echo "$outcome" | grep -o '"t":[0-9.]*' | cut -d: -f2)
    local result=fail reason health
    health=$(grep -o '"Remaining_Health_[^"]*"' "$dir/trace.jsonl" | head -1 | tr -d '"' || true)
    reason=$(echo "$outcome" | grep -o '"reason":"[^"]*"' | cut -d'"' -f4)
    echo "$outcome" | grep -q '"result":"complete"' && result=win
    echo "$layout $seed $result $t $shots ${reason// /_} ${health:-}"
}
export -f run_one scene_of
export root bin mission work

for layout in $layouts; do for seed in $seeds; do echo "$layout $seed"; done; done |
    xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1"' | sort -k1,1V -k2,2n | tee "$work/runs.txt"

echo
printf '%-8s %5s %6s %14s %16s\n' layout wins losses "median time s" "enemy shots/run"
for layout in $layouts; do
    awk -v l="$layout" '$1 == l' "$work/runs.txt" | sort -k4,4n | awk -v l="$layout" '
        { n++; if ($3 == "win") w++; t[n] = $4; s += $5 }
        END { m = (n % 2) ? t[(n + 1) / 2] : (t[n / 2] + t[n / 2 + 1]) / 2;
              printf "%-8s %5d %6d %14.1f %16.1f\n", l, w, n - w, m, n ? s / n : 0 }'
done
