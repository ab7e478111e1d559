// What the browser tests share: the built folder served on 127.0.0.1, Debian's Chromium started
// headless through playwright-core, and the page's hooks (window.caseroll) to find where an
// object is drawn, read what it shows and run the headless scripts' checks.
// tools/run-web-tests.sh sets the environment this reads.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import readline from "node:readline";
import { after, before, test as nodeTest } from "node:test";

const require = createRequire(import.meta.url);

function setting(name) {
  const value = process.env[name];
  if (!value) {
    throw new Error(`${name} is not set: run the browser tests with tools/run-web-tests.sh`);
  }
  return value;
}

export const artifacts = process.env.CASEROLL_WEB_ARTIFACTS || path.resolve("build/web/test-artifacts");
fs.mkdirSync(artifacts, { recursive: true });

// Serves the built folder (or `folder`), compressed as a web host does with `gzip`; resolves with
// the server's address once it listens.
export async function serve({ folder = setting("CASEROLL_WEB_SITE"), gzip = false } = {}) {
  const script = new URL("../../tools/web/serve.py", import.meta.url).pathname;
  const server = spawn("python3", [script, folder, "--port", "0", ...(gzip ? ["--gzip"] : [])],
                       { stdio: ["ignore", "pipe", "inherit"] });
  const lines = readline.createInterface({ input: server.stdout });
  const url = await new Promise((resolve, reject) => {
    server.once("exit", code => reject(new Error(`the server ended with ${code}`)));
    lines.once("line", line => {
      const found = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(line);
      found ? resolve(found[1]) : reject(new Error(`unexpected server line: ${line}`));
    });
  });
  return { url, close: () => server.kill() };
}

export const browserArguments = [
  // WebGL without a GPU: Chromium's software renderer.
  "--use-angle=swiftshader",
  "--enable-unsafe-swiftshader",
  // This machine's network is closed: nothing of Chromium's own goes out.
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--disable-quic",
  "--no-first-run",
];

function chromium() {
  return require(setting("CASEROLL_PLAYWRIGHT")).chromium;
}

export async function launch() {
  return chromium().launch({
    executablePath: setting("CASEROLL_CHROMIUM"),
    headless: true,
    args: browserArguments,
  });
}

// A browser with a profile of its own in `folder` (not incognito: Chromium checks whether a page
// can be installed only there), with one context.
export async function launchProfile(folder, options = {}) {
  return chromium().launchPersistentContext(folder, {
    executablePath: setting("CASEROLL_CHROMIUM"),
    headless: true,
    args: browserArguments,
    ...options,
  });
}

// Lighthouse's mobile throttling: 150 ms round trip, 1.6 Mbps down, 675 kbps up, the CPU 4x
// slower; for `page` and what it loads.
export async function throttleAsPhone(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 150, downloadThroughput: 1.6 * 1024 * 1024 / 8,
    uploadThroughput: 675 * 1024 / 8,
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  return cdp;
}

export const phone = {
  viewport: { width: 412, height: 823 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
  locale: "en-US",
};

// Resolves once the service worker serves the page: it is active only once it keeps the whole
// build.
export async function keptForOffline(page, timeout = 60000) {
  await page.waitForFunction(() => !!(navigator.serviceWorker && navigator.serviceWorker.controller),
                             null, { timeout, polling: 200 });
}

// A test of the browser game: one that hangs fails after a minute and a half with its name, and
// the file's other tests still run.
export function test(name, run) {
  return nodeTest(name, { timeout: 90000 }, run);
}

// The built folder served and a browser started before a file's tests, both ended after them:
// `.server` and `.browser` of the answer.
export function serveAndLaunch() {
  const shared = {};
  before(async () => {
    shared.server = await serve();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.close();
  });
  return shared;
}

// Opens the game in a new page of `context` and waits for its first frame; fails on any page
// error, and on any request that failed or was answered with an error (a package the page needs
// that is missing). The page records its console for messages; `noProblems(page)` checks again
// at the end of a test, once the later packages have come too.
export async function openGame(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", error => problems.push(error.message));
  page.on("requestfailed", request => {
    const reason = request.failure()?.errorText ?? "failed";
    // A download the page itself gives up (a reload, a tab that lets the game go) is no failure.
    if (reason !== "net::ERR_ABORTED") {
      problems.push(`${request.url()}: ${reason}`);
    }
  });
  page.on("response", response => {
    if (response.status() >= 400) {
      problems.push(`${response.url()}: answered ${response.status()}`);
    }
  });
  page.problems = problems;
  await page.goto(url);
  await waitForStart(page);
  return page;
}

export async function waitForStart(page) {
  await page.waitForFunction(() => window.caseroll && (caseroll.firstFrameTime || caseroll.failure),
                             null, { timeout: 30000 });
  const failure = await page.evaluate(() => caseroll.failure);
  assert.equal(failure, null, `the game did not start: ${failure}`);
  assert.deepEqual(page.problems, [], "errors on the page");
}

// Resolves once the test banner shows, about a second after the start, and a few frames have
// laid the screen out around it: its arrival moves what is under it (the content, the page's
// mirror), so a press aimed while it comes may land where the object no longer is.
export async function bannerShown(page) {
  await page.waitForFunction(() => caseroll.check("expect-active TestBanner true") === "", null,
                             { timeout: 15000, polling: 100 });
  await frames(page, 3);
}

// Fails when the page met an error or a failed request since it was opened.
export function noProblems(page) {
  assert.deepEqual(page.problems, [], "errors on the page");
}

// Lets the game run `count` frames (the browser's, requestAnimationFrame).
export async function frames(page, count = 2) {
  await page.evaluate(n => new Promise(resolve => {
    const next = left => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
    next(n);
  }), count);
}

// The checks of a headless script (expect-screen, expect-text, expect-active,
// expect-interactable), run in the game; fails with their reports.
export async function expect(page, script) {
  const report = await page.evaluate(text => caseroll.check(text), script);
  assert.equal(report, "", `in the browser:\n${report}`);
}

export async function describe(page, name) {
  return page.evaluate(n => caseroll.describe(n), name);
}

export async function state(page) {
  return page.evaluate(() => caseroll.state());
}

// The rectangle, in CSS pixels, where the game draws an object, once it is drawn where it stays.
export async function drawnRect(page, name) {
  let found;
  await page.waitForFunction(n => {
    const d = caseroll.describe(n);
    return d.found && d.cssRect && d.cssRect.width > 0;
  }, name, { timeout: 10000 }).catch(async () => {
    found = await describe(page, name);
    throw new Error(`${name} is not drawn: ${JSON.stringify(found)}`);
  });
  // A layout that moves (the test banner arriving pushes the content out of its band) would
  // give where the object was: wait until a frame leaves its rectangle where it was.
  return page.evaluate(n => new Promise(resolve => {
    let last = "";
    let frames = 0;
    const look = () => {
      const rect = caseroll.describe(n).cssRect;
      const seen = JSON.stringify(rect);
      if (seen === last || ++frames > 120) {
        resolve(rect);
      } else {
        last = seen;
        requestAnimationFrame(look);
      }
    };
    look();
  }), name);
}

// The centre, in CSS pixels, of what `click NAME` would press, once it is drawn where it stays.
export async function centre(page, name) {
  const cssRect = await drawnRect(page, name);
  return { x: cssRect.x + cssRect.width / 2, y: cssRect.y + cssRect.height / 2 };
}

// A mouse click through the browser, where the game draws the object; then the frames that
// handle it.
export async function click(page, name) {
  const { x, y } = await centre(page, name);
  await page.mouse.click(x, y);
  await frames(page, 3);
}

// The same with a finger, held for two frames as a real tap is (a touch that starts and ends
// within one frame may reach the game before the finger's position does).
export async function tap(page, name) {
  const { x, y } = await centre(page, name);
  const cdp = await page.context().newCDPSession(page);
  try {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
    await frames(page, 2);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  } finally {
    await cdp.detach();
  }
  await frames(page, 3);
}

export async function waitForScreen(page, screen, timeout = 15000) {
  await page.waitForFunction(n => caseroll.state().screen === n, screen, { timeout })
    .catch(async () => {
      throw new Error(`screen ${screen} did not come; the game is on ${(await state(page)).screen}`);
    });
}

// How many colours a screenshot holds, counted by the browser's own decoder.
export async function colourCount(context, png) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async base64 => {
      const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const seen = new Set();
      for (let i = 0; i < pixels.length; i += 4) {
        seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      }
      return seen.size;
    }, png.toString("base64"));
  } finally {
    await page.close();
  }
}

// The result screen of one opening of the free case, from the case list's entry.
export async function openStarterCrate(page) {
  await click(page, "LoadCasesUI");
  await expect(page, "expect-screen 1");
  await click(page, "c_Layout/Starter Crate");
  await expect(page, "expect-screen 2\nexpect-text ic_CostText Free");
  await click(page, "ic_OpenButton");
  await expect(page, "expect-screen 9");
  await waitForScreen(page, 10);
  return describe(page, "es_WorthText");
}

export function totalOwned(snapshot) {
  return Object.values(snapshot.owned).flat().reduce((sum, count) => sum + count, 0);
}
