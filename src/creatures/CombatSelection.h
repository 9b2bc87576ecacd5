#pragma once

#include "shell/EnginePtrs.h"

#include <atomic>

namespace sf {
class RenderTarget;
}
#include <vector>

// The player's direct combat: whether combat mode is on and which creatures are selected. For
// now the calls the game loop makes; orders and targets come with the combat work.
class CombatSelection {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    bool IsActive() const { return m_active.load(std::memory_order_relaxed); }
    void SetActive(bool active) { m_active.store(active, std::memory_order_relaxed); }
    // Once per logic pass: follows the selection's targets.
    void Update() {}
    // The selection markers; none until units can be selected (main thread).
    void Draw(sf::RenderTarget&) const {}
    // After the object graphics are set up, new or loaded game.
    void AfterLoad() {}

private:
    std::atomic<bool> m_active{false}; // set by the input, read by the logic pass
    EnginePtrs m_enginePtrs;
};
