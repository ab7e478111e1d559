#!/usr/bin/env bash
# Installs the Debian packages Caseroll builds and tests with, asking apt only for what is missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config make
    libicu-dev nlohmann-json3-dev libcli11-dev
    libopenal-dev libstb-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
    mono-mcs mono-runtime
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=()
if ((EUID != 0)); then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
