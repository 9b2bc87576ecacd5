#pragma once

// The query windows with widgets: a 1440 x 810 window (the panels' reference size), the staged
// art and fonts, the HUD given the window's camera, and a cursor the test moves.

#include "QueryKit.h"

#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/Options.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>

namespace query_test {

struct QueryWindowKit {
    sf::RenderWindow window{sf::VideoMode(1440, 810), "query"};
    Options options{0, 1440, 810, 1, 1, 0.5f, 1.f, false, 0, false, false, false, false, true};
    std::unique_ptr<ArtManager> art; // outlives the world whose widgets use it
    QueryKit k;
    Audio audio;
    Camera camera{&window, nullptr};
    std::unique_ptr<Clicker> clicker;

    QueryWindowKit()
    {
        k.world.dir.LinkRuntime("art");
        k.world.dir.LinkRuntime("fonts");
        art = std::make_unique<ArtManager>();
        art->Init(&k.world.Store());
        k.world.SetArt(art.get());
        camera.SetOptions(&options);
        k.world.Hud().InitPtrs(k.world.Ptrs(), &camera, nullptr);
        clicker = std::make_unique<Clicker>(art.get(), &audio, &camera);
    }
    ~QueryWindowKit() { k.Bar().CloseQueryPanel(); }

    // The main thread's frame with the window's camera.
    void Frame() { k.Bar().UpdateQueryPanel(&camera); }
    void PassAndFrame()
    {
        k.world.Gom().ProcessRemovals();
        Frame();
    }
    void ClickAt(sf::Vector2f point)
    {
        clicker->MoveTo(point);
        k.Window()->HandleClick(clicker.get());
    }
    // The middle of the button.
    static sf::Vector2f Middle(const Button& button)
    {
        const sf::FloatRect b = button.GetGlobalBounds();
        return sf::Vector2f(b.left + b.width / 2, b.top + b.height / 2);
    }
    sf::Vector2f Origin() const { return sf::Vector2f(window.getPosition()); }
};

} // namespace query_test
