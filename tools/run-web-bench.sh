#!/usr/bin/env bash
# The browser game as a phone sees it, against a built folder (default build/web/site): its start
# on a mobile network (bench/web/phone.mjs), its frames at rest and on the reel
# (bench/web/frames.mjs) and Lighthouse's mobile audit of the first visit (bench/web/lighthouse.sh).
# RUNS=N sets the number of runs of the first two (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
site="$(realpath "${1:-build/web/site}")"
source tools/web/browser-env.sh

export CASEROLL_WEB_SITE="$site"
node bench/web/phone.mjs
node bench/web/frames.mjs
bench/web/lighthouse.sh "$site"
