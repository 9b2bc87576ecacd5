#pragma once

#include <atomic>

namespace sf {
class RenderTarget;
}

// A creature's brain: the top-level goal that weighs the others. For now the debug switch the
// shell sets and the debug drawing, which shows nothing yet; the goals come with the AI work.
class GoalThink {
public:
    // Whether the brain's debug text is shown (set by the shell's debug switch, read on the main
    // thread while drawing).
    bool IsDebugShown() const { return m_showDebug.load(std::memory_order_relaxed); }
    void SetShowDebug(bool show) { m_showDebug.store(show, std::memory_order_relaxed); }
    void DrawDebug(sf::RenderTarget& target);

private:
    std::atomic<bool> m_showDebug{false};
};
