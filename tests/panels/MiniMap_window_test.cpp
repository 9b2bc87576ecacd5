// The minimap in the HUD's window: where its frame and image stand, the camera's view drawn on
// it and clipped to it, and a press that moves the camera.

#include "HudPanelKit.h"

#include "shell/GameInput.h"

#include <gtest/gtest.h>

using hud_panel_test::HudPanelKit;

// Checks the minimap as placed in the HUD's window, from its geometry to its effect on the camera
// and on map input. Frame and image are measured at two interface scales. The camera's view is
// then projected onto the image by hand and compared with the rectangle the map reports, and
// presses go the other way, from image pixels back to map cells. The last test asks the game input
// whether the pointer counts as over the map when a HUD widget lies beneath it.
TEST(MiniMap, TheFrameSitsInTheBottomRightCornerWithTheImageEightPixelsIn)
{
    for (const float s : {1.f, 2.f}) {
        SCOPED_TRACE(s);
        HudPanelKit w(s);
        const MiniMap& map = w.Hud().m_miniMap;
        const sf::FloatRect frame = map.GetFrameBounds();
        const sf::FloatRect image = map.GetImageBounds();
        EXPECT_EQ(sf::Vector2f(frame.width, frame.height), sf::Vector2f(400 * s, 208 * s));
        EXPECT_EQ(sf::Vector2f(frame.left, frame.top),
                  w.Origin() + sf::Vector2f(1440 - 400 * s, 810 - 208 * s));
        EXPECT_EQ(sf::Vector2f(image.left, image.top),
                  sf::Vector2f(frame.left, frame.top) + sf::Vector2f(8 * s, 8 * s));
        EXPECT_EQ(sf::Vector2f(image.width, image.height), sf::Vector2f(384 * s, 192 * s));
    }
}

TEST(MiniMap, TheViewRectangleMapsTheCameraOntoTheImageAndStaysInside)
{
    HudPanelKit w;
    MiniMap& map = w.Hud().m_miniMap;
    const sf::FloatRect image = map.GetImageBounds();
    // The whole 20 x 16 map is 960 x 1024 world pixels.
    const sf::FloatRect mapRect(w.camera.GetMapPixelRect(20, 16));
    w.camera.CenterOnTile(10, 8);
    // The view rectangle is worked out from the camera passed here, so this has to follow the
    // camera move.
    map.SetPosition(w.camera);
    const sf::FloatRect view(w.camera.GetViewRect());
    // Scales world pixels to image pixels separately on each axis: 384 / 960 = 0.4 across and 192
    // / 1024 = 0.1875 down. A view 1440 wide would span 576 pixels, more than the image's 384.
    sf::FloatRect expected(image.left + image.width * view.left / mapRect.width,
                           image.top + image.height * view.top / mapRect.height,
                           image.width * view.width / mapRect.width,
                           image.height * view.height / mapRect.height);
    // The 1440 x 810 view is wider than the map: clipped on both sides.
    const float right = std::min(expected.left + expected.width, image.left + image.width);
    const float bottom = std::min(expected.top + expected.height, image.top + image.height);
    // Right and bottom were taken from the unclipped rectangle above. Moving left or top first
    // would shift them.
    expected.left = std::max(expected.left, image.left);
    expected.top = std::max(expected.top, image.top);
    expected.width = right - expected.left;
    expected.height = bottom - expected.top;
    const sf::FloatRect shown = map.GetViewRect();
    EXPECT_NEAR(shown.left, expected.left, 0.01);
    EXPECT_NEAR(shown.top, expected.top, 0.01);
    EXPECT_NEAR(shown.width, expected.width, 0.01);
    EXPECT_NEAR(shown.height, expected.height, 0.01);
    EXPECT_GE(shown.left, image.left);
    EXPECT_LE(shown.left + shown.width, image.left + image.width + 0.01f);
}

// A press maps to the cell under it by dividing the offset by 19.2 across and 12 down and cutting
// off the fraction: (100, 100) gives cell (5, 8), and (383.5, 191.5) gives the last cell (19, 15).
// Offsets of exactly 384 or 192 are already outside.
TEST(MiniMap, APressInsideTheImageCentresTheCameraAndTheBorderDoesNothing)
{
    HudPanelKit w;
    MiniMap& map = w.Hud().m_miniMap;
    const sf::FloatRect image = map.GetImageBounds();
    // 384 pixels for 20 columns, 192 for 16 rows.
    struct Case {
        const char* name;
        sf::Vector2f offset; // from the image's top-left
        bool moves;
        sf::Vector2i cell;
    };
    const Case cases[] = {
        {"top-left pixel", {0, 0}, true, {0, 0}},
        {"inside", {100, 100}, true, {int(100 / 19.2f), int(100 / 12.f)}},
        {"last pixel", {383.5f, 191.5f}, true, {19, 15}},
        {"right edge", {384, 50}, false, {}},
        {"bottom edge", {50, 192}, false, {}},
        {"frame border", {-4, 50}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same cell, which none of them expects as its result, so a
        // press that does nothing can't pass for a move.
        w.camera.CenterOnTile(3, 3);
        const sf::Vector2f before = w.camera.GetWorldView().getCenter();
        w.PressAt(sf::Vector2f(image.left, image.top) + c.offset);
        const sf::Vector2f after = w.camera.GetWorldView().getCenter();
        if (c.moves)
            EXPECT_EQ(after, TileToPixel(c.cell.x, c.cell.y) + sf::Vector2f(40, 40));
        else
            EXPECT_EQ(after, before);
    }
}

// The input leaves the map alone under the minimap, the summary strip and a map menu's entry.
TEST(MiniMap, TheHudsMapWidgetsTakeThePointOffTheMap)
{
    HudPanelKit w;
    UI& ui = w.Hud();
    GameInput input;
    input.InitPtrs(w.k.world.Ptrs(), nullptr, &w.camera, w.clicker.get());
    // Gives the map menu one entry to point at; its id is read back from the menu below.
    ui.OpenTargetMenu({w.k.Member(4, 4)->m_id}, sf::Vector2f(300, 400));
    const auto middle = [](const sf::FloatRect& r) {
        return sf::Vector2f(r.left + r.width / 2, r.top + r.height / 2);
    };
    const std::pair<const char*, sf::Vector2f> points[] = {
        {"minimap", middle(ui.m_miniMap.GetFrameBounds())},
        {"summary strip", middle(ui.m_panelSummary.GetBackground()->GetGlobalBounds())},
        {"map menu entry",
         HudPanelKit::EntryMiddle(ui.m_mapMenu->GetObjects(), ui.m_mapMenu->GetObjectIDs().at(0))},
    };
    for (const auto& [name, point] : points) {
        SCOPED_TRACE(name);
        w.MoveTo(point);
        EXPECT_EQ(input.IsMouseOverMap(), 0);
    }
    // A point clear of all three widgets must count as map, which shows that the zeros above come
    // from the widgets.
    w.MoveTo(sf::Vector2f(700, 500) + w.Origin());
    EXPECT_EQ(input.IsMouseOverMap(), 1);
}
