/*
 * Checks the way from PO text to a shown string: MessageCatalog::Parse builds a catalog or throws,
 * PluralRule evaluates the formula from the header, and Texts picks among catalogs by choice, then
 * system culture, then English. Header and Catalog supply valid input, so that a test spells out
 * just the part it is about. The Texts tests that look up keys attach a MemoryLogSink before the
 * first lookup, because the logged gaps are part of what they expect.
 */
#include "engine/text/MessageCatalog.h"

#include "engine/text/PluralRule.h"
#include "engine/text/Texts.h"

#include <gtest/gtest.h>

namespace {

using Engine::Text::MessageCatalog;
using Engine::Text::MessageCatalogError;
using Engine::Text::PluralRule;
using Engine::Text::Texts;

std::string Header(const std::string& language = "ru", const std::string& name = "Русский",
                   const std::string& plural =
                       "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
                       "(n%100<10 || n%100>=20) ? 1 : 2);") {
    return "# a comment\nmsgid \"\"\nmsgstr \"\"\n\"Language: " + language +
           "\\n\"\n\"X-Language-Name: " + name + "\\n\"\n\"Plural-Forms: " + plural + "\\n\"\n\n";
}

TEST(MessageCatalog, ReadsKeysTextsContinuationsEscapesAndPluralForms) {
    const MessageCatalog catalog = MessageCatalog::Parse(
        Header() +
            "#. the main menu's tile\nmsgctxt \"menu.cases\"\nmsgid \"Cases\"\nmsgstr \"Кейсы\"\n\n"
            "msgctxt \"dialog\"\nmsgid \"\"\n\"Two \\\"lines\\\"\\n\"\n\"joined\"\nmsgstr "
            "\"Две\\n\"\n\"строки\"\n\n"
            "#, fuzzy\nmsgctxt \"old\"\nmsgid \"Old\"\nmsgstr \"Старое\"\n\n"
            "msgctxt \"ads.close_in\"\nmsgid \"in {count} s\"\nmsgid_plural \"in {count} s\"\n"
            "msgstr[0] \"через {count} секунду\"\nmsgstr[1] \"через {count} секунды\"\n"
            "msgstr[2] \"через {count} секунд\"\n"
            "#~ msgctxt \"gone\"\n#~ msgid \"Gone\"\n",
        "ru.po");
    EXPECT_EQ(catalog.Language(), "ru");
    EXPECT_EQ(catalog.Name(), "Русский");
    EXPECT_EQ(catalog.PluralForms(), 3);
    // The header entry is not among the messages, nor is the one behind #~.
    ASSERT_EQ(catalog.Messages().size(), 4u);
    EXPECT_EQ(catalog.Find("menu.cases")->forms, std::vector<std::string>{"Кейсы"});
    // The pieces join with nothing between them; the line break comes from the \n escape. The
    // entry has an empty first msgid line, but its msgctxt keeps it from being a header.
    EXPECT_EQ(catalog.Find("dialog")->source, "Two \"lines\"\njoined");
    EXPECT_EQ(catalog.Find("dialog")->forms[0], "Две\nстроки");
    EXPECT_TRUE(catalog.Find("old")->fuzzy);
    // Its msgstr is filled, yet a fuzzy entry counts as untranslated.
    EXPECT_FALSE(catalog.Find("old")->Translated());
    EXPECT_TRUE(catalog.Find("ads.close_in")->Counted());
    EXPECT_EQ(catalog.Find("gone"), nullptr);
    // 11 and 111 end in 1, but n%100 is 11, so the first test fails, and a last digit of 1 fails
    // the second, which leaves form 2. 22 gets form 1: its last digit is 2 and 22 is at least 20.
    const std::pair<std::uint64_t, std::size_t> forms[] = {{1, 0},  {2, 1},  {4, 1},  {5, 2},
                                                           {11, 2}, {21, 0}, {22, 1}, {111, 2}};
    for (const auto& [n, form] : forms) {
        EXPECT_EQ(catalog.FormFor(n), form) << n;
    }
}

TEST(MessageCatalog, RefusesAFileThatBreaksARuleWithTheLineAndTheReason) {
    const std::string plain = "msgctxt \"a\"\nmsgid \"A\"\nmsgstr \"a\"\n";
    // Each text goes with a part of the message it must cause. With n%3 and two forms, n = 2 is
    // the first value to give a form outside 0 to 1. In the UTF-8 case the byte C3 needs a
    // continuation byte, which 28 is not.
    const std::pair<std::string, std::string> cases[] = {
        {plain, "ru.po:1: the catalog must start with its header"},
        {Header("", "Русский"), "ru.po:2: the header must name the language"},
        {Header("ru", ""), "ru.po:2: the header must give the language's own name"},
        {Header("ru", "Русский", "nplurals=2; plural=n%3;"),
         "the plural rule gives form 2 for n = 2"},
        {Header("ru", "Русский", "nplurals=9; plural=0;"), "nplurals must be 1 to 6"},
        {Header("ru", "Русский", "nplurals=2; plural=(n != ;"), "plural rule at offset"},
        {Header() + "msgid \"A\"\nmsgstr \"a\"\n", "ru.po:8: every text needs its key"},
        {Header() + plain + "\n" + plain, "ru.po:12: the key \"a\" is already the entry of line 8"},
        {Header() + "msgctxt \"a b\"\nmsgid \"A\"\nmsgstr \"a\"\n", "may hold only letters"},
        {Header() + "msgctxt \"a\"\nmsgid \"A\"\n", "ru.po:8: an entry without its msgstr"},
        {Header() + "msgctxt \"a\"\nmsgid \"A\"\nmsgid_plural \"As\"\nmsgstr[0] \"x\"\n",
         "lacks msgstr[1] (the language has 3 forms)"},
        {Header() + "msgctxt \"a\"\nmsgid \"A\"\nmsgstr[0] \"x\"\n", "belongs to a counted text"},
        {Header() + "msgctxt \"a\"\nmsgid \"A\\q\"\nmsgstr \"a\"\n", "ru.po:9: unknown escape \\q"},
        {Header() + "msgctxt \"a\"\nmsgid \"A\nmsgstr \"a\"\n",
         "ru.po:9: the string is not closed"},
        {Header() + "msgctxt \"a\"\nmsgid \"A\"\nmsgstr \"a\" x\n", "text after the closing quote"},
        {Header() + "msgkey \"a\"\n", "ru.po:8: unknown keyword \"msgkey\""},
        {Header() + "\"stray\"\n", "a string continues no field"},
        {Header() + "msgctxt \"a\"\nmsgid \"\xC3\x28\"\nmsgstr \"a\"\n", "ru.po:9: not UTF-8"},
        {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n",
         "must be in UTF-8, not ISO-8859-1"},
        {"", "the catalog has no header"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            MessageCatalog::Parse(text, "ru.po");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const MessageCatalogError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos)
                << error.what() << "\nexpected: " << expected;
        }
    }
}

TEST(PluralRule, EvaluatesCIntegerArithmeticAndRefusesWhatIsNotARule) {
    // Comparisons and ! give 1 or 0 as in C, and -n + 3 * 2 for n = 1 is -1 + 6 = 5. Division and
    // remainder by zero do not fail; their sum here is 0.
    const std::tuple<const char*, std::uint64_t, std::int64_t> cases[] = {
        {"n != 1", 1, 0},
        {"n != 1", 0, 1},
        {"(n > 1)", 1, 0},
        {"n>1", 2, 1},
        {"n%10==1 && n%100!=11", 111, 0},
        {"!n", 0, 1},
        {"-n + 3 * 2", 1, 5},
        {"n / 0 + n % 0", 7, 0},
        {"n<=2 ? n>=1 ? 1 : 0 : 2", 2, 1},
        {"n<2||n>4", 3, 0},
        {"0", 42, 0},
    };
    for (const auto& [rule, n, expected] : cases) {
        EXPECT_EQ(PluralRule(rule).Evaluate(n), expected) << rule << " for " << n;
    }
    for (const std::string& bad : std::vector<std::string>{
             "", "n +", "(n", "n ? 1", "x", "n == == 1", "99999999999",
             std::string(70, '(') + "n" + std::string(70, ')'), std::string(2000, 'n')}) {
        EXPECT_THROW(PluralRule{bad}, Engine::Text::PluralRuleError) << bad;
    }
}

// The language doubles as its own name, because a header with an empty name is refused. An empty
// body gives a catalog of only its header.
MessageCatalog Catalog(const std::string& language, const std::string& body) {
    return MessageCatalog::Parse(Header(language, language, "nplurals=2; plural=(n != 1);") + body,
                                 language + ".po");
}

TEST(Texts, FollowTheChoiceThenTheCultureThenEnglishAndLogEachGapOnce) {
    Engine::Log log;
    Engine::MemoryLogSink lines(log);
    Texts texts(log);
    // pt-BR translates a, leaves b empty and lacks n, so the lookups below each reach their text
    // in a different way.
    texts.SetCatalogs(
        {Catalog("en",
                 "msgctxt \"a\"\nmsgid \"Open\"\nmsgstr \"Open\"\n\nmsgctxt \"b\"\nmsgid "
                 "\"Hi {who}\"\nmsgstr \"Hi {who}\"\n\nmsgctxt \"n\"\nmsgid \"{count} skin\"\n"
                 "msgid_plural \"{count} skins\"\nmsgstr[0] \"{count} skin\"\n"
                 "msgstr[1] \"{count} skins\"\n"),
         Catalog("pt-BR", "msgctxt \"a\"\nmsgid \"Open\"\nmsgstr \"Abrir\"\n\nmsgctxt \"b\"\n"
                          "msgid \"Hi {who}\"\nmsgstr \"\"\n")});
    // No catalog is for pt-PT; the one sharing its language part, pt, is taken.
    texts.SetSystemCulture("pt-PT");
    EXPECT_EQ(texts.Language(), "pt-BR");
    EXPECT_EQ(texts.Get("a"), "Abrir");
    EXPECT_EQ(texts.Format("b", {{"who", "Ana"}}), "Hi Ana");
    EXPECT_EQ(texts.Get("b"), "Hi {who}");
    // The number picks the form and the string fills {count}: 2 != 1 gives form 1.
    EXPECT_EQ(texts.Count("n", 2, "2"), "2 skins");
    // A key found nowhere comes back as its own text, with one line for the catalog in use and one
    // for all of them.
    EXPECT_EQ(texts.Get("zzz"), "zzz");
    EXPECT_EQ(lines.lines,
              (std::vector<std::string>{"Texts: no translation of \"b\" in the pt-BR catalog",
                                        "Texts: no text \"n\" in the pt-BR catalog",
                                        "Texts: no text \"zzz\" in the pt-BR catalog",
                                        "Texts: no text \"zzz\" in any catalog"}));

    const std::uint64_t before = texts.Generation();
    // Case does not matter when a language is matched; Chosen answers with the catalog's spelling.
    texts.Choose("EN");
    EXPECT_GT(texts.Generation(), before);
    EXPECT_EQ(texts.Chosen(), "en");
    EXPECT_EQ(texts.Get("a"), "Open");
    EXPECT_EQ(texts.Count("n", 1, "1"), "1 skin");
    // An empty choice lets the system culture decide again, and without a German catalog that ends
    // at English.
    texts.Choose("");
    texts.SetSystemCulture("de-DE");
    EXPECT_EQ(texts.Language(), "en");
    EXPECT_THROW(texts.Choose("xx"), std::invalid_argument);

    // A run's choice comes before the catalogs and is checked when they come.
    Texts early(log);
    early.Choose("pt-br");
    early.SetCatalogs({Catalog("en", ""), Catalog("pt-BR", "")});
    EXPECT_EQ(early.Chosen(), "pt-BR");
    Texts wrong(log);
    // Accepted for now, outside the try block: with no catalogs there is nothing to check it
    // against, so SetCatalogs has to throw.
    wrong.Choose("xx");
    try {
        wrong.SetCatalogs({Catalog("en", "")});
        ADD_FAILURE() << "xx was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "no language \"xx\" (there are en)");
    }
}

// A catalog that is only its header (the browser's, until the rest arrives) shows English
// quietly; once the whole catalog replaces it, its own texts, under a new generation.
TEST(Texts, ACatalogOfOnlyItsHeaderIsEnglishWithoutGapsUntilTheWholeOneComes) {
    Engine::Log log;
    Engine::MemoryLogSink lines(log);
    Texts texts(log);
    const std::string english = "msgctxt \"a\"\nmsgid \"Open\"\nmsgstr \"Open\"\n";
    texts.Choose("de");
    texts.SetCatalogs({Catalog("en", english), Catalog("de", "")});
    EXPECT_EQ(texts.Language(), "de");
    EXPECT_EQ(texts.Get("a"), "Open");
    // A key missing from a catalog that has entries would be logged, as for pt-BR above.
    EXPECT_TRUE(lines.lines.empty());

    const std::uint64_t before = texts.Generation();
    // A catalog of a language not yet present is turned down instead of added, and the generation
    // stays as it was.
    EXPECT_FALSE(
        texts.ReplaceCatalog(Catalog("fr", "msgctxt \"a\"\nmsgid \"Open\"\nmsgstr \"Ouvrir\"\n")));
    EXPECT_EQ(texts.Generation(), before) << "no catalog of French to replace";
    EXPECT_TRUE(
        texts.ReplaceCatalog(Catalog("de", "msgctxt \"a\"\nmsgid \"Open\"\nmsgstr \"Öffnen\"\n")));
    EXPECT_GT(texts.Generation(), before);
    EXPECT_EQ(texts.Catalogs().size(), 2u);
    EXPECT_EQ(texts.Chosen(), "de");
    EXPECT_EQ(texts.Get("a"), "Öffnen");
    EXPECT_EQ(texts.Get("zzz"), "zzz");
    EXPECT_EQ(lines.lines, (std::vector<std::string>{"Texts: no text \"zzz\" in the de catalog",
                                                     "Texts: no text \"zzz\" in any catalog"}));
}

TEST(Texts, PlaceholdersAreFoundAndFilledByName) {
    EXPECT_EQ(Engine::Text::PlaceholdersOf("{a} and {b_2}, not { c } or {}"),
              (std::vector<std::string>{"a", "b_2"}));
    // Filled-in text is not searched again: {b} becomes {a} and stays so, while the {a} after it
    // becomes 1. A name without a value and a lone brace are left as they are.
    EXPECT_EQ(Engine::Text::FillPlaceholders("{a}{b} {a} {c} {", {{"a", "1"}, {"b", "{a}"}}),
              "1{a} 1 {c} {");
}

} // namespace
