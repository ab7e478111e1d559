// The browser game's frames as a phone's battery sees them, served with gzip: the main thread's
// busy time at rest, and its work per frame while the reel runs on a phone whose CPU is 4x
// slower. tools/run-web-bench.sh runs it (make bench-web); RUNS=N runs.
// Goals: at rest, at most 5 ms busy a second (the game asks for no animation frame: nothing of
// the page's own runs between its rare frames, and nothing here adds a frame counter of its
// own); on the reel, at most 3 ms of main-thread work per frame, frames keeping pace. Beside
// the reel, the same figure for a page that only clears its canvas: the browser's own part.
import * as web from "../../tests/web/harness.mjs";

const runs = Number(process.env.RUNS || 3);

async function metrics(cdp) {
  const { metrics: list } = await cdp.send("Performance.getMetrics");
  return Object.fromEntries(list.map(each => [each.name, each.value]));
}

// Counts the game's own frames (each call of the page's loop into the game), and notes the time
// between them.
async function countFrames(page) {
  await page.evaluate(() => {
    const frame = Module._engine_loop_frame;
    window.__gameFrames = [];
    Module._engine_loop_frame = function() {
      __gameFrames.push(performance.now());
      return frame();
    };
  });
}

async function press(page, name) {
  const { x, y } = await page.evaluate(n => {
    const r = caseroll.describe(n).cssRect;
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  }, name);
  await page.mouse.click(x, y);
}

async function waitDrawn(page, name) {
  await page.waitForFunction(n => {
    const d = caseroll.describe(n);
    return d.found && d.cssRect && d.cssRect.width > 0;
  }, name, { timeout: 20000 });
  await page.waitForTimeout(700);
}

async function open(context, url) {
  const page = await context.newPage();
  page.problems = [];
  page.on("pageerror", error => page.problems.push(error.message));
  await page.goto(url);
  await web.waitForStart(page);
  return page;
}

// The later packages (the music decoded in pieces as it arrives), the banner and the first
// screen's settling: what the frames are measured after, so that the start's work is not
// counted as theirs.
async function startOver(page) {
  await page.waitForFunction(() => caseroll.state().music.tracks === 2, null,
                             { timeout: 60000, polling: 500 });
  await page.waitForTimeout(3000);
}

async function atRest(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  try {
    const page = await open(context, url);
    await startOver(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    await countFrames(page);
    const a = await metrics(cdp);
    await page.waitForTimeout(10000);
    const b = await metrics(cdp);
    const seconds = b.Timestamp - a.Timestamp;
    const frames = await page.evaluate(() => __gameFrames.length);
    return {
      busyMsPerSecond: (b.TaskDuration - a.TaskDuration) * 1000 / seconds,
      scriptMsPerSecond: (b.ScriptDuration - a.ScriptDuration) * 1000 / seconds,
      gameFramesPerSecond: frames / seconds,
    };
  } finally {
    await context.close();
  }
}

async function reel(browser, url) {
  const context = await browser.newContext(web.phone);
  try {
    const page = await open(context, url);
    await startOver(page);
    await waitDrawn(page, "LoadCasesUI");
    await press(page, "LoadCasesUI");
    await waitDrawn(page, "c_Layout/Starter Crate");
    await press(page, "c_Layout/Starter Crate");
    await waitDrawn(page, "ic_OpenButton");
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await cdp.send("Performance.enable");
    await countFrames(page);
    const a = await metrics(cdp);
    await press(page, "ic_OpenButton");
    // The reel's run, without its pause at the end (screen 9 is the reel).
    await page.waitForFunction(() => caseroll.state().screen === 9, null, { timeout: 20000 });
    await page.waitForTimeout(4000);
    const b = await metrics(cdp);
    const times = await page.evaluate(() => __gameFrames);
    const gaps = times.slice(1).map((time, i) => time - times[i]).sort((x, y) => x - y);
    return {
      taskMsPerFrame: (b.TaskDuration - a.TaskDuration) * 1000 / times.length,
      scriptMsPerFrame: (b.ScriptDuration - a.ScriptDuration) * 1000 / times.length,
      frames: times.length,
      medianGapMs: gaps[gaps.length >> 1],
      gapsOver20Percent: gaps.filter(gap => gap > 20).length * 100 / gaps.length,
    };
  } finally {
    await context.close();
  }
}

// For scale: the main thread's work per frame of a page that only clears a WebGL canvas of the
// game's size in each animation frame, on the same phone: the browser's own part of a frame.
async function canvasOnly(browser) {
  const context = await browser.newContext(web.phone);
  try {
    const page = await context.newPage();
    await page.setContent(`<canvas style="position:fixed;inset:0;width:100vw;height:100vh">
      </canvas>`);
    await page.evaluate(() => {
      const canvas = document.querySelector("canvas");
      canvas.width = Math.trunc(innerWidth * devicePixelRatio);
      canvas.height = Math.trunc(innerHeight * devicePixelRatio);
      const gl = canvas.getContext("webgl", { alpha: false, depth: false, stencil: false,
                                              antialias: false });
      window.__frames = 0;
      const frame = () => {
        ++__frames;
        gl.clearColor(__frames % 2, 0, 0, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });
    await page.waitForTimeout(1000);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await cdp.send("Performance.enable");
    const a = await metrics(cdp);
    const before = await page.evaluate(() => __frames);
    await page.waitForTimeout(4000);
    const b = await metrics(cdp);
    const frames = await page.evaluate(() => __frames) - before;
    return { taskMsPerFrame: (b.TaskDuration - a.TaskDuration) * 1000 / frames };
  } finally {
    await context.close();
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}
const round = value => Math.round(value * 100) / 100;

const server = await web.serve({ gzip: true });
const browser = await web.launch();
const rest = [];
const reels = [];
const blank = [];
try {
  for (let i = 0; i < runs; ++i) {
    rest.push(await atRest(browser, server.url));
    reels.push(await reel(browser, server.url));
    blank.push(await canvasOnly(browser));
  }
} finally {
  await browser.close();
  server.close();
}
const summary = {};
for (const key of Object.keys(rest[0])) {
  summary["rest." + key] = round(median(rest.map(each => each[key])));
}
for (const key of Object.keys(reels[0])) {
  summary["reel." + key] = round(median(reels.map(each => each[key])));
}
summary["canvasOnly.taskMsPerFrame"] = round(median(blank.map(each => each.taskMsPerFrame)));
console.log(`frames, median of ${runs}`);
console.log(`at rest (main menu, 1280x720)      ${summary["rest.busyMsPerSecond"]} ms busy a second` +
            ` (goal <= 5), ${summary["rest.gameFramesPerSecond"]} game frames a second`);
console.log(`reel (phone, CPU 4x)               ${summary["reel.taskMsPerFrame"]} ms a frame` +
            ` (goal <= 3), ${summary["reel.scriptMsPerFrame"]} ms of it script,` +
            ` ${summary["reel.gapsOver20Percent"]} % of gaps over 20 ms;` +
            ` a page that only clears its canvas: ${summary["canvasOnly.taskMsPerFrame"]} ms`);
console.log(JSON.stringify(summary));
