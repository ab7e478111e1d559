#!/usr/bin/python3
"""Puts the browser build's folder together:

    tools/web/assemble.py --program DIR --content DIR --out DIR

DIR of --program holds caseroll.js, caseroll.wasm and caseroll.js.symbols (the CMake build);
--content holds the packed content (tools/web/pack-content.py: game/ and music/). The folder
gets:

- index.html (tools/web/index.html) with the build's list of files written in: each with its
  size and a version taken from its content (its address ends in ?v=VERSION);
- caseroll.js, and the WebAssembly in two: caseroll.wasm with the functions that
  tools/web/start-functions.txt names (what runs up to the first frame and the first taps),
  and caseroll-later.wasm with the rest, which the page loads after the first frame (binaryen's
  wasm-split); --instrument puts the whole program there instead, instrumented to record which
  functions run, and --profile FILE turns what such a build recorded into the list
  (tools/web/profile-start.mjs runs both);
- the page's script and caseroll.js made smaller by terser (tools/web/minify.mjs);
- the content in packages (each file's bytes one after another; the list says which): game.data
  with what the first screen needs, then the ones the page loads after the first frame (and
  after caseroll-later.wasm), in this order: the menu's click, the case icons, each language's
  message catalog but English's (game.data holds only its header; the page fetches the one it
  starts in with game.data), the other sounds, the skin icons, each music track, and the texts
  the game never reads (the credits, the fonts' licence), which travel with the build all the
  same;
- manifest.webmanifest and its icons (192 and 512 pixels, and a maskable 512 one), the
  iPhone's apple-touch-icon.png (180 pixels) and the tab's icon.png (32 pixels), made from
  content/icons/app.png, in the game's night blue (the scene's background colour);
- sw.js (tools/web/sw.js), the service worker that keeps this build for offline play, with the
  build's version and every file's SHA-256 written in.

Prints the folder's size, compressed with gzip too, and what the first frame waits for.
"""
import argparse
import gzip
import hashlib
import json
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
START_FUNCTIONS = HERE / "start-functions.txt"
# What the program's WebAssembly uses beyond the first version's (binaryen must be told).
WASM_FEATURES = ["--enable-exception-handling", "--enable-mutable-globals"]
PALETTE = ROOT / "game" / "scene" / "SceneStyle.h"
# Files of the content that the game never reads, but that go wherever its content goes.
NOTICES = ["CREDITS.md", "fonts/LICENSE"]
# The maskable icon's art stays inside the circle a launcher may cut it to (80% of the side).
MASKABLE_SHARE = 0.8


def fail(message):
    sys.exit(f"assemble: {message}")


def night_blue():
    """The scene's background colour, as #rrggbb."""
    found = re.search(r"\bbackground = Hex\(0x([0-9A-Fa-f]{6})\)", PALETTE.read_text("utf-8"))
    if not found:
        fail(f"{PALETTE} no longer names the background colour")
    return "#" + found.group(1).lower()


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{' '.join(map(str, command))} failed:\n{result.stderr}")


def webp_size(data, name):
    """Width and height of a WebP image (lossy, lossless or extended)."""
    if data[:4] != b"RIFF" or data[8:12] != b"WEBP":
        fail(f"{name} is not a WebP image")
    kind = data[12:16]
    if kind == b"VP8X":
        width = int.from_bytes(data[24:27], "little") + 1
        height = int.from_bytes(data[27:30], "little") + 1
    elif kind == b"VP8L":
        bits = int.from_bytes(data[21:25], "little")
        width, height = (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1
    elif kind == b"VP8 ":
        width, height = struct.unpack("<HH", data[26:30])
        width, height = width & 0x3FFF, height & 0x3FFF
    else:
        fail(f"{name} is a WebP of an unknown kind {kind!r}")
    return width, height


def package(folder, paths, out, replaced=None):
    """Writes the files (relative to `folder`, or the bytes `replaced` gives for a path) one after
    another; answers their list: the path, the length, and for an image its width and height
    (what stands in for it until it arrives has its size)."""
    entries = []
    with open(out, "wb") as target:
        for path in paths:
            data = (replaced or {}).get(path) or (folder / path).read_bytes()
            target.write(data)
            entry = [path, len(data)]
            if path.endswith(".webp"):
                entry += webp_size(data, folder / path)
            entries.append(entry)
    return entries


def files_under(folder, below=""):
    base = folder / below
    return sorted(str(path.relative_to(folder)) for path in base.rglob("*") if path.is_file())


def webp_of(source, target, side=None):
    """A lossless WebP of the image, scaled to side x side pixels (libwebp's scaler)."""
    resize = ["-resize", str(side), str(side)] if side else []
    run(["cwebp", "-quiet", "-lossless", "-exact", *resize, str(source), "-o", str(target)])


def on_ground(source, work, side, inner, background, target):
    """The app icon scaled to inner x inner pixels, centred on a night-blue square of side x side
    pixels with no transparency left, as PNG."""
    webp_of(source, work / "art.webp", inner)
    run(["dwebp", "-quiet", str(work / "art.webp"), "-pam", "-o", str(work / "art.pam")])
    data = (work / "art.pam").read_bytes()
    art = data[data.index(b"ENDHDR\n") + len(b"ENDHDR\n"):]
    ground = bytes.fromhex(background[1:])
    pixels = bytearray(ground + b"\xff") * (side * side)
    offset = (side - inner) // 2
    for y in range(inner):
        for x in range(inner):
            r, g, b, a = art[(y * inner + x) * 4:(y * inner + x) * 4 + 4]
            at = ((y + offset) * side + x + offset) * 4
            for channel, value in enumerate((r, g, b)):
                pixels[at + channel] = (value * a + ground[channel] * (255 - a) + 127) // 255
    header = f"P7\nWIDTH {side}\nHEIGHT {side}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"
    (work / "ground.pam").write_bytes(header.encode() + bytes(pixels))
    webp_of(work / "ground.pam", work / "ground.webp")
    run(["dwebp", "-quiet", str(work / "ground.webp"), "-o", str(target)])


def app_icons(source, out, background):
    """The manifest's icons, as PNG: the app icon as it is at 192 and 512 pixels, and a maskable
    one with the art on a night-blue ground; the iPhone's home-screen icon (180 pixels, the art
    filling a night-blue square, as the phone shows no transparency); and the tab's icon at 32
    pixels (a tab shows it at 16, twice that on a sharp screen), which the page fetches before
    its first frame."""
    with tempfile.TemporaryDirectory() as folder:
        work = pathlib.Path(folder)
        for side, name in ((192, "icon-192.png"), (512, "icon-512.png"), (32, "icon.png")):
            webp_of(source, work / f"{side}.webp", side)
            run(["dwebp", "-quiet", str(work / f"{side}.webp"), "-o", str(out / name)])
        on_ground(source, work, 512, round(512 * MASKABLE_SHARE), background,
                  out / "icon-maskable-512.png")
        on_ground(source, work, 180, 180, background, out / "apple-touch-icon.png")


def function_names(program):
    """The program's function names by index (Emscripten's caseroll.js.symbols)."""
    symbols = program / "caseroll.js.symbols"
    if not symbols.is_file():
        fail(f"{symbols} is missing (the link's --emit-symbol-map)")
    names = {}
    for line in symbols.read_text("utf-8").splitlines():
        index, _, name = line.partition(":")
        names[int(index)] = name
    return names


def leb128(data, at):
    """An unsigned LEB128 number of the WebAssembly binary at `at`, and where it ends."""
    value, shift = 0, 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def imported_functions(wasm):
    """How many functions the module imports: they come first in its function indices (the
    symbol map's), and binaryen names the others by their index after them."""
    data = wasm.read_bytes()
    if data[:4] != b"\0asm":
        fail(f"{wasm} is not WebAssembly")
    at = 8
    while at < len(data):
        section = data[at]
        size, at = leb128(data, at + 1)
        end = at + size
        if section == 2:
            count, at = leb128(data, at)
            functions = 0
            for _ in range(count):
                for _ in range(2):  # the module's name and the import's
                    length, at = leb128(data, at)
                    at += length
                kind = data[at]
                at += 1
                if kind == 0:  # a function: its type
                    functions += 1
                    _, at = leb128(data, at)
                elif kind == 1:  # a table: its element type and limits
                    flags, at = leb128(data, at + 1)
                    _, at = leb128(data, at)
                    if flags & 1:
                        _, at = leb128(data, at)
                elif kind == 2:  # a memory: its limits
                    flags, at = leb128(data, at)
                    _, at = leb128(data, at)
                    if flags & 1:
                        _, at = leb128(data, at)
                elif kind == 3:  # a global: its type and mutability
                    at += 2
                elif kind == 4:  # a tag: its attribute and type
                    _, at = leb128(data, at + 1)
                else:
                    fail(f"{wasm} imports something of an unknown kind {kind}")
            return functions
        at = end
    return 0


def list_from_profile(program, profile, out):
    """Writes the names of the functions that wasm-split's profile of the whole program saw
    run, one a line (--start-functions)."""
    wasm = program / "caseroll.wasm"
    names = function_names(program)
    imported = imported_functions(wasm)
    with tempfile.TemporaryDirectory() as folder:
        result = subprocess.run(
            ["wasm-split", *WASM_FEATURES, str(wasm), "--profile", str(profile), "-v",
             "-o1", f"{folder}/first.wasm", "-o2", f"{folder}/later.wasm"],
            capture_output=True, text=True)
    found = re.search(r"^Keeping functions: (.*)$", result.stdout + result.stderr, re.MULTILINE)
    if result.returncode != 0 or not found:
        fail(f"wasm-split did not say which functions the profile keeps:\n{result.stderr}")
    kept = sorted({names[int(name) + imported] for name in found.group(1).split(", ")
                   if name.strip().isdigit() and int(name) + imported in names})
    out.write_text("# The functions the browser build's start and first taps run "
                   "(tools/web/profile-start.mjs made this list; tools/web/assemble.py keeps them in\n"
                   "# caseroll.wasm and puts the others in caseroll-later.wasm). Emscripten's names, "
                   "escaped.\n" + "".join(f"{name}\n" for name in kept), "utf-8")
    print(f"assemble: {len(kept)} of {len(names)} functions in {out}")


def start_functions(path):
    """The names of the functions the first frame and the first taps run, one a line ('#'
    begins a comment)."""
    if not path.is_file():
        fail(f"{path} is missing (tools/web/profile-start.mjs makes it)")
    lines = path.read_text("utf-8").splitlines()
    return {line for line in lines if line and not line.startswith("#")}


def split_program(program, out, names_path):
    """caseroll.wasm with the start's functions, caseroll-later.wasm with the others; answers
    how many functions each holds. Functions the list names that the program no longer has
    are left out; functions it lacks go to the later module (the page fetches that at once if
    one is called before it arrives)."""
    wanted = start_functions(names_path)
    names = function_names(program)
    imported = imported_functions(program / "caseroll.wasm")
    kept = sorted(index for index, name in names.items() if name in wanted and index >= imported)
    if len(kept) < len(wanted) / 2:
        fail(f"{names_path} names few of the program's functions ({len(kept)} of {len(wanted)}): "
             "make it again with tools/web/profile-start.mjs")
    with tempfile.TemporaryDirectory() as folder:
        keep = pathlib.Path(folder) / "keep.txt"
        keep.write_text("".join(f"{index - imported}\n" for index in kept), "utf-8")
        run(["wasm-split", *WASM_FEATURES, str(program / "caseroll.wasm"), "--keep-funcs",
             f"@{keep}", "-o1", str(out / "caseroll.wasm"), "-o2", str(out / "caseroll-later.wasm")])
    return len(kept), len(names) - imported - len(kept)


def minified(kind, script, name):
    """The JavaScript made smaller (tools/web/minify.mjs KIND)."""
    node_path = os.pathsep.join(filter(None, ["/usr/share/nodejs", os.environ.get("NODE_PATH")]))
    result = subprocess.run(["node", str(HERE / "minify.mjs"), kind], input=script,
                            capture_output=True, text=True, env={**os.environ, "NODE_PATH": node_path})
    if result.returncode != 0:
        fail(f"terser could not make {name} smaller:\n{result.stderr}")
    return result.stdout


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def gzip_size(path):
    return len(gzip.compress(path.read_bytes(), compresslevel=9, mtime=0))


def fill_in(text, marker, value, name):
    if marker not in text:
        fail(f"{name} has lost its marker {marker}")
    return text.replace(marker, value)


def page_texts(languages):
    """The page's own texts (the web.* keys) of every catalog under `languages`, by tag."""
    def unquote(text):
        return json.loads(text)
    texts = {}
    for po in sorted(languages.glob("*.po")):
        tag, key, field, entries = None, None, None, {}
        for line in po.read_text(encoding="utf-8").splitlines() + [""]:
            if line.startswith("msgctxt "):
                key, field = unquote(line[8:]), None
            elif line.startswith("msgstr "):
                field = "msgstr"
                entries[key] = unquote(line[7:])
            elif line.startswith('"') and field == "msgstr":
                entries[key] += unquote(line)
            elif not line.strip():
                field = None
        header = entries.get(None, "")
        for row in header.split("\n"):
            if row.startswith("Language:"):
                tag = row.split(":", 1)[1].strip()
        if tag:
            texts[tag] = {k[4:]: v for k, v in entries.items() if k and k.startswith("web.") and v}
    return texts


def catalog_header(po):
    """A message catalog's header entry alone (its language, its name, its plural forms): what
    stands in for the whole catalog until it arrives."""
    text = po.read_text(encoding="utf-8")
    at = text.find("\n\n")
    if not text.startswith(("#", "msgid")) or at < 0 or "Language:" not in text[:at]:
        fail(f"{po} does not begin with its header entry")
    return text[:at + 1].encode("utf-8")


def language_of(po):
    found = re.search(r'^"Language: ([^\\"]+)', po.read_text(encoding="utf-8"), re.MULTILINE)
    if not found:
        fail(f"{po} names no language")
    return found.group(1).strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", type=pathlib.Path, required=True)
    parser.add_argument("--content", type=pathlib.Path)
    parser.add_argument("--out", type=pathlib.Path)
    parser.add_argument("--app-icon", type=pathlib.Path,
                        default=ROOT / "content" / "icons" / "app.png")
    parser.add_argument("--start-functions", type=pathlib.Path, default=START_FUNCTIONS)
    parser.add_argument("--instrument", action="store_true",
                        help="the whole program, recording the functions that run")
    parser.add_argument("--profile", type=pathlib.Path,
                        help="writes --start-functions from this profile of the --instrument "
                             "build's program (wasm-split's), and nothing else")
    args = parser.parse_args()
    if args.profile:
        list_from_profile(args.program, args.profile, args.start_functions)
        return
    if not args.content or not args.out:
        parser.error("--content and --out are needed")
    out = args.out
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    colour = night_blue()

    if args.instrument:
        run(["wasm-split", "--instrument", *WASM_FEATURES, str(args.program / "caseroll.wasm"),
             "-o", str(out / "caseroll.wasm")])
        split = None
    else:
        split = split_program(args.program, out, args.start_functions)
    (out / "caseroll.js").write_text(
        minified("program", (args.program / "caseroll.js").read_text("utf-8"), "caseroll.js"),
        "utf-8")
    app_icons(args.app_icon, out, colour)

    game, music = args.content / "game", args.content / "music"
    # The menu's click is the only sound the first screen plays: it comes first of the content
    # after the first frame, the other sounds later. Its decoder is in the program's later half,
    # which comes before it.
    click = [path for path in files_under(game, "sounds")
             if pathlib.PurePosixPath(path).stem == "UIClick"]
    later_sounds = [path for path in files_under(game, "sounds") if path not in click]
    # Every language but English (the fallback) has a package of its own, and game.data holds
    # its catalog's header in its place: the page fetches the one it starts in with game.data,
    # the others after the first frame.
    catalogs = {path: language_of(game / path) for path in files_under(game, "languages")
                if path.endswith(".po") and pathlib.PurePosixPath(path).stem != "en"}
    late = [("sounds-click.data", game, click, None),
            ("icons-cases.data", game, files_under(game, "icons/cases"), None)]
    late += [(f"language-{tag}.data", game, [path], tag) for path, tag in sorted(catalogs.items())]
    late += [("sounds.data", game, later_sounds, None),
             ("icons-skins.data", game, files_under(game, "icons/skins"), None)]
    for track in files_under(music):
        late.append((f"music-{pathlib.PurePosixPath(track).stem}.data", music, [track], None))
    missing = [path for path in NOTICES if not (game / path).is_file()]
    if missing:
        fail(f"{game} lacks {', '.join(missing)}")
    late.append(("credits.data", game, NOTICES, None))
    later = {path for _, _, paths, _ in late for path in paths}
    first = [path for path in files_under(game) if path not in later or path in catalogs]
    headers = {path: catalog_header(game / path) for path in catalogs}

    # In the order the page loads them: the program and what the first screen needs, then the
    # later packages one after another.
    listed = [{"name": "caseroll.wasm", "kind": "wasm"}, {"name": "caseroll.js", "kind": "script"},
              {"name": "game.data", "kind": "package",
               "entries": package(game, first, out / "game.data", headers)}]
    # The rest of the program comes first after the first frame: the later files' handling
    # (an icon's decoding, a track's) is in it.
    if split:
        listed.append({"name": "caseroll-later.wasm", "kind": "code", "late": True})
    for name, folder, paths, language in late:
        listed.append({"name": name, "kind": "package", "late": True,
                       "entries": package(folder, paths, out / name)})
        if language:
            listed[-1]["language"] = language
    for file in listed:
        path = out / file["name"]
        file["size"] = path.stat().st_size
        file["url"] = f"{file['name']}?v={digest(path)[:16]}"

    icons = ["icon-192.png", "icon-512.png", "icon-maskable-512.png"]
    version = {name: digest(out / name)[:16] for name in icons}
    manifest = {
        "id": "./",
        "name": "Caseroll",
        "short_name": "Caseroll",
        "description": "Open cases, collect skins, sell what you do not keep.",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": colour,
        "theme_color": colour,
        "icons": [
            {"src": f"icon-192.png?v={version['icon-192.png']}", "sizes": "192x192",
             "type": "image/png", "purpose": "any"},
            {"src": f"icon-512.png?v={version['icon-512.png']}", "sizes": "512x512",
             "type": "image/png", "purpose": "any"},
            {"src": f"icon-maskable-512.png?v={version['icon-maskable-512.png']}",
             "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }
    (out / "manifest.webmanifest").write_text(json.dumps(manifest, indent=1) + "\n", "utf-8")
    manifest_url = f"manifest.webmanifest?v={digest(out / 'manifest.webmanifest')[:16]}"
    favicon_url = f"icon.png?v={digest(out / 'icon.png')[:16]}"
    touch_icon_url = f"apple-touch-icon.png?v={digest(out / 'apple-touch-icon.png')[:16]}"

    page = (HERE / "index.html").read_text(encoding="utf-8")
    page = fill_in(page, "/*CASEROLL_FILES*/[]", json.dumps(listed, separators=(",", ":")),
                   "tools/web/index.html")
    page = fill_in(page, "/*CASEROLL_TEXTS*/{}",
                   json.dumps(page_texts(game / "languages"), ensure_ascii=False,
                              separators=(",", ":")),
                   "tools/web/index.html")
    page = fill_in(page, "CASEROLL_MANIFEST", manifest_url, "tools/web/index.html")
    page = fill_in(page, "CASEROLL_FAVICON", favicon_url, "tools/web/index.html")
    page = fill_in(page, "CASEROLL_TOUCH_ICON", touch_icon_url, "tools/web/index.html")
    page = page.replace("CASEROLL_THEME", colour)
    preloaded = [file for file in listed if file["name"] in ("caseroll.wasm", "game.data")]
    page = fill_in(page, "CASEROLL_PRELOAD", "\n".join(
        f'<link rel="preload" href="{file["url"]}" as="fetch" crossorigin>' for file in preloaded),
        "tools/web/index.html")
    start, end = page.find("<script>\n"), page.find("</script>")
    if start < 0 or end < start:
        fail("tools/web/index.html has lost its <script>")
    start += len("<script>\n")
    page = page[:start] + minified("page", page[start:end], "the page's script") + "\n" + page[end:]
    # The build's version: every file's content, the page's own included.
    kept = [(file["url"], out / file["name"]) for file in listed]
    kept += [(manifest_url, out / "manifest.webmanifest"), (favicon_url, out / "icon.png"),
             (touch_icon_url, out / "apple-touch-icon.png")]
    kept += [(icon["src"], out / icon["src"].split("?")[0]) for icon in manifest["icons"]]
    body_hashes = [[url, digest(path)] for url, path in kept]
    build = hashlib.sha256(json.dumps([page, body_hashes]).encode()).hexdigest()[:16]
    page = fill_in(page, "CASEROLL_BUILD", build, "tools/web/index.html")
    (out / "index.html").write_text(page, encoding="utf-8")
    body_hashes.insert(0, ["./", digest(out / "index.html")])

    worker = (HERE / "sw.js").read_text(encoding="utf-8")
    worker = fill_in(worker, "CASEROLL_BUILD", build, "tools/web/sw.js")
    worker = fill_in(worker, "/*CASEROLL_FILES*/[]", json.dumps(body_hashes, indent=1),
                     "tools/web/sw.js")
    (out / "sw.js").write_text(worker, encoding="utf-8")

    every = sorted(path for path in out.iterdir() if path.is_file())
    compressed = {path.name: gzip_size(path) for path in every}
    # What the first frame waits for, and the tab's icon, which comes meanwhile.
    needed = ["index.html", "caseroll.js", "caseroll.wasm", "game.data", "icon.png"]
    print(f"assemble: {out}: build {build}, {sum(p.stat().st_size for p in every)} bytes, "
          f"{sum(compressed.values())} compressed with gzip; the first frame waits for "
          f"{sum(compressed[name] for name in needed)} of them in English, and one language's "
          f"package more in another")
    for path in every:
        print(f"  {path.name:22} {path.stat().st_size:9} bytes  {compressed[path.name]:9} gzip")
    if split:
        print(f"  (caseroll.wasm holds {split[0]} functions, caseroll-later.wasm {split[1]})")


if __name__ == "__main__":
    main()
