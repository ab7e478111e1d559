/*
 * Reads the content folder into the structures the game runs on and turns failed reads into
 * ContentError. The loading of the main documents and of the message catalogs sits in two step
 * coroutines; the blocking versions run the same coroutines to their end, so both ways keep the
 * same rules. Audio is a later stage: LoadContentAudio needs the folder and the file names that
 * the document load has put into AuthoredContent.
 */
#include "game/data/ContentLoader.h"

#include "engine/audio/AudioClip.h"
#include "engine/draw/TextureLibrary.h"
#include "engine/files/FileError.h"
#include "engine/files/Files.h"
#include "engine/text/Texts.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace {

// Existence is looked up only after a read has failed, to choose between the two wordings of the
// error.
std::string ReadDocument(const std::filesystem::path& file) {
    try {
        return Engine::Files::ReadAll(file);
    } catch (const Engine::FileError&) {
        throw ContentError(file.string() + (Engine::Files::Exists(file) ? ": cannot be read"
                                                                        : ": cannot be opened"));
    }
}

} // namespace

AuthoredContent LoadAuthoredContent(const std::filesystem::path& folder, const Engine::Log& log) {
    AuthoredContent content;
    // The steps fill a local, so a throw discards the half-made content before a caller can see
    // it.
    LoadAuthoredContentInSteps(folder, log, content).RunAll();
    return content;
}

// The folder is taken by value so that the coroutine owns it across its pauses; `log` and
// `content` are references and must outlive the returned Steps.
Engine::Steps LoadAuthoredContentInSteps(std::filesystem::path folder, const Engine::Log& log,
                                         AuthoredContent& content) {
    const std::filesystem::path file = folder / "catalog.json";
    // The parse steps take a view of this text and a reference to the label, so both stay in this
    // coroutine until those steps have finished.
    const std::string text = ReadDocument(file);
    const std::string label = file.string();
    Engine::Steps catalog = ParseAuthoredContentInSteps(text, label, log, content);
    while (catalog.RunStep()) {
        co_await Engine::Steps::Pause();
    }
    co_await Engine::Steps::Pause();
    content.links = LoadAppLinks(folder);
    content.folder = folder;
    content.advertising = LoadAdvertisingSettings(folder);
    // With an error code, a folder that is missing or cannot be examined counts as having no
    // languages instead of throwing.
    std::error_code ignored;
    if (std::filesystem::is_directory(folder / "languages", ignored)) {
        Engine::Steps languages = LoadMessageCatalogsInSteps(folder, content.languages);
        while (languages.RunStep()) {
            co_await Engine::Steps::Pause();
        }
    }
}

std::vector<Engine::Text::MessageCatalog> LoadMessageCatalogs(const std::filesystem::path& folder) {
    std::vector<Engine::Text::MessageCatalog> catalogs;
    LoadMessageCatalogsInSteps(folder, catalogs).RunAll();
    return catalogs;
}

Engine::Steps LoadMessageCatalogsInSteps(std::filesystem::path folder,
                                         std::vector<Engine::Text::MessageCatalog>& catalogs) {
    const std::filesystem::path languages = folder / "languages";
    const std::filesystem::path english = languages / "en.po";
    std::vector<std::filesystem::path> files;
    // A listing error ends the loop quietly; when the folder itself cannot be opened, the check
    // for en.po below reports it.
    std::error_code error;
    for (std::filesystem::directory_iterator it(languages, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".po") {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified; sorting makes the read order, and the file blamed for a
    // duplicate language, the same on every run.
    std::sort(files.begin(), files.end());
    if (std::find(files.begin(), files.end(), english) == files.end()) {
        throw ContentError(english.string() + ": cannot be opened");
    }
    // Cleared only after en.po was found, so its absence leaves the caller's list untouched. From
    // here on the list is not empty at the end, which the use of front() below relies on.
    catalogs.clear();
    for (const std::filesystem::path& file : files) {
        try {
            catalogs.push_back(
                Engine::Text::MessageCatalog::Parse(ReadDocument(file), file.string()));
        } catch (const Engine::Text::MessageCatalogError& failure) {
            throw ContentError(failure.what());
        }
        co_await Engine::Steps::Pause();
    }
    // Each catalog is compared with those before it, so the error blames the later file in path
    // order and names the earlier one as the owner of the language.
    for (std::size_t i = 0; i < catalogs.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (Engine::Text::SameLanguageTag(catalogs[i].Language(), catalogs[j].Language())) {
                throw ContentError(catalogs[i].FileLabel() + ": the language " +
                                   catalogs[i].Language() + " is already " +
                                   catalogs[j].FileLabel() + "'s");
            }
        }
    }
    // English sorts before the rest and the others by plain string comparison: "pt-BR", "en", "de"
    // become "en", "de", "pt-BR".
    std::sort(catalogs.begin(), catalogs.end(), [](const auto& a, const auto& b) {
        const bool aEnglish = Engine::Text::SameLanguageTag(a.Language(), "en");
        const bool bEnglish = Engine::Text::SameLanguageTag(b.Language(), "en");
        return aEnglish != bEnglish ? aEnglish : a.Language() < b.Language();
    });
    // After the sort, a first catalog that is not English means that none is.
    if (!Engine::Text::SameLanguageTag(catalogs.front().Language(), "en")) {
        throw ContentError(english.string() + ": Language must be en, not " +
                           catalogs.front().Language());
    }
}

AppLinks LoadAppLinks(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "links.json";
    return ParseAppLinks(ReadDocument(file), file.string());
}

AdvertisingSettings LoadAdvertisingSettings(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "advertising.json";
    // Only absence gives the default settings; a file that exists but cannot be read is an error
    // from ReadDocument.
    if (!Engine::Files::Exists(file)) {
        return {};
    }
    return ParseAdvertisingSettings(ReadDocument(file), file.string());
}

SceneResources LoadContentResources(const std::filesystem::path& folder,
                                    const ContentReaders& readers,
                                    Engine::Draw::TextureLibrary& textures) {
    textures.SetLoader(readers.images);
    textures.SetFolder(folder.string());
    SceneResources resources;
    // Calling an empty std::function would throw, so without a font reader the font simply stays
    // null.
    if (readers.font) {
        const std::filesystem::path fonts = folder / "fonts";
        resources.font = readers.font((fonts / "DejaVuSans.ttf").string(),
                                      (fonts / "DejaVuSans-Oblique.ttf").string());
    }
    return resources;
}

// Each entry adds exactly one clip or throws, which keeps the clips at the indices of their
// entries.
ContentAudio LoadContentAudio(const AuthoredContent& content, const AudioClipReader& read) {
    const std::string catalog = (content.folder / "catalog.json").string();
    std::map<std::string, std::shared_ptr<const Engine::AudioClip>> loaded;
    // Clips are cached by the file name as the catalog spells it, across sounds and playlist
    // alike, so repeated entries share one clip. `where` only serves the message: a failure in the
    // third sound is reported at "sounds[2].file".
    auto load = [&](const std::string& file, const std::string& where) {
        auto found = loaded.find(file);
        if (found != loaded.end()) {
            return found->second;
        }
        try {
            const std::filesystem::path path = content.folder / file;
            auto clip = read ? read(path) : Engine::LoadAudioClip(path);
            loaded.emplace(file, clip);
            return clip;
        } catch (const Engine::AudioClipError& error) {
            throw ContentError(catalog + ": " + where + ": " + error.what());
        }
    };
    ContentAudio audio;
    for (std::size_t i = 0; i < content.sounds.size(); ++i) {
        audio.sounds.push_back(
            load(content.sounds[i].file, "sounds[" + std::to_string(i) + "].file"));
    }
    for (std::size_t i = 0; i < content.playlist.size(); ++i) {
        audio.playlist.push_back(load(content.playlist[i], "playlist[" + std::to_string(i) + "]"));
    }
    return audio;
}

std::optional<std::filesystem::path> AppIconFile(const std::filesystem::path& folder) {
    std::filesystem::path icon = folder / "icons" / "app.png";
    std::error_code missing;
    // A failed check counts as no icon, since the error code keeps exists() from throwing.
    if (!std::filesystem::exists(icon, missing)) {
        return std::nullopt;
    }
    return icon;
}
