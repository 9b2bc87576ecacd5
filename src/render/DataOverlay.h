#pragma once

#include "core/EnginePtrs.h"
#include "ui/HandlerCalls.h"

namespace sf {
class RenderWindow;
}

// The map data overlay (heights, water, temperature... per cell). For now the calls the game
// makes; the overlay kinds come with the rendering work. Main thread only.
class DataOverlay {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Recomputes the colours for the current mode (every 0.25 s).
    void Update(Camera*) {}
    void Draw(sf::RenderWindow&, Camera*) {}
    // No overlay is shown.
    void Clear() { m_calls.Record("Clear"); }
    void OnInput() {}

    HandlerCalls m_calls;

private:
    EnginePtrs m_enginePtrs;
};
