#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, FreeType, SDL2_ttf; the images go through
# the browser's own decoders) with Emscripten from Debian's source packages, once, into a cache
# folder outside the repository that is named after their versions, and prints that folder. A folder that is already complete is
# reused as it is.
#
#   tools/build-web-deps.sh            # prints e.g. ~/.cache/caseroll-web/deps-3.1.6-1a2b3c4d5e6f
#
# CASEROLL_WEB_CACHE moves the cache (default: $XDG_CACHE_HOME/caseroll-web, else
# ~/.cache/caseroll-web). The deb-src entry and apt's lists for it live in that cache too, never
# in the system's sources. Needs emscripten, node-acorn, cmake, ninja-build and dpkg-dev
# (tools/install-web-deps.sh).
set -euo pipefail

# Debian bookworm's versions; the source packages are fetched by exactly these.
SDL2_SOURCE=libsdl2=2.26.5+dfsg-1
FREETYPE_SOURCE=freetype=2.12.1+dfsg-5+deb12u4
TTF_SOURCE=libsdl2-ttf=2.20.1+dfsg-2

here="$(cd "$(dirname "$0")" && pwd)"
cache="${CASEROLL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/caseroll-web}"
jobs="${JOBS:-$(nproc)}"
# Emscripten's optimizer loads acorn from Debian's node-acorn.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

emscripten_version="$(emcc -dumpversion)"
# The key names the versions and this script (its flags), so a change of either builds anew.
key="$(printf '%s\n' "$emscripten_version" "$SDL2_SOURCE" "$FREETYPE_SOURCE" "$TTF_SOURCE" |
    cat - "$0" | sha256sum | cut -c1-12)"
prefix="$cache/deps-$emscripten_version-$key"
if [[ -f "$prefix/complete" ]]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/build.lock"
flock 9
if [[ -f "$prefix/complete" ]]; then
    echo "$prefix"
    exit 0
fi

log() { echo "build-web-deps: $*" >&2; }

# apt with a private deb-src list and private state: the system's sources stay as they are.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d" \
    "$apt_dir/preferences.d"
cat >"$apt_dir/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::Etc::Preferences=$apt_dir/preferences"
    -o "Dir::Etc::PreferencesParts=$apt_dir/preferences.d"
    -o "Dir::State=$apt_dir"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::State::status=/var/lib/dpkg/status"
    -o "Dir::Cache=$apt_dir"
    -o "Dir::Cache::Archives=$apt_dir/archives"
    -o "APT::Sandbox::User=$(id -un)"
)

sources="$cache/src"
mkdir -p "$sources"
fetch() { # package=version -> prints the unpacked folder
    local package="${1%%=*}" version="${1#*=}"
    local folder="$sources/$package-$version"
    if [[ ! -f "$folder/.unpacked" ]]; then
        if [[ ! -f "$apt_dir/updated" ]]; then
            log "reading Debian's source lists"
            apt-get -q "${apt_options[@]}" update >&2
            touch "$apt_dir/updated"
        fi
        rm -rf "$folder" "$folder.fetch"
        mkdir -p "$folder.fetch"
        log "fetching $package $version"
        (cd "$folder.fetch" && apt-get -q "${apt_options[@]}" source "$package=$version" >&2)
        local unpacked
        unpacked="$(find "$folder.fetch" -mindepth 1 -maxdepth 1 -type d | head -n1)"
        mv "$unpacked" "$folder"
        rm -rf "$folder.fetch"
        touch "$folder/.unpacked"
    fi
    echo "$folder"
}

sdl2_src="$(fetch "$SDL2_SOURCE")"
freetype_src="$(fetch "$FREETYPE_SOURCE")"
ttf_src="$(fetch "$TTF_SOURCE")"

# Installed in place (the libraries' CMake files name their folder); "complete" marks a whole
# build, so an interrupted one is built again from the start.
staging="$prefix"
rm -rf "$staging"
mkdir -p "$staging"
work="$staging/work"

# Small code before fast code: the game draws a few thousand triangles a frame.
export CFLAGS="-Os"
export CXXFLAGS="-Os"
common=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$staging"
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

build() { # name source-folder cmake-arguments...
    local name="$1" source="$2"
    shift 2
    log "building $name"
    emcmake cmake -S "$source" -B "$work/$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; exit 1; }
    { cmake --build "$work/$name" -j "$jobs" && cmake --install "$work/$name"; } \
        >>"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; exit 1; }
}
mkdir -p "$work"

# Only what the game uses: video, events and the renderer (WebGL); sound goes through OpenAL.
# SDL_LEAN_AND_MEAN drops the software renderer, YUV and the specialised blitters: surfaces are
# converted once per image or glyph, by the generic blitter. The browser's canvas is the only
# video driver: no offscreen (EGL) or dummy one.
#
# Its GLES2 renderer, in a copy: each shader is compiled when a draw first needs it, not all seven
# (each a wait for the browser's compiler) when the renderer is made; the game draws with three.
# The external-image format, whose shader WebGL cannot compile, is not offered.
sdl2_copy="$work/sdl2-src"
cp -a "$sdl2_src" "$sdl2_copy"
patch -d "$sdl2_copy" -p1 --forward --quiet <<'EOF' || { log "the GLES2 renderer's patch does not apply"; exit 1; }
--- a/src/render/opengles2/SDL_render_gles2.c
+++ b/src/render/opengles2/SDL_render_gles2.c
@@ -573,27 +573,6 @@
     return id;
 }
 
-static int GLES2_CacheShaders(GLES2_RenderData * data)
-{
-    int shader;
-
-    data->texcoord_precision_hint = GLES2_GetTexCoordPrecisionEnumFromHint();
-
-    for (shader = 0; shader < GLES2_SHADER_FRAGMENT_TEXTURE_EXTERNAL_OES; ++shader) {
-        GLenum shader_type;
-
-        if (shader == GLES2_SHADER_VERTEX_DEFAULT) {
-            shader_type = GL_VERTEX_SHADER;
-        } else {
-            shader_type = GL_FRAGMENT_SHADER;
-        }
-        if (!GLES2_CacheShader(data, (GLES2_ShaderType) shader, shader_type)) {
-            return -1;
-        }
-    }
-    return 0;
-}
-
 static int
 GLES2_SelectProgram(GLES2_RenderData *data, GLES2_ImageSource source, int w, int h)
 {
@@ -2147,12 +2126,8 @@
         goto error;
     }
 
-    if (GLES2_CacheShaders(data) < 0) {
-        SDL_GL_DeleteContext(data->context);
-        SDL_free(renderer);
-        SDL_free(data);
-        goto error;
-    }
+    /* Each shader is compiled when a draw first needs it (GLES2_SelectProgram) */
+    data->texcoord_precision_hint = GLES2_GetTexCoordPrecisionEnumFromHint();
 
 #if __WINRT__
     /* DLudwig, 2013-11-29: ANGLE for WinRT doesn't seem to work unless VSync
@@ -2226,11 +2201,6 @@
     renderer->info.texture_formats[renderer->info.num_texture_formats++] = SDL_PIXELFORMAT_NV12;
     renderer->info.texture_formats[renderer->info.num_texture_formats++] = SDL_PIXELFORMAT_NV21;
 #endif
-#ifdef GL_TEXTURE_EXTERNAL_OES
-    if (GLES2_CacheShader(data, GLES2_SHADER_FRAGMENT_TEXTURE_EXTERNAL_OES, GL_FRAGMENT_SHADER)) {
-        renderer->info.texture_formats[renderer->info.num_texture_formats++] = SDL_PIXELFORMAT_EXTERNAL_OES;
-    }
-#endif
 
     renderer->rect_index_order[0] = 0;
     renderer->rect_index_order[1] = 1;
EOF
# Its window, on a canvas that the page has sized already (under a CSS size of its own), leaves
# the canvas as it is: finding out by setting the canvas to one pixel and back reset its drawing
# buffer twice, work for the browser's GPU process that the renderer's next wait waited behind.
patch -d "$sdl2_copy" -p1 --forward --quiet <<'EOF' || { log "the window's patch does not apply"; exit 1; }
--- a/src/video/emscripten/SDL_emscriptenvideo.c
+++ b/src/video/emscripten/SDL_emscriptenvideo.c
@@ -218,6 +218,7 @@
     SDL_WindowData *wdata;
     double scaled_w, scaled_h;
     double css_w, css_h;
+    int canvas_w, canvas_h;
 
     /* Allocate window internal data */
     wdata = (SDL_WindowData *) SDL_calloc(1, sizeof(SDL_WindowData));
@@ -236,11 +237,20 @@
     scaled_w = SDL_floor(window->w * wdata->pixel_ratio);
     scaled_h = SDL_floor(window->h * wdata->pixel_ratio);
 
-    /* set a fake size to check if there is any CSS sizing the canvas */
-    emscripten_set_canvas_element_size(wdata->canvas_id, 1, 1);
+    /* A canvas the page made the size wanted, under a CSS size that differs, is sized by CSS:
+       setting its size (even to the same one) would reset its drawing buffer twice */
+    emscripten_get_canvas_element_size(wdata->canvas_id, &canvas_w, &canvas_h);
     emscripten_get_element_css_size(wdata->canvas_id, &css_w, &css_h);
+    if (canvas_w == scaled_w && canvas_h == scaled_h &&
+        (SDL_floor(css_w) != canvas_w || SDL_floor(css_h) != canvas_h)) {
+        wdata->external_size = SDL_TRUE;
+    } else {
+        /* set a fake size to check if there is any CSS sizing the canvas */
+        emscripten_set_canvas_element_size(wdata->canvas_id, 1, 1);
+        emscripten_get_element_css_size(wdata->canvas_id, &css_w, &css_h);
 
-    wdata->external_size = SDL_floor(css_w) != 1 || SDL_floor(css_h) != 1;
+        wdata->external_size = SDL_floor(css_w) != 1 || SDL_floor(css_h) != 1;
+    }
 
     if ((window->flags & SDL_WINDOW_RESIZABLE) && wdata->external_size) {
         /* external css has resized us */
@@ -249,7 +259,10 @@
 
         SDL_SendWindowEvent(window, SDL_WINDOWEVENT_RESIZED, css_w, css_h);
     }
-    emscripten_set_canvas_element_size(wdata->canvas_id, scaled_w, scaled_h);
+    emscripten_get_canvas_element_size(wdata->canvas_id, &canvas_w, &canvas_h);
+    if (canvas_w != (int)scaled_w || canvas_h != (int)scaled_h) {
+        emscripten_set_canvas_element_size(wdata->canvas_id, scaled_w, scaled_h);
+    }
 
     /* if the size is not being controlled by css, we need to scale down for hidpi */
     if (!wdata->external_size) {
EOF
build sdl2 "$sdl2_copy" "-DCMAKE_C_FLAGS=-DSDL_LEAN_AND_MEAN=1" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_OFFSCREEN=OFF -DSDL_DUMMYVIDEO=OFF \
    -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF \
    -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_LOADSO=OFF -DSDL_FILESYSTEM=OFF

# FreeType for plain TrueType fonts only, in a copy whose module list and options say so (the
# linker then leaves the rest out): no other font formats, no hinting (the page's fonts carry no
# hints), no compressed, variable, colour or SVG fonts.
freetype_copy="$work/freetype-src"
cp -a "$freetype_src" "$freetype_copy"
options_h="$freetype_copy/include/freetype/config/ftoption.h"
for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_SVG \
    FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_INCREMENTAL TT_CONFIG_OPTION_COLOR_LAYERS \
    TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_SUBPIXEL_HINTING \
    TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF; do
    grep -q "^#define $option\b" "$options_h" || { log "ftoption.h has no $option"; exit 1; }
    sed -i "s|^#define $option\b.*|/* $option: left out of the browser build */|" "$options_h"
done
cat >"$freetype_copy/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
build freetype "$freetype_copy" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
    -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE

# The Emscripten toolchain searches only its own sysroot, so the built libraries are named.
build sdl2_ttf "$ttf_src" -DSDL2_DIR="$staging/lib/cmake/SDL2" -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_LIBRARY="$staging/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$staging/include/freetype2"

rm -rf "$work"
printf '%s\n' "$emscripten_version" "$SDL2_SOURCE" "$FREETYPE_SOURCE" "$TTF_SOURCE" \
    >"$staging/versions"
touch "$staging/complete"
log "built into $prefix"
echo "$prefix"
