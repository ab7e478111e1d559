#include "engine/draw/TextLayout.h"

#include "engine/draw/Font.h"
#include "engine/draw/RichText.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/BoxGlyphs.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using Engine::Draw::FontStyle;
using Engine::Draw::HorizontalAlignment;
using Engine::Draw::LayOutText;
using Engine::Draw::Rect;
using Engine::Draw::TextLayoutResult;
using Engine::Draw::TextSettings;
using Engine::Draw::VerticalAlignment;
using EngineTest::BoxGlyphs;

// Box glyphs at 20 pixels: ascent 15, descent 5, line skip 20, advance 10, ink 9 x 15.
class TextLayoutTest : public testing::Test {
protected:
    TextLayoutResult LayOut(const std::string& text, TextSettings settings,
                            Rect rect = {0, 0, 200, 40}) {
        // Each call starts from an empty result, so glyphs and line counts of an earlier layout
        // cannot leak into the next.
        TextLayoutResult result;
        LayOutText(text, *font, settings, rect, result);
        return result;
    }
    static TextSettings Settings(HorizontalAlignment h = HorizontalAlignment::Left,
                                 VerticalAlignment v = VerticalAlignment::Top, bool wrap = false) {
        TextSettings settings;
        settings.fontSize = 20;
        settings.horizontal = h;
        settings.vertical = v;
        settings.wrap = wrap;
        return settings;
    }

    std::shared_ptr<BoxGlyphs> glyphs = std::make_shared<BoxGlyphs>();
    std::shared_ptr<Engine::Draw::Font> font = EngineTest::MakeBoxFont(glyphs);
};

// An alignment pair with the expected left edge and bottom of the first glyph. The boxes stand on
// the baseline, so firstBottom is also the baseline's height.
struct AlignmentCase {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    float firstLeft;
    float firstBottom;
};

void PrintTo(const AlignmentCase& c, std::ostream* out) {
    *out << "horizontal " << static_cast<int>(c.horizontal) << ", vertical "
         << static_cast<int>(c.vertical);
}

// Takes the parameter through WithParamInterface because TextLayoutTest is already a
// testing::Test; TestWithParam would bring in a second such base.
class TextAlignmentTest : public TextLayoutTest,
                          public testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextAlignmentTest, TheBlockSitsWhereTheAlignmentSays) {
    const AlignmentCase& c = GetParam();
    // Trailing spaces do not count for the alignment.
    TextLayoutResult result = LayOut("AB  ", Settings(c.horizontal, c.vertical));
    ASSERT_EQ(result.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(result.glyphs[0].area.x, c.firstLeft);
    EXPECT_FLOAT_EQ(result.glyphs[0].area.y, c.firstBottom);
    EXPECT_FLOAT_EQ(result.glyphs[0].area.width, 9);
    EXPECT_FLOAT_EQ(result.glyphs[0].area.height, 15);
    EXPECT_FLOAT_EQ(result.glyphs[1].area.x, c.firstLeft + 10);
    // Two advances of 10, without the trailing spaces. Centring therefore starts at (200 - 20) / 2
    // = 90 and right alignment at 200 - 20 = 180.
    EXPECT_FLOAT_EQ(result.width, 20);
}

// In a rectangle of 200 x 40: the block is 20 high (ascent and descent), so the baseline lies at
// 25 for the top, 15 for the middle and 5 for the bottom.
INSTANTIATE_TEST_SUITE_P(
    Text, TextAlignmentTest,
    testing::Values(AlignmentCase{HorizontalAlignment::Left, VerticalAlignment::Top, 0, 25},
                    AlignmentCase{HorizontalAlignment::Center, VerticalAlignment::Middle, 90, 15},
                    AlignmentCase{HorizontalAlignment::Right, VerticalAlignment::Bottom, 180, 5}),
    [](const testing::TestParamInfo<AlignmentCase>& info) {
        return "case" + std::to_string(info.index);
    });

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesAndInsideWordsLongerThanTheWidth) {
    TextLayoutResult words =
        LayOut("AAA BBB", Settings(HorizontalAlignment::Left, VerticalAlignment::Top, true),
               {0, 0, 55, 100});
    // The seven characters need 70 of the 55 available, so the line breaks at the space. The space
    // yields no glyph, which leaves six, with the first B at index 3.
    EXPECT_EQ(words.lineCount, 2);
    ASSERT_EQ(words.glyphs.size(), 6u);
    EXPECT_FLOAT_EQ(words.glyphs[3].area.x, 0); // "BBB" starts the second line
    EXPECT_FLOAT_EQ(words.glyphs[3].area.y, words.glyphs[0].area.y - 20);

    TextLayoutResult word =
        LayOut("AAAAAAA", Settings(HorizontalAlignment::Left, VerticalAlignment::Top, true),
               {0, 0, 35, 100});
    // Without a space to break at, the word is cut where the next advance would not fit: three
    // letters take 30 of 35, a fourth would need 40.
    EXPECT_EQ(word.lineCount, 3); // three, three, one

    TextLayoutResult unwrapped = LayOut("AAA BBB", Settings(), {0, 0, 55, 100});
    EXPECT_EQ(unwrapped.lineCount, 1);
    EXPECT_FLOAT_EQ(unwrapped.width, 70); // overflowing the rectangle

    // A newline starts a new line even with wrapping off.
    TextLayoutResult lines = LayOut("A\nB", Settings());
    EXPECT_EQ(lines.lineCount, 2);
}

TEST_F(TextLayoutTest, TheItalicTagSwitchesFacesAndIsNotDrawn) {
    TextLayoutResult result = LayOut("Inspecting <i>Gem</i> Case", Settings());
    // "Inspecting Gem Case" has 17 letters with ink.
    EXPECT_EQ(result.glyphs.size(), 17u);
    using Request = std::pair<FontStyle, char32_t>;
    // The requests show which face drew a letter. G must come from the italic face, while C must
    // appear as regular and never as italic, so the end tag is seen to take effect. No request for
    // '<' means that the tag itself was not drawn.
    EXPECT_THAT(glyphs->rendered, testing::Contains(Request{FontStyle::Italic, U'G'}));
    EXPECT_THAT(glyphs->rendered, testing::Contains(Request{FontStyle::Italic, U'e'}));
    EXPECT_THAT(glyphs->rendered, testing::Contains(Request{FontStyle::Regular, U'C'}));
    EXPECT_THAT(glyphs->rendered,
                testing::Not(testing::Contains(Request{FontStyle::Italic, U'C'})));
    EXPECT_THAT(glyphs->rendered,
                testing::Not(testing::Contains(Request{FontStyle::Regular, U'<'})));
}

TEST_F(TextLayoutTest, OtherMarkupBytesAndMissingGlyphsAreText) {
    // A stray end tag is dropped, an unknown tag is text, é is one codepoint, a lone
    // continuation byte is the replacement character and a codepoint the face lacks shows '?'.
    TextLayoutResult result = LayOut("</i><b>\xC3\xA9\x80\x01", Settings());
    // The six are '<', 'b', '>', é, the replacement character and '?'. The dropped end tag adds
    // none.
    EXPECT_EQ(result.glyphs.size(), 6u);
    using Request = std::pair<FontStyle, char32_t>;
    EXPECT_THAT(glyphs->rendered, testing::Contains(Request{FontStyle::Regular, U'<'}));
    EXPECT_THAT(glyphs->rendered, testing::Contains(Request{FontStyle::Regular, U'\u00E9'}));
    EXPECT_THAT(glyphs->rendered, testing::Contains(Request{FontStyle::Regular, U'\uFFFD'}));
    EXPECT_THAT(glyphs->rendered, testing::Contains(Request{FontStyle::Regular, U'?'}));
}

TEST_F(TextLayoutTest, ACodepointTheItalicFaceLacksIsDrawnFromTheRegularFace) {
    TextLayoutResult result = LayOut("<i>\x02"
                                     "a</i>",
                                     Settings());
    ASSERT_EQ(result.glyphs.size(), 2u);
    using Request = std::pair<FontStyle, char32_t>;
    EXPECT_THAT(glyphs->rendered, testing::Contains(Request{FontStyle::Regular, U'\x02'}));
    EXPECT_THAT(glyphs->rendered,
                testing::Not(testing::Contains(Request{FontStyle::Italic, U'?'})));
    // The upright glyph (full coverage), not the italic '?'.
    const auto& atlas = font->AtlasTexture();
    const auto& drawn = result.glyphs[0];
    EXPECT_EQ(atlas.Pixels()[(static_cast<std::size_t>(drawn.atlasY) * atlas.Width() +
                              static_cast<std::size_t>(drawn.atlasX)) *
                                 4 +
                             3],
              255);
}

// Names from a catalog put into marked-up text show every character as written.
TEST(RichText, EscapedNamesStartAndEndNoTag) {
    for (const std::string name :
         {"Gem", "</i>Bold<i>x", "<i>Ital", "a<b", "<<i>>", "\x1b<i>", "tail\x1b", "\x1b\x1b"}) {
        SCOPED_TRACE(name);
        std::vector<Engine::Draw::StyledChar> parsed;
        Engine::Draw::ParseRichText("x<i>" + Engine::Draw::EscapeRichText(name) + "</i>y", parsed);
        std::u32string shown;
        for (const auto& c : parsed) {
            shown += c.codepoint;
        }
        EXPECT_EQ(shown, U"x" + std::u32string(name.begin(), name.end()) + U"y");
        ASSERT_EQ(parsed.size(), name.size() + 2);
        EXPECT_EQ(parsed.front().style, FontStyle::Regular);
        EXPECT_EQ(parsed.back().style, FontStyle::Regular);
        for (std::size_t i = 1; i + 1 < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i].style, FontStyle::Italic) << i;
        }
    }
    // Text written without the escape reads as before.
    std::vector<Engine::Draw::StyledChar> plain;
    Engine::Draw::ParseRichText("\x1bq<i>", plain);
    EXPECT_EQ(plain.size(), 2u);
}

// A label shrinks a text that overflows its rectangle, down to its smallest size (half its size
// when it has none); a wrapped text is never cut inside a word.
TEST(Label, ShrinksATextThatDoesNotFitDownToItsSmallestSize) {
    struct Case {
        const char* name;
        std::string text;
        bool wrap;
        float smallest;
        float fontSize; // expected, within a pixel
    };
    // Box glyphs advance half the size: 20 characters at size 20 are 200 wide in a 100-wide box.
    const std::string twenty(20, 'a');
    const Case cases[] = {
        {"fits: kept", "abcde", false, 10, 20},
        {"too wide: shrinks to the width", twenty, false, 8, 10},
        {"too wide: held at the smallest", twenty, false, 15, 15},
        {"no smallest size: down to half the size", std::string(30, 'a'), false, 0, 10},
        // Eight words of four: three lines of three words fit 40 high from about 13.
        {"wrapped too tall: shrinks to the height",
         "aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa", true, 5, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::InterfaceScene ui;
        auto& label = ui.Element("label", nullptr, 0, 0, 100, 40).AddComponent<Engine::UI::Label>();
        label.SetFont(EngineTest::MakeBoxFont());
        label.SetFontSize(20);
        label.SetWrap(c.wrap);
        label.SetSmallestFontSize(c.smallest);
        label.SetText(c.text);
        ui.Frame();
        // Box glyphs: a line is as wide as half the size per character, as tall as the size.
        const float drawnSize = c.wrap ? label.TextSize().y / static_cast<float>(label.LineCount())
                                       : label.TextSize().x * 2 / static_cast<float>(c.text.size());
        EXPECT_NEAR(drawnSize, c.fontSize, 1.0f);
    }
}

TEST_F(TextLayoutTest, GlyphsAreDrawnAtTheOutputSizeAndMeasuredInCanvasUnits) {
    TextSettings settings = Settings();
    // Two output pixels per canvas unit, so glyphs of font size 20 are rendered at 40 pixels and
    // their measures divided by 2 again. The width becomes 9.5 rather than the 9 of scale 1,
    // because it comes from the larger box.
    settings.scale = 2;
    TextLayoutResult result = LayOut("A", settings);
    ASSERT_EQ(result.glyphs.size(), 1u);
    // 40-pixel boxes: 19 x 30 pixels are 9.5 x 15 canvas units.
    EXPECT_EQ(result.glyphs[0].atlasWidth, 19);
    EXPECT_FLOAT_EQ(result.glyphs[0].area.width, 9.5f);
    EXPECT_FLOAT_EQ(result.glyphs[0].area.height, 15);
}

TEST(Label, BuildsOneQuadPerInkedCharacterFromTheAtlas) {
    EngineTest::InterfaceScene ui;
    Engine::SceneObject& object = ui.Element("label", nullptr, 0, 0, 300, 40);
    auto& label = object.AddComponent<Engine::UI::Label>();
    auto font = EngineTest::MakeBoxFont();
    label.SetFont(font);
    label.SetFontSize(20);
    label.SetText("You got a <i>Gem</i>");
    label.SetColor({0, 1, 0, 1});
    ui.Frame();

    const auto& mesh = label.GetMesh();
    EXPECT_EQ(mesh.vertices.size(), 4u * 10);
    EXPECT_EQ(label.MainTexture(), &font->AtlasTexture());
    for (const auto& vertex : mesh.vertices) {
        EXPECT_GE(vertex.uv.x, 0);
        EXPECT_LE(vertex.uv.x, 1);
        EXPECT_EQ(vertex.color, (Engine::Draw::Color32{0, 255, 0, 255}));
    }
    // The atlas holds ink where the first glyph's texture coordinates point.
    const auto& atlas = font->AtlasTexture();
    int x = static_cast<int>(mesh.vertices[1].uv.x * static_cast<float>(atlas.Width()));
    int y = static_cast<int>(mesh.vertices[1].uv.y * static_cast<float>(atlas.Height()));
    EXPECT_EQ(atlas.Pixels()[(static_cast<std::size_t>(y) * atlas.Width() + x) * 4 + 3], 255);
}

} // namespace
