/*
 * Checks how a requested window size becomes a video mode on a given desktop, and where a window
 * of a given size is then placed. Both tests run tables of plain numbers through the functions, so
 * no window is opened.
 */
#include "shell/VideoMode.h"

#include <SFML/Window/WindowStyle.hpp>

#include <gtest/gtest.h>

namespace {

const sf::Uint32 kWindowed = sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close;

struct Case {
    int w, h;
    unsigned expectW, expectH, expectBits;
    bool fullScreen;
    // Set when a zero or negative request gives way to the desktop's size; 9999 and clamping leave
    // them false.
    bool widthReplaced, heightReplaced;
};

} // namespace

TEST(VideoMode, RequestedSizeAgainstDesktop)
{
    // The depth of 24 differs from the 32 expected of windowed modes, so the rows show which depth
    // was taken.
    const sf::VideoMode desktop(1920, 1080, 24);
    // Full screen takes 9999 on both axes: 1920 x 1080 asked for outright stays windowed, though
    // it fills the desktop.
    const Case cases[] = {
        {9999, 9999, 1920, 1080, 24, true, false, false}, // the desktop's own mode
        {9999, 600, 1920, 600, 32, false, false, false},  // wide as the desktop, windowed
        {800, 600, 800, 600, 32, false, false, false},
        {1920, 1080, 1920, 1080, 32, false, false, false},
        {2560, 1440, 1920, 1080, 32, false, false, false}, // clamped
        {800, 9999, 800, 1080, 32, false, false, false},
        {0, 600, 1920, 600, 32, false, true, false}, // not a number in the options file
        {800, 0, 800, 1080, 32, false, false, true},
        {-5, -5, 1920, 1080, 32, false, true, true},
        {9999, -5, 1920, 1080, 32, false, false, true},
        {1, 1, 1, 1, 32, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const VideoChoice choice = ComputeVideoMode({c.w, c.h}, desktop);
        EXPECT_EQ(choice.mode.width, c.expectW);
        EXPECT_EQ(choice.mode.height, c.expectH);
        EXPECT_EQ(choice.mode.bitsPerPixel, c.expectBits);
        EXPECT_EQ(choice.fullScreen, c.fullScreen);
        EXPECT_EQ(choice.style, c.fullScreen ? sf::Uint32(sf::Style::Fullscreen) : kWindowed);
        EXPECT_EQ(choice.widthReplaced, c.widthReplaced);
        EXPECT_EQ(choice.heightReplaced, c.heightReplaced);
    }
}

TEST(VideoMode, WindowCentredOnEachAxisByItsOwnDimension)
{
    struct Centring {
        unsigned deskW, deskH, w, h;
        int x, y;
    };
    // Half the spare space, rounded down: (1280 - 1) / 2 gives 639. A window larger than the
    // desktop, 1281 on 1280, sits at 0, not at a negative or wrapped unsigned offset.
    const Centring cases[] = {
        {1280, 720, 1280, 720, 0, 0},      {1280, 720, 1000, 600, 140, 60},
        {1920, 1080, 1280, 720, 320, 180}, {1080, 1920, 800, 600, 140, 660}, // a portrait desktop
        {1280, 720, 1281, 721, 0, 0},      {1280, 720, 1, 1, 639, 359},
    };
    for (const Centring& c : cases) {
        const sf::Vector2i at =
            CentredPosition(sf::VideoMode(c.w, c.h), sf::VideoMode(c.deskW, c.deskH));
        EXPECT_EQ(at, sf::Vector2i(c.x, c.y))
            << c.w << " x " << c.h << " on " << c.deskW << " x " << c.deskH;
    }
}
