#!/usr/bin/env bash
# Builds the browser game into one folder (default build/web/site): our page, the JavaScript, the
# WebAssembly and the packed content. The libraries come from tools/build-web-deps.sh (built
# once, then cached outside the repository).
#
#   tools/build-web.sh [OUT]        JOBS=N sets the build's parallel jobs
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/web
site="${1:-$build/site}"
jobs="${JOBS:-$(nproc)}"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

deps="$(JOBS="$jobs" tools/build-web-deps.sh)"
if [[ ! -f "$build/program/build.ninja" ]] ||
    ! grep -q "CASEROLL_WEB_DEPS:PATH=$deps\$" "$build/program/CMakeCache.txt"; then
    emcmake cmake -S . -B "$build/program" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCASEROLL_WEB_DEPS="$deps" >/dev/null
fi
cmake --build "$build/program" -j "$jobs"
tools/web/pack-content.py content "$build/content" --sources game engine app --jobs "$jobs"
tools/web/assemble.py --program "$build/program" --content "$build/content" --out "$site"
