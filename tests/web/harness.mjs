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

// Serves the folder; resolves with the server's address once it listens.
export async function serve() {
  const site = setting("CASEROLL_WEB_SITE");
  const script = new URL("../../tools/web/serve.py", import.meta.url).pathname;
  const server = spawn("python3", [script, site, "--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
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

export async function launch() {
  const { chromium } = require(setting("CASEROLL_PLAYWRIGHT"));
  return chromium.launch({
    executablePath: setting("CASEROLL_CHROMIUM"),
    headless: true,
    args: [
      // WebGL without a GPU: Chromium's software renderer.
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      // This machine's network is closed: nothing of Chromium's own goes out.
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
      "--no-first-run",
    ],
  });
}

// Opens the game in a new page of `context` and waits for its first frame; fails on any page
// error. The page records its console for messages.
export async function openGame(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", error => problems.push(error.message));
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

// The centre, in CSS pixels, of what `click NAME` would press, once it is drawn.
async function centre(page, name) {
  let found;
  await page.waitForFunction(n => {
    const d = caseroll.describe(n);
    return d.found && d.cssRect && d.cssRect.width > 0;
  }, name, { timeout: 10000 }).catch(async () => {
    found = await describe(page, name);
    throw new Error(`${name} is not drawn: ${JSON.stringify(found)}`);
  });
  const { cssRect } = await describe(page, name);
  return { x: cssRect.x + cssRect.width / 2, y: cssRect.y + cssRect.height / 2 };
}

// A mouse click through the browser, where the game draws the object; then the frames that
// handle it.
export async function click(page, name) {
  const { x, y } = await centre(page, name);
  await page.mouse.click(x, y);
  await frames(page, 3);
}

// The same with a finger.
export async function tap(page, name) {
  const { x, y } = await centre(page, name);
  await page.touchscreen.tap(x, y);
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

export function totalOwned(snapshot) {
  return Object.values(snapshot.owned).flat().reduce((sum, count) => sum + count, 0);
}
