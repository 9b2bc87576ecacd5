#pragma once

#include <string>
#include <vector>

namespace sf {
class Font;
class RenderWindow;
} // namespace sf

// The one screen of a start that cannot go on because the data files are broken: what is wrong
// with each, shown until the player presses a key, clicks or closes the window. Main thread,
// before the menu exists.

// The message: a heading, the data store's sentence for each file, and what to do.
std::string DataFaultText(const std::vector<std::string>& faults);

void ShowDataFaults(sf::RenderWindow& window, const sf::Font& font,
                    const std::vector<std::string>& faults);
