#include "engine/text/Utf8.h"
#include "engine/ui/Label.h"
#include "engine/ui/Placement.h"
#include "tests/game/scene/ScreenTour.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace {

using Engine::SceneObject;
using Engine::Text::Message;
using Engine::Text::MessageCatalog;

// English made 40 % longer with accented letters, the markup and placeholders kept: what a long
// language does to the layout, and a way to see every text that does not come from a catalog
// (it keeps its plain letters).
std::string Pseudo(const std::string& english) {
    static const std::map<char, std::string> accented = {
        {'a', "á"}, {'b', "ƀ"}, {'c', "ç"}, {'d', "đ"}, {'e', "é"}, {'f', "ƒ"}, {'g', "ğ"},
        {'h', "ĥ"}, {'i', "í"}, {'j', "ĵ"}, {'k', "ķ"}, {'l', "ł"}, {'m', "ɱ"}, {'n', "ñ"},
        {'o', "ö"}, {'p', "þ"}, {'q', "ʠ"}, {'r', "ř"}, {'s', "š"}, {'t', "ţ"}, {'u', "ü"},
        {'v', "ṽ"}, {'w', "ŵ"}, {'x', "ẋ"}, {'y', "ý"}, {'z', "ž"}, {'A', "Å"}, {'B', "Ɓ"},
        {'C', "Ç"}, {'D', "Đ"}, {'E', "É"}, {'F', "Ƒ"}, {'G', "Ğ"}, {'H', "Ĥ"}, {'I', "Í"},
        {'J', "Ĵ"}, {'K', "Ķ"}, {'L', "Ł"}, {'M', "Ṁ"}, {'N', "Ñ"}, {'O', "Ö"}, {'P', "Þ"},
        {'Q', "Ǫ"}, {'R', "Ř"}, {'S', "Š"}, {'T', "Ţ"}, {'U', "Ü"}, {'V', "Ṽ"}, {'W', "Ŵ"},
        {'X', "Ẋ"}, {'Y', "Ý"}, {'Z', "Ž"}};
    std::string out;
    bool inside = false; // in a tag or a placeholder, kept as written
    int letters = 0;
    for (std::size_t i = 0; i < english.size(); ++i) {
        const char c = english[i];
        if (c == '<' || c == '{') {
            inside = true;
        }
        // "UC" is the game's currency in every language.
        if (!inside && english.compare(i, 2, "UC") == 0) {
            out += "UC";
            ++i;
            continue;
        }
        auto found = accented.find(c);
        if (inside || found == accented.end()) {
            out += c;
        } else {
            out += found->second;
            // Two letters of every five are doubled: 40 % more.
            if (++letters % 5 == 1 || letters % 5 == 3) {
                out += found->second;
            }
        }
        if (c == '>' || c == '}') {
            inside = false;
        }
    }
    return out;
}

MessageCatalog PseudoCatalog(const MessageCatalog& english) {
    std::ostringstream po;
    auto quoted = [](const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\') {
                out += '\\';
            }
            out += c == '\n' ? std::string("\\n") : std::string(1, c);
        }
        return out + "\"";
    };
    po << "msgid \"\"\nmsgstr \"Language: qps\\nX-Language-Name: Þšéüđö\\nPlural-Forms: "
          "nplurals=2; plural=(n != 1);\\n\"\n\n";
    for (const Message& message : english.Messages()) {
        po << "msgctxt " << quoted(message.key) << "\nmsgid " << quoted(message.source) << "\n";
        if (message.Counted()) {
            po << "msgid_plural " << quoted(message.sourcePlural) << "\n";
            for (std::size_t i = 0; i < message.forms.size(); ++i) {
                po << "msgstr[" << i << "] " << quoted(Pseudo(message.forms[i])) << "\n";
            }
        } else {
            po << "msgstr " << quoted(Pseudo(message.forms[0])) << "\n";
        }
        po << "\n";
    }
    return MessageCatalog::Parse(po.str(), "pseudo.po");
}

std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
        path = up->Name() + "/" + path;
    }
    return path;
}

// The text a label shows, without its markup.
std::string Shown(const std::string& text) {
    static const std::regex italics("</?i>");
    return std::regex_replace(text, italics, "");
}

// What the content brings, which no catalog translates: case, skin and rarity names, the link
// captions, each language's name for itself, and the marks of the brand and the test network.
std::set<std::string> ContentWords(const AuthoredContent& content) {
    std::set<std::string> words = {"UC",       "CASEROLL", "ROLL",  "Instagram",
                                   "Facebook", "YouTube",  "video", "videos",
                                   "videoh",   "Rewarded", "benner"};
    std::regex word("[A-Za-z]+");
    auto add = [&](const std::string& text) {
        for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it) {
            words.insert(it->str());
        }
    };
    for (int i = 0; i < content.cases.Count(); ++i) {
        add(content.cases[i]->caseName);
        for (int j = 0; j < content.cases[i]->skins.Count(); ++j) {
            add(content.cases[i]->skins[j]->skinName);
        }
    }
    for (int i = 0; i < content.raritys.Count(); ++i) {
        add(content.raritys[i]->rarityName);
    }
    for (const GenericLink& link : content.links.links) {
        add(link.caption);
    }
    for (const MessageCatalog& catalog : content.languages) {
        add(catalog.Name());
    }
    return words;
}

struct Checked {
    std::vector<std::string> overflows;
    std::vector<std::string> untranslated;
    std::vector<std::string> shrunk;
};

// A text shrunk to fit is still read easily down to this share of its font size; below it, the
// layout or the wording must give it room. On the 412-px phone one output pixel is a tenth of a
// caption's size, so a text one pixel smaller than its size must still pass: 80 %.
constexpr float readableShare = 0.8f;

// Every active label with text: its text inside its rectangle (a line no wider, a wrapped block
// no taller, no word broken), drawn at no less than `readableShare` of its size, and in the
// pseudo-language, no plain English word left.
void CheckLabels(const SceneObject& object, bool pseudo, const std::set<std::string>& allowed,
                 Checked& found) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const auto* label = object.GetComponent<Engine::UI::Label>();
    const auto* placement = Engine::UI::Placement::Of(object);
    if (label != nullptr && placement != nullptr && !label->Text().empty()) {
        const Engine::Vector2 room = placement->Size();
        const Engine::Vector2 text = label->TextSize();
        if (text.x > room.x + 1 || (label->Wraps() && text.y > room.y + 1) || label->BrokeWord()) {
            std::ostringstream line;
            line << PathOf(object) << " \"" << label->Text() << "\": " << text.x << "x" << text.y
                 << " in " << room.x << "x" << room.y
                 << (label->BrokeWord() ? ", word broken" : "");
            found.overflows.push_back(line.str());
        }
        if (label->ShownFontSize() < label->FontSize() * readableShare) {
            std::ostringstream line;
            line << PathOf(object) << " \"" << label->Text() << "\": " << label->ShownFontSize()
                 << " of " << label->FontSize();
            found.shrunk.push_back(line.str());
        }
        if (pseudo) {
            const std::string shown = Shown(label->Text());
            static const std::regex word("[A-Za-z]{2,}");
            for (std::sregex_iterator it(shown.begin(), shown.end(), word), end; it != end; ++it) {
                if (allowed.count(it->str()) == 0) {
                    found.untranslated.push_back(PathOf(object) + " \"" + label->Text() + "\"");
                    break;
                }
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CheckLabels(object.Child(i), pseudo, allowed, found);
    }
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += "\n  " + line;
    }
    return out;
}

class LanguageLayout : public testing::TestWithParam<std::pair<int, int>> {};

// Every screen in every language, and in the long pseudo-language, lays its texts out inside
// their rectangles, and in the real languages none shrunk below a readable size; the
// pseudo-language shows no text the catalogs do not give.
TEST_P(LanguageLayout, EveryTextFitsItsRectangleInEveryLanguage) {
    const auto [width, height] = GetParam();
    BuiltScene game(width, height, true);
    Engine::Text::Texts& texts = game.scene.platform.texts;
    std::vector<MessageCatalog> catalogs = game.content.languages;
    ASSERT_EQ(catalogs.size(), 9u) << "the game's nine languages";
    catalogs.push_back(PseudoCatalog(catalogs.front()));
    texts.SetCatalogs(catalogs);
    const std::set<std::string> allowed = ContentWords(game.content);
    std::vector<TourStop> tour = ScreenTour(game);
    for (const MessageCatalog& catalog : catalogs) {
        SCOPED_TRACE(catalog.Language());
        game.built.preferencesManager->SetLanguage(catalog.Language());
        for (const TourStop& stop : tour) {
            stop.show();
            game.Frames(2, false);
            Checked found;
            CheckLabels(game.scene.TreeRoot(), catalog.Language() == "qps", allowed, found);
            EXPECT_TRUE(found.overflows.empty())
                << catalog.Language() << " " << stop.name
                << ": texts past their rectangles:" << Lines(found.overflows);
            if (catalog.Language() != "qps") {
                EXPECT_TRUE(found.shrunk.empty())
                    << catalog.Language() << " " << stop.name
                    << ": texts shrunk past reading:" << Lines(found.shrunk);
            }
            EXPECT_TRUE(found.untranslated.empty())
                << stop.name << ": texts that no catalog gives:" << Lines(found.untranslated);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LanguageLayout,
                         testing::Values(std::pair{1280, 720}, std::pair{720, 1280},
                                         std::pair{412, 823}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
