#!/usr/bin/env bash
# Installs what the browser build and its tests need, asking apt only for what is missing:
# Emscripten and the acorn its optimizer loads, terser for the site's JavaScript, the tools that
# pack the content (fontTools, cwebp, oggenc), dpkg-dev for `apt-get source`, the header-only
# libraries the game compiles with, Chromium for the tests, and Node.js with npm where the
# machine has no node or npm.
set -euo pipefail

packages=(
    emscripten node-acorn node-terser dpkg-dev cmake ninja-build python3
    python3-fonttools webp vorbis-tools
    nlohmann-json3-dev libstb-dev
)
# A machine may have these from elsewhere (its own Node.js); any on the PATH will do.
for pair in node:nodejs npm:npm chromium:chromium; do
    command -v "${pair%%:*}" >/dev/null || packages+=("${pair#*:}")
done
exec "$(dirname "$0")/apt-install.sh" "${packages[@]}"
