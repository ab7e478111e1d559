// The message catalogs in the browser: the first frame waits for English's and the one of the
// language the page starts in, the others come after it, and a language chosen before its
// catalog is there shows English until it arrives. tools/run-web-tests.sh runs this file.
import assert from "node:assert/strict";

import * as web from "./harness.mjs";
import { test } from "./harness.mjs";

const shared = web.serveAndLaunch();
const desktop = { viewport: { width: 1280, height: 720 }, locale: "en-US" };
// A page tall enough for the whole Other tab: the language list opens at its end, below the
// bottom of a 720-pixel page once the test banner has pushed the content down.
const tall = { ...desktop, viewport: { width: 1280, height: 1200 } };

// Holds the download of every language's package but `kept`'s until the answer's release().
async function holdLanguages(page, kept) {
  let release;
  const held = new Promise(resolve => { release = resolve; });
  await page.route(/\/language-[\w-]+\.data/, async route => {
    if (!kept || !route.request().url().includes(`/language-${kept}.data`)) {
      await held;
    }
    await route.continue().catch(() => {}); // the page may be gone by then
  });
  return release;
}

// The packages whose download began before the first frame.
function fetchedBeforeFirstFrame(page) {
  return page.evaluate(() => performance.getEntriesByType("resource")
    .filter(entry => entry.startTime < caseroll.firstFrameTime)
    .map(entry => new URL(entry.name).pathname.replace(/^\//, ""))
    .filter(name => name.endsWith(".data")).sort());
}

test("the first frame shows the start's language, fetched with game.data and no other", async () => {
  const cases = [
    { locale: "de-DE", query: "", shown: "de", tagline: "Kisten öffnen · Skins gewinnen · Sammlung aufbauen" },
    { locale: "de-DE", query: "?language=tr", shown: "tr", tagline: "Kasa aç · Skin kazan · Koleksiyonunu kur" },
    { locale: "en-US", query: "", shown: "en", tagline: "Open cases · Win skins · Build your collection" },
  ];
  for (const { locale, query, shown, tagline } of cases) {
    const label = `${locale} ${query}`;
    const context = await shared.browser.newContext({ ...desktop, locale });
    try {
      const page = await context.newPage();
      // Every other language's package stays away: the first frame can have only what came first.
      await holdLanguages(page, shown);
      page.problems = [];
      page.on("pageerror", error => page.problems.push(error.message));
      await page.goto(shared.server.url + query);
      await web.waitForStart(page);
      await web.expect(page, `expect-text Tagline ${tagline}`);
      const expected = shown === "en" ? ["game.data"] : ["game.data", `language-${shown}.data`];
      assert.deepEqual(await fetchedBeforeFirstFrame(page), expected, label);
      const arrived = await page.evaluate(() => caseroll.arrived.map(file => file.path));
      assert.ok(!arrived.some(path => path.endsWith(".po")), `${label}: ${arrived}`);
      web.noProblems(page);
    } finally {
      await context.close();
    }
  }
});

test("a language chosen before its catalog arrives is English until it comes, then its own", async () => {
  const context = await shared.browser.newContext(tall);
  try {
    const page = await context.newPage();
    const release = await holdLanguages(page, null);
    page.problems = [];
    page.on("pageerror", error => page.problems.push(error.message));
    await page.goto(shared.server.url);
    await web.waitForStart(page);
    await web.click(page, "LoadAudioSettingsUI");
    await web.click(page, "LoadOtherSettingsUI");
    await web.click(page, "languageDropdown");
    await web.click(page, "languageLayout/Deutsch");
    // The page follows the game's language once a frame of the game has taken the choice.
    await page.waitForFunction(() => document.documentElement.lang === "de", null,
                               { timeout: 10000 });
    await web.expect(page, "expect-text Title Settings");

    release();
    await page.waitForFunction(() => caseroll.arrived.some(file => file.path.endsWith("/languages/de.po")),
                               null, { timeout: 20000 });
    await web.frames(page, 3);
    await web.expect(page, "expect-text Title Optionen");
    // The stand-in shows English without a gap logged for every text.
    const log = await page.evaluate(() => caseroll.log);
    assert.ok(!log.some(line => line.includes("in the de catalog")), log.join("\n"));

    // The next start is in German from its first frame, its catalog fetched before it.
    await page.evaluate(() => caseroll.storageIdle());
    await page.reload();
    await web.waitForStart(page);
    await web.expect(page, "expect-text Tagline Kisten öffnen · Skins gewinnen · Sammlung aufbauen");
    assert.deepEqual(await fetchedBeforeFirstFrame(page), ["game.data", "language-de.data"]);
    web.noProblems(page);
  } finally {
    await context.close();
  }
});
