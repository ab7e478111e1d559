#!/usr/bin/env bash
# Installs what the browser build and its tests need beyond tools/install-deps.sh, asking apt
# only for what is missing: Emscripten and the acorn its optimizer loads, the tools that pack
# the content (fontTools, cwebp, oggenc), dpkg-dev for `apt-get source`, Chromium for the tests,
# and Node.js with npm where the machine has no node or npm of its own.
set -euo pipefail

packages=(
    emscripten node-acorn dpkg-dev cmake ninja-build python3
    python3-fonttools webp vorbis-tools
    nlohmann-json3-dev libstb-dev
)
commands=(node:nodejs npm:npm chromium:chromium)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
# A machine may have these from elsewhere (its own Node.js); any on the PATH will do.
for pair in "${commands[@]}"; do
    command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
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
