#pragma once

#include <string>

namespace sf {
class Text;
}

// Puts the Latin-1 string on the text at `scale`, broken at blanks into lines no wider than
// `width` pixels, and drawn smaller where a single word is wider still: a long line (a save's
// name can be a folder name's 255 characters) stays readable inside the window rather than run
// out of it. No lock; the caller owns the text.
void SetFittedString(sf::Text& text, const std::string& latin1, float scale, float width);
