#!/usr/bin/env bash
# Lighthouse's mobile audit of the browser game's first visit, served with gzip as a web host
# serves it, on Debian's Chromium with Lighthouse's simulated mobile throttling; prints the
# scores and the figures the goals are about. Lighthouse is a test tool like playwright-core: it
# is installed from npm once, pinned, into the cache folder beside it (tools/web/browser-env.sh),
# and is no input of the build. Goals: performance >= 90, Largest Contentful Paint <= 2.5 s,
# Total Blocking Time <= 200 ms, no main-thread task over 200 ms after the first frame.
#   bench/web/lighthouse.sh SITE_DIR       (tools/run-web-bench.sh runs it)
# LIGHTHOUSE_KEEP=DIR keeps the whole report there (report.json, with the long tasks and the
# main thread's breakdown) and the page's trace (report-0.trace.json), for a look at each task.
set -euo pipefail
cd "$(dirname "$0")/../.."
site="$(realpath "${1:-build/web/site}")"
source tools/web/browser-env.sh
LIGHTHOUSE_VERSION=12.8.2
lighthouse="$cache/lighthouse-$LIGHTHOUSE_VERSION"
if [[ ! -x "$lighthouse/node_modules/.bin/lighthouse" ]]; then
    echo "installing lighthouse $LIGHTHOUSE_VERSION into $lighthouse"
    mkdir -p "$lighthouse"
    npm install --prefix "$lighthouse" --no-save --no-audit --no-fund --loglevel=error \
        "lighthouse@$LIGHTHOUSE_VERSION" >/dev/null
fi

work="$(mktemp -d)"
python3 tools/web/serve.py "$site" --port 0 --gzip >"$work/server" 2>/dev/null &
server=$!
keep=()
if [[ -n "${LIGHTHOUSE_KEEP:-}" ]]; then
    mkdir -p "$LIGHTHOUSE_KEEP"
    keep=(--save-assets)
fi
trap 'kill "$server" 2>/dev/null || true
      [[ -n "${LIGHTHOUSE_KEEP:-}" ]] && cp "$work"/report* "$LIGHTHOUSE_KEEP"/ 2>/dev/null
      rm -rf "$work"' EXIT
url=""
for _ in $(seq 100); do
    url="$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$work/server" | head -n 1 || true)"
    [[ -n "$url" ]] && break
    sleep 0.1
done
[[ -n "$url" ]] || { echo "the server did not start" >&2; exit 1; }

CHROME_PATH="$CASEROLL_CHROMIUM" timeout 300 "$lighthouse/node_modules/.bin/lighthouse" "$url" \
    --quiet --only-categories=performance --form-factor=mobile --throttling-method=simulate \
    --chrome-flags="--headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader" \
    --output=json --output-path="$work/report.json" "${keep[@]}" >/dev/null 2>&1
python3 - "$work/report.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
audits = report["audits"]
tasks = audits.get("long-tasks", {}).get("details", {}).get("items", [])
figures = {
    "performance": round(report["categories"]["performance"]["score"] * 100),
    "lcpMs": round(audits["largest-contentful-paint"]["numericValue"]),
    "tbtMs": round(audits["total-blocking-time"]["numericValue"]),
    "longestTaskMs": round(max([task["duration"] for task in tasks] or [0])),
    "bytesKiB": round(audits["total-byte-weight"]["numericValue"] / 1024),
}
print(f"lighthouse, mobile: performance {figures['performance']} (goal >= 90), "
      f"LCP {figures['lcpMs']} ms (goal <= 2500), TBT {figures['tbtMs']} ms (goal <= 200), "
      f"longest task {figures['longestTaskMs']} ms (goal <= 200)")
print(json.dumps(figures))
PY
