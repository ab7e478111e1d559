// Makes tools/web/start-functions.txt, the list of the functions that stay in the first half of
// the browser build's WebAssembly (tools/web/assemble.py splits it; the rest comes after the
// first frame): those that run in the start up to the first frame and in the first taps (the
// case list, a case's screen) of a first visit, on a phone's page with a finger and on a
// desktop's with the mouse. A later start has the later half from the service worker's cache
// before anything runs. `make web-profile` runs it after `make web`; run it again when the start's code
// changes (a function the list lacks still works: the page fetches the later half when it is
// called, which costs the start its time).
//
// It assembles the built program instrumented (binaryen's wasm-split --instrument), plays it in
// headless Chromium without the later packages (what handles them comes with the later half),
// and has each page write which functions ran. The taps go where a first page, through the
// page's hooks, found the objects drawn: the hooks' own code (the test scripts') stays out.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import * as web from "../../tests/web/harness.mjs";

const root = new URL("../..", import.meta.url).pathname;
const builds = path.resolve(process.env.CASEROLL_WEB_BUILD || path.join(root, "build/web"));
const program = path.join(builds, "program");
const listPath = path.join(root, "tools/web/start-functions.txt");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "caseroll-profile-"));
const site = path.join(work, "site");
execFileSync("python3", [path.join(root, "tools/web/assemble.py"), "--program", program,
  "--content", path.join(builds, "content"), "--out", site, "--instrument"], { stdio: "inherit" });

// The taps of the first visit: the case list, then the free case's screen.
const steps = [["LoadCasesUI", 1], ["c_Layout/Starter Crate", 2]];
// Every package but game.data comes after the first frame (the click with the sounds).
const later = /\/(icons-|sounds|music-|credits|language-)[^/]*\.data/;
const kinds = [
  { name: "phone", options: web.phone, finger: true },
  { name: "desktop", options: { viewport: { width: 1280, height: 720 }, locale: "en-US" } },
];

async function press(page, { x, y }, finger) {
  if (!finger) {
    await page.mouse.click(x, y);
    return;
  }
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  await web.frames(page, 2);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

async function newPage(browser, url, kind) {
  // No service worker either: it would bring the later packages into the next start.
  const context = await browser.newContext({ ...kind.options, serviceWorkers: "block" });
  await context.route(later, route => route.abort());
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.caseroll && (caseroll.firstFrameTime || caseroll.failure),
                             null, { timeout: 60000 });
  await web.frames(page, 20);
  return { context, page };
}

// Where each step's object is drawn, found through the hooks in a page of its own.
async function places(browser, url, kind) {
  const { context, page } = await newPage(browser, url, kind);
  const found = [];
  for (const [name, screen] of steps) {
    const at = await web.centre(page, name);
    found.push(at);
    await press(page, at, kind.finger);
    await web.waitForScreen(page, screen);
    await web.frames(page, 30);
  }
  await context.close();
  return found;
}

// The profile of a page that only plays: the same taps, where `places` found them.
async function profile(browser, url, kind, at) {
  const { context, page } = await newPage(browser, url, kind);
  for (const point of at) {
    await press(page, point, kind.finger);
    await web.frames(page, 60);
  }
  const file = await written(page, kind.name);
  const screen = (await web.state(page)).screen;
  await context.close();
  if (screen !== steps.at(-1)[1]) {
    throw new Error(`the ${kind.name} page ended on screen ${screen}, not ${steps.at(-1)[1]}`);
  }
  return file;
}

// The functions that ran in the page, as wasm-split's profile, in a file of that name.
async function written(page, name) {
  const bytes = await page.evaluate(() => {
    const size = 1 << 20;
    const address = Module._malloc(size);
    const length = Module.asm.__write_profile(address, size);
    return Array.from(Module.HEAPU8.subarray(address, address + length));
  });
  const file = path.join(work, `${name}.profile`);
  fs.writeFileSync(file, Buffer.from(bytes));
  return file;
}

const server = await web.serve({ folder: site });
const browser = await web.launch();
const profiles = [];
try {
  for (const kind of kinds) {
    profiles.push(await profile(browser, server.url, kind, await places(browser, server.url, kind)));
  }
} finally {
  await browser.close();
  server.close();
}

const merged = path.join(work, "merged.profile");
execFileSync("wasm-split", ["--merge-profiles", ...profiles, "-o", merged]);
execFileSync("python3", [path.join(root, "tools/web/assemble.py"), "--program", program,
  "--profile", merged, "--start-functions", listPath], { stdio: "inherit" });
fs.rmSync(work, { recursive: true, force: true });
