#pragma once

#include "core/EnginePtrs.h"
#include "ui/hud/HitArea.h"

#include <SFML/Graphics/Color.hpp>

#include <set>

// The minimap of the HUD. For now the markers of the buildings it shows and the bounds of its
// sprite; drawing comes with the panels work.
//
// Threads: main thread only; buildings post their markers through the UI request queue.
class MiniMap {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // The frame's whole colour (the combat tint).
    void SetFrameColour(const sf::Color& colour) { m_frameColour = colour; }
    sf::Color GetFrameColour() const { return m_frameColour; }
    // Adds the id unless it is marked already.
    void AddMarker(int id);
    void RemoveMarker(int id);
    bool HasMarker(int id) const;
    int GetMarkerCount() const;

    HitArea m_sprite;

private:
    std::set<int> m_markers;
    sf::Color m_frameColour = sf::Color::White;
    EnginePtrs m_enginePtrs;
};
