#pragma once

#include <string>

// What can still be read of a damaged XML text: the text up to the end of its last whole tag,
// with every element still open there closed. A file cut anywhere keeps each element that began
// before the cut (a text cut short is dropped, never read as a shorter number); a stray or
// mismatched end tag ends the text where it stands. The result is not checked: the caller parses
// it as any other text.
std::string SalvageXML(const std::string& text);
