#!/usr/bin/python3
"""Puts the browser build's folder together:

    tools/web/assemble.py --program DIR --content DIR --out DIR

DIR of --program holds caseroll.js and caseroll.wasm (the CMake build); --content holds the
packed content (tools/web/pack-content.py: game/ and music/). The folder gets our page
(tools/web/index.html, with the list of files and their sizes written in), the JavaScript, the
WebAssembly, the page's icon, and two content packages made by Emscripten's file packager: game.data (everything
the game starts with) and music.data, each with its small loader script. Prints the folder's
size, and its size compressed with gzip, with and without the music.
"""
import argparse
import gzip
import json
import pathlib
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
FILE_PACKAGER = pathlib.Path("/usr/share/emscripten/tools/file_packager.py")


def package(source, name, out):
    """Packs `source` so that it appears at /content in the game's file system."""
    command = [sys.executable, str(FILE_PACKAGER), str(out / f"{name}.data"),
               "--preload", f"{source}@/content", f"--js-output={out / (name + '-data.js')}",
               "--no-node"]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"assemble: the file packager failed for {name}:\n{result.stderr}")


def gzip_size(file):
    return len(gzip.compress(file.read_bytes(), compresslevel=9, mtime=0))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", type=pathlib.Path, required=True)
    parser.add_argument("--content", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--icon", type=pathlib.Path,
                        default=HERE.parent.parent / "content" / "icons" / "app-64.png")
    args = parser.parse_args()
    out = args.out
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)

    for name in ["caseroll.js", "caseroll.wasm"]:
        shutil.copy2(args.program / name, out / name)
    # The page's icon: the game's own small one.
    shutil.copy2(args.icon, out / "icon.png")
    package(args.content / "game", "game", out)
    package(args.content / "music", "music", out)

    # In the order the page starts them: the packages' loaders before the program.
    files = [("caseroll.wasm", "wasm"), ("game.data", "package"), ("music.data", "package"),
             ("game-data.js", "script"), ("music-data.js", "script"), ("caseroll.js", "script")]
    listed = [{"name": name, "kind": kind, "size": (out / name).stat().st_size}
              for name, kind in files]
    page = (HERE / "index.html").read_text(encoding="utf-8")
    marker = "/*CASEROLL_FILES*/[]"
    if marker not in page:
        sys.exit("assemble: tools/web/index.html has lost its file list marker")
    page = page.replace(marker, json.dumps(listed))
    (out / "index.html").write_text(page, encoding="utf-8")

    every = sorted(path for path in out.iterdir() if path.is_file())
    music = {"music.data", "music-data.js"}
    size = sum(path.stat().st_size for path in every)
    compressed = {path.name: gzip_size(path) for path in every}
    without = sum(value for name, value in compressed.items() if name not in music)
    print(f"assemble: {out}: {size} bytes, {sum(compressed.values())} compressed with gzip, "
          f"{without} compressed without the music")
    for path in every:
        print(f"  {path.name:16} {path.stat().st_size:9} bytes  {compressed[path.name]:9} gzip")


if __name__ == "__main__":
    main()
