#pragma once

#include "engine/core/Log.h"
#include "engine/draw/GlyphRasterizer.h"

#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace Engine::Draw {
class Font;
}

namespace Engine::Sdl {

// Glyphs from SDL2_ttf: one TrueType file for the regular face and one for the italic face
// (the regular file again when there is no italic one).
class SdlGlyphRasterizer : public Draw::GlyphRasterizer {
public:
    // Fonts that cannot be opened are written to `log`.
    SdlGlyphRasterizer(std::string regularFile, std::string italicFile, Log log);
    ~SdlGlyphRasterizer() override;
    SdlGlyphRasterizer(const SdlGlyphRasterizer&) = delete;
    SdlGlyphRasterizer& operator=(const SdlGlyphRasterizer&) = delete;

    Draw::FaceMetrics Metrics(Draw::FontStyle style, int pixelSize) override;
    bool Render(Draw::FontStyle style, int pixelSize, char32_t codepoint,
                Draw::GlyphImage& image) override;

    // A font over the two faces; nullptr (and a log line) when a file cannot be opened.
    static std::shared_ptr<Draw::Font> LoadFont(const std::string& regularFile,
                                                const std::string& italicFile, const Log& log);

private:
    TTF_Font* Open(Draw::FontStyle style, int pixelSize);

    std::string regularFile;
    std::string italicFile;
    Log log;
    std::map<std::pair<int, int>, TTF_Font*> opened;
};

} // namespace Engine::Sdl
