#!/usr/bin/python3
"""Makes the browser build's content folder from content/, small enough to download:

    tools/web/pack-content.py CONTENT OUT [--sources DIR...] [--jobs N]

- fonts: DejaVu Sans and its oblique face cut down to the characters the game can show (Latin,
  the punctuation and number symbols of the cultures it formats for, every character of the
  catalog, and every character the game's sources write, as "\u2715" or as itself), without
  hinting or OpenType layout (fontTools' subset);
- icons: each PNG as a lossy WebP with alpha (cwebp), the same size;
- sounds: each WAV as Ogg Vorbis (oggenc), which the engine reads as well;
- catalog.json: the same document with the new file names; the other files beside it (links.json,
  the credits) as they are;
- music: copied as it is (already Ogg Vorbis).

OUT/game gets everything but the music, OUT/music the music (in the same layout), so that the
page can download them as two packages, both seen as one content folder.

Files whose output is newer than their source are not made again. Needs Debian's
python3-fonttools, webp and vorbis-tools (tools/install-web-deps.sh).
"""
import argparse
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# What labels can show besides the catalog's own characters: printable ASCII, Latin-1 and Latin
# Extended-A (the names of most European languages), general punctuation (dashes, quotes, the
# ellipsis), and the symbols cultures write numbers with (U+2212 minus, U+221E infinity, U+00A0).
KEPT_RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2010, 0x2027), (0x2030, 0x2030),
               (0x2039, 0x203A), (0x20AC, 0x20AC), (0x2122, 0x2122), (0x2212, 0x2212),
               (0x221E, 0x221E), (0xFFFD, 0xFFFD)]
WEBP_QUALITY = "50"
WEBP_ALPHA_QUALITY = "40"
OGG_QUALITY = "2"


def up_to_date(source, target):
    return target.exists() and target.stat().st_mtime >= source.stat().st_mtime


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"pack-content: {' '.join(map(str, command))} failed:\n{result.stderr}")


def catalog_characters(catalog):
    characters = set()

    def walk(node):
        if isinstance(node, str):
            characters.update(node)
        elif isinstance(node, dict):
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    walk(catalog)
    return characters


def source_characters(folders):
    """The characters that C++ sources under the folders write in their string literals."""
    characters = set()
    escape = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")
    for folder in folders:
        for file in sorted(folder.rglob("*")):
            if file.suffix not in (".cpp", ".h"):
                continue
            text = file.read_text(encoding="utf-8", errors="replace")
            characters.update(c for c in text if ord(c) > 0x7E)
            for short, long in escape.findall(text):
                characters.add(chr(int(short or long, 16)))
    return characters


# The glyphs' outlines and metrics and the names (the copyright and licence among them). No hints,
# and no OpenType layout (kerning, substitutions, the maths table): the game places each glyph by
# its advance alone, and its FreeType reads no layout table.
SUBSET_OPTIONS = ["--no-hinting", "--name-IDs=*", "--name-languages=*",
                  "--drop-tables+=FFTM,GDEF,GPOS,GSUB,MATH"]


def subset_font(source, target, unicodes):
    run([sys.executable, "-m", "fontTools.subset", str(source), f"--output-file={target}",
         f"--unicodes={unicodes}", *SUBSET_OPTIONS])


def renamed(file, suffix):
    return str(pathlib.PurePosixPath(file).with_suffix(suffix))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("content", type=pathlib.Path)
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--sources", type=pathlib.Path, nargs="*", default=[],
                        help="folders of C++ sources whose texts the fonts must cover")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    args = parser.parse_args()
    content, game, music = args.content, args.out / "game", args.out / "music"

    catalog_file = content / "catalog.json"
    catalog = json.loads(catalog_file.read_text(encoding="utf-8"))
    jobs = []

    # Icons: every PNG the catalog names, and the app icon the window would show.
    def icon_job(name):
        source, target = content / name, game / renamed(name, ".webp")
        if not up_to_date(source, target):
            target.parent.mkdir(parents=True, exist_ok=True)
            jobs.append(["cwebp", "-quiet", "-q", WEBP_QUALITY, "-alpha_q", WEBP_ALPHA_QUALITY,
                         "-m", "6", str(source), "-o", str(target)])
        return renamed(name, ".webp")

    for case in catalog["cases"]:
        case["icon"] = icon_job(case["icon"])
        for skin in case["skins"]:
            skin["icon"] = icon_job(skin["icon"])

    for sound in catalog.get("sounds", []):
        source = content / sound["file"]
        if source.suffix.lower() != ".wav":
            (game / sound["file"]).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(source, game / sound["file"])
            continue
        sound["file"] = renamed(sound["file"], ".ogg")
        target = game / sound["file"]
        if not up_to_date(source, target):
            target.parent.mkdir(parents=True, exist_ok=True)
            jobs.append(["oggenc", "--quiet", "-q", OGG_QUALITY, "--serial", "1",
                         "-o", str(target), str(source)])

    for track in catalog.get("playlist", []):
        source, target = content / track, music / track
        if not up_to_date(source, target):
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(source, target)

    # The other files beside the catalog (links.json, the credits) go as they are; the texts
    # of their JSON can be shown too.
    characters = catalog_characters(catalog) | source_characters(args.sources)
    for other in sorted(content.iterdir()):
        if other.is_file() and other.name != "catalog.json":
            game.mkdir(parents=True, exist_ok=True)
            shutil.copy2(other, game / other.name)
            if other.suffix == ".json":
                characters |= catalog_characters(json.loads(other.read_text(encoding="utf-8")))
    # The message catalogs, every language's characters among those the fonts keep.
    (game / "languages").mkdir(parents=True, exist_ok=True)
    for po in sorted((content / "languages").glob("*.po")):
        shutil.copy2(po, game / "languages" / po.name)
        characters |= set(po.read_text(encoding="utf-8"))
    ranges = [f"U+{low:04X}-{high:04X}" for low, high in KEPT_RANGES]
    extra = sorted(ord(c) for c in characters if not any(lo <= ord(c) <= hi
                                                         for lo, hi in KEPT_RANGES))
    unicodes = ",".join(ranges + [f"U+{c:04X}" for c in extra])
    subset = " ".join(SUBSET_OPTIONS) + "\n" + unicodes
    (game / "fonts").mkdir(parents=True, exist_ok=True)
    for face in ["DejaVuSans.ttf", "DejaVuSans-Oblique.ttf"]:
        source, target = content / "fonts" / face, game / "fonts" / face
        # Remade whenever the characters or the options change: both are kept beside the packed
        # folders.
        listing = args.out / f"{face}.characters"
        if (not up_to_date(source, target) or not listing.exists()
                or listing.read_text(encoding="utf-8") != subset):
            jobs.append(("font", source, target, unicodes, listing))
    shutil.copy2(content / "fonts" / "LICENSE", game / "fonts" / "LICENSE")

    def do(job):
        if job[0] == "font":
            font, source, target, unicodes, listing = job
            subset_font(source, target, unicodes)
            listing.write_text(subset, encoding="utf-8")
        else:
            run(job)

    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        list(pool.map(do, jobs))

    packed = json.dumps(catalog, ensure_ascii=False, indent=1) + "\n"
    target = game / "catalog.json"
    if not target.exists() or target.read_text(encoding="utf-8") != packed:
        target.write_text(packed, encoding="utf-8")


if __name__ == "__main__":
    main()
