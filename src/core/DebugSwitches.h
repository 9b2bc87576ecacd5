#pragma once

#include <atomic>

// The debug panel's switches that world code reads. The panel sets them on the main thread and
// the logic thread reads them every tick, so each is an atomic and no lock is taken. The running
// game owns the record and hands it out in EnginePtrs; every switch is off until the panel sets
// it.
struct DebugSwitches {
    std::atomic<bool> m_fasterPlants{false};    // plants age and regrow faster
    std::atomic<bool> m_fasterLightning{false}; // a plant is struck ten times as often
    std::atomic<bool> m_needsDebug{false};      // the creatures' needs stop decaying
    std::atomic<bool> m_panelShown{false};      // the panel is on screen (missions run short)
};
