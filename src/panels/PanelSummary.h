#pragma once

#include "core/EnginePtrs.h"
#include "ui/hud/HitArea.h"

#include <atomic>

// The summary strip of the HUD: prosperity, water and food of the stockpiles. For now where it
// lies and the refreshes asked of it; its texts come with the panels work.
class PanelSummary {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Logic thread once a second, and the main thread after the influence grows.
    void UpdateProsperity() { m_prosperityUpdates.fetch_add(1, std::memory_order_relaxed); }
    int GetProsperityUpdates() const { return m_prosperityUpdates.load(std::memory_order_relaxed); }
    void Update() {}
    bool IsMouseOver(sf::Vector2f point) const { return m_area.Contains(point); }

    HitArea m_area;

private:
    std::atomic<int> m_prosperityUpdates{0};
    EnginePtrs m_enginePtrs;
};
