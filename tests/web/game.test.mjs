// The browser game end to end, in headless Chromium: tools/run-web-tests.sh runs this file
// against a built folder (make test-web). Objects are found by their scene names (docs/scene.md)
// through the page's hooks and pressed where the game draws them, with the mouse, a finger or the
// keyboard, as a player would.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import * as web from "./harness.mjs";
import { test } from "./harness.mjs";

// The built folder's server and the browser, for the whole file.
const shared = web.serveAndLaunch();

const desktop = { viewport: { width: 1280, height: 720 }, locale: "en-US" };

async function withGame(options, run, query = "") {
  const context = await shared.browser.newContext(options);
  try {
    const page = await web.openGame(context, shared.server.url + query);
    await web.bannerShown(page);
    await run(page, context);
    web.noProblems(page);
  } finally {
    await context.close();
  }
}

async function canvasLayout(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return {
      css: [canvas.clientWidth, canvas.clientHeight],
      pixels: [canvas.width, canvas.height],
      loading: document.getElementById("loading").hidden,
    };
  });
}

test("the page loads and shows the web main menu", async () => {
  await withGame(desktop, async (page, context) => {
    await web.frames(page);
    await web.expect(page, [
      "expect-screen 0",
      "expect-active noMobileMainMenu true",
      "expect-active normalMainMenu false",
      "expect-text normalCurrencyTexts UC500",
    ].join("\n"));
    assert.deepEqual(await canvasLayout(page),
                     { css: [1280, 720], pixels: [1280, 720], loading: true });
    const shot = await page.screenshot({ path: path.join(web.artifacts, "main-menu.png") });
    assert.ok(await web.colourCount(context, shot) > 100, "the menu is drawn, not only a ground");
    const log = await page.evaluate(() => caseroll.log);
    assert.deepEqual(log.slice(0, 2), ["Checking for save.", "Creating save."]);
  });
});

test("a loading bar shows the download's progress, then gives way to the game", async () => {
  const context = await shared.browser.newContext(desktop);
  try {
    const page = await context.newPage();
    // Every value the bar takes, as the page sets it.
    await page.addInitScript(() => {
      window.barValues = [];
      new MutationObserver(() => {
        const bar = document.getElementById("loading");
        window.barValues.push(Number(bar.getAttribute("aria-valuenow")));
      }).observe(document, { subtree: true, attributeFilter: ["aria-valuenow"] });
    });
    // A slow line (4 MB/s), so that the download takes a while.
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions",
                   { offline: false, latency: 20, downloadThroughput: 4e6, uploadThroughput: 1e6 });
    page.problems = [];
    page.on("pageerror", error => page.problems.push(error.message));
    await page.goto(shared.server.url);
    await web.waitForStart(page);
    const values = await page.evaluate(() => window.barValues);
    assert.ok(values.some(value => value > 0 && value < 100), `bar values: ${values}`);
    assert.deepEqual(values, [...values].sort((a, b) => a - b), "the bar never goes back");
    assert.equal(values.at(-1), 100);
    assert.equal(await page.isVisible("#loading"), false);
  } finally {
    await context.close();
  }
});

test("the web build's settings have no video tab", async () => {
  await withGame(desktop, async page => {
    await web.click(page, "LoadAudioSettingsUI");
    await web.expect(page, [
      "expect-screen 8",
      "expect-active AudioSettingsTab true",
      "expect-active videoSettingsButton false",
    ].join("\n"));
  });
});

test("on a phone the canvas follows the screen's size and pixel ratio, and touch plays", async () => {
  const phone = {
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    locale: "en-US",
  };
  await withGame(phone, async page => {
    await web.frames(page);
    assert.deepEqual(await canvasLayout(page),
                     { css: [390, 844], pixels: [1170, 2532], loading: true });
    await web.expect(page, "expect-screen 0\nexpect-active noMobileMainMenu true");
    await web.tap(page, "LoadCasesUI");
    await web.expect(page, "expect-screen 1\nexpect-active \"c_Layout/Starter Crate\" true");
    await page.screenshot({ path: path.join(web.artifacts, "phone-cases.png") });

    // Turned on its side: the canvas and the interface follow.
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => document.getElementById("canvas").width === 2532);
    await web.frames(page, 4);
    assert.deepEqual(await canvasLayout(page),
                     { css: [844, 390], pixels: [2532, 1170], loading: true });
    const back = await web.drawnRect(page, "ChangeUI(0)");
    assert.ok(back.x >= 0 && back.y >= 0 && back.x + back.width <= 844 &&
              back.y + back.height <= 390, `the back button is on screen: ${JSON.stringify(back)}`);
    await web.tap(page, "ChangeUI(0)");
    // Right after the turn the browser may take a few frames more to hand the touch over.
    await web.waitForScreen(page, 0);
    await page.screenshot({ path: path.join(web.artifacts, "phone-landscape-menu.png") });
  });
});

test("a free case is opened and sold through clicks", async () => {
  await withGame(desktop, async page => {
    const start = await web.state(page);
    const worth = await web.openStarterCrate(page);
    assert.match(worth.text, /^\$\d+\.\d\d$/);
    await page.screenshot({ path: path.join(web.artifacts, "result.png") });
    await web.click(page, "SellSkin");
    await web.waitForScreen(page, 2);
    const sold = await web.state(page);
    assert.ok(Math.abs(sold.wallet - (start.wallet + Number(worth.text.slice(1)))) < 0.006,
              `the wallet went from ${start.wallet} to ${sold.wallet} for ${worth.text}`);
    assert.equal(web.totalOwned(sold), 0);
    await web.expect(page, `expect-text normalCurrencyTexts UC${Math.round(sold.wallet)}`);
  });
});

test("a free case is opened and kept, and after a reload the wallet and the counts are kept",
     async () => {
  await withGame(desktop, async page => {
    const start = await web.state(page);
    await web.openStarterCrate(page);
    await web.click(page, "es_SaveButton");
    await web.waitForScreen(page, 2);
    const kept = await web.state(page);
    assert.equal(kept.wallet, start.wallet);
    assert.equal(web.totalOwned(kept), 1);

    await page.evaluate(() => caseroll.storageIdle());
    await page.reload();
    await web.waitForStart(page);
    const restored = await web.state(page);
    assert.equal(restored.wallet, kept.wallet);
    assert.deepEqual(restored.owned, kept.owned);
    const log = await page.evaluate(() => caseroll.log);
    assert.ok(log.includes("Loading save."), log.join("\n"));
    assert.ok(!log.includes("Creating save."), log.join("\n"));
    await web.expect(page, `expect-text normalCurrencyTexts UC${Math.round(restored.wallet)}`);
    await web.click(page, "LoadInventoryUI");
    await web.expect(page, "expect-screen 5\nexpect-text s_InventorySizeText 1/100");
  });
});

test("a save made while the copy into the storage runs lands after it, and a reload keeps it",
     async () => {
  await withGame(desktop, async page => {
    const copiesBefore = await page.evaluate(() => caseroll.storageIdle());
    // A slow disk: every copy into IndexedDB finishes only once the test lets it.
    await page.evaluate(() => {
      window.storageHeld = new Promise(resolve => { window.releaseStorage = resolve; });
      const transaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function(...args) {
        const made = transaction.apply(this, args);
        if (args[1] === "readwrite") {
          let handler = null;
          made.addEventListener("complete", event =>
            window.storageHeld.then(() => handler && handler.call(made, event)));
          Object.defineProperty(made, "oncomplete", {
            get: () => handler,
            set: value => { handler = value; },
          });
        }
        return made;
      };
    });
    await web.openStarterCrate(page);
    await web.click(page, "es_SaveButton");
    await web.waitForScreen(page, 2);
    await page.waitForFunction(() => Module.engineStorage.running, null, { timeout: 10000 });
    assert.equal(web.totalOwned(await web.state(page)), 1);

    // The second skin is kept while the first one's copy is still on its way.
    await web.click(page, "ic_OpenButton");
    await web.click(page, "ReelScreen");
    await web.waitForScreen(page, 10);
    await web.click(page, "es_SaveButton");
    await web.waitForScreen(page, 2);
    const later = await web.state(page);
    assert.equal(web.totalOwned(later), 2);
    assert.deepEqual(await page.evaluate(() => [Module.engineStorage.running,
                                                Module.engineStorage.again]), [true, true]);

    await page.evaluate(() => window.releaseStorage());
    const copiesAfter = await page.evaluate(() => caseroll.storageIdle());
    assert.ok(copiesAfter >= copiesBefore + 2, `copies: ${copiesBefore} then ${copiesAfter}`);
    await page.reload();
    await web.waitForStart(page);
    const restored = await web.state(page);
    assert.deepEqual(restored.owned, later.owned);
    assert.equal(restored.wallet, later.wallet);
  });
});

// The harness's own check: a later package the host answers with 404 fails the test that
// loaded it, though the game itself goes on without the package.
test("a run whose later package is missing fails the harness's check", async () => {
  const served = fs.mkdtempSync(path.join(os.tmpdir(), "caseroll-missing-"));
  const host = { close() {} };
  const context = await shared.browser.newContext(desktop);
  try {
    fs.cpSync(process.env.CASEROLL_WEB_SITE, served, { recursive: true });
    const music = fs.readdirSync(served).filter(name => name.startsWith("music-"));
    assert.ok(music.length > 0, "the site has no music package");
    fs.rmSync(path.join(served, music.at(-1)));
    Object.assign(host, await web.serve({ folder: served }));
    const page = await web.openGame(context, host.url);
    await page.waitForFunction(name => caseroll.log.some(line => line.startsWith(name) &&
                                                         /did not arrive/.test(line)),
                               music.at(-1), { timeout: 30000 });
    assert.throws(() => web.noProblems(page), error =>
      error.message.includes(`${music.at(-1)}`) && /answered 404/.test(error.message));
  } finally {
    await context.close();
    host.close();
    fs.rmSync(served, { recursive: true, force: true });
  }
});

test("two starts of the game draw different skins", async () => {
  // Each start seeds the random source afresh: twenty openings of the free case in one new
  // profile, then in another, are not one sequence replayed. Each skin carries its rarity's
  // weight, so two fresh seeds draw the same skin with a chance of 0.147 (four commons of 0.18,
  // three uncommons of 0.072, two rares of 0.027, one of 0.009, squared and summed), and the same
  // twenty skins in order with 0.147^20, about 2e-17: a failure here is a seed used again.
  const drawn = [];
  for (let start = 0; start < 2; ++start) {
    await withGame(desktop, async page => {
      const names = [];
      await web.click(page, "LoadCasesUI");
      await web.click(page, "c_Layout/Starter Crate");
      for (let opening = 0; opening < 2; ++opening) {
        await web.click(page, "ic_Open10Button");
        await web.waitForScreen(page, 12);
        await web.click(page, "br_SkipReveal");
        // The ten drops' names as the page's mirror of the screen reads them, in order.
        const skins = await page.waitForFunction(() => {
          const shown = [...document.querySelectorAll("#mirror > *")]
              .map(element => element.textContent).filter(text => / \| /.test(text));
          return shown.length === 10 && shown;
        }, null, { timeout: 10000 });
        names.push(...await skins.jsonValue());
        await web.click(page, "br_SellAllButton");
        await web.waitForScreen(page, 2);
      }
      drawn.push(names.join(" / "));
    });
  }
  assert.notEqual(drawn[0], drawn[1], `both starts drew ${drawn[0]}`);
});

test("a sound setting is kept across a reload", async () => {
  await withGame(desktop, async page => {
    await web.click(page, "LoadAudioSettingsUI");
    await web.expect(page, "expect-screen 8");
    const before = (await web.state(page)).audio;
    await web.click(page, "soundToggle");
    const changed = (await web.state(page)).audio;
    assert.equal(changed.soundOn, !before.soundOn);
    await page.evaluate(() => caseroll.storageIdle());
    await page.reload();
    await web.waitForStart(page);
    assert.deepEqual((await web.state(page)).audio, changed);
  });
});

test("a save the browser's storage refuses shows the notice, and the game goes on", async () => {
  await withGame(desktop, async page => {
    await page.evaluate(() => caseroll.storageIdle());
    await web.expect(page, "expect-active saveFailedUI false");
    // A full storage: IndexedDB refuses every write from now on.
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = function() {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      };
    });
    await web.click(page, "LoadAudioSettingsUI");
    await page.evaluate(() => caseroll.storageIdle());
    await web.frames(page);
    await web.expect(page, "expect-screen 8\nexpect-active saveFailedUI true");
    const log = await page.evaluate(() => caseroll.log);
    assert.ok(log.some(line => line.startsWith("Could not keep the data folder")), log.join("\n"));
    await page.screenshot({ path: path.join(web.artifacts, "save-failed.png") });
    await web.click(page, "CloseSaveFailedUI");
    await web.expect(page, "expect-active saveFailedUI false");
  });
});

test("the Back key shows the quit confirmation on the main menu only", async () => {
  await withGame(desktop, async page => {
    await web.expect(page, "expect-active quitWarningUI false");
    await page.keyboard.press("Escape");
    await web.frames(page, 3);
    await web.expect(page, "expect-screen 0\nexpect-active quitWarningUI true");
    await page.screenshot({ path: path.join(web.artifacts, "quit-confirmation.png") });
    await web.click(page, "HideQuitWarningUI");
    await web.expect(page, "expect-active quitWarningUI false");

    await web.click(page, "LoadCasesUI");
    await page.keyboard.press("Escape");
    await web.frames(page, 3);
    await web.expect(page, "expect-screen 1\nexpect-active quitWarningUI false");
  });
});

test("Quit ends the game and the page offers to play again", async () => {
  await withGame(desktop, async page => {
    await page.keyboard.press("Escape");
    await web.frames(page, 3);
    await web.click(page, "Quit");
    await page.waitForFunction(() => caseroll.ended, null, { timeout: 5000 });
    assert.equal(await page.isVisible("#again"), true);
    await page.click("#again");
    await web.waitForStart(page);
    await web.expect(page, "expect-screen 0");
  });
});

test("numbers follow the browser's language, or the culture the address names", async () => {
  const cases = [
    // The words are pinned to English: the numbers are what this checks.
    { locale: "de-DE", query: "?language=en" },
    { locale: "en-US", query: "?culture=de-DE&language=en" },
  ];
  for (const { locale, query } of cases) {
    await withGame({ ...desktop, locale }, async page => {
      const worth = await web.openStarterCrate(page);
      assert.match(worth.text, /^\$\d+,\d\d$/, `${locale} ${query}`);
    }, query);
  }
});

test("the game and the page speak the browser's language, or the one the address names", async () => {
  const cases = [
    { locale: "ru-RU", query: "", title: "Кейсы", again: "Играть снова" },
    { locale: "pt-BR", query: "", title: "Caixas", again: "Jogar de novo" },
    { locale: "ru-RU", query: "?language=tr", title: "Kasalar", again: "Yeniden oyna" },
    { locale: "ja-JP", query: "", title: "Cases", again: "Play again" },
  ];
  for (const { locale, query, title, again } of cases) {
    await withGame({ ...desktop, locale }, async page => {
      assert.equal(await page.textContent("#again"), again, `${locale} ${query}`);
      await web.click(page, "LoadCasesUI");
      await web.expect(page, `expect-screen 1\nexpect-text Title ${title}`);
    }, query);
  }
});

// The page speaks before the game runs: it keeps the language chosen in the settings for the next
// start, and follows each choice at once.
test("the page's own texts follow the language chosen in the settings, now and at the next start",
     async () => {
  const pageTexts = page => page.evaluate(() => ({
    lang: document.documentElement.lang,
    again: document.getElementById("again").textContent,
    status: document.getElementById("status").textContent,
    stored: localStorage.getItem("caseroll-language"),
    started: caseroll.firstFrameTime !== null,
  }));
  const chooseLanguage = async (page, name) => {
    await web.click(page, "LoadAudioSettingsUI");
    await web.click(page, "LoadOtherSettingsUI");
    await web.click(page, "languageDropdown");
    await web.click(page, `languageLayout/${name}`);
  };
  // A page tall enough for the whole Other tab: the language list opens at its end, below the
  // bottom of a 720-pixel page once the test banner has pushed the content down.
  await withGame({ ...desktop, viewport: { width: 1280, height: 1200 } }, async page => {
    assert.equal((await pageTexts(page)).again, "Play again");
    await chooseLanguage(page, "Deutsch");
    // German's texts come after the first frame (tests/web/languages.test.mjs).
    await page.waitForFunction(() => caseroll.arrived.some(file => file.path.endsWith("/de.po")));
    await web.frames(page, 3);
    await web.expect(page, "expect-text Title Optionen");
    assert.deepEqual(await pageTexts(page), {
      lang: "de", again: "Nochmal spielen", status: "Wird gestartet…", stored: "de", started: true,
    });

    await page.evaluate(() => caseroll.storageIdle());
    await page.reload({ waitUntil: "domcontentloaded" });
    const early = await pageTexts(page);
    assert.equal(early.started, false, "read before the game runs");
    assert.deepEqual([early.lang, early.again, early.stored], ["de", "Nochmal spielen", "de"]);
    // Loading or, once the files are in (they come from the cache), starting: German either way.
    assert.match(early.status, /^Wird (geladen|gestartet)/);
    await web.waitForStart(page);

    await chooseLanguage(page, "System");
    await web.expect(page, "expect-text Title Settings");
    const system = await pageTexts(page);
    assert.deepEqual([system.lang, system.again, system.stored], ["en", "Play again", null]);
  });
});

