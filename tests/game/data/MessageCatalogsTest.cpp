/*
 * Holds the shipped message catalogs against English, then gives the loader small made-up folders
 * to see which it refuses and with what words. The first test reads the real content folder; the
 * second works in temporary folders filled by Write and Catalog, so it needs nothing shipped. The
 * comparison takes the first catalog as English, which the check of the language list confirms
 * before any text is compared.
 */
#include "engine/files/Files.h"
#include "game/data/ContentLoader.h"
#include "tests/game/TemporaryFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace {

using Engine::Text::Message;
using Engine::Text::MessageCatalog;

// Works on its own copy, so the caller's list keeps its order. Once sorted, placeholders may stand
// anywhere in a translation, but a repeated one still counts: a, b, a matches a, a, b and not a,
// b.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// The markup of a text: its tags in order.
std::vector<std::string> Tags(const std::string& text) {
    std::vector<std::string> tags;
    // The optional slash lets one pattern find both the opening and the closing tag.
    std::regex tag("</?i>");
    for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it) {
        tags.push_back(it->str());
    }
    return tags;
}

// Every catalog the game ships has every English text, translated, with the same placeholders
// and markup, counted where English counts, and nothing more.
TEST(MessageCatalogs, EveryLanguageHasEveryTextWithTheSamePlaceholders) {
    const std::vector<MessageCatalog> catalogs = LoadMessageCatalogs(CASEROLL_CONTENT_DIR);
    std::vector<std::string> languages;
    for (const MessageCatalog& catalog : catalogs) {
        languages.push_back(catalog.Language());
        EXPECT_FALSE(catalog.Name().empty()) << catalog.Language();
    }
    EXPECT_EQ(languages,
              (std::vector<std::string>{"en", "de", "es", "fr", "pl", "pt-BR", "ru", "tr", "uk"}));
    const MessageCatalog& english = catalogs.front();
    // English must be its own translation, so that its first form can stand for the source text in
    // the comparisons below.
    for (const Message& source : english.Messages()) {
        EXPECT_EQ(source.source, source.forms[0]) << "en: " << source.key;
    }
    for (const MessageCatalog& catalog : catalogs) {
        SCOPED_TRACE(catalog.Language());
        EXPECT_EQ(catalog.Messages().size(), english.Messages().size());
        for (const Message& message : catalog.Messages()) {
            EXPECT_NE(english.Find(message.key), nullptr) << "a key English lacks: " << message.key;
        }
        for (const Message& source : english.Messages()) {
            const Message* message = catalog.Find(source.key);
            // The checks that follow read through the pointer, so a missing text is reported and
            // skipped; the loop goes on and shows the other gaps in the same run.
            if (message == nullptr) {
                ADD_FAILURE() << "missing: " << source.key;
                continue;
            }
            EXPECT_EQ(message->source, source.source) << source.key;
            EXPECT_EQ(message->Counted(), source.Counted()) << source.key;
            EXPECT_TRUE(message->Translated()) << source.key;
            // A language may have more plural forms than English, so each of its forms is held
            // against the first English one. Tags are compared unsorted, because their order
            // matters.
            for (const std::string& form : message->forms) {
                EXPECT_EQ(Sorted(Engine::Text::PlaceholdersOf(form)),
                          Sorted(Engine::Text::PlaceholdersOf(source.forms[0])))
                    << source.key << ": " << form;
                EXPECT_EQ(Tags(form), Tags(source.forms[0])) << source.key << ": " << form;
            }
        }
    }
}

// An output stream creates no folders, so they are made first. The unnamed stream closes at the
// end of its statement, which puts the whole text on disk before the loader reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Catalog(const std::string& language) {
    return "msgid \"\"\nmsgstr \"Language: " + language + "\\nX-Language-Name: " + language +
           "\\nPlural-Forms: nplurals=2; plural=(n != 1);\\n\"\n";
}

TEST(MessageCatalogs, AFolderThatCannotGiveTheCatalogsIsRefusedNamingTheFile) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        std::string expected;
    };
    // In the first row no file is written, so even the languages folder is absent. The fourth
    // shows that DE and de count as one language, and the last that the header must agree with the
    // file name.
    const Case cases[] = {
        {{}, "languages/en.po: cannot be opened"},
        {{{"de.po", Catalog("de")}}, "languages/en.po: cannot be opened"},
        {{{"en.po", Catalog("en")}, {"de.po", "msgid \"x\"\n"}}, "languages/de.po:1: "},
        {{{"en.po", Catalog("en")}, {"de.po", Catalog("DE")}, {"deu.po", Catalog("de")}},
         "the language de is already"},
        {{{"en.po", Catalog("fr")}}, "languages/en.po: Language must be en, not fr"},
    };
    for (const Case& each : cases) {
        TemporaryFolder folder;
        for (const auto& [name, text] : each.files) {
            Write(folder.path / "languages" / name, text);
        }
        try {
            LoadMessageCatalogs(folder.path);
            ADD_FAILURE() << "accepted, expected " << each.expected;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(each.expected), std::string::npos)
                << error.what();
        }
    }
    // Other files beside the catalogs are passed over, not refused: three files give two catalogs.
    TemporaryFolder folder;
    Write(folder.path / "languages" / "en.po", Catalog("en"));
    Write(folder.path / "languages" / "ru.po", Catalog("ru"));
    Write(folder.path / "languages" / "notes.txt", "not a catalog");
    const std::vector<MessageCatalog> read = LoadMessageCatalogs(folder.path);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].Language(), "en");
    EXPECT_EQ(read[1].Language(), "ru");
}

} // namespace
