#pragma once

#include <SFML/Graphics/Image.hpp>

#include <string>
#include <utility>
#include <vector>

// A review picture of one sheet: every sprite at its own size over a checkerboard (so clear
// pixels show), with its name below, in rows as wide as the widest sprite or 1280 pixels.
sf::Image MakeContactSheet(const std::string& title,
                           const std::vector<std::pair<std::string, const sf::Image*>>& sprites);
