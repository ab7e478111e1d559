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

exec "$(dirname "$0")/apt-install.sh" "${packages[@]}"
