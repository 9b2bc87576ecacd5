#pragma once

// The HUD's own panels with widgets: a 1440 x 810 window (the panels' reference size) at the
// UI scale 1, the game's data and the player's tribe, the staged art and fonts, the HUD laid out
// through the window's camera, and a cursor the test moves and clicks with.

#include "support/ShippedArt.h"
#include "support/TestWorld.h"

#include "objects/manager/GOM.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/Options.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace panel_test {

using testing_support::TestWorld;

// The test's folder, taken before the world moves into its own: the screenshots go there.
inline const std::string& OutDir()
{
    static const std::string dir = std::filesystem::current_path().string();
    return dir;
}

struct PanelWindowKit {
    std::string outDir = OutDir(); // before the world's folder becomes the current one
    sf::RenderWindow window{sf::VideoMode(1440, 810), "panels"};
    Options options{0, 1440, 810, 1, 1, 0.5f, 1.f, false, 0, false, false, false, false, true};
    TestWorld world;
    std::unique_ptr<ArtManager> art = testing_support::UseShippedArt(world);
    Audio audio;
    Camera camera{&window, nullptr};
    Clicker clicker{art.get(), &audio, &camera};

    // Without tribes the world has no player's tribe.
    explicit PanelWindowKit(bool tribes = true)
        : world(tribes ? TestWorld::TribesStart(20, 16) : TestWorld::ObjectsStart(20, 16))
    {
        camera.SetOptions(&options);
        camera.UpdateUIView();
        EnginePtrs ptrs = world.Ptrs();
        ptrs.m_camera = &camera;
        ptrs.m_clicker = &clicker;
        Hud().InitPtrs(ptrs, &camera, nullptr);
        Hud().Init();
        Hud().Layout();
    }

    UI& Hud() const { return world.Hud(); }
    UserTribe& Tribe() const { return world.Tribe(); }
    SideSubMenu* Menu() const { return Hud().m_uiState.GetSubMenu(); }
    // The sub-menu of the mode, opened as its side button opens it.
    SideSubMenu& OpenMenu(int mode)
    {
        Hud().m_uiState.ProcessButtonClick(mode, &clicker);
        Hud().Layout();
        return *Menu();
    }

    // The window's top-left corner on the desktop: the UI view's origin.
    sf::Vector2f Origin() const { return sf::Vector2f(camera.GetWindowPosition()); }
    static sf::Vector2f Middle(const Button& button)
    {
        const sf::FloatRect b = button.GetGlobalBounds();
        return sf::Vector2f(b.left + b.width / 2, b.top + b.height / 2);
    }
    // A left press over the HUD, routed and laid out as the input does.
    void ClickAt(sf::Vector2f point)
    {
        clicker.MoveTo(point);
        Hud().OnLeftRelease(&clicker);
        Hud().Layout();
    }
    void ClickOn(const Button* button)
    {
        ASSERT_NE(button, nullptr);
        ClickAt(Middle(*button));
    }

    // The HUD drawn once, saved as <name>.png in the test's folder to look at.
    void Shoot(const std::string& name)
    {
        window.setView(camera.GetUIView());
        window.clear(sf::Color(40, 60, 40));
        Hud().Draw(window);
        sf::Texture shot;
        ASSERT_TRUE(shot.create(window.getSize().x, window.getSize().y));
        shot.update(window);
        EXPECT_TRUE(shot.copyToImage().saveToFile(outDir + "/" + name + ".png"));
    }
};

} // namespace panel_test
