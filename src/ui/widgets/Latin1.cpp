/*
 * Converts between single-byte game texts and SFML's strings of code points, and turns UTF-8 from
 * outside into the game's form. Utf8AsLatin1 decodes strictly and falls back to the unchanged
 * input, so one malformed sequence leaves the whole text as it was.
 */
#include "ui/widgets/Latin1.h"

namespace {

// The code points of well-formed UTF-8 (shortest forms, no surrogates, none above U+10FFFF);
// false for anything else.
bool DecodeUtf8(const std::string& bytes, std::basic_string<sf::Uint32>& points)
{
    const sf::Uint32 least[] = {0, 0x80, 0x800, 0x10000}; // by the count of trailing bytes
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int tail = lead < 0x80   ? 0
                         : lead < 0xC2 ? -1
                         : lead < 0xE0 ? 1
                         : lead < 0xF0 ? 2
                         : lead < 0xF5 ? 3
                                       : -1;
        // Rejects stray continuation bytes, impossible lead bytes and a sequence cut off by the
        // end of the text.
        if (tail < 0 || bytes.size() - i <= static_cast<std::size_t>(tail))
            return false;
        // The mask drops the length bits. For 0xC2 0xB0 it leaves 2, and 2 << 6 | 0x30 is 0xB0,
        // the degree sign.
        sf::Uint32 point = lead & (0x7Fu >> tail);
        for (int k = 1; k <= tail; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = point << 6 | (next & 0x3Fu);
        }
        if (point < least[tail] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        points.push_back(point);
        i += static_cast<std::size_t>(tail) + 1;
    }
    return true;
}

} // namespace

sf::String Latin1ToString(const std::string& text)
{
    std::basic_string<sf::Uint32> points;
    points.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, 0xB0 would otherwise widen to 0xFFFFFFB0.
        points.push_back(static_cast<unsigned char>(c));
    }
    return sf::String(points);
}

std::string StringToLatin1(const sf::String& text)
{
    std::string bytes;
    bytes.reserve(text.getSize());
    for (const sf::Uint32 point : text) {
        bytes.push_back(point < 256 ? static_cast<char>(point) : '?');
    }
    return bytes;
}

std::string Utf8AsLatin1(const std::string& bytes)
{
    std::basic_string<sf::Uint32> points;
    return DecodeUtf8(bytes, points) ? StringToLatin1(sf::String(points)) : bytes;
}
