#!/usr/bin/env bash
# Runs the browser game's end-to-end tests (tests/web/*.test.mjs, Node's test runner) in Debian's
# headless Chromium, against a built folder (default build/web/site), driven by Playwright's
# playwright-core (tools/web/browser-env.sh installs it). The update test assembles a second
# build from build/web's program and content.
set -euo pipefail
cd "$(dirname "$0")/.."
site="$(realpath "${1:-build/web/site}")"
source tools/web/browser-env.sh

export CASEROLL_WEB_SITE="$site"
export CASEROLL_WEB_BUILD="$(realpath -m build/web)"
export CASEROLL_WEB_ARTIFACTS="$(realpath -m build/web/test-artifacts)"
mkdir -p "$CASEROLL_WEB_ARTIFACTS"
# A test that hangs fails with its name (harness.mjs); a file that hangs outside its tests fails
# after ten minutes instead of holding the run.
exec node --test --test-timeout=600000 tests/web/game.test.mjs tests/web/phone.test.mjs \
    tests/web/tabs.test.mjs tests/web/accessibility.test.mjs tests/web/languages.test.mjs
