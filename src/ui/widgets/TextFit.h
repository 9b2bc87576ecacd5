#pragma once

#include <SFML/System/String.hpp>

namespace sf {
class Text;
}

// Where a text has less room than it needs, it is shortened to the room with an ellipsis, or
// broken into lines that each fit it. Widths are unscaled pixels in the text's own font and
// size; a text without a font is left as it is. Every widget fits its texts through these.

// The string as it fits the width: unchanged when it fits, else cut at the end and closed by an
// ellipsis ("" when not even that fits). Each line of a text of several lines is fitted alone.
sf::String FitToWidth(const sf::Text& text, const sf::String& full, float width);
// The same for a text whose end matters (a text being typed): the end of the string that fits,
// opened by an ellipsis. One line.
sf::String FitEndToWidth(const sf::Text& text, const sf::String& full, float width);
// The string broken at blanks into lines no wider than the width; a word wider than the width
// is fitted on its own line. With maxLines above 0 the lines past it are dropped and the last
// one kept ends in an ellipsis.
sf::String WrapToWidth(const sf::Text& text, const sf::String& full, float width,
                       unsigned maxLines = 0);
// The widest line of the string in the text's font and size, by the glyphs' advances.
float MeasureWidth(const sf::Text& text, const sf::String& string);
