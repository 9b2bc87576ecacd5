/*
 * Measures strings glyph by glyph and cuts or breaks them to a width. Advance is the base of all
 * the widths here; LineWidth adds it up along a line, and the fitting functions compare the sums
 * with the room. The sf::Text passed in only supplies font, size and boldness, so its own string
 * is neither read nor changed.
 */
#include "ui/widgets/TextFit.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <vector>

namespace {

const sf::Uint32 kEllipsis = 0x2026;

bool IsBold(const sf::Text& text)
{
    return (text.getStyle() & sf::Text::Bold) != 0;
}

// A previous of 0 means there is no glyph before this one, hence no kerning. The font is
// dereferenced untested, so the public functions check it for null first.
float Advance(const sf::Text& text, sf::Uint32 previous, sf::Uint32 code)
{
    const sf::Font& font = *text.getFont();
    const unsigned size = text.getCharacterSize();
    const float kerning = previous != 0 ? font.getKerning(previous, code, size) : 0.f;
    return kerning + font.getGlyph(code, size, IsBold(text)).advance;
}

// There is always at least one line: "" gives one empty line and "a\n" gives "a" and "". JoinLines
// therefore restores the string exactly.
std::vector<sf::String> SplitLines(const sf::String& string)
{
    std::vector<sf::String> lines(1);
    for (const sf::Uint32 code : string) {
        if (code == '\n')
            lines.emplace_back();
        else
            lines.back() += code;
    }
    return lines;
}

sf::String JoinLines(const std::vector<sf::String>& lines)
{
    sf::String joined;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0)
            joined += '\n';
        joined += lines[k];
    }
    return joined;
}

float LineWidth(const sf::Text& text, const sf::String& line)
{
    float width = 0;
    sf::Uint32 previous = 0;
    for (const sf::Uint32 code : line) {
        width += Advance(text, previous, code);
        previous = code;
    }
    return width;
}

// The longest start of the line that fits with an ellipsis behind it, blanks at its end dropped.
sf::String ShortenLine(const sf::Text& text, const sf::String& line, float width)
{
    if (LineWidth(text, line) <= width)
        return line;
    // The ellipsis is paid for first, and the letters share what is left.
    const float room = width - Advance(text, 0, kEllipsis);
    if (room < 0)
        return "";
    float used = 0;
    std::size_t kept = 0;
    sf::Uint32 previous = 0;
    for (const sf::Uint32 code : line) {
        used += Advance(text, previous, code);
        // With a width of 50, an ellipsis of 10 and unkerned glyphs of 9, the room is 40: four
        // letters use 36, and the fifth would make 45.
        if (used > room)
            break;
        previous = code;
        ++kept;
    }
    while (kept > 0 && line[kept - 1] == ' ')
        --kept;
    sf::String shortened = line.substring(0, kept);
    shortened += kEllipsis;
    return shortened;
}

} // namespace

float MeasureWidth(const sf::Text& text, const sf::String& string)
{
    if (text.getFont() == nullptr)
        return 0;
    float widest = 0;
    for (const sf::String& line : SplitLines(string))
        widest = std::max(widest, LineWidth(text, line));
    return widest;
}

sf::String FitToWidth(const sf::Text& text, const sf::String& full, float width)
{
    if (text.getFont() == nullptr)
        return full;
    std::vector<sf::String> lines = SplitLines(full);
    for (sf::String& line : lines)
        line = ShortenLine(text, line, width);
    return JoinLines(lines);
}

sf::String FitEndToWidth(const sf::Text& text, const sf::String& full, float width)
{
    if (text.getFont() == nullptr || LineWidth(text, full) <= width)
        return full;
    const float room = width - Advance(text, 0, kEllipsis);
    float used = 0;
    std::size_t kept = 0;
    sf::Uint32 next = 0;
    // Walks from the last character backwards, so the kept part is the end. With a room of 40 and
    // unkerned glyphs of 9, "abcdef" keeps "cdef" behind the ellipsis.
    for (std::size_t k = full.getSize(); k > 0; --k) {
        // The glyph's own advance, and its kerning with the one after it.
        const sf::Uint32 code = full[k - 1];
        used += Advance(text, 0, code) +
                (next != 0 ? text.getFont()->getKerning(code, next, text.getCharacterSize()) : 0);
        if (used > room)
            break;
        next = code;
        ++kept;
    }
    sf::String shortened(kEllipsis);
    shortened += full.substring(full.getSize() - kept);
    return shortened;
}

sf::String WrapToWidth(const sf::Text& text, const sf::String& full, float width, unsigned maxLines)
{
    if (text.getFont() == nullptr)
        return full;
    std::vector<sf::String> lines;
    for (const sf::String& paragraph : SplitLines(full)) {
        sf::String line;
        std::size_t start = 0;
        // The test is <= so that an empty paragraph still gets one pass and keeps its blank line.
        // After the last word, start is the size plus 1, which ends the loop.
        while (start <= paragraph.getSize()) {
            std::size_t end = paragraph.find(" ", start);
            if (end == sf::String::InvalidPos)
                end = paragraph.getSize();
            const sf::String word = paragraph.substring(start, end - start);
            sf::String longer = line;
            if (!longer.isEmpty())
                longer += ' ';
            longer += word;
            // An empty line takes any word, even one too wide, which ShortenLine cuts when the
            // line is pushed. Without this test such a word would leave an empty line before it.
            if (line.isEmpty() || LineWidth(text, longer) <= width) {
                line = longer;
            } else {
                lines.push_back(ShortenLine(text, line, width));
                line = word;
            }
            start = end + 1;
        }
        lines.push_back(ShortenLine(text, line, width));
    }
    if (maxLines > 0 && lines.size() > maxLines) {
        // The last line kept gets the ellipsis even when it is short, as a sign that text was
        // dropped. The loop below erases the character just before the ellipsis and stops when
        // only the ellipsis remains.
        lines.resize(maxLines);
        sf::String& last = lines.back();
        last += kEllipsis;
        // The ellipsis must fit too: shorten the line until it does.
        while (LineWidth(text, last) > width && last.getSize() > 1)
            last.erase(last.getSize() - 2);
    }
    return JoinLines(lines);
}
