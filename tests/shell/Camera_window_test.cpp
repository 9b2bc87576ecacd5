#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Options.h"
#include "ui/hud/UI.h"

#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <gtest/gtest.h>

using testing_support::TempWorkDir;

namespace {

Options TestOptions()
{
    // autosave, size, mapScroll 10, keyScroll 16, tooltip time, UI scale 1, ...
    return Options(0, 800, 600, 10, 16, 0.1f, 1.0f, true, 0, false, false, false, false, false);
}

} // namespace

TEST(CameraWindow, ViewsZoomAndScrollOnARealWindow)
{
    TempWorkDir dir;
    sf::RenderWindow window(sf::VideoMode(800, 600), "camera");
    Audio audio;
    Options options = TestOptions();
    Camera camera(&window, &audio);
    camera.Reset();
    camera.SetOptions(&options);

    EXPECT_EQ(camera.GetWorldView().getSize(), sf::Vector2f(800, 600));
    camera.UpdateUIView();
    EXPECT_EQ(camera.GetUIView().getSize(), sf::Vector2f(800, 600));
    EXPECT_EQ(camera.GetUIView().getCenter(),
              sf::Vector2f(window.getPosition()) + sf::Vector2f(400, 300));
    EXPECT_EQ(camera.GetWindowRight(), window.getPosition().x + 800);

    camera.CenterOnTile(0, 0);
    EXPECT_EQ(camera.GetWorldView().getCenter(), sf::Vector2f(40, 40));
    camera.CenterOnTile(1, 0);
    EXPECT_EQ(camera.GetWorldView().getCenter(), sf::Vector2f(88, 72));
    // Columns from int(88 - 400) / 48 = -6 to int(88 + 400) / 48 = 10, widened by two and cut.
    EXPECT_EQ(camera.GetColumnRange(128, 64), std::make_pair(0, 12));
    EXPECT_EQ(camera.GetColumnRange(8, 64), std::make_pair(0, 8));

    // The front end has no HUD and no object manager: only the sound factor follows.
    camera.ZoomIn();
    EXPECT_EQ(camera.GetTargetZoom(), 0.75f);
    EXPECT_FLOAT_EQ(audio.m_zoomMultiplier, 1.0f / 1.5f);

    UI ui;
    ui.InitPtrs(EnginePtrs(), &camera, nullptr);
    camera.SetPointers(&ui, nullptr);
    camera.ZoomIn();
    EXPECT_EQ(camera.GetTargetZoom(), 0.5f);
    EXPECT_EQ(ui.m_messageText.getString().toAnsiString(), "Camera zoom: 1.00");
    EXPECT_FLOAT_EQ(ui.GetMessageSeconds(), 3.f);

    // No focus, no zoom approach; with it, a quarter of the gap and a view to match.
    camera.HandleInput(false, CameraKeys());
    EXPECT_EQ(camera.GetZoom(), 1.0f);
    camera.HandleInput(true, CameraKeys());
    EXPECT_EQ(camera.GetZoom(), 0.875f);
    EXPECT_EQ(camera.GetWorldView().getSize(), sf::Vector2f(700, 525));

    // A held scroll key: k, then the glide of the same frame; after the release the glide goes
    // on, and stops while the window has no focus.
    const float k = 16;
    CameraKeys up;
    up.up = true;
    sf::Vector2f before = camera.GetWorldView().getCenter();
    camera.HandleInput(true, up);
    EXPECT_FLOAT_EQ(camera.GetWorldView().getCenter().y - before.y, -1.75f * k);
    before = camera.GetWorldView().getCenter();
    camera.HandleInput(true, CameraKeys());
    EXPECT_FLOAT_EQ(camera.GetWorldView().getCenter().y - before.y, -9.0f / 16 * k);
    before = camera.GetWorldView().getCenter();
    camera.HandleInput(false, CameraKeys());
    EXPECT_EQ(camera.GetWorldView().getCenter(), before);
    camera.HandleInput(true, CameraKeys());
    EXPECT_FLOAT_EQ(camera.GetWorldView().getCenter().y - before.y, -27.0f / 64 * k);

    // Edge scroll on the left edge at half height, then at the limit left of the map.
    const sf::Vector2f windowPos(window.getPosition());
    const float zoom = camera.GetZoom();
    before = camera.GetWorldView().getCenter();
    camera.EdgeScroll(64, 32, windowPos.x, windowPos.y + 300);
    EXPECT_FLOAT_EQ(camera.GetWorldView().getCenter().x - before.x, -10 * zoom);
    EXPECT_FLOAT_EQ(camera.GetWorldView().getCenter().y, before.y);

    const sf::Vector2f size = camera.GetWorldView().getSize();
    camera.Move(size.x / 2 - 1024 * zoom - camera.GetWorldView().getCenter().x - 1, 0);
    before = camera.GetWorldView().getCenter();
    camera.EdgeScroll(64, 32, windowPos.x, windowPos.y); // top-left corner: neither axis
    EXPECT_EQ(camera.GetWorldView().getCenter(), before);
    CameraKeys left;
    left.left = true;
    camera.HandleInput(true, left); // the key ignores the limits
    EXPECT_LT(camera.GetWorldView().getCenter().x, before.x);
}

// The desktop position is kept between frames, so a moved window shows in the camera from the
// next frame's Update or UI view, and in the view placed on it.
TEST(CameraWindow, AMovedWindowIsSeenFromTheNextFrame)
{
    TempWorkDir dir;
    sf::RenderWindow window(sf::VideoMode(400, 300), "camera");
    Options options = TestOptions();
    Camera camera(&window, nullptr);
    camera.SetOptions(&options);
    camera.UpdateUIView();
    EXPECT_EQ(camera.GetWindowPosition(), window.getPosition());

    for (const auto& [name, nextFrame] : {std::make_pair(
                                              "UI view", +[](Camera& c) { c.UpdateUIView(); }),
                                          std::make_pair(
                                              "update", +[](Camera& c) { c.Update(); })}) {
        SCOPED_TRACE(name);
        const sf::Vector2i moved = window.getPosition() + sf::Vector2i(37, 21);
        window.setPosition(moved);
        if (window.getPosition() != moved)
            GTEST_SKIP() << "the display does not move windows";
        nextFrame(camera);
        EXPECT_EQ(camera.GetWindowPosition(), moved);
        camera.UpdateUIView();
        EXPECT_EQ(camera.GetUIView().getCenter(), sf::Vector2f(moved) + sf::Vector2f(200, 150));
    }
}
