// The fit helper against the text's own layout: SFML's placing of the characters (with their
// kerning) says how wide a shortened or wrapped text is drawn, not the helper's own measure.

#include "ui/widgets/TextFit.h"

#include "WidgetKit.h"

#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using widget_test::WidgetKit;

namespace {

const sf::Uint32 kEllipsis = 0x2026;

// The drawn width of each line, from the character positions.
std::vector<float> LineWidths(sf::Text text, const sf::String& string)
{
    text.setString(string);
    std::vector<float> widths;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= string.getSize(); ++k) {
        if (k == string.getSize() || string[k] == '\n') {
            widths.push_back(text.findCharacterPos(k).x - text.findCharacterPos(start).x);
            start = k + 1;
        }
    }
    return widths;
}

float Width(const sf::Text& text, const sf::String& string)
{
    return LineWidths(text, string).front();
}

const char* const kTexts[] = {
    "People across the Falling Stars",
    "Cancel the last move order",
    "A saved game with a long name 1 saved!",
    "Wig",
};

} // namespace

TEST(TextFit, AShortenedTextFitsItsWidthAndKeepsAsMuchOfItsStartAsFits)
{
    WidgetKit kit;
    const sf::Text text("", kit.art.GetFont("FONT1"), 24);
    for (const char* original : kTexts) {
        const sf::String full(original);
        for (float width : {20.f, 60.f, 120.f, 200.f, 400.f}) {
            SCOPED_TRACE(std::string(original) + " in " + std::to_string(width));
            const sf::String fitted = FitToWidth(text, full, width);
            if (Width(text, full) <= width) {
                EXPECT_EQ(fitted, full);
                continue;
            }
            EXPECT_LE(Width(text, fitted), width);
            if (fitted.isEmpty())
                continue; // not even the ellipsis fits
            ASSERT_EQ(fitted[fitted.getSize() - 1], kEllipsis);
            const sf::String kept = fitted.substring(0, fitted.getSize() - 1);
            EXPECT_EQ(full.find(kept), 0u);
            // One character more would not have fitted (blanks before the ellipsis are dropped).
            std::size_t next = kept.getSize();
            while (next < full.getSize() && full[next] == ' ')
                ++next;
            sf::String longer = full.substring(0, next + 1);
            longer += kEllipsis;
            EXPECT_GT(Width(text, longer), width);
        }
    }
}

TEST(TextFit, AShortenedTypedTextKeepsItsEnd)
{
    WidgetKit kit;
    const sf::Text text("", kit.art.GetFont("FONT1"), 24);
    const sf::String full("People across the Falling Star");
    for (float width : {60.f, 140.f}) {
        const sf::String fitted = FitEndToWidth(text, full, width);
        EXPECT_LE(Width(text, fitted), width);
        ASSERT_GT(fitted.getSize(), 1u);
        EXPECT_EQ(fitted[0], kEllipsis);
        const sf::String kept = fitted.substring(1);
        EXPECT_EQ(full.find(kept), full.getSize() - kept.getSize());
    }
    EXPECT_EQ(FitEndToWidth(text, "Wig", 100), "Wig");
}

TEST(TextFit, WrappedLinesFitTheWidthAndBreakAtBlanks)
{
    WidgetKit kit;
    const sf::Text text("", kit.art.GetFont("FONT2"), 34);
    const sf::String full("Cannot load Autosave0: save missing or damaged");
    const float width = 190;
    const sf::String wrapped = WrapToWidth(text, full, width);
    for (float line : LineWidths(text, wrapped))
        EXPECT_LE(line, width);
    sf::String rejoined = wrapped;
    rejoined.replace("\n", " ");
    EXPECT_EQ(rejoined, full);
    ASSERT_GT(LineWidths(text, wrapped).size(), 2u);

    // Cut to two lines, the second ends in an ellipsis and still fits.
    const sf::String cut = WrapToWidth(text, full, width, 2);
    const std::vector<float> lines = LineWidths(text, cut);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LE(lines.back(), width);
    EXPECT_EQ(cut[cut.getSize() - 1], kEllipsis);
    EXPECT_EQ(full.find(cut.substring(0, cut.find("\n"))), 0u);
}
