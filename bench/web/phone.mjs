// The browser game's start on a phone-sized page on Lighthouse's mobile throttling (150 ms round
// trip, 1.6 Mbps down, 675 kbps up, the CPU 4x slower), served with gzip as a web host serves it:
// the time from navigation to the first game frame, the bytes fetched by then and the calls into
// the program's later half that waited for it (none while tools/web/start-functions.txt is up
// to date), for a first visit, a second start (from the service worker's cache) and an offline
// start; the first visit with the CPU slowed alone; and, as a reference, a desktop page with no throttling in a
// new browser (its first page pays for starting the renderer) and in the pages after it. tools/run-web-bench.sh runs it (make bench-web); RUNS=N runs.
// The first visit's trace gives the longest main-thread task after the first frame (until the
// build is kept for offline play: the later packages, the sounds' and the music's decoding).
// Goals: a first frame within 3 s on that network with at most 450 KB fetched before it (and
// never more than 700 KB, the limit the build keeps under while it gets there), no main-thread
// task over 200 ms after it, and a second start within 1 s.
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
    return { ms: Math.round(time), bytes, early: caseroll.earlyCalls.length };
  });
}

// The page's main-thread tasks from the trace's events: [start, duration] in milliseconds of the
// page's clock (from its navigation to `url`).
function mainThreadTasks(events, url) {
  const navigation = events.filter(event => event.name === "navigationStart" &&
                                            event.args?.data?.documentLoaderURL?.startsWith(url))
    .pop();
  const main = events.find(event => event.name === "thread_name" && event.pid === navigation.pid &&
                                    event.args.name === "CrRendererMain");
  return events.filter(event => event.pid === main.pid && event.tid === main.tid &&
                                event.name === "RunTask" && event.ph === "X")
    .map(event => [(event.ts - navigation.ts) / 1000, event.dur / 1000]);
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
    const events = [];
    if (!cpuOnly) {
      cdp.on("Tracing.dataCollected", data => events.push(...data.value));
      await cdp.send("Tracing.start", { categories: "devtools.timeline,disabled-by-default-devtools.timeline,blink.user_timing",
                                        transferMode: "ReportEvents" });
    }
    await page.goto(url, { waitUntil: "commit" });
    figures.first = await firstFrame(page);
    if (cpuOnly) {
      return figures;
    }
    let kept = true;
    await web.keptForOffline(page, 90000).catch(() => { kept = false; });
    const traced = new Promise(resolve => cdp.once("Tracing.tracingComplete", resolve));
    await cdp.send("Tracing.end");
    await traced;
    figures.longestTaskAfterFirstFrameMs = Math.round(Math.max(0, ...mainThreadTasks(events, url)
      .filter(([start]) => start >= figures.first.ms).map(([, duration]) => duration)));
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

const row = (label, list, key, goal = "") => {
  const times = list.map(each => each[key]?.ms);
  const bytes = list.map(each => each[key]?.bytes);
  const shown = times.every(time => time === undefined) ? "none" : `${median(times)} ms`;
  console.log(`${label.padEnd(36)} ${shown.padStart(9)}  ${String(median(bytes) ?? "-").padStart(8)} bytes` +
              `   runs: ${times.map(time => time ?? "-").join(", ")}${goal}`);
};
console.log(`first game frame, median of ${runs} (${path.basename(process.env.CASEROLL_WEB_SITE)})`);
row("phone, first visit", results.phone, "first",
    " (goal <= 3000 ms, <= 450000 bytes; never over 700000 bytes)");
row("phone, second start", results.phone, "second", " (goal <= 1000 ms)");
row("phone, offline start", results.phone, "offline");
row("CPU 4x only, first visit", results.cpu, "first");
console.log(`${"desktop, a new browser's first page".padEnd(36)} ${String(desktop[0]).padStart(6)} ms` +
            `   later pages: ${desktop.slice(1).join(", ")} ms`);
const early = results.phone.map(each => each.first?.early);
console.log(`${"calls that waited for the later half".padEnd(36)} ${String(median(early)).padStart(6)}` +
            `      runs: ${early.join(", ")} (goal 0: else make web-profile)`);
const longest = results.phone.map(each => each.longestTaskAfterFirstFrameMs);
console.log(`${"longest task after the first frame".padEnd(36)} ${String(median(longest)).padStart(6)} ms` +
            `   runs: ${longest.join(", ")} ms (goal <= 200)`);
const summary = {
  firstFrameMs: median(results.phone.map(each => each.first?.ms)),
  longestTaskAfterFirstFrameMs: median(longest),
  bytesBeforeFirstFrame: median(results.phone.map(each => each.first?.bytes)),
  callsThatWaitedForTheLaterHalf: median(early),
  secondStartMs: median(results.phone.map(each => each.second?.ms)),
  offlineStartMs: median(results.phone.map(each => each.offline?.ms)),
  cpuOnlyFirstFrameMs: median(results.cpu.map(each => each.first?.ms)),
  desktopFirstBrowserPageMs: desktop[0],
  desktopLaterPagesMs: median(desktop.slice(1)),
};
console.log(JSON.stringify(summary));
