#!/usr/bin/env bash
# Installs what is missing, builds the release programs and starts the game: in a window when a display is
# there and the desktop program is built, otherwise headless, printing what happened. Every argument goes on
# to the program: scripts/play.sh --fullscreen, scripts/play.sh --bot, scripts/play.sh --help.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
bin=build/release/bin
if [ -x "$bin/sniper" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin/sniper" "$@"
fi
exec "$bin/sniper-headless" --frames 600 --trace - "$@"
