#!/usr/bin/env bash
# Runs the browser game's end-to-end tests (tests/web/*.test.mjs, Node's test runner) in Debian's
# headless Chromium, against a built folder (default build/web/site), driven by Playwright's
# playwright-core. playwright-core is a test tool, not part of the build: it is installed from
# npm into a cache folder outside the repository the first time ($CASEROLL_WEB_CACHE, default
# ~/.cache/caseroll-web), pinned to one version; Playwright's own browser download is never
# used, the tests start the Chromium on the PATH.
set -euo pipefail
cd "$(dirname "$0")/.."
site="$(realpath "${1:-build/web/site}")"
PLAYWRIGHT_VERSION=1.66.1

cache="${CASEROLL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/caseroll-web}"
tools="$cache/playwright-core-$PLAYWRIGHT_VERSION"
if [[ ! -f "$tools/node_modules/playwright-core/package.json" ]]; then
    echo "run-web-tests: installing playwright-core $PLAYWRIGHT_VERSION into $tools"
    mkdir -p "$tools"
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$tools" --no-save --no-audit \
        --no-fund --loglevel=error "playwright-core@$PLAYWRIGHT_VERSION"
fi

chromium="${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}"
if [[ -z "$chromium" ]]; then
    echo "run-web-tests: no chromium on the PATH (tools/install-web-deps.sh installs it)" >&2
    exit 1
fi

export CASEROLL_WEB_SITE="$site"
export CASEROLL_PLAYWRIGHT="$tools/node_modules/playwright-core"
export CASEROLL_CHROMIUM="$chromium"
export CASEROLL_WEB_ARTIFACTS="$(realpath -m build/web/test-artifacts)"
mkdir -p "$CASEROLL_WEB_ARTIFACTS"
exec node --test tests/web/game.test.mjs
