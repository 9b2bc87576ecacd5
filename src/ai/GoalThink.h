#pragma once

#include "ai/GoalType.h"
#include "shell/EnginePtrs.h"

#include <boost/weak_ptr.hpp>

#include <atomic>

class Animal;

namespace sf {
class RenderTarget;
}

// A creature's brain: the top-level goal that weighs the others. For now the debug switch the
// shell sets, the debug drawing, which shows nothing yet, the owner and the goal it pursues,
// which nothing chooses yet (tests set it); choosing and running the goals come with the AI
// work. Owned by its creature and saved as an object pointer in its record.
class GoalThink {
public:
    virtual ~GoalThink() = default;

    // The owner is held weakly: the creature owns the brain, not the other way round.
    virtual void InitPtrs(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs);
    // Chooses the top-level goal.
    virtual void Arbitrate() { ++m_calls.arbitrate; }
    // Runs the chosen goal one step.
    virtual void Process() { ++m_calls.process; }

    // How often the creature asked for each, until the brains choose and run their goals.
    struct Calls {
        int initPtrs = 0, arbitrate = 0, process = 0;
    };
    Calls GetCalls() const { return m_calls; }

    // The type of the goal run now; eThink while the brain pursues none.
    GoalType::eGoal GetType() const { return m_pursuing ? m_goal : GoalType::eThink; }
    // The brain pursues no goal, or one of another type.
    bool IsNotPursuing(GoalType::eGoal type) const { return !m_pursuing || m_goal != type; }
    // Until the brains choose their goals: the goal pursued, and none.
    void SetGoal(GoalType::eGoal type)
    {
        m_goal = type;
        m_pursuing = true;
    }
    void ClearGoal() { m_pursuing = false; }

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
    GoalType::eGoal m_goal = GoalType::eThink;
    bool m_pursuing = false;
    Calls m_calls; // not saved
};
