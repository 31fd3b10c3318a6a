#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing, so a second run is quick.
# Uses apt-get directly as root, through sudo otherwise.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    libsqlite3-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core fonts-bebas-neue fonts-inter
    libbullet-dev librecast-dev libopenal-dev libsdl2-dev libepoxy-dev libgles-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libimgui-dev
    xvfb xauth espeak-ng
    clang clang-format clang-tidy lcov
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: all packages present"
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "setup: missing packages (${missing[*]}) and neither root nor sudo to install them" >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
