#pragma once

#include <SFML/System/String.hpp>

#include <string>

// The game's texts are 8-bit Latin-1: each byte is the code point of the same value (the degree
// sign is 0xB0). The C locale that the program runs in maps none of the upper half.
sf::String Latin1ToString(const std::string& text);
// Back again; a code point above 255 becomes '?'.
std::string StringToLatin1(const sf::String& text);
// Bytes that are well-formed UTF-8 (a folder named outside the game, say) as the Latin-1 text of
// the same letters, a letter beyond Latin-1 as '?'; other bytes, plain ASCII among them, as they
// are.
std::string Utf8AsLatin1(const std::string& bytes);
