// The browser game as a phone app: installable, kept for offline play by its service worker,
// updated whole from one build to the next, the program's later half, the music and icons after
// the first frame (a plain stand-in until an icon's file arrives), the Back button, the
// safe-area insets and sound at the first touch. tools/run-web-tests.sh runs this file.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import * as web from "./harness.mjs";
import { test } from "./harness.mjs";

// The built folder's server and the browser, for the whole file.
const shared = web.serveAndLaunch();

function temporaryFolder(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `caseroll-${name}-`));
}

async function withPhone(run) {
  const context = await shared.browser.newContext(web.phone);
  try {
    const page = await web.openGame(context, shared.server.url);
    await web.bannerShown(page);
    await run(page, context);
    web.noProblems(page);
  } finally {
    await context.close();
  }
}

test("Chromium finds the page installable, with the manifest's icons and night blue", async () => {
  const profile = temporaryFolder("profile");
  const context = await web.launchProfile(profile, web.phone);
  try {
    const page = await web.openGame(context, shared.server.url);
    await web.keptForOffline(page);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);

    const manifest = await page.evaluate(async () => {
      const link = document.querySelector("link[rel=manifest]");
      const document_ = await (await fetch(link.href)).json();
      // Each icon as the browser decodes it.
      for (const icon of document_.icons) {
        const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
        icon.decoded = `${bitmap.width}x${bitmap.height}`;
      }
      return document_;
    });
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.start_url, "./");
    assert.equal(manifest.theme_color, "#0d1017");
    assert.equal(manifest.background_color, "#0d1017");
    assert.deepEqual(manifest.icons.map(icon => [icon.sizes, icon.decoded, icon.purpose]), [
      ["192x192", "192x192", "any"],
      ["512x512", "512x512", "any"],
      ["512x512", "512x512", "maskable"],
    ]);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test("offline, a reload starts the game with the save intact", async () => {
  const context = await shared.browser.newContext(web.phone);
  try {
    const page = await web.openGame(context, shared.server.url);
    await web.openStarterCrate(page);
    await web.tap(page, "es_SaveButton");
    await web.waitForScreen(page, 2);
    const saved = await web.state(page);
    assert.equal(web.totalOwned(saved), 1);
    await page.evaluate(() => caseroll.storageIdle());
    await web.keptForOffline(page);

    await context.setOffline(true);
    await page.reload();
    await web.waitForStart(page);
    const restored = await web.state(page);
    assert.equal(restored.wallet, saved.wallet);
    assert.deepEqual(restored.owned, saved.owned);
    assert.ok((await page.evaluate(() => caseroll.log)).includes("Loading save."));
    // The later packages come from the worker's cache too: the music plays offline.
    await page.waitForFunction(() => caseroll.state().music.tracks === caseroll.state().music.of,
                               null, { timeout: 20000 });
    await web.tap(page, "LoadCasesUI");
    await web.expect(page, "expect-screen 1");
  } finally {
    await context.close();
  }
});

test("a new build is taken whole at the next start, and the save is kept", async () => {
  const served = temporaryFolder("site");
  const next = temporaryFolder("next");
  const program = temporaryFolder("program");
  const builds = process.env.CASEROLL_WEB_BUILD;
  const site = process.env.CASEROLL_WEB_SITE;
  fs.cpSync(site, served, { recursive: true });
  // The next build: this one's program with one line more, assembled as `make web` does.
  for (const name of ["caseroll.js", "caseroll.wasm", "caseroll.js.symbols"]) {
    fs.copyFileSync(path.join(builds, "program", name), path.join(program, name));
  }
  fs.appendFileSync(path.join(program, "caseroll.js"), "\nwindow.nextBuildRuns = true;\n");
  execFileSync("python3", [new URL("../../tools/web/assemble.py", import.meta.url).pathname,
    "--program", program, "--content", path.join(builds, "content"), "--out", next]);
  const buildOf = folder =>
    /const BUILD = "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(folder, "sw.js"), "utf8"))[1];
  const [first, second] = [buildOf(served), buildOf(next)];
  assert.notEqual(first, second);

  const host = await web.serve({ folder: served });
  const context = await shared.browser.newContext(web.phone);
  try {
    const page = await web.openGame(context, host.url);
    assert.equal(await page.evaluate(() => caseroll.build), first);
    await web.tap(page, "LoadAudioSettingsUI");
    await web.tap(page, "soundToggle");
    const saved = await web.state(page);
    await page.evaluate(() => caseroll.storageIdle());
    await web.keptForOffline(page);

    // The host now serves the next build. This start is still the first build's; the next one
    // installs beside it meanwhile.
    fs.rmSync(served, { recursive: true });
    fs.cpSync(next, served, { recursive: true });
    await page.reload();
    await web.waitForStart(page);
    assert.equal(await page.evaluate(() => caseroll.build), first);
    assert.equal(await page.evaluate(() => window.nextBuildRuns), undefined);
    const waiting = () => page.evaluate(async () =>
      !!(await navigator.serviceWorker.getRegistration()).waiting);
    for (let tries = 0; !(await waiting()); ++tries) {
      assert.ok(tries < 150, "the next build never installed");
      await page.waitForTimeout(200);
    }

    // The next start hands over to it: every file of the page is the next build's.
    await page.reload();
    await page.waitForFunction(build => window.caseroll && caseroll.build === build &&
                                        caseroll.firstFrameTime, second, { timeout: 45000 });
    assert.equal(await page.evaluate(() => window.nextBuildRuns), true);
    // Every file of the next build, as its worker lists them.
    const listed = JSON.parse(/const FILES = (\[[\s\S]*?\n\]);/.exec(
        fs.readFileSync(path.join(next, "sw.js"), "utf8"))[1]).map(([url]) => url);
    const loaded = await page.evaluate(() => performance.getEntriesByType("resource")
        .map(entry => new URL(entry.name)).filter(url => url.search.startsWith("?v="))
        .map(url => url.pathname.slice(1) + url.search));
    assert.ok(loaded.length > 0 && loaded.every(url => listed.includes(url)),
              `files of another build: ${loaded.filter(url => !listed.includes(url))}`);
    assert.deepEqual((await web.state(page)).audio, saved.audio);
    assert.deepEqual(await page.evaluate(() => caches.keys()), [`caseroll-${second}`]);
  } finally {
    await context.close();
    host.close();
    for (const folder of [served, next, program]) {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }
});

test("a call into the program's later half before it arrives fetches it at once, and the game goes on",
     async () => {
  const context = await shared.browser.newContext(web.phone);
  // The page's own download of the later half is held back; the fetch a call makes goes through.
  let held;
  const release = new Promise(resolve => { held = resolve; });
  const asked = [];
  await context.route(/\/caseroll-later\.wasm\?/, async route => {
    asked.push(route.request().url());
    // The page's own download is a fetch; a call's synchronous request is not held, so that a
    // start that calls into the later half fails below instead of waiting for ever.
    if (route.request().resourceType() === "fetch") {
      await release;
    }
    await route.continue();
  });
  try {
    const page = await web.openGame(context, shared.server.url);
    assert.deepEqual(await page.evaluate(() => caseroll.earlyCalls), [],
                     "the start called into the later half: make web-profile lists its functions");
    // The reel and the result are not the start's: their code is in the later half.
    const worth = await web.openStarterCrate(page);
    assert.match(worth.text, /^\$\d+\.\d\d$/);
    assert.ok((await page.evaluate(() => caseroll.earlyCalls)).length > 0,
              "no call waited for the later half");
    assert.equal(asked.length, 2);
    await web.tap(page, "es_SaveButton");
    await web.waitForScreen(page, 2);
    assert.equal(web.totalOwned(await web.state(page)), 1);

    // The held download arrives after all; the later packages come after it, as ever.
    held();
    await page.waitForFunction(() => caseroll.arrived.some(file =>
      file.path.startsWith("/content/icons/cases/")), null, { timeout: 20000 });
    web.noProblems(page);
  } finally {
    held();
    await context.close();
  }
});

test("the music arrives after the first frame, which never waits for it", async () => {
  await withPhone(async page => {
    const at = await page.evaluate(() => caseroll.firstFrameTime);
    await page.waitForFunction(() => caseroll.state().music.playing &&
                                     caseroll.state().music.tracks === 2, null, { timeout: 20000 });
    const { music } = await web.state(page);
    assert.deepEqual([music.tracks, music.of], [2, 2]);
    const requested = await page.evaluate(() => performance.getEntriesByType("resource")
        .filter(entry => /\/music-/.test(entry.name)).map(entry => entry.startTime));
    assert.equal(requested.length, 2);
    assert.ok(requested.every(time => time >= at), `music asked for at ${requested}, frame at ${at}`);
    const arrived = await page.evaluate(() => caseroll.arrived);
    const tracks = arrived.filter(file => file.path.startsWith("/content/music/"));
    assert.deepEqual(tracks.map(file => file.path).sort(),
                     ["/content/music/track1.ogg", "/content/music/track2.ogg"]);
    // The icons came the same way, after the frame, and the case list shows them.
    assert.ok(arrived.some(file => file.path.startsWith("/content/icons/cases/")));
    await web.tap(page, "LoadCasesUI");
    await web.expect(page, "expect-screen 1");
  });
});

test("the credits and the fonts' licence come last, after the first frame, as the content has them", async () => {
  await withPhone(async page => {
    const at = await page.evaluate(() => caseroll.firstFrameTime);
    const notices = ["CREDITS.md", "fonts/LICENSE"];
    await page.waitForFunction(names => names.every(name => caseroll.arrived.some(
      file => file.path === "/content/" + name)), notices, { timeout: 30000 });
    const requested = await page.evaluate(() => performance.getEntriesByType("resource")
        .filter(entry => /\/credits\.data/.test(entry.name)).map(entry => entry.startTime));
    assert.equal(requested.length, 1);
    assert.ok(requested[0] >= at, `credits asked for at ${requested[0]}, frame at ${at}`);
    for (const name of notices) {
      const shipped = fs.readFileSync(new URL(`../../content/${name}`, import.meta.url), "utf8");
      const read = await page.evaluate(name => Module.FS.readFile("/content/" + name, { encoding: "utf8" }),
                                       name);
      assert.equal(read, shipped, name);
    }
  });
});

test("a tap during the start is answered while the later files still arrive", async () => {
  // A phone on a mobile network: the icons and the music take seconds to come after the first
  // frame, and each one that arrives is read (an icon decoded, a track decoded in pieces).
  const context = await shared.browser.newContext(web.phone);
  try {
    const page = await context.newPage();
    page.problems = [];
    page.on("pageerror", error => page.problems.push(error.message));
    await web.throttleAsPhone(context, page);
    await page.goto(shared.server.url, { waitUntil: "commit" });
    await page.waitForFunction(() => window.caseroll && (caseroll.firstFrameTime || caseroll.failure),
                               null, { timeout: 80000 });
    await web.waitForStart(page);
    const musicIn = () => caseroll.arrived.filter(file => file.path.startsWith("/content/music/"))
        .length === 2 && caseroll.state().music.tracks === 2;
    await web.tap(page, "LoadCasesUI");
    await web.waitForScreen(page, 1, 20000);
    const whenAnswered = await page.evaluate(musicIn);
    assert.equal(whenAnswered, false, "the tap was answered only once the start was over");
    // The start goes on to its end behind the answer.
    await page.waitForFunction(musicIn, null, { timeout: 80000, polling: 500 });
  } finally {
    await context.close();
  }
});

test("a case icon is a plain stand-in until its file arrives, then the icon", async t => {
  const context = await shared.browser.newContext(web.phone);
  try {
    const page = await context.newPage();
    let release;
    const held = new Promise(resolve => { release = resolve; });
    await page.route(/icons-cases\.data/, async route => {
      await held;
      await route.continue();
    });
    page.problems = [];
    page.on("pageerror", error => page.problems.push(error.message));
    await page.goto(shared.server.url);
    await web.waitForStart(page);
    await web.tap(page, "LoadCasesUI");
    const tile = await web.drawnRect(page, "c_Layout/Starter Crate");
    const clip = { x: tile.x, y: tile.y, width: tile.width, height: tile.height / 2 };
    const colours = async () =>
      web.colourCount(context, await page.screenshot({ clip }));
    const standIn = await colours();
    release();
    await page.waitForFunction(() => caseroll.arrived.some(file => file.path.includes("/cases/")));
    await web.frames(page, 3);
    const icon = await colours();
    t.diagnostic(`colours of the tile's top half: ${standIn} with the stand-in, ${icon} with the icon`);
    // The stand-in is the tile's gradient under a faint plate; the icon brings its own colours.
    assert.ok(icon > 2 * standIn, `${standIn} colours before, ${icon} after`);
  } finally {
    await context.close();
  }
});

test("a case icon the browser cannot decode is written to the log, and the game goes on", async () => {
  // The package holds the case icons one after another in their names' order: the starter
  // crate's comes as zeros of its length.
  const icons = path.join(process.env.CASEROLL_WEB_BUILD, "content", "game", "icons", "cases");
  const names = fs.readdirSync(icons).sort();
  const broken = "starter-crate.webp";
  const start = names.slice(0, names.indexOf(broken))
    .reduce((sum, name) => sum + fs.statSync(path.join(icons, name)).size, 0);
  const end = start + fs.statSync(path.join(icons, broken)).size;
  const context = await shared.browser.newContext(web.phone);
  try {
    await context.route(/icons-cases\.data/, async route => {
      const body = Buffer.from(await (await route.fetch()).body());
      body.fill(0, start, end);
      await route.fulfill({ body, contentType: "application/octet-stream" });
    });
    const page = await web.openGame(context, shared.server.url);
    await web.tap(page, "LoadCasesUI");
    await page.waitForFunction(name => caseroll.log.some(line =>
      line.startsWith(`Cannot read the image /content/icons/cases/${name}: the browser cannot decode it`)),
      broken, { timeout: 20000 });
    await web.tap(page, "c_Layout/Starter Crate");
    await web.expect(page, "expect-screen 2");
    web.noProblems(page);
  } finally {
    await context.close();
  }
});

test("the phone's Back button is the game's Back key and never leaves the page", async () => {
  await withPhone(async page => {
    const address = page.url();
    const started = await page.evaluate(() => caseroll.firstFrameTime);
    // The step back is taken once the history says so (the page's own listener, registered
    // first, has handed it to the game by then); the frames after it handle the key.
    const back = async () => {
      await page.evaluate(() => new Promise(resolve => {
        addEventListener("popstate", () => resolve(), { once: true });
        history.back();
      }));
      await web.frames(page, 3);
    };
    await back();
    await web.expect(page, "expect-screen 0\nexpect-active quitWarningUI true");
    await web.tap(page, "HideQuitWarningUI");
    await web.tap(page, "LoadCasesUI");
    await back();
    await web.expect(page, "expect-screen 1\nexpect-active quitWarningUI false");
    await web.tap(page, "ChangeUI(0)");
    await back();
    await web.expect(page, "expect-screen 0\nexpect-active quitWarningUI true");
    // Still the same page: no navigation away, no reload.
    assert.equal(page.url(), address);
    assert.equal(await page.evaluate(() => caseroll.firstFrameTime), started);
  });
});

test("the canvas keeps out of the safe-area insets, and the controls with it", async () => {
  const context = await shared.browser.newContext(web.phone);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const insets = { top: 48, bottom: 34, left: 0, right: 0 };
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
    page.problems = [];
    page.on("pageerror", error => page.problems.push(error.message));
    await page.goto(shared.server.url);
    await web.waitForStart(page);
    await web.frames(page, 3);
    const box = await page.evaluate(() => {
      const rect = document.getElementById("canvas").getBoundingClientRect();
      return [rect.x, rect.y, rect.width, rect.height];
    });
    const { width, height } = web.phone.viewport;
    assert.deepEqual(box, [0, insets.top, width, height - insets.top - insets.bottom]);
    for (const name of ["LoadCasesUI", "LoadAudioSettingsUI", "normalCurrencyTexts"]) {
      const { cssRect } = await web.describe(page, name);
      assert.ok(cssRect.y >= insets.top && cssRect.y + cssRect.height <= height - insets.bottom,
                `${name} at ${JSON.stringify(cssRect)}`);
    }
    await web.tap(page, "LoadCasesUI");
    await web.expect(page, "expect-screen 1");
  } finally {
    await context.close();
  }
});

test("sound starts at the first touch", async () => {
  const context = await shared.browser.newContext(web.phone);
  try {
    // Every audio context the page makes and keeps open, for its state.
    await context.addInitScript(() => {
      const Original = window.AudioContext;
      const made = [];
      window.audioContexts = () => made.filter(each => each.state !== "closed");
      window.AudioContext = class extends Original {
        constructor(...args) {
          super(...args);
          made.push(this);
        }
      };
    });
    const page = await web.openGame(context, shared.server.url);
    await web.frames(page, 3);
    const states = () => page.evaluate(() => window.audioContexts().map(each => each.state));
    // A browser plays nothing before the player's first gesture: the page opens no audio
    // before it.
    assert.deepEqual(await states(), []);
    // A tap on the title, which does nothing in the game.
    await page.touchscreen.tap(web.phone.viewport.width / 2, 5);
    await page.waitForFunction(() => window.audioContexts().length === 1 &&
                                     window.audioContexts()[0].state === "running", null,
                               { timeout: 5000 }).catch(() => {});
    assert.deepEqual(await states(), ["running"]);
  } finally {
    await context.close();
  }
});

test("an iPhone's home screen gets an opaque 180-pixel icon, the title and the app's id", async () => {
  const context = await shared.browser.newContext(web.phone);
  try {
    const page = await web.openGame(context, shared.server.url);
    const home = await page.evaluate(async () => {
      const link = document.querySelector("link[rel=apple-touch-icon]");
      const bitmap = await createImageBitmap(await (await fetch(link.href)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const drawing = canvas.getContext("2d");
      drawing.drawImage(bitmap, 0, 0);
      const pixels = drawing.getImageData(0, 0, bitmap.width, bitmap.height).data;
      let seeThrough = 0;
      for (let i = 3; i < pixels.length; i += 4) {
        seeThrough += pixels[i] < 255 ? 1 : 0;
      }
      const manifest = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
      return {
        size: `${bitmap.width}x${bitmap.height}`,
        seeThrough,
        title: document.querySelector("meta[name=apple-mobile-web-app-title]").content,
        id: manifest.id,
      };
    });
    // The phone draws transparency black: the art stands on the game's own ground instead.
    assert.deepEqual(home, { size: "180x180", seeThrough: 0, title: "Caseroll", id: "./" });
  } finally {
    await context.close();
  }
});
