/*
 * Runs the cursor object against a real window and the game's art, checking which image it shows,
 * how it is placed and turned, and whether it is drawn. The first test reads the state back
 * through getters. The second draws a frame and counts lit pixels, since only the picture shows
 * whether the custom cursor appeared.
 */
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"

#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

using testing_support::TempWorkDir;

namespace {

// How many pixels of the window's top-left 32 x 32 corner are not black.
int LitPixelsInCorner(sf::RenderWindow& window)
{
    sf::Texture shot;
    // The texture must be at least as large as the window before the window's contents can be
    // copied into it.
    shot.create(window.getSize().x, window.getSize().y);
    shot.update(window);
    const sf::Image image = shot.copyToImage();
    int lit = 0;
    for (unsigned y = 0; y < 32; ++y) {
        for (unsigned x = 0; x < 32; ++x) {
            lit += image.getPixel(x, y) != sf::Color::Black ? 1 : 0;
        }
    }
    return lit;
}

} // namespace

TEST(ClickerWindow, HexCursorImagesAndRotation)
{
    TempWorkDir dir;
    dir.LinkRuntime("art");
    sf::RenderWindow window(sf::VideoMode(320, 240), "clicker");
    ArtManager art;
    Camera camera(&window, nullptr);
    // The sprite keeps only a pointer to its texture, so the art is declared first and outlives
    // the cursor.
    Clicker clicker(&art, nullptr, &camera);

    EXPECT_EQ(clicker.GetCursorImage(), "MouseHover");
    EXPECT_EQ(clicker.GetHexCursor().getColor(), sf::Color(255, 255, 255, 160));
    EXPECT_EQ(clicker.GetPressedTile(), kNoCell);

    clicker.SetCursor("Selection", true);
    EXPECT_EQ(clicker.GetCursorImage(), "Selection");
    EXPECT_TRUE(clicker.IsLargeCursor());
    clicker.SetCursorImage("NoSuchImage"); // keeps the image, drops the large flag
    EXPECT_EQ(clicker.GetCursorImage(), "Selection");
    // Compares addresses, so the sprite must use the art manager's own texture, not an equal copy.
    EXPECT_EQ(clicker.GetHexCursor().getTexture(), &art.GetTerrainTexture("Selection"));
    EXPECT_FALSE(clicker.IsLargeCursor());
    clicker.SetCursorImage("Cursor"); // found in the UI sheet
    EXPECT_EQ(clicker.GetHexCursor().getTexture(), &art.GetUITexture("Cursor"));

    // Turns the large flag back on, which the origin (88, 104) below depends on.
    clicker.SetCursor("Selection", true);
    clicker.PlaceHexCursor(1, 0);
    EXPECT_EQ(clicker.GetHexCursor().getPosition(), sf::Vector2f(88, 72));
    EXPECT_EQ(clicker.GetHexCursor().getOrigin(), sf::Vector2f(88, 104));

    clicker.AddRotation(-1);
    EXPECT_EQ(clicker.GetRotationSteps(), -1);
    clicker.PlaceHexCursor(1, 0);
    EXPECT_FLOAT_EQ(clicker.GetHexCursor().getRotation(), 300.0f); // -60 degrees
    // The count is not wrapped: -1 + 7 gives 6, not 0, and only the sprite's angle comes round to
    // 0.
    clicker.AddRotation(7);
    EXPECT_EQ(clicker.GetRotationSteps(), 6);
    clicker.PlaceHexCursor(1, 0);
    EXPECT_FLOAT_EQ(clicker.GetHexCursor().getRotation(), 0.0f); // 360 degrees
}

TEST(ClickerWindow, CustomCursorIsDrawnOnlyWhenOn)
{
    TempWorkDir dir;
    dir.LinkRuntime("art");
    sf::RenderWindow window(sf::VideoMode(320, 240), "clicker");
    ArtManager art;
    Camera camera(&window, nullptr);
    Clicker clicker(&art, nullptr, &camera);
    clicker.FollowMouse(window);
    EXPECT_EQ(clicker.GetWindowMousePos(),
              clicker.GetPosition() - sf::Vector2f(window.getPosition()));
    // A view whose top-left corner is the cursor's position, wherever the mouse is.
    window.setView(sf::View(sf::FloatRect(clicker.GetPosition(), sf::Vector2f(320, 240))));

    // The window is cleared on each pass, so pixels from the pass with the cursor on cannot count
    // in the pass with it off.
    for (bool custom : {true, false}) {
        clicker.SetCustomCursor(custom);
        window.clear(sf::Color::Black);
        clicker.Draw(window);
        // Checks both ways: some lit pixel when on, none when off. The view is as large as the
        // window, so one unit is one pixel and the cursor's position falls on the corner that is
        // counted.
        EXPECT_EQ(LitPixelsInCorner(window) > 0, custom);
    }
}
