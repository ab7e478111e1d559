# Sourced by the scripts that drive the browser game in Debian's headless Chromium (the tests,
# the benchmark): installs Playwright's playwright-core, a test tool, not part of the build, from
# npm into a cache folder outside the repository the first time ($CASEROLL_WEB_CACHE, default
# ~/.cache/caseroll-web), pinned to one version, and exports where it and Chromium are.
# Playwright's own browser download is never used: the Chromium on the PATH is.
PLAYWRIGHT_VERSION=1.66.1

cache="${CASEROLL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/caseroll-web}"
tools="$cache/playwright-core-$PLAYWRIGHT_VERSION"
if [[ ! -f "$tools/node_modules/playwright-core/package.json" ]]; then
    echo "installing playwright-core $PLAYWRIGHT_VERSION into $tools"
    mkdir -p "$tools"
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$tools" --no-save --no-audit \
        --no-fund --loglevel=error "playwright-core@$PLAYWRIGHT_VERSION"
fi

chromium="${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}"
if [[ -z "$chromium" ]]; then
    echo "no chromium on the PATH (tools/install-web-deps.sh installs it)" >&2
    exit 1
fi

export CASEROLL_PLAYWRIGHT="$tools/node_modules/playwright-core"
export CASEROLL_CHROMIUM="$chromium"
