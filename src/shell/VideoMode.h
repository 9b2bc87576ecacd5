#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/VideoMode.hpp>

// The window's video mode and style for a requested size, given the desktop's mode.
struct VideoChoice {
    sf::VideoMode mode;
    sf::Uint32 style = 0;
    bool fullScreen = false;
    // A dimension below 1 was replaced by the desktop's (an option that is not a number reads
    // as 0, and X refuses a window of size 0).
    bool widthReplaced = false;
    bool heightReplaced = false;
};

// 9999 x 9999 asks for the desktop's own mode in full screen. Any other size becomes a window
// with title bar, resizable border and close button, 32 bits per pixel, each dimension cut to
// the desktop's (9999 with another height is just a very wide request).
VideoChoice ComputeVideoMode(sf::Vector2i requested, const sf::VideoMode& desktop);

// The top-left corner that centres a window of the mode on the desktop, each axis by its own
// dimension; never left of or above the desktop's corner.
sf::Vector2i CentredPosition(const sf::VideoMode& mode, const sf::VideoMode& desktop);
