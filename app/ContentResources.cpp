#include "app/ContentResources.h"

#include "engine/backend/sdl/SdlGlyphRasterizer.h"
#include "engine/backend/sdl/SdlImageLoader.h"
#include "engine/platform/Platform.h"

SceneResources LoadContentResources(const std::filesystem::path& contentFolder,
                                    Engine::Platform& platform) {
    platform.textures.SetLoader(std::make_shared<Engine::Sdl::SdlImageLoader>(platform.log));
    platform.textures.SetFolder(contentFolder.string());
    SceneResources resources;
    const std::filesystem::path fonts = contentFolder / "fonts";
    resources.font = Engine::Sdl::SdlGlyphRasterizer::LoadFont(
        (fonts / "DejaVuSans.ttf").string(), (fonts / "DejaVuSans-Oblique.ttf").string(),
        platform.log);
    return resources;
}
