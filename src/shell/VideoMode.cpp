/*
 * Turns a requested size into a window mode and style that fit the desktop, then centres such a
 * window, by pure calculation on the arguments.
 */
#include "shell/VideoMode.h"

#include <SFML/Window/WindowStyle.hpp>

#include <algorithm>

namespace {

const int kFullScreenSize = 9999;

// Compared as signed values: a desktop dimension never exceeds an int.
int FitDimension(int requested, unsigned desktop, bool& replaced)
{
    const int limit = static_cast<int>(desktop);
    // The flag marks only a request below 1, not one cut down: on a 1920 desktop, 0 gives 1920
    // with it set, 2500 gives 1920 with it clear.
    replaced = requested < 1;
    return replaced ? limit : std::min(requested, limit);
}

} // namespace

VideoChoice ComputeVideoMode(sf::Vector2i requested, const sf::VideoMode& desktop)
{
    VideoChoice choice;
    if (requested.x == kFullScreenSize && requested.y == kFullScreenSize) {
        choice.mode = desktop;
        choice.style = sf::Style::Fullscreen;
        choice.fullScreen = true;
        return choice;
    }
    const int width = FitDimension(requested.x, desktop.width, choice.widthReplaced);
    const int height = FitDimension(requested.y, desktop.height, choice.heightReplaced);
    choice.mode = sf::VideoMode(static_cast<unsigned>(width), static_cast<unsigned>(height), 32);
    choice.style = sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close;
    return choice;
}

sf::Vector2i CentredPosition(const sf::VideoMode& mode, const sf::VideoMode& desktop)
{
    auto centre = [](unsigned size, unsigned space) {
        // The comparison must come first, since the unsigned subtraction would wrap for a window
        // larger than the desktop; 1280 on 1920 gives 320.
        return size >= space ? 0 : static_cast<int>((space - size) / 2);
    };
    return {centre(mode.width, desktop.width), centre(mode.height, desktop.height)};
}
