// Makes the browser build's JavaScript smaller with terser (Debian's node-terser), reading it from
// standard input and writing it to standard output:
//
//   node tools/web/minify.mjs program|page <in >out
//
// - program: Emscripten's script (caseroll.js), whole: its own names shortened and what it never
//   uses dropped. It is a classic script, so its names at the top are the page's globals: only
//   `Module` is met from outside (the page sets it up before the script runs and reads it after),
//   so that one keeps its name.
// - page: the page's own script (an arrow function run at once, so nothing of it is global).
//
// Properties are never renamed: the page, the tests and Emscripten meet each other through
// Module's properties. Needs NODE_PATH to name /usr/share/nodejs, where Debian puts terser.
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { minify } = require("terser");

const options = {
  program: { toplevel: true, compress: { passes: 2 }, mangle: { reserved: ["Module"] } },
  page: { compress: { passes: 2 } },
};

const kind = process.argv[2];
if (!(kind in options)) {
  console.error("usage: node tools/web/minify.mjs program|page <in >out");
  process.exit(2);
}
const chunks = [];
for await (const chunk of process.stdin) {
  chunks.push(chunk);
}
const result = await minify(Buffer.concat(chunks).toString("utf8"),
                            { ...options[kind], format: { ascii_only: false } });
process.stdout.write(result.code);
