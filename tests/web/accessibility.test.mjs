// The browser game as a screen reader meets it: the page's mirror of the screen (real elements
// over the canvas, named, in reading order), found by role and name in the accessibility tree
// and acted on as a screen reader acts (a click event on the element, a new value of a slider),
// never through the canvas; the live region's announcements.
import assert from "node:assert/strict";
import path from "node:path";

import * as web from "./harness.mjs";
import { test } from "./harness.mjs";

const shared = web.serveAndLaunch();
const desktop = { viewport: { width: 1280, height: 720 }, locale: "en-US" };

// The game, once the test banner has come: its arrival moves every item of the mirror along, and
// an element pressed while that happens may be one the page has just replaced, which presses
// another control or none.
async function withGame(options, run) {
  const context = await shared.browser.newContext(options);
  try {
    const page = await web.openGame(context, shared.server.url);
    await web.bannerShown(page);
    await run(page);
  } finally {
    await context.close();
  }
}

// A screen reader's press of the element: the click event it sends, with no pointer.
async function press(locator) {
  await locator.waitFor({ state: "attached", timeout: 10000 });
  await locator.dispatchEvent("click");
}

async function waitForScreen(page, screen) {
  await page.waitForFunction(s => caseroll.state().screen === s, screen, { timeout: 15000 });
}

test("the main menu is read as its buttons and texts, in reading order, where they are drawn", async () => {
  await withGame(desktop, async page => {
    const cases = page.getByRole("button", { name: "Cases Open a case" });
    await cases.waitFor({ state: "attached", timeout: 10000 });
    // Once the layout holds still: the mirror reads the same ten frames later (on a busy machine
    // it was read while the layout still moved).
    const read = () => page.locator("#mirror > *").evaluateAll(elements =>
        elements.map(element => element.textContent || element.getAttribute("aria-label")));
    let names = await read();
    for (let tries = 0; ; ++tries) {
      await web.frames(page, 10);
      const again = await read();
      if (again.join("\n") === names.join("\n")) {
        break;
      }
      assert.ok(tries < 30, `the mirror never holds still: ${again.join(" | ")}`);
      names = again;
    }
    // The wallet, the title and the tagline before the tiles, the tiles in order, then the links
    // and the navigation bar; symbols alone (the tiles' glyphs) are not read.
    const cased = names.indexOf("Cases Open a case");
    const tagline = names.indexOf("Open cases \u00b7 Win skins \u00b7 Build your collection");
    assert.ok(tagline >= 0 && tagline < cased, names.join(" | "));
    assert.deepEqual(names.slice(cased, cased + 3),
                     ["Cases Open a case", "Inventory Your skins", "Store Free UC"]);
    assert.equal(names[names.length - 1], "Settings");
    assert.ok(!names.some(name => /^[\u2190-\u2bff\s]*$/.test(name)), names.join(" | "));
    // Placed where the canvas draws the tile.
    const drawn = await web.drawnRect(page, "MenuTiles/Cases");
    const box = await cases.boundingBox();
    assert.ok(Math.abs(box.x - drawn.x) < 1 && Math.abs(box.y - drawn.y) < 1 &&
              Math.abs(box.width - drawn.width) < 1, `${JSON.stringify(box)} vs ${JSON.stringify(drawn)}`);
  });
});

test("a case is opened, announced and kept through the accessibility tree alone", async () => {
  await withGame(desktop, async page => {
    await press(page.getByRole("button", { name: "Cases Open a case" }));
    await waitForScreen(page, 1);
    await press(page.getByRole("button", { name: /Starter Crate/ }));
    await waitForScreen(page, 2);
    await press(page.getByRole("button", { name: "Open case" }));
    await press(page.getByRole("button", { name: "Skip the reel" }));
    await waitForScreen(page, 10);
    // The live region says what was won: its name, rarity and worth.
    await page.waitForFunction(() => caseroll.announced.length > 0, null, { timeout: 10000 });
    const announced = await page.evaluate(() => caseroll.announced);
    assert.equal(announced.length, 1);
    assert.match(announced[0], /^You got .+, [A-Z][a-z]+, UC\d+\.\d\d$/);
    await page.waitForFunction(t => document.getElementById("announce").textContent === t,
                               announced[0], { timeout: 5000 });
    await page.screenshot({ path: path.join(web.artifacts, "screen-reader-result.png") });
    await press(page.getByRole("button", { name: "Keep" }));
    await waitForScreen(page, 2);
    assert.equal(web.totalOwned(await web.state(page)), 1);
  });
});

test("the settings' toggles and sliders are checkboxes and sliders that set the game's", async () => {
  await withGame(desktop, async page => {
    await press(page.getByRole("button", { name: "Settings", exact: true }));
    await waitForScreen(page, 8);
    const sound = page.getByRole("checkbox", { name: "Sound effects" });
    await sound.waitFor({ state: "attached", timeout: 10000 });
    assert.equal(await sound.isChecked(), true);
    await press(sound);
    await page.waitForFunction(() => !caseroll.state().audio.soundOn, null, { timeout: 5000 });
    await page.waitForFunction(() => !document.querySelector("#mirror input[type=checkbox]").checked,
                               null, { timeout: 5000 });

    const volume = page.getByRole("slider", { name: "Music volume" });
    await volume.evaluate(element => {
      element.value = "0.4";
      element.dispatchEvent(new Event("input", { bubbles: true }));
    });
    await page.waitForFunction(() => Math.abs(caseroll.state().audio.musicVolume - 0.4) < 1e-6,
                               null, { timeout: 5000 });
    await web.expect(page, "expect-text musicSliderValueText 40");

    await press(page.getByRole("button", { name: "Other", exact: true }));
    const reduce = page.getByRole("checkbox", { name: "Reduce motion" });
    await reduce.waitFor({ state: "attached", timeout: 10000 });
    assert.equal(await reduce.isChecked(), false, "the browser does not ask for less motion");
  });
});

test("a browser that asks for less motion opens without the reel", async () => {
  await withGame({ ...desktop, reducedMotion: "reduce" }, async page => {
    await press(page.getByRole("button", { name: "Cases Open a case" }));
    await press(page.getByRole("button", { name: /Starter Crate/ }));
    await waitForScreen(page, 2);
    await press(page.getByRole("button", { name: "Open case" }));
    await waitForScreen(page, 10);
    await web.expect(page, "expect-active ReelScreen false");
  });
});

test("the keys' focus ring and the focused element move together", async () => {
  await withGame(desktop, async page => {
    await page.keyboard.press("Tab");
    await page.waitForFunction(() => document.activeElement &&
                               document.activeElement.textContent === "Cases Open a case",
                               null, { timeout: 10000 });
    // Enter on the focused element presses it once, as the element's own click.
    await page.keyboard.press("Enter");
    await waitForScreen(page, 1);
    await web.frames(page, 4);
    assert.equal((await web.state(page)).screen, 1);
  });
});
