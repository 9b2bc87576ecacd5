#pragma once

#include "shell/EnginePtrs.h"

#include <boost/weak_ptr.hpp>

#include <atomic>

class Animal;

namespace sf {
class RenderTarget;
}

// A creature's brain: the top-level goal that weighs the others. For now the debug switch the
// shell sets, the debug drawing, which shows nothing yet, and the owner; choosing and running the
// goals come with the AI work. Owned by its creature and saved as an object pointer in its
// record.
class GoalThink {
public:
    virtual ~GoalThink() = default;

    // The owner is held weakly: the creature owns the brain, not the other way round.
    virtual void InitPtrs(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs);
    // Chooses the top-level goal.
    virtual void Arbitrate() {}
    // Runs the chosen goal one step.
    virtual void Process() {}

    // Whether the brain's debug text is shown (set by the shell's debug switch, read on the main
    // thread while drawing).
    bool IsDebugShown() const { return m_showDebug.load(std::memory_order_relaxed); }
    void SetShowDebug(bool show) { m_showDebug.store(show, std::memory_order_relaxed); }
    void DrawDebug(sf::RenderTarget& target);

    boost::shared_ptr<Animal> GetOwner() const { return m_owner.lock(); }

    // Each kind of brain writes its own record; a brain's state is rebuilt by InitPtrs.
    template <class Archive> void serialize(Archive&, unsigned) {}

protected:
    boost::weak_ptr<Animal> m_owner; // not saved: handed over again after a load
    EnginePtrs m_enginePtrs;

private:
    std::atomic<bool> m_showDebug{false};
};
