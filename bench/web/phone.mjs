// The browser game's start on a phone-sized page on Lighthouse's mobile throttling (150 ms round
// trip, 1.6 Mbps down, 675 kbps up, the CPU 4x slower), served with gzip as a web host serves it:
// the time from navigation to the first game frame and the bytes fetched by then, for a first
// visit, a second start (from the service worker's cache) and an offline start; the first
// visit with the CPU slowed alone; and, as a reference, a desktop page with no throttling in a
// new browser (its first page pays for starting the renderer) and in the pages after it. tools/run-web-bench.sh runs it (make bench-web); RUNS=N runs.
// Goals: a first frame within 4 s on that network with at most 700 KB fetched before it, and a
// second start within 1 s.
import path from "node:path";

import * as web from "../../tests/web/harness.mjs";

const runs = Number(process.env.RUNS || 3);

// The first frame of the page's navigation, and what had come over the network by then (the
// service worker's answers count nothing).
async function firstFrame(page) {
  await page.waitForFunction(() => window.caseroll && (caseroll.firstFrameTime || caseroll.failure),
                             null, { timeout: 120000, polling: 50 });
  return page.evaluate(() => {
    if (caseroll.failure) {
      throw new Error(caseroll.failure);
    }
    const time = caseroll.firstFrameTime;
    const navigation = performance.getEntriesByType("navigation")[0];
    const bytes = performance.getEntriesByType("resource").filter(entry => entry.responseEnd <= time)
      .reduce((sum, entry) => sum + entry.transferSize, navigation ? navigation.transferSize : 0);
    return { ms: Math.round(time), bytes };
  });
}

async function run(browser, url, cpuOnly) {
  const context = await browser.newContext(web.phone);
  const figures = {};
  try {
    const page = await context.newPage();
    const cdp = await web.throttleAsPhone(context, page);
    if (cpuOnly) {
      await cdp.send("Network.emulateNetworkConditions",
                     { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    }
    await page.goto(url, { waitUntil: "commit" });
    figures.first = await firstFrame(page);
    if (cpuOnly) {
      return figures;
    }
    let kept = true;
    await web.keptForOffline(page, 90000).catch(() => { kept = false; });
    await page.goto(url, { waitUntil: "commit" });
    figures.second = await firstFrame(page);
    if (!kept) {
      return figures;
    }
    await cdp.send("Network.emulateNetworkConditions",
                   { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.goto(url, { waitUntil: "commit" });
    figures.offline = await firstFrame(page);
  } finally {
    await context.close();
  }
  return figures;
}

function median(values) {
  const sorted = values.filter(value => value !== undefined).sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor((sorted.length - 1) / 2)] : null;
}

// A new browser's pages, one after another, on a desktop-sized page with nothing throttled.
async function desktopPages(url, count) {
  const fresh = await web.launch();
  const times = [];
  try {
    for (let i = 0; i < count; ++i) {
      const context = await fresh.newContext({ viewport: { width: 1280, height: 720 } });
      const page = await context.newPage();
      await page.goto(url, { waitUntil: "commit" });
      times.push((await firstFrame(page)).ms);
      await context.close();
    }
  } finally {
    await fresh.close();
  }
  return times;
}

const server = await web.serve({ gzip: true });
const browser = await web.launch();
const results = { phone: [], cpu: [] };
let desktop = [];
try {
  for (let i = 0; i < runs; ++i) {
    results.phone.push(await run(browser, server.url, false));
    results.cpu.push(await run(browser, server.url, true));
  }
  desktop = await desktopPages(server.url, runs + 1);
} finally {
  await browser.close();
  server.close();
}

const row = (label, list, key) => {
  const times = list.map(each => each[key]?.ms);
  const bytes = list.map(each => each[key]?.bytes);
  const shown = times.every(time => time === undefined) ? "none" : `${median(times)} ms`;
  console.log(`${label.padEnd(36)} ${shown.padStart(9)}  ${String(median(bytes) ?? "-").padStart(8)} bytes` +
              `   runs: ${times.map(time => time ?? "-").join(", ")}`);
};
console.log(`first game frame, median of ${runs} (${path.basename(process.env.CASEROLL_WEB_SITE)})`);
row("phone, first visit", results.phone, "first");
row("phone, second start", results.phone, "second");
row("phone, offline start", results.phone, "offline");
row("CPU 4x only, first visit", results.cpu, "first");
console.log(`${"desktop, a new browser's first page".padEnd(36)} ${String(desktop[0]).padStart(6)} ms` +
            `   later pages: ${desktop.slice(1).join(", ")} ms`);
const summary = {
  firstFrameMs: median(results.phone.map(each => each.first?.ms)),
  bytesBeforeFirstFrame: median(results.phone.map(each => each.first?.bytes)),
  secondStartMs: median(results.phone.map(each => each.second?.ms)),
  offlineStartMs: median(results.phone.map(each => each.offline?.ms)),
  cpuOnlyFirstFrameMs: median(results.cpu.map(each => each.first?.ms)),
  desktopFirstBrowserPageMs: desktop[0],
  desktopLaterPagesMs: median(desktop.slice(1)),
};
console.log(JSON.stringify(summary));
