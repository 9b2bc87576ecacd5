#pragma once

// The mid-game world as the map view draws it: given the generated art, with the shaders loaded
// and four camp fires round the meeting point, drawn into a 1280 x 720 off-screen target. It
// needs a display (xvfb-run). The frame benchmarks and the map view's window tests share it;
// a test makes a shorter day with fewer goods.

#include "support/MidGameWorld.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Context.hpp>

#include <memory>

namespace midgame {

class FrameWorld {
public:
    static constexpr unsigned kWidth = 1280;
    static constexpr unsigned kHeight = 720;
    static const sf::Vector2i kMeetingPoint;

    // `ticks` of play (a game day by default) after the top-up to `goods` objects.
    explicit FrameWorld(int ticks = -1, int goods = kGoods);
    ~FrameWorld();
    FrameWorld(const FrameWorld&) = delete;
    FrameWorld& operator=(const FrameWorld&) = delete;

    // Moves the clock on to that fraction of the day.
    void SetDayFraction(float fraction);
    // The view on the cell's middle at the zoom (1: one world pixel per target pixel).
    void SetView(sf::Vector2i cell, float zoom);
    // One frame of the map view, then the data overlay, into the target (displayed).
    void Frame();

    sf::RenderTexture& Target() { return m_target; }
    const sf::View& View() const { return m_view; }
    const EnginePtrs& Ptrs() const { return m_game->Ptrs(); }
    MidGameWorld& Game() { return *m_game; }

private:
    // The game draws with its window's context active; this one stands in for it and outlives
    // the target.
    sf::Context m_context;
    std::unique_ptr<XMLStore> m_store;
    std::unique_ptr<ArtManager> m_art;    // outlives the game that draws with it
    std::unique_ptr<MidGameWorld> m_game; // made first: the art is read in its folder
    sf::RenderTexture m_target;
    sf::View m_view;
};

} // namespace midgame
