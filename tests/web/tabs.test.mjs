// Tabs of the browser game on one storage, and the player's backups, in headless Chromium: one
// tab plays at a time, another offers to take over, and nothing either tab kept is lost; a
// backup is a download, and restoring it through the file picker brings back what it holds.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";

import * as web from "./harness.mjs";
import { test } from "./harness.mjs";

const shared = web.serveAndLaunch();

const desktop = { viewport: { width: 1280, height: 720 }, locale: "en-US", acceptDownloads: true };
const busyText = "Caseroll is open in another tab.";

// A new tab of `context` on the game, which finds another tab playing and says so.
async function openRefused(context) {
  const page = await context.newPage();
  page.problems = [];
  page.on("pageerror", error => page.problems.push(error.message));
  await page.goto(shared.server.url);
  await page.waitForFunction(() => window.caseroll && caseroll.busy === true, null,
                             { timeout: 30000 });
  return page;
}

// The page's own notice over the canvas.
async function notice(page) {
  return page.evaluate(() => ({
    shown: !document.getElementById("notice").hidden,
    text: document.getElementById("message").textContent,
    playHere: !document.getElementById("playHere").hidden,
  }));
}

// A tab in the background draws no frames: the tab played in comes to the front first.
async function keepOne(page) {
  await page.bringToFront();
  await web.openStarterCrate(page);
  await web.click(page, "es_SaveButton");
  await web.waitForScreen(page, 2);
}

// Presses the game's NAME with the mouse and waits for the page to load itself anew. The name
// is looked for before the press: an object just shown is drawn only from its next frame on.
async function pressAndReload(page, name) {
  const { x, y } = await web.centre(page, name);
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.mouse.click(x, y)]);
  await web.waitForStart(page);
}

async function takeOver(page) {
  await page.bringToFront();
  await page.click("#playHere");
  await web.waitForStart(page);
}

const lockKinds = [
  ["with Web Locks", null],
  // Browsers before Web Locks: the localStorage entry and BroadcastChannel's messages.
  ["without Web Locks", () => { delete Navigator.prototype.locks; }],
];
for (const [kind, withoutLocks] of lockKinds) {
  test(`two tabs ${kind}: the second waits, takes over, and each tab's kept skin survives`,
       async () => {
    const context = await shared.browser.newContext(desktop);
    try {
      if (withoutLocks) {
        await context.addInitScript(withoutLocks);
      }
      const first = await web.openGame(context, shared.server.url);
      if (withoutLocks) {
        assert.ok(await first.evaluate(() => navigator.locks === undefined &&
                                             !!localStorage.getItem("caseroll-play")),
                  "the fallback's entry holds the game");
      }
      const second = await openRefused(context);
      assert.deepEqual(await notice(second), { shown: true, text: busyText, playHere: true });
      await second.screenshot({ path: path.join(web.artifacts, "other-tab.png") });
      await keepOne(first);

      // The second tab takes over: the first lets go after its save is stored, and the second
      // reads that save.
      await takeOver(second);
      await first.waitForFunction(() => caseroll.letGo === true, null, { timeout: 15000 });
      assert.deepEqual(await notice(first), { shown: true, text: busyText, playHere: true });
      assert.equal(web.totalOwned(await web.state(second)), 1, "the first tab's skin");
      await keepOne(second);

      // And back: the first tab starts afresh and reads both skins.
      await first.bringToFront();
      await Promise.all([first.waitForNavigation(), first.click("#playHere")]);
      await web.waitForStart(first);
      await second.waitForFunction(() => caseroll.letGo === true, null, { timeout: 15000 });
      assert.equal(web.totalOwned(await web.state(first)), 2, "a skin kept in each tab");

      await first.reload();
      await web.waitForStart(first);
      assert.equal(web.totalOwned(await web.state(first)), 2, "both skins after a reload");
      assert.deepEqual(second.problems, []);
    } finally {
      await context.close();
    }
  });
}

test("after the first save the page asks to keep its storage and logs the answer", async () => {
  const context = await shared.browser.newContext(desktop);
  try {
    const page = await web.openGame(context, shared.server.url);
    await page.waitForFunction(() => caseroll.log.some(line => /persistent storage/.test(line)),
                               null, { timeout: 15000 });
    const lines = (await page.evaluate(() => caseroll.log)).filter(l => /persistent/.test(l));
    assert.equal(lines.length, 1, lines.join("\n"));
  } finally {
    await context.close();
  }
});

test("a backup downloads, and restoring it after a reset brings the skin back", async () => {
  // A page tall enough for the whole Other tab: the reset at its top, the backup row at its end.
  const context = await shared.browser.newContext({ ...desktop, viewport: { width: 1280, height: 1200 } });
  try {
    const page = await web.openGame(context, shared.server.url);
    await keepOne(page);
    await web.click(page, "LoadAudioSettingsUI");
    await web.click(page, "LoadOtherSettingsUI");
    const [download] = await Promise.all([page.waitForEvent("download"),
                                          web.click(page, "backupButton")]);
    assert.match(download.suggestedFilename(), /^caseroll-backup-\d{4}-\d\d-\d\d\.json$/);
    const file = path.join(web.artifacts, download.suggestedFilename());
    await download.saveAs(file);
    const backup = JSON.parse(fs.readFileSync(file, "utf-8"));
    assert.equal(backup.statistics.openings, 1);
    assert.equal(typeof backup.save.currencyManagerSaveData.normalCurrency, "number");
    await web.expect(page, `expect-text backupStatusText "Backed up to ${download.suggestedFilename()}"`);

    await web.click(page, "ShowResetInventoryWarningUI");
    await web.click(page, "ResetInventory");
    assert.equal(web.totalOwned(await web.state(page)), 0);

    // A file that is no backup is refused and changes nothing.
    const [refusedChooser] = await Promise.all([page.waitForEvent("filechooser"),
                                                web.click(page, "restoreButton")]);
    await refusedChooser.setFiles({ name: "notes.json", mimeType: "application/json",
                                    buffer: Buffer.from("{\"save\": 3}") });
    await page.waitForFunction(() => /^This backup cannot be restored/.test(
        caseroll.describe("backupStatusText").text), null, { timeout: 10000 });
    await web.expect(page, "expect-active restoreWarningUI false");

    const [chooser] = await Promise.all([page.waitForEvent("filechooser"),
                                         web.click(page, "restoreButton")]);
    await chooser.setFiles(file);
    await page.waitForFunction(() => caseroll.check("expect-active restoreWarningUI true") === "",
                               null, { timeout: 10000 });
    await page.screenshot({ path: path.join(web.artifacts, "restore-warning.png") });
    await pressAndReload(page, "restoreConfirmButton");
    assert.equal(web.totalOwned(await web.state(page)), 1, "the backed-up skin");
  } finally {
    await context.close();
  }
});
