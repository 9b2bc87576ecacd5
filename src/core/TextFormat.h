#pragma once

#include <string>

// Layout helpers for the interface. Texts are 8-bit (Latin-1): one byte is one character.
// None of them takes a lock or logs.

// Replaces blanks by newlines so that lines stay near `width` characters; a word longer than
// the width is never split. Width 0, or a text shorter than the width, comes back unchanged.
std::string WrapText(unsigned width, const std::string& text);

// text, then blanks up to `width` characters (none when it is already as long), then suffix.
std::string PadRight(const std::string& text, int width, const std::string& suffix);

// Every "[tag]" replaced by value; other bracketed groups stay. A "[" that no "]" closes is
// copied with the rest of the text unchanged.
std::string ReplaceTag(const std::string& text, const std::string& tag, const std::string& value);

// "20.0\xB0C" or, in Fahrenheit (the player's option), "68.0\xB0F"; the degree sign is the
// byte 0xB0.
std::string FormatTemperature(bool fahrenheit, float celsius, int decimals);

// "1.50 kg" or, in imperial units (the player's option), "3.30 lb".
std::string FormatWeight(bool imperial, float grams, int decimals);
