/*
 * Rasterises single glyphs with SDL_ttf into coverage images. Metrics and Render both get their
 * face from Open, which keeps one TTF_Font per style and pixel size until the destructor closes
 * them, so drawing many glyphs of one size opens the file once. LoadFont tries the regular face
 * and then hands the rasterizer to a Draw::Font.
 */
#include "engine/backend/sdl/SdlGlyphRasterizer.h"

#include "engine/draw/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>

namespace Engine::Sdl {

SdlGlyphRasterizer::SdlGlyphRasterizer(std::string regularFile, std::string italicFile, Log log)
    : regularFile(std::move(regularFile)), italicFile(std::move(italicFile)), log(std::move(log)) {
    // SDL_ttf counts its initialisations, so every rasterizer holds one.
    if (TTF_Init() != 0) {
        this->log.Write(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
    }
}

SdlGlyphRasterizer::~SdlGlyphRasterizer() {
    for (auto& [key, font] : opened) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    // Comes after the fonts are closed, since the last TTF_Quit shuts down the library they belong
    // to.
    TTF_Quit();
}

// A failed open is remembered as null too, so a missing file is logged once per style and size
// instead of for each glyph.
TTF_Font* SdlGlyphRasterizer::Open(Draw::FontStyle style, int pixelSize) {
    auto key = std::make_pair(static_cast<int>(style), pixelSize);
    auto found = opened.find(key);
    if (found != opened.end()) {
        return found->second;
    }
    const std::string& file =
        style == Draw::FontStyle::Italic && !italicFile.empty() ? italicFile : regularFile;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        log.Write("Cannot open the font " + file + ": " + TTF_GetError());
    }
    opened.emplace(key, font);
    return font;
}

Draw::FaceMetrics SdlGlyphRasterizer::Metrics(Draw::FontStyle style, int pixelSize) {
    TTF_Font* font = Open(style, pixelSize);
    if (font == nullptr) {
        return {};
    }
    // SDL_ttf gives the descent as a negative number below the baseline; -4 is returned as 4.
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

// False leaves `image` untouched: the face cannot supply the codepoint. True with no coverage
// means that only the advance counts.
bool SdlGlyphRasterizer::Render(Draw::FontStyle style, int pixelSize, char32_t codepoint,
                                Draw::GlyphImage& image) {
    TTF_Font* font = Open(style, pixelSize);
    if (font == nullptr || TTF_GlyphIsProvided32(font, codepoint) == 0) {
        return false;
    }
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return false;
    }
    image = Draw::GlyphImage{};
    image.advance = advance;
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        return true; // no ink (a space): the advance alone
    }
    // The glyph is drawn in white, so its alpha is the coverage; this format puts alpha in the top
    // byte, where the shift by 24 finds it.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (pixels == nullptr) {
        return true;
    }
    // SDL_ttf draws the glyph as a one-letter line: the pen starts right of any ink that reaches
    // left of it, and the baseline lies `ascent` rows below the top.
    image.left = std::min(0, minX);
    image.top = TTF_FontAscent(font);
    image.width = pixels->w;
    image.height = pixels->h;
    image.coverage.resize(static_cast<std::size_t>(pixels->w * pixels->h));
    SDL_LockSurface(pixels);
    for (int row = 0; row < pixels->h; ++row) {
        // Rows lie `pitch` bytes apart, which can exceed width * 4, while `coverage` is packed
        // without gaps.
        const auto* line = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(pixels->pixels) + row * pixels->pitch);
        for (int column = 0; column < pixels->w; ++column) {
            image.coverage[static_cast<std::size_t>(row * pixels->w + column)] =
                static_cast<std::uint8_t>(line[column] >> 24);
        }
    }
    SDL_UnlockSurface(pixels);
    SDL_FreeSurface(pixels);
    return true;
}

std::shared_ptr<Draw::Font> SdlGlyphRasterizer::LoadFont(const std::string& regularFile,
                                                         const std::string& italicFile,
                                                         const Log& log) {
    auto rasterizer = std::make_shared<SdlGlyphRasterizer>(regularFile, italicFile, log);
    if (rasterizer->Open(Draw::FontStyle::Regular, 16) == nullptr) {
        return nullptr;
    }
    return std::make_shared<Draw::Font>(rasterizer, regularFile);
}

} // namespace Engine::Sdl
