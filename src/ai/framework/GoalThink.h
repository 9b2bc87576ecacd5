#pragma once

#include "ai/framework/GoalComposite.h"
#include "core/EnginePtrs.h"
#include "core/LoadRelease.h"

#include <SFML/System/Vector2.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class GoalEvaluator;

namespace sf {
class Font;
class RenderTarget;
} // namespace sf

// A creature's brain: the composite at the root of its goal tree, whose list holds at most the
// one top-level goal. When it has nothing to do, and every 30 ticks besides, it asks its
// evaluators and lets the winner add its goal; it keeps a cooldown per goal type. Owned by its
// creature, whose pointer to it changes only under gomMutex.
//
// Threads: the logic thread runs everything but the four marked main-thread calls. Those read
// only the atomics and, under m_debugMutex (a leaf after gomMutex), the debug text that Process
// builds; no main-thread call walks the goal tree.
class GoalThink : public GoalComposite {
public:
    GoalThink(); // the loader's
    explicit GoalThink(const boost::shared_ptr<Animal>& owner);
    // The goal tree first, front first, while the cooldowns its Terminates set still exist.
    ~GoalThink() override;

    // Once per brain life, at the creature's set-up or after a load: the owner, the pointers
    // and the debug text's font; the debug text hidden. The species add their evaluators.
    virtual void InitPtrs(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs);

    // Asks the evaluators in order; the best score of 0 or more wins, a later one on a tie.
    void Arbitrate();
    void Activate() override;
    // Cooldowns, then the top-level goal; a top-level goal that completed or failed leaves
    // the brain inactive, to arbitrate on the next tick. eActive.
    int Process() override;
    void Terminate() override {}

    // The running goal's type, kept while the creature's goal tree keeps its shape.
    int GetType() const override;
    bool IsNotPursuing(int type) const;
    // The top-level goal's own type; eBusy without one.
    int GetTopGoalType() const;

    // A type already on cooldown keeps its ticks.
    void SetGoalCooldown(int type, int ticks);
    // Above 0 ticks left; a type without an entry gets a 0-tick one, which Process removes.
    bool IsGoalOnCooldown(int type);
    // Ticks left; -1 without an entry.
    int GetGoalCooldown(int type) const;
    std::size_t CountEvaluators() const { return m_evaluators.size(); }
    const std::vector<GoalEvaluator*>& GetEvaluators() const { return m_evaluators; }
    // Appended to the arbitration order, owned: by the species' InitPtrs (and tests).
    void AddEvaluator(GoalEvaluator* evaluator) { m_evaluators.push_back(evaluator); }

    // The add operations: each leaves a running top-level goal of its type alone, and
    // otherwise replaces the top-level goal with a new one of its class.
    void AddGoalSatisfyHunger();
    void AddGoalSatisfyThirst();
    void AddGoalSatisfySleep();
    void AddGoalSatisfyWarmth();
    void AddGoalIdle();
    void AddGoalHumanIdle();
    void AddGoalTask();
    void AddGoalAvoidDanger();
    void AddGoalFightOrFlight();
    void AddGoalDirectCombat();
    void AddGoalMigrate();
    void AddGoalGoToLeader();
    void AddGoalJoinTribe();
    void AddGoalGetSpouse();
    void AddGoalProcreate();
    void AddGoalRampage();
    void AddGoalEquip();
    void AddGoalWear();
    void AddGoalCleanWater();
    void AddGoalTreatPain();
    void AddGoalHide();

    // Main thread: what the panels show, as the logic thread last published it.
    int GetPublishedFrontType() const { return m_publishedFront.load(std::memory_order_relaxed); }
    int GetPublishedTopType() const { return m_publishedTop.load(std::memory_order_relaxed); }

    // Main thread: the debug switch. The text follows from the creature's next processed tick.
    bool IsDebugShown() const { return m_showDebug.load(std::memory_order_relaxed); }
    void SetShowDebug(bool show) { m_showDebug.store(show, std::memory_order_relaxed); }
    // A copy of the debug text and where it goes.
    struct DebugText {
        std::string text;
        sf::Vector2f pos;
        const sf::Font* font = nullptr;
    };
    DebugText CopyDebugText() const;
    // Main thread: draws a copied text (size 14).
    static void DrawDebugText(sf::RenderTarget& target, const DebugText& text);

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    template <class G> void AddTopGoal(int guardType);
    // Logic thread: the types the panels read.
    void Publish();
    void UpdateDebugText();

    std::vector<GoalEvaluator*> m_evaluators; // owned, in arbitration order; not saved
    std::map<int, int> m_goalCooldowns;       // goal type -> ticks
    EnginePtrs m_enginePtrs;

    mutable std::mutex m_debugMutex; // guards the three below
    std::string m_debugText;
    sf::Vector2f m_debugPos;
    const sf::Font* m_debugFont = nullptr;

    mutable std::uint64_t m_typeTreeChanges = ~std::uint64_t(0); // the tree count it was kept at
    mutable int m_runningType = 0;
    std::atomic<bool> m_showDebug{false};
    std::atomic<int> m_publishedFront{GoalType::eThink};
    std::atomic<int> m_publishedTop{GoalType::eBusy};
};

// A loaded brain must belong to the creature whose record holds it: anything else is a damaged
// save, refused. No brain passes (the creature makes a new one).
void CheckLoadedBrain(const GoalThink* brain, const Animal* holder);

// The brain item of a creature's record; `brain` is the creature's own pointer to it. A loaded
// brain holds its creature through its goals, so a load that fails in it, or refuses it,
// deletes what it read (the archive points `brain` at the brain before reading it), and a load
// refused later deletes it with the refusal.
template <class Archive, class Brain, class Creature>
void SerializeBrain(Archive& ar, Brain*& brain, Creature& holder)
{
    if constexpr (Archive::is_saving::value) {
        ar& brain;
    } else {
        try {
            ar& brain;
            CheckLoadedBrain(brain, &holder);
        } catch (...) {
            GoalComposite::DiscardLoaded(brain);
            brain = nullptr;
            throw;
        }
        if (holder.m_ownPtr.get() == &holder) // held by the release, the slot stays valid
            ReleaseOnRefusal::Add([held = holder.m_ownPtr, slot = &brain] {
                GoalComposite::DiscardLoaded(*slot);
                *slot = nullptr;
            });
    }
}
