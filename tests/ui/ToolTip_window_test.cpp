/*
 * Drives a tooltip over a 640 x 480 window and checks when it shows, how its text is wrapped and
 * where it is placed. Each test links the runtime folders, gives the tooltip its art, camera and
 * clicker, calls its Init, and then Init on the art manager. The cursor position comes from the
 * clicker, read from the mouse or set by MoveTo, and the window's origin and edges come from the
 * camera.
 */
#include "core/TextFormat.h"
#include "core/XMLStore.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/Options.h"
#include "ui/widgets/ToolTip.h"

#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <gtest/gtest.h>

using testing_support::TempWorkDir;

TEST(ToolTipWindow, ShowsATextUntilTheMouseMoves)
{
    TempWorkDir dir;
    for (const char* folder : {"data", "art", "fonts"}) {
        dir.LinkRuntime(folder);
    }
    sf::RenderWindow window(sf::VideoMode(640, 480), "tooltip");
    XMLStore store;
    ArtManager art;
    Camera camera(&window, nullptr);
    Clicker clicker(&art, nullptr, &camera);
    ToolTip toolTip;
    toolTip.InitPtrs(&art, &camera, &clicker);
    toolTip.Init();
    art.Init(&store);
    EXPECT_FALSE(toolTip.IsVisible()); // the placeholder text is never drawn

    toolTip.SetText("Chop wood");
    EXPECT_TRUE(toolTip.IsVisible());
    toolTip.Update(0.1f); // the mouse has not moved
    EXPECT_TRUE(toolTip.IsVisible());
    toolTip.SetText("");
    EXPECT_FALSE(toolTip.IsVisible());

    toolTip.Show("Line one\nLine two");
    ASSERT_TRUE(toolTip.IsVisible());
    // Had the pointer been at (0, 0), Update would see no movement, so the assertion below stops
    // the test before it can mislead.
    clicker.FollowMouse(window); // the pointer rests away from the desktop corner
    ASSERT_NE(clicker.GetPosition(), sf::Vector2f(0, 0));
    toolTip.Update(0.1f);
    EXPECT_FALSE(toolTip.IsVisible());
    EXPECT_FALSE(toolTip.HasElapsed(60.0f));
    window.clear();
    // Nothing is expected of this call except that drawing a hidden tooltip runs through.
    toolTip.Draw(window);
}

TEST(ToolTipWindow, WrapsPlacesAndClampsAtTheScale)
{
    TempWorkDir dir;
    for (const char* folder : {"data", "art", "fonts"}) {
        dir.LinkRuntime(folder);
    }
    sf::RenderWindow window(sf::VideoMode(640, 480), "tooltip");
    XMLStore store;
    ArtManager art;
    Options options(0, 640, 480, 0, 0, 0.5f, 2.0f, false, 60, false, false, false, false, false);
    Camera camera(&window, nullptr);
    camera.SetOptions(&options);
    Clicker clicker(&art, nullptr, &camera);
    ToolTip toolTip;
    toolTip.InitPtrs(&art, &camera, &clicker);
    toolTip.Init();
    art.Init(&store);

    const std::string sentence = "Gather berries from bushes near the river bank";
    toolTip.SetText(sentence);
    EXPECT_EQ(std::string(toolTip.GetText().getString()), WrapText(20, sentence));
    // Guards the check above: if wrapping left the sentence alone, the equality would prove
    // nothing.
    EXPECT_NE(WrapText(20, sentence), sentence);
    toolTip.SetText("Unbreakablewordlongerthantwenty and more");
    // rfind with position 0 is a "starts with" test: the word exceeds the width of 20 and must
    // still stay whole.
    EXPECT_EQ(
        std::string(toolTip.GetText().getString()).rfind("Unbreakablewordlongerthantwenty", 0), 0u);
    // Show keeps a line of any length as given, where SetText wraps it.
    toolTip.Show("Gather berries from bushes near the river bank");
    EXPECT_EQ(std::string(toolTip.GetText().getString()),
              "Gather berries from bushes near the river bank");

    // Beside the cursor by fixed offsets; the box's margin follows the scale.
    const sf::Vector2f origin(camera.GetWindowPosition());
    clicker.MoveTo(origin + sf::Vector2f(10, 20));
    // The literal is split because C is a hex digit and would otherwise be read as part of the
    // escape.
    toolTip.Show("20\xB0"
                 "C");
    EXPECT_EQ(toolTip.GetText().getString()[2], 0xB0u);
    // The text sits at cursor + (24, 12), so (10, 20) gives (34, 32); the box starts 12 further
    // left, at 22.
    EXPECT_EQ(toolTip.GetText().getPosition(), origin + sf::Vector2f(34, 32));
    EXPECT_EQ(toolTip.GetText().getScale(), sf::Vector2f(2, 2));
    EXPECT_EQ(toolTip.GetBackground().getPosition(), origin + sf::Vector2f(22, 32));

    // Clamped at the bottom and right edges only.
    clicker.MoveTo(sf::Vector2f(static_cast<float>(camera.GetWindowRight()) - 5,
                                static_cast<float>(camera.GetWindowBottom()) - 5));
    toolTip.Show("A long text for the corner");
    const sf::FloatRect box = toolTip.GetBackground().getGlobalBounds();
    const sf::Vector2f text = toolTip.GetText().getPosition();
    // The clamp adds the box's width to the text's x, not to the box's own left edge.
    EXPECT_FLOAT_EQ(text.x + box.width, static_cast<float>(camera.GetWindowRight()));
    EXPECT_FLOAT_EQ(text.y + box.height, static_cast<float>(camera.GetWindowBottom()));
    clicker.MoveTo(origin - sf::Vector2f(300, 300));
    toolTip.Show("Above and left");
    // No clamp on this side: -300 + 24 = -276 and -300 + 12 = -288.
    EXPECT_EQ(toolTip.GetText().getPosition(), origin - sf::Vector2f(276, 288));

    // Any movement, even a fraction of a pixel, hides it in the same frame.
    toolTip.Update(0.5f);
    toolTip.Show("Rest");
    clicker.MoveTo(origin - sf::Vector2f(299.75f, 300));
    toolTip.Update(0.5f);
    EXPECT_FALSE(toolTip.IsVisible());
    EXPECT_TRUE(toolTip.HasElapsed(-1.0f));
}
