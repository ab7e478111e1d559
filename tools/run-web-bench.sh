#!/usr/bin/env bash
# The browser game's start as a phone on a mobile network sees it (bench/web/phone.mjs), against a
# built folder (default build/web/site). RUNS=N sets the number of runs (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
site="$(realpath "${1:-build/web/site}")"
source tools/web/browser-env.sh

export CASEROLL_WEB_SITE="$site"
exec node bench/web/phone.mjs
