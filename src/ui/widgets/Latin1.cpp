#include "ui/widgets/Latin1.h"

sf::String Latin1ToString(const std::string& text)
{
    std::basic_string<sf::Uint32> points;
    points.reserve(text.size());
    for (const char c : text) {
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
