#pragma once

#include "engine/files/DocumentShelf.h"

namespace Engine::Web {

// The browser's shelf: a document kept is a download of its name (the browser puts it with the
// player's downloads); Pick opens the browser's file picker, and the file chosen is read whole
// before it is handed on. One pick waits at a time: a second replaces the first's handler.
class WebShelf : public DocumentShelf {
public:
    std::string Keep(const std::filesystem::path& dataFolder, const std::string& name,
                     std::string_view bytes) override;
    void Pick(const std::filesystem::path& dataFolder,
              std::function<void(PickedDocument)> picked) override;
};

} // namespace Engine::Web
