#pragma once

// The mid-game world (or the crowded one) as the map view draws it: given the generated art,
// with the shaders loaded and four camp fires round the meeting point, drawn into a 1280 x 720
// off-screen target. It needs a display (xvfb-run). The frame benchmarks and the map view's
// window tests share it; a test makes a shorter day with fewer goods.

#include "support/MidGameWorld.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Context.hpp>

#include <array>
#include <memory>

namespace midgame {

class FrameWorld {
public:
    static constexpr unsigned kWidth = 1280;
    static constexpr unsigned kHeight = 720;

    // `ticks` of play (a game day by default) after the top-up to `goods` objects; the crowded
    // world's game when asked.
    explicit FrameWorld(int ticks = -1, int goods = kGoods, bool crowded = false);
    ~FrameWorld();
    FrameWorld(const FrameWorld&) = delete;
    FrameWorld& operator=(const FrameWorld&) = delete;

    // Loads the shader set again, from the shipped files or (false) with them missing, so that
    // the map draws unlit; the burning fires take their light slots again.
    void LoadShaders(bool files);
    // A camp fire on each of their cells where none burns. Played on, a camp fire off a meeting
    // place goes out, so a scene that ticks lights them again.
    void LightCampFires();
    // Moves the clock on to that fraction of the day.
    void SetDayFraction(float fraction);
    // The view on the cell's middle at the zoom (1: one world pixel per target pixel).
    void SetView(sf::Vector2i cell, float zoom);
    // One frame of the map view, then the data overlay, into the target (displayed).
    void Frame();

    // Where the player founded the colony.
    sf::Vector2i MeetingPoint() const { return m_game->MeetingPoint(); }
    // The camp fires round the meeting point.
    std::array<sf::Vector2i, 4> CampFires() const;

    sf::RenderTexture& Target() { return m_target; }
    const sf::View& View() const { return m_view; }
    const EnginePtrs& Ptrs() const { return m_game->Ptrs(); }
    MidGameWorld& Game() { return *m_game; }

private:
    // A fire burns on the cell (one that went out lies there until its remains go).
    bool HasFire(int column, int row) const;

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
