#include "core/XMLStore.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "ui/ToolTip.h"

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
    clicker.FollowMouse(window); // the pointer rests away from the desktop corner
    ASSERT_NE(clicker.GetPosition(), sf::Vector2f(0, 0));
    toolTip.Update(0.1f);
    EXPECT_FALSE(toolTip.IsVisible());
    EXPECT_FALSE(toolTip.HasElapsed(60.0f));
    window.clear();
    toolTip.Draw(window);
}
